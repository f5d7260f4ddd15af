#pragma once

// Sets of signals, for the platform layer's own use. All of it is safe in a signal.

#include <csignal>
#include <span>

namespace qor {

inline sigset_t signal_set(std::span<const int> signals) {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : signals)
        sigaddset(&set, signal);
    return set;
}

/// Makes `handler` the action of `signal`, with the signals of `held` kept waiting while it runs.
/// System calls that it interrupts are taken up again.
inline void set_signal_handler(int signal, void (*handler)(int), const sigset_t& held) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = held;
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

/// Keeps some signals waiting until the end of the block.
class signal_hold {
public:
    explicit signal_hold(const sigset_t& held) { ::sigprocmask(SIG_BLOCK, &held, &outer_); }
    signal_hold(const signal_hold&) = delete;
    signal_hold& operator=(const signal_hold&) = delete;
    ~signal_hold() { ::sigprocmask(SIG_SETMASK, &outer_, nullptr); }

private:
    sigset_t outer_{};
};

} // namespace qor
