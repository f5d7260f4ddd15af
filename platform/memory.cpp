/*
 * Prepares the run for a failed allocation and tunes the heap. watch_allocations installs a
 * handler for operator new and sets a block aside, which the handler frees so that the report has
 * memory to work with.
 */
#include "platform/memory.h"

#include "platform/text.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <new>

#include <sys/mman.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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
    // A first failure frees the reserve and reports. If the report runs out of memory too, the
    // handler is entered again, finds no reserve and goes straight to fail_run.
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
    // Without a parsed limit every size passes; a size equal to the limit passes too.
    return !largest || static_cast<double>(bytes) <= *largest;
}

bool choose_alloc_strategy(alloc_strategy strategy) {
    return strategy >= alloc_strategy::first_fit && strategy <= alloc_strategy::last_fit;
}

void watch_allocations() {
    // The first call allocates the reserve, which has to happen while there is still memory.
    reserve();
    std::set_new_handler(end_without_memory);
}

void prefer_large_pages() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE) && !defined(__SANITIZE_ADDRESS__)
    // The block is taken from the heap and stays part of it. Until it is used it costs nothing.
    constexpr int page = 4096;
    constexpr int usual_heap = 8 << 20;
    // Both thresholds become 16 MiB, above the 8 MiB block. Otherwise the block could be mapped on
    // its own, or freeing it could return it to the system, and the advice would be lost.
    mallopt(M_MMAP_THRESHOLD, 2 * usual_heap);
    mallopt(M_TRIM_THRESHOLD, 2 * usual_heap);
    if (void* const block = std::aligned_alloc(page, usual_heap)) {
        madvise(block, usual_heap, MADV_HUGEPAGE);
        std::free(block);
    }
#endif
}

#ifdef __SANITIZE_ADDRESS__

void poison_memory(const void* start, std::size_t size) {
    ASAN_POISON_MEMORY_REGION(start, size);
}

void unpoison_memory(const void* start, std::size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(start, size);
}

#else

// Without the address sanitizer these do nothing, so callers need no condition of their own.
void poison_memory(const void*, std::size_t) {}
void unpoison_memory(const void*, std::size_t) {}

#endif

} // namespace qor
