#pragma once

// How much memory the machine offers, and what happens when it runs out.

#include "platform/process.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace qor {

/// Whether a block of this size can be had: $QOR_FREE_MEMORY is the largest; unset, any can.
bool block_available(std::int64_t bytes);

enum class alloc_strategy { first_fit, best_fit, last_fit };

/// The DOS allocation strategy. This machine has no use for it, but refuses what DOS would.
[[nodiscard]] bool choose_alloc_strategy(alloc_strategy strategy);

/// What ends the run when `new` fails. A reserve is released first, so `report` may allocate.
struct allocation_failure {
    void (*report)(std::string_view message) = fail_run;
    std::string_view message = "Out of RAM";
};
inline allocation_failure on_allocation_failure;

/// Sets the reserve aside and makes `new` obey `on_allocation_failure`. Done before `main`.
void watch_allocations();

/// Asks that the heap grow in large pages, where the system has them. On a virtual machine the
/// first touches of small ones take a quarter of a short run. Done before `main`.
void prefer_large_pages();

/// Names the message with which the run ends when memory runs out inside the block, so that the
/// code in it can use containers and never has to test an allocation.
class out_of_memory_message {
public:
    explicit out_of_memory_message(std::string_view message,
                                   void (*report)(std::string_view) = fail_run)
        : outer_{std::exchange(on_allocation_failure, {report, message})} {}
    out_of_memory_message(const out_of_memory_message&) = delete;
    out_of_memory_message& operator=(const out_of_memory_message&) = delete;
    ~out_of_memory_message() { on_allocation_failure = outer_; }

private:
    allocation_failure outer_;
};

/// In the sanitizer build a poisoned range is reported when touched; otherwise these do nothing.
void poison_memory(const void* start, std::size_t size);
void unpoison_memory(const void* start, std::size_t size);

} // namespace qor
