#include "platform/memory.h"

#include "platform/text.h"

#include <array>
#include <memory>
#include <new>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#endif

namespace qor {
namespace {

using reserve_block = std::array<std::byte, 256 * 1024>;

std::unique_ptr<reserve_block>& reserve() {
    static auto block = std::make_unique_for_overwrite<reserve_block>();
    return block;
}

[[noreturn]] void end_without_memory() {
    if (reserve()) {
        reserve().reset();
        on_allocation_failure.report(on_allocation_failure.message);
    }
    // The report has run out of memory itself, or has come back.
    failure_report = nullptr;
    fail_run(on_allocation_failure.message);
}

} // namespace

bool block_available(std::int64_t bytes) {
    const std::optional<double> largest = parse_real(environment("QOR_FREE_MEMORY").value_or(""));
    return !largest || static_cast<double>(bytes) <= *largest;
}

bool choose_alloc_strategy(alloc_strategy strategy) {
    return strategy >= alloc_strategy::first_fit && strategy <= alloc_strategy::last_fit;
}

void watch_allocations() {
    reserve();
    std::set_new_handler(end_without_memory);
}

#ifdef __SANITIZE_ADDRESS__

void poison_memory(const void* start, std::size_t size) {
    ASAN_POISON_MEMORY_REGION(start, size);
}

void unpoison_memory(const void* start, std::size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(start, size);
}

#else

void poison_memory(const void*, std::size_t) {}
void unpoison_memory(const void*, std::size_t) {}

#endif

} // namespace qor
