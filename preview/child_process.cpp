/*
 * Runs a program in a forked child and returns its exit code and output. The parent opens the
 * capture file, the child points both its outputs at it and executes the program, and the parent
 * reads the file after the child has ended. Failures to start are reported the same way, as code
 * 127 with a message in the output.
 */
#include "child_process.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "text_files.h"

namespace {
// In the child: moves to workDir, sends both outputs to the capture file and
// becomes the program. Only returns by exiting.
[[noreturn]] void BecomeChild(std::vector<char*>& argv, const std::string& workDir, int capture) {
    if (::chdir(workDir.c_str()) != 0) {
        // The outputs are not redirected yet, so the reason goes straight to the capture file.
        const char* why = std::strerror(errno);
        (void)!::write(capture, why, std::strlen(why));
        ::_exit(127);
    }
    ::dup2(capture, STDOUT_FILENO);
    ::dup2(capture, STDERR_FILENO);
    ::close(capture);
    ::execvp(argv[0], argv.data());
    // Reached only when execvp fails; standard error already leads to the capture file.
    const std::string why = std::string(argv[0]) + ": " + std::strerror(errno) + "\n";
    (void)!::write(STDERR_FILENO, why.data(), why.size());
    ::_exit(127);
}
}  // namespace

ChildResult RunChild(const std::vector<std::string>& args, const std::string& workDir,
                     const std::string& capturePath) {
    ChildResult result;
    std::vector<char*> argv;
    // These pointers borrow from args, which outlives the child's use of them.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    // Opened before the fork, so a relative path is resolved against the caller's directory and
    // not workDir.
    const int capture = ::open(capturePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (capture < 0) {
        result.exitCode = 127;
        result.output = "cannot create " + capturePath + ": " + std::strerror(errno) + "\n";
        return result;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) BecomeChild(argv, workDir, capture);
    ::close(capture);
    if (pid < 0) {
        result.exitCode = 127;
        result.output = std::string("cannot start a process: ") + std::strerror(errno) + "\n";
        return result;
    }
    int status = 0;
    // A signal can interrupt the wait while the child is still running, so it is repeated.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by signal 9 yields 137.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) result.exitCode = 128 + WTERMSIG(status);
    result.output = ReadTextFile(capturePath);
    return result;
}
