/*
 * Replaces the global operator new and delete to keep a running total of live heap bytes and its
 * highest value, which the bench functions read and restart.
 */
#include "HeapPeak.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> live{0};
std::atomic<size_t> peak{0};

void* Allocate(size_t size) {
    // malloc(0) may return null, which the next line would take for exhausted memory.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) throw std::bad_alloc();
    const size_t now =
        live.fetch_add(malloc_usable_size(block), std::memory_order_relaxed) + malloc_usable_size(block);
    size_t highest = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads `highest`, so the loop ends once another thread has stored a peak
    // at least as high.
    while (now > highest && !peak.compare_exchange_weak(highest, now, std::memory_order_relaxed)) {
    }
    return block;
}

void Release(void* block) {
    if (!block) return;
    // Subtracts the same measure Allocate added, read while the block is still allocated.
    live.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
    std::free(block);
}

}  // namespace

namespace bench {

size_t LiveHeap() {
    return live.load();
}
void ResetHeapPeak() {
    peak.store(live.load());
}
size_t HeapPeak() {
    return peak.load();
}

}  // namespace bench

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, size_t) noexcept {
    Release(block);
}
