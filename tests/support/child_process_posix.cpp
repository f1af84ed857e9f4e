/*
 * Runs a program in a forked child whose standard output is a pipe, reads that pipe to its end in
 * the parent, then waits for the child and returns its exit status along with everything it
 * printed.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& errorFile) {
    ProcessResult result;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return result;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        if (!errorFile.empty()) {
            const int errors = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(errors, 2);
            ::close(errors);
        }
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        // execv takes writable char pointers, so the name and arguments are copied first; argv
        // holds the name, then the arguments, then a null terminator.
        std::vector<std::string> copies = args;
        std::string name = program;
        std::vector<char*> argv{name.data()};
        for (std::string& a : copies) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof(buffer))) > 0) {
        result.output.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal reports -1, and one whose execv failed exits with 127.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
