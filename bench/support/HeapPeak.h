#pragma once
// The most heap an operation holds at once. A benchmark program that links bench/support/HeapPeak.cpp
// has every operator new and delete counted.
#include <cstddef>

namespace bench {

size_t LiveHeap();
// Starts a new peak at what is live now.
void ResetHeapPeak();
size_t HeapPeak();

// The most heap `operation` holds at once, above what was live when it started.
template <class Operation>
size_t HeapPeakOf(Operation operation) {
    const size_t before = LiveHeap();
    ResetHeapPeak();
    operation();
    return HeapPeak() - before;
}

}  // namespace bench
