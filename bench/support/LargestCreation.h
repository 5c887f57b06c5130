#pragma once
// The creation the file benchmarks load and save: the largest build volume (124^3 = 1.9 million cells),
// every cell filled, the kinds changing along each axis at their own rate so that no long run of one kind
// makes the data unusually easy to compress.
#include <cstddef>

namespace bench {

constexpr int kLargestCreationEdge = 124;
constexpr size_t kLargestCreationCells =
    size_t{kLargestCreationEdge} * kLargestCreationEdge * kLargestCreationEdge;

// The kind of a cell as an index 1..kinds-1 (0 stands for an empty cell, which this creation has none of).
constexpr int KindIndexAt(int x, int y, int z, int kinds) {
    return 1 + (x * 7 + y * 3 + z) % (kinds - 1);
}

// Calls visit(x, y, z, kindIndex) for every cell of a cube of `edge`, in the order a creation file lists
// its blocks: x outermost, z innermost.
template <class Visit>
void ForEachCellOfCube(int edge, int kinds, Visit visit) {
    for (int x = 0; x < edge; ++x)
        for (int y = 0; y < edge; ++y)
            for (int z = 0; z < edge; ++z) visit(x, y, z, KindIndexAt(x, y, z, kinds));
}

// The same for the largest creation.
template <class Visit>
void ForEachCell(int kinds, Visit visit) {
    ForEachCellOfCube(kLargestCreationEdge, kinds, visit);
}

}  // namespace bench
