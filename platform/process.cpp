#include "platform/process.h"

#include "platform/binary_file.h"
#include "platform/console.h"
#include "platform/descriptor.h"
#include "platform/memory.h"
#include "platform/paths.h"
#include "platform/scratch_file.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace qor {
namespace {

constexpr std::array ending_signals{SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,
                                    SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU};
constexpr std::array fault_signals{SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

/// What each signal did before we took it: the default, or a sanitizer's report.
std::array<struct sigaction, NSIG> earlier_actions;

int pause_depth = 0;
sigset_t mask_before_pause;

/// Safe in a signal. The program must end afterwards: no other ending gets through any more.
void leave_no_trace() {
    const sigset_t endings = signal_set(ending_signals);
    ::sigprocmask(SIG_BLOCK, &endings, nullptr);
    scratch_file::remove_all();
    restore_terminal();
}

/// Its destructor is what tidies up after a return from main, while the plan is still whole.
struct program_ending {
    interrupt_plan plan; ///< with its host path, and its file text as the file will hold it

    ~program_ending() { leave_no_trace(); }
} ending;

void on_ending_signal(int signal, siginfo_t* cause, void* /*context*/) {
    leave_no_trace();
    ::sigaction(signal, &earlier_actions[signal], nullptr);
    // A faulting instruction is left to fault again, so that it is reported where it happened.
    const bool is_fault = std::count(fault_signals.begin(), fault_signals.end(), signal) > 0;
    if (is_fault && cause->si_code > 0) return;
    const sigset_t this_one = signal_set({&signal, 1});
    ::sigprocmask(SIG_UNBLOCK, &this_one, nullptr);
    ::raise(signal);
}

void on_interrupt(int /*signal*/) {
    carry_out_interrupt_plan();
}

void do_nothing(int /*signal*/) {}

struct sigaction tidying_up() {
    struct sigaction action {};
    action.sa_sigaction = on_ending_signal;
    action.sa_mask = signal_set(ending_signals);
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    return action;
}

void tidy_up_on(std::span<const int> signals) {
    const struct sigaction action = tidying_up();
    for (const int signal : signals) {
        ::sigaction(signal, nullptr, &earlier_actions[signal]);
        if (earlier_actions[signal].sa_handler != SIG_IGN) ::sigaction(signal, &action, nullptr);
    }
}

/// The signals that a saved run answers as it answers an interrupt.
constexpr std::array requests_to_end{SIGTERM, SIGHUP};

void answer_requests_to_end(bool with_plan) {
    for (const int signal : requests_to_end) {
        if (earlier_actions[signal].sa_handler == SIG_IGN) continue;
        if (with_plan) {
            set_signal_handler(signal, on_interrupt, signal_set(ending_signals));
        } else {
            const struct sigaction action = tidying_up();
            ::sigaction(signal, &action, nullptr);
        }
    }
}

/// A handler cannot run on a stack that has just overflowed.
void provide_signal_stack() {
    static std::array<std::byte, 64 * 1024> room;
    stack_t stack{};
    if (::sigaltstack(nullptr, &stack) != 0 || (stack.ss_flags & SS_DISABLE) == 0) return;
    stack = {.ss_sp = room.data(), .ss_size = room.size()};
    ::sigaltstack(&stack, nullptr);
}

bool prepare_process() {
    // A closed pipe or a file-size limit is to fail the write, as a full disk does.
    for (const int signal : {SIGPIPE, SIGXFSZ})
        set_signal_handler(signal, do_nothing, signal_set({}));
    provide_signal_stack();
    tidy_up_on(ending_signals);
    tidy_up_on(fault_signals);
    watch_allocations();
    prefer_large_pages();
    return true;
}

std::string with_cr_lf(std::string_view text) {
    std::string stored;
    for (const char character : text) {
        if (character == '\n') stored += '\r';
        stored += character;
    }
    return stored;
}

} // namespace

// CMakeLists.txt names it to the linker, which brings this file into every program.
extern "C" const bool qor_process_prepared = prepare_process();

std::optional<std::string> environment(const char* name) {
    const char* const value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return value;
}

void exit_program(int code) {
    binary_file::flush_all();
    leave_no_trace();
    std::fflush(nullptr);
    std::_Exit(code);
}

void abort_program(std::string_view text) {
    console_print_error(text);
    console_print_error("\nAbnormal program termination\n");
    exit_program(exit_internal_error);
}

void internal_error(const char* file, int line) {
    abort_program(formatted("DTM Internal Database Error. File %s, Line %d\n", file, line));
}

void fail_run(std::string_view message) {
    // Taken away first, so that a report which fails in its turn ends here.
    if (const auto report = std::exchange(failure_report, nullptr)) report(message);
    console_print_error(message);
    console_print_error("\n");
    exit_program(exit_failed);
}

void set_interrupt_plan(const interrupt_plan& plan) {
    interrupt_plan prepared{plan.console_text, host_path(plan.file_path),
                            with_cr_lf(plan.file_text), plan.exit_code, plan.every_ending};
    const interrupt_pause pause;
    ending.plan = std::move(prepared);
    set_signal_handler(SIGINT, on_interrupt, signal_set(ending_signals));
    answer_requests_to_end(plan.every_ending);
}

void carry_out_interrupt_plan() {
    leave_no_trace();
    const descriptor file{ending.plan.file_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC};
    if (file.is_open()) write_all(file.number(), ending.plan.file_text);
    write_all(STDOUT_FILENO, ending.plan.console_text);
    std::_Exit(ending.plan.exit_code);
}

interrupt_pause::interrupt_pause() {
    const sigset_t endings = signal_set(ending_signals);
    if (pause_depth++ == 0) ::sigprocmask(SIG_BLOCK, &endings, &mask_before_pause);
}

interrupt_pause::~interrupt_pause() {
    if (--pause_depth == 0) ::sigprocmask(SIG_SETMASK, &mask_before_pause, nullptr);
}

} // namespace qor
