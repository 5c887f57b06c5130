// A voxel file without a palette chunk: its voxels take the voxel editor's default palette, as the editor
// itself shows such a file, instead of the import being refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "import/ForeignModel.h"

namespace importing {
namespace {

// Little-endian bytes of a .vox file written by hand: the header, MAIN and its children.
class VoxBytes {
  public:
    VoxBytes& Chunk(const std::string& id, const std::vector<int32_t>& ints,
                    const std::vector<uint8_t>& raw = {}) {
        children_.insert(children_.end(), id.begin(), id.end());
        Int(children_, static_cast<int32_t>(ints.size() * 4 + raw.size()));
        Int(children_, 0);
        for (int32_t v : ints) Int(children_, v);
        children_.insert(children_.end(), raw.begin(), raw.end());
        return *this;
    }
    std::vector<uint8_t> File() const {
        std::vector<uint8_t> out = {'V', 'O', 'X', ' '};
        Int(out, 150);
        out.insert(out.end(), {'M', 'A', 'I', 'N'});
        Int(out, 0);
        Int(out, static_cast<int32_t>(children_.size()));
        out.insert(out.end(), children_.begin(), children_.end());
        return out;
    }

  private:
    static void Int(std::vector<uint8_t>& out, int32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    }
    std::vector<uint8_t> children_;
};

TEST(VoxDefaultPalette, AFileWithoutAPaletteTakesTheFormatsDefault) {
    // Three voxels in a row, of the colour indices 1, 216 and 255.
    const std::vector<uint8_t> file = VoxBytes()
                                          .Chunk("SIZE", {3, 1, 1})
                                          .Chunk("XYZI", {3}, {0, 0, 0, 1, 1, 0, 0, 216, 2, 0, 0, 255})
                                          .File();
    const ForeignModel model = ReadVox(file);
    ASSERT_EQ(model.palette.size(), 255u) << "colour indices 1 to 255";
    // Index: the cube of six levels a channel (red slowest, blue fastest), then tones of each channel.
    const struct {
        size_t index;
        uint32_t rgb;
    } colours[] = {
        {1, 0xffffff},   {2, 0xffffcc},   {7, 0xffccff},   {37, 0xccffff},  {215, 0x000033}, {216, 0xee0000},
        {225, 0x110000}, {226, 0x00ee00}, {236, 0x0000ee}, {246, 0xeeeeee}, {255, 0x111111},
    };
    for (const auto& c : colours)
        EXPECT_EQ(model.palette[c.index - 1].rgb, c.rgb) << "colour index " << c.index;
    EXPECT_EQ(model.cells[model.Index(0, 0, 0)], 0);
    EXPECT_EQ(model.cells[model.Index(1, 0, 0)], 215);
    EXPECT_EQ(model.cells[model.Index(2, 0, 0)], 254);
}

}  // namespace
}  // namespace importing
