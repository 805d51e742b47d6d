/*
 * Forks a child for one command and reports how it ended and what it printed. The child redirects
 * its streams, sets the time limit and execs; the parent waits, decodes the status and only then
 * reads and removes the captures. Since these are files, the parent need not drain a pipe while it
 * waits. Their names are fixed, so concurrent runs need separate scratch directories.
 */
#include "golden/runner/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "golden/runner/file_tree.h"

namespace fs = std::filesystem;

namespace {
// Sanitizer reports get exit codes of their own, so that a report is never
// taken for the converter's own exit code 1.
void MarkSanitizerExits() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Appended last, so that it overrides an exitcode already in the caller's options.
    const std::string asanOptions = std::string(asan ? asan : "") + ":exitcode=86";
    setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
    const char* ubsan = std::getenv("UBSAN_OPTIONS");
    const std::string ubsanOptions = std::string(ubsan ? ubsan : "") + ":exitcode=87:print_stacktrace=1";
    setenv("UBSAN_OPTIONS", ubsanOptions.c_str(), 1);
}

[[noreturn]] void RunChild(const std::vector<std::string>& argv, const fs::path& workDir, const fs::path& outPath,
                           const fs::path& errPath, int timeoutSeconds) {
    const int in = open("/dev/null", O_RDONLY);
    // Opened before chdir, so that a relative scratch path still refers to the parent's directory.
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(125);
    if (chdir(workDir.c_str()) != 0) _exit(125);
    MarkSanitizerExits();
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // A limit of 0 sets no alarm, so the child may then run forever.
    alarm(static_cast<unsigned>(timeoutSeconds));  // survives exec: a hang ends with SIGALRM
    execv(args[0], args.data());
    // Reached only when execv fails; stderr is already redirected, so the message ends up in
    // result.err.
    std::fprintf(stderr, "cannot run %s\n", args[0]);
    _exit(126);
}
}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const fs::path& workDir, const fs::path& scratchDir,
                         int timeoutSeconds) {
    ProcessResult result;
    fs::create_directories(scratchDir);
    const fs::path outPath = scratchDir / "captured_stdout";
    const fs::path errPath = scratchDir / "captured_stderr";
    std::fflush(nullptr);
    const pid_t child = fork();
    // exitCode keeps its initial -1 here.
    if (child < 0) {
        result.err = "fork failed";
        return result;
    }
    if (child == 0) RunChild(argv, workDir, outPath, errPath, timeoutSeconds);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        // SIGALRM is 14 on Linux, so a timeout gives 142 and sets timedOut as well.
        result.exitCode = 128 + WTERMSIG(status);
        result.timedOut = WTERMSIG(status) == SIGALRM;
    }
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    fs::remove(outPath);
    fs::remove(errPath);
    return result;
}
