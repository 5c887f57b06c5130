#pragma once
// A content model as its script builds it: a box of cells of known size, the freeform tubes drawn into
// it, and the name and one-line description a featured creation carries in its metadata.
#include <string>
#include <vector>

#include "model/Block.h"
#include "model/ColorCode.h"
#include "model/Vector3i.h"
#include "storage/CreationContent.h"

namespace content {

class ModelSource {
  public:
    ModelSource() = default;
    explicit ModelSource(const Vector3i& size);

    const Vector3i& size() const { return size_; }
    bool Contains(const Vector3i& cell) const { return cell.IsWithinBounds(Vector3i{}, size_); }
    // Reads outside give Clear.
    ColorCode At(const Vector3i& cell) const;
    // The cell must lie inside the box.
    void Set(const Vector3i& cell, ColorCode kind);

    // Every filled cell, x outermost, then y, then z, as the creation file lists them.
    std::vector<PositionBlock> Blocks() const;
    // What a creation file of this model holds.
    Database::CreationContent Content() const;

    std::string name;
    std::string description;
    std::vector<Database::FreeformShape> tubes;

  private:
    size_t Index(const Vector3i& cell) const;
    Vector3i size_;
    std::vector<ColorCode> cells_;
};

// The same content turned half round about the upright axis through the middle of its box: what was
// at the +z side (a script's front) is at the -z side, where the editor's camera starts.
Database::CreationContent TurnedHalfRound(const Database::CreationContent& content);

}  // namespace content
