#pragma once
// What every model reader's fuzz target checks: the input is refused with a FormatError, or read into
// a model whose box is within the limits and whose every cell is empty or a palette index.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/Errors.h"
#include "import/ForeignModel.h"

namespace fuzzing {

// A tiny input may declare the largest box: the per-cell check runs without coverage feedback, so that
// it costs what a plain loop costs and does not drown the reader's own branches.
__attribute__((no_sanitize("coverage"))) inline bool CellsWithin(const importing::ForeignModel& model) {
    const int32_t* cell = model.cells.data();
    const int32_t* const end = cell + model.cells.size();
    const auto entries = static_cast<int64_t>(model.palette.size());
    for (; cell != end; ++cell)
        if (*cell < -1 || *cell >= entries) return false;
    return true;
}

template <class Read>
int CheckModelReader(Read read, const uint8_t* data, size_t size) {
    importing::ForeignModel model;
    try {
        model = read(std::span(data, size));
    } catch (const formats::FormatError&) {
        return 0;
    }
    for (int axis : {model.size.x, model.size.y, model.size.z})
        if (axis < 1 || axis > importing::kMaxModelSize) std::abort();
    if (model.cells.size() != static_cast<size_t>(model.size.x) * model.size.y * model.size.z) std::abort();
    if (!CellsWithin(model)) std::abort();
    return 0;
}

}  // namespace fuzzing
