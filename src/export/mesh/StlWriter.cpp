// STL: binary (the print service's upload format) and ASCII.
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "export/AtomicFileWriter.h"
#include "export/mesh/MeshExport.h"
#include "export/mesh/MeshFileWriter.h"
#include "export/mesh/NumberText.h"
#include "formats/Errors.h"
#include "model/Geometry.h"

namespace ExporterImporter {

namespace {

// A binary STL opens with 80 free bytes and a four-byte triangle count, so the first facet starts
// at byte 84.
constexpr size_t kHeaderSize = 80;
// Twelve floats of four bytes (the normal and three corners) make 48, and the attribute count adds
// two.
constexpr size_t kFacetSize = 50;

// Moves the caller's pointer on, so that successive calls write adjacent fields. The copy goes
// through memcpy because 50-byte facets leave later fields unaligned.
void PutLittleEndian(char*& out, uint32_t value) {
    if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap32(value);
    std::memcpy(out, &value, 4);
    out += 4;
}

void PutVector(char*& out, const engine::Vector3& v) {
    PutLittleEndian(out, std::bit_cast<uint32_t>(v.x));
    PutLittleEndian(out, std::bit_cast<uint32_t>(v.y));
    PutLittleEndian(out, std::bit_cast<uint32_t>(v.z));
}

// The triangle count is written in the constructor, ahead of the facets, so the caller has to know
// it beforehand; Add only tallies what arrives and Finish compares the two.
class BinaryStlWriter final : public MeshFileWriter {
  public:
    BinaryStlWriter(const std::filesystem::path& path, size_t triangles)
        : file_(path), triangles_(triangles) {
        char header[kHeaderSize + 4] = {};
        char* at = header + kHeaderSize;
        PutLittleEndian(at, static_cast<uint32_t>(triangles));
        file_.Write(header, sizeof header);
    }
    // Takes whole triangles only: the loop reads i + 1 and i + 2 without a check, so the vertex
    // count must be a multiple of three. Colours are ignored.
    void Add(std::span<const engine::Vector3> vertices, std::span<const engine::Color>) override {
        for (size_t i = 0; i < vertices.size(); i += 3) {
            const engine::Vector3 t0 = Flipped(vertices[i]), t1 = Flipped(vertices[i + 1]),
                                  t2 = Flipped(vertices[i + 2]);
            char* out = file_.Append(kFacetSize);
            // Changing handedness turns a triangle inside out, so the corners are written last to
            // first and the normal is computed from that same order.
            PutVector(out, Utilities::CalculateNormal(t2, t1, t0));
            PutVector(out, t2);
            PutVector(out, t1);
            PutVector(out, t0);
            out[0] = out[1] = 0;  // the attribute byte count
        }
        written_ += vertices.size() / 3;
    }
    // A mismatch throws before Commit, because the count already in the header would be wrong for
    // the facets that follow it.
    void Finish() override {
        if (written_ != triangles_)
            throw formats::FormatError("an STL export announced " + std::to_string(triangles_) +
                                       " triangles and was given " + std::to_string(written_));
        file_.Commit();
    }

  private:
    ExporterImporter::AtomicFileWriter file_;
    size_t triangles_;
    size_t written_ = 0;
};

class AsciiStlWriter final : public MeshFileWriter {
  public:
    explicit AsciiStlWriter(const std::filesystem::path& path) : file_(path) {
        file_.Write("solid Brixmold");
    }
    void Add(std::span<const engine::Vector3> vertices, std::span<const engine::Color>) override {
        // Sized for the worst case up front, so that `out` stays valid through the loop: two
        // triangles get 640 bytes, of which only the part used is written.
        text_.resize(vertices.size() / 3 * kMaxFacet);
        char* out = text_.data();
        const auto put = [&out](std::string_view text) {
            std::memcpy(out, text.data(), text.size());
            out += text.size();
        };
        for (size_t i = 0; i < vertices.size(); i += 3) {
            const engine::Vector3 t0 = Flipped(vertices[i]), t1 = Flipped(vertices[i + 1]),
                                  t2 = Flipped(vertices[i + 2]);
            put("\n\tfacet normal ");
            out = numbers_.Put(out, Utilities::CalculateNormal(t2, t1, t0));
            put("\n\t\touter loop\n\t\t\tvertex ");
            out = numbers_.Put(out, t2);
            put("\n\t\t\tvertex ");
            out = numbers_.Put(out, t1);
            put("\n\t\t\tvertex ");
            out = numbers_.Put(out, t0);
            put("\n\t\tendloop\n\tendfacet");
        }
        file_.Write(text_.data(), static_cast<size_t>(out - text_.data()));
    }
    void Finish() override {
        file_.Write("\nendsolid Brixmold");
        file_.Commit();
    }

  private:
    ExporterImporter::AtomicFileWriter file_;
    // Room for any one facet, and for the cache's whole-slot copy at its end.
    static constexpr size_t kMaxFacet = 320;
    ExporterImporter::NumberTextCache numbers_;
    std::vector<char> text_;
};

}  // namespace

std::unique_ptr<MeshFileWriter> OpenBinarySTL(const std::filesystem::path& path, size_t triangles) {
    // The constructor narrows the count to 32 bits, so a larger one has to be refused before the
    // file is opened.
    if (triangles > std::numeric_limits<uint32_t>::max())
        throw formats::FormatError("a binary STL file holds at most 4294967295 triangles, not " +
                                   std::to_string(triangles));
    return std::make_unique<BinaryStlWriter>(path, triangles);
}

std::unique_ptr<MeshFileWriter> OpenASCIISTL(const std::filesystem::path& path, size_t) {
    return std::make_unique<AsciiStlWriter>(path);
}

bool SaveBinarySTL(const std::filesystem::path& path, std::span<const engine::Vector3> vertices) {
    // Incomplete triangles are refused before a file is opened. An empty span passes and gives a
    // header with a count of zero; exceptions from the writer pass through to the caller.
    if (vertices.size() % 3 != 0) return false;
    const auto writer = OpenBinarySTL(path, vertices.size() / 3);
    writer->Add(vertices, {});
    writer->Finish();
    return true;
}

bool SaveASCIISTL(const std::filesystem::path& path, std::span<const engine::Vector3> vertices) {
    if (vertices.size() % 3 != 0) return false;
    const auto writer = OpenASCIISTL(path, vertices.size() / 3);
    writer->Add(vertices, {});
    writer->Finish();
    return true;
}

}  // namespace ExporterImporter
