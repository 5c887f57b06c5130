#pragma once
// Cell records handed between tools, undo, files and exporters. They are plain values: a chunk's own
// storage is never aliased by them.
#include "model/ColorCode.h"
#include "model/Vector3i.h"

class Block {
  public:
    Block() = default;
    explicit Block(::ColorCode code) : code_(code) {}

    ::ColorCode ColorCode() const { return code_; }
    void SetColorCode(::ColorCode code) { code_ = code; }
    bool Active() const { return code_ != ::ColorCode::Clear; }
    bool Liquid() const;

    bool operator==(const Block&) const = default;

  private:
    ::ColorCode code_ = ::ColorCode::Clear;
};

class PositionBlock : public Block {
  public:
    PositionBlock(::ColorCode color, const Vector3i& position) : Block(color), position_(position) {}
    PositionBlock(::ColorCode color, int x, int y, int z) : Block(color), position_(x, y, z) {}

    const Vector3i& Position() const { return position_; }
    void SetPosition(const Vector3i& p) { position_ = p; }

    bool operator==(const PositionBlock&) const = default;

  private:
    Vector3i position_;
};
