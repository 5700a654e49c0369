// SPDX-License-Identifier: GPL-3.0-or-later
#include "process.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// Runs a program in a forked child and collects its standard output and standard error through two
// pipes until both reach their end or the time is up, then reaps the child for its status. The
// parent must close its own write ends first, or the pipes would never report an end. Both pipes
// are read in one poll loop, so a child filling one of them is not blocked while the other is
// awaited.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder, int timeoutSeconds,
                         const std::vector<std::string>& environment) {
    // The child's copies made by dup2 do not inherit O_CLOEXEC, so the new program keeps only
    // descriptors 1 and 2 of these pipes.
    int output[2], errors[2];
    if (::pipe2(output, O_CLOEXEC) != 0 || ::pipe2(errors, O_CLOEXEC) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(output[1], 1);
        ::dup2(errors[1], 2);
        // A relative program path is resolved from folder, as the change comes before execv.
        // Status 127 reports a failure of either; _exit skips the exit handlers inherited from the
        // test process.
        if (!folder.empty() && ::chdir(folder.c_str()) != 0)
            ::_exit(127);
        for (const std::string& change : environment) {
            // Only the first "=" separates: "A=b=c" sets A to "b=c".
            const std::size_t equals = change.find('=');
            if (equals == std::string::npos)
                ::unsetenv(change.c_str());
            else
                ::setenv(change.substr(0, equals).c_str(), change.c_str() + equals + 1, 1);
        }
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(output[1]);
    ::close(errors[1]);

    ProcessResult result;
    pollfd streams[] = {{output[0], POLLIN, 0}, {errors[0], POLLIN, 0}};
    std::string* texts[] = {&result.output, &result.errors};
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    int open = 2;
    while (open > 0) {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec - start.tv_sec > timeoutSeconds) {
            ::kill(child, SIGKILL);
            break;
        }
        if (::poll(streams, 2, 1000) <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            // A closed pipe may report POLLHUP alone; the read then returns 0 and the stream is
            // counted as ended.
            if (streams[i].fd < 0 || (streams[i].revents & (POLLIN | POLLHUP)) == 0)
                continue;
            char buffer[4096];
            const ssize_t count = ::read(streams[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(count));
            } else {
                ::close(streams[i].fd);
                // poll ignores negative descriptors, and the closing loop at the end skips them
                // too.
                streams[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    for (const pollfd& stream : streams)
        if (stream.fd >= 0)
            ::close(stream.fd);
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
