// measured_run <program> <argument>...: runs the program as its own child and, once it has ended,
// writes to descriptor 3 the most memory that the program held at once, in bytes. It ends as the
// program did. The system counts in a new program the memory of the process that started it, so a
// test, which may hold much, starts the program through this small one.

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace {

constexpr int report = 3;
constexpr int cannot_run = 127;

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return cannot_run;
    const pid_t measuring = getpid();
    const pid_t child = fork();
    if (child == 0) {
        // Ended with this process, when a test gives up on a run that hangs.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != measuring) _exit(cannot_run);
        close(report);
        execvp(argv[1], argv + 1);
        _exit(cannot_run);
    }

    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return cannot_run;
    const std::string peak = std::to_string(usage.ru_maxrss * 1024L);
    if (write(report, peak.data(), peak.size()) != static_cast<ssize_t>(peak.size()))
        return cannot_run;

    if (WIFSIGNALED(status)) {
        std::signal(WTERMSIG(status), SIG_DFL);
        raise(WTERMSIG(status));
    }
    return WEXITSTATUS(status);
}
