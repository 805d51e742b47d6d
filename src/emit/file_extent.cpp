/*
 * Measures and cuts an open file through the descriptor beneath its stream, so bytes still waiting
 * in the stream's buffer are not counted.
 */
#include "emit/file_extent.h"

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

bool RegularFileLength(std::FILE* file, std::int64_t& length) {
#ifdef _WIN32
    struct _stat64 status;
    if (_fstat64(_fileno(file), &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) return false;
#else
    struct stat status;
    // On failure `length` keeps its old value.
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return false;
#endif
    length = static_cast<std::int64_t>(status.st_size);
    return true;
}

bool CutFileTo(std::FILE* file, std::int64_t length) {
#ifdef _WIN32
    return _chsize_s(_fileno(file), length) == 0;
#else
    // ftruncate leaves the file position unmoved, even when it now lies past the new end.
    return ftruncate(fileno(file), static_cast<off_t>(length)) == 0;
#endif
}
