// ASCII PLY: per corner its position, its triangle's normal and an RGBA byte colour; faces list the
// corners reversed. The header states both counts, so the writer is opened with them; the face lines
// follow from the count alone.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "export/AtomicFileWriter.h"
#include "export/mesh/MeshExport.h"
#include "export/mesh/MeshFileWriter.h"
#include "export/mesh/NumberText.h"
#include "export/mesh/OrderedText.h"
#include "formats/Errors.h"
#include "model/Geometry.h"

namespace ExporterImporter {

namespace {

// Clamped to 0..1 (NaN to 0), then truncated, so 0.5 becomes 127 and only a full 1.0 becomes 255.
int64_t ColorByte(float channel) {
    const float clamped = channel > 0.0f ? std::min(channel, 1.0f) : 0.0f;
    return static_cast<int64_t>(clamped * 255.0f);
}

std::string Header(size_t corners) {
    std::string header =
        "ply\n"
        "format ascii 1.0\n"
        "comment Created with Cubeharbor for Minecraft\n"
        "element vertex ";
    ExporterImporter::AppendNumber(header, static_cast<int64_t>(corners));
    header +=
        "\n"
        "property float x\n"
        "property float y\n"
        "property float z\n"
        "property float nx\n"
        "property float ny\n"
        "property float nz\n"
        "property uchar red\n"
        "property uchar green\n"
        "property uchar blue\n"
        "property uchar alpha\n"
        "element face ";
    ExporterImporter::AppendNumber(header, static_cast<int64_t>(corners / 3));
    header +=
        "\n"
        "property list uchar int vertex_indices\n"
        "end_header\n";
    return header;
}

// Room for any one line, and for the number cache's whole-slot copy at its end.
constexpr size_t kMaxLine = 128;
constexpr size_t kTrianglesPerPiece = 4096;

// Per corner "x y z nx ny nz r g b a".
void PutCornerLines(ExporterImporter::TextPiece& text, std::span<const engine::Vector3> vertices,
                    std::span<const engine::Color> colors) {
    static const ExporterImporter::ByteTexts bytes;
    ExporterImporter::NumberTextCache& numbers = ExporterImporter::NumberTextCache::OfThisThread();
    char* out = text.Room(vertices.size() * kMaxLine);
    for (size_t i = 0; i < vertices.size(); i += 3) {
        const engine::Vector3 t0 = Flipped(vertices[i]), t1 = Flipped(vertices[i + 1]),
                              t2 = Flipped(vertices[i + 2]);
        const engine::Vector3 normal = Utilities::CalculateNormal(t0, t2, t1);
        for (size_t k = i; k < i + 3; ++k) {
            out = numbers.Put(out, Flipped(vertices[k]));
            *out++ = ' ';
            out = numbers.Put(out, normal);
            for (int channel = 0; channel < 4; ++channel)
                out = bytes.Put(out, static_cast<int>(ColorByte(colors[k][channel])));
            *out++ = '\n';
        }
    }
    text.End(out);
}

// The face lines of triangles first..end: triangle t lists corners 3t + 2, 3t + 1, 3t.
void PutFaceLines(ExporterImporter::TextPiece& text, size_t first, size_t end) {
    const auto start = static_cast<int64_t>(3 * first);
    ExporterImporter::DecimalCounter corners[3] = {ExporterImporter::DecimalCounter(start + 2),
                                                   ExporterImporter::DecimalCounter(start + 1),
                                                   ExporterImporter::DecimalCounter(start)};
    char* out = text.Room((end - first) * kMaxLine);
    for (size_t t = first; t < end; ++t) {
        *out++ = '3';
        for (ExporterImporter::DecimalCounter& corner : corners) {
            *out++ = ' ';
            out = corner.Put(out);
            corner.Add(3);
        }
        *out++ = '\n';
    }
    text.End(out);
}

class PlyWriter final : public MeshFileWriter {
  public:
    PlyWriter(const std::filesystem::path& path, size_t triangles)
        : file_(path), text_(file_), triangles_(triangles) {
        file_.Write(Header(3 * triangles));
    }

    void Add(std::span<const engine::Vector3> vertices, std::span<const engine::Color> colors) override {
        CheckOneColorPerCorner(vertices, colors, "a PLY");
        // The batch is the caller's only for this call: the piece keeps its own copy.
        auto corners = std::make_shared<Corners>(
            Corners{{vertices.begin(), vertices.end()}, {colors.begin(), colors.end()}});
        text_.Add([corners](ExporterImporter::TextPiece& text) {
            PutCornerLines(text, corners->vertices, corners->colors);
        });
        written_ += vertices.size() / 3;
    }

    void Finish() override {
        if (written_ != triangles_)
            throw formats::FormatError("a PLY export announced " + std::to_string(triangles_) +
                                       " triangles and was given " + std::to_string(written_));
        for (size_t first = 0; first < triangles_; first += kTrianglesPerPiece) {
            const size_t end = std::min(triangles_, first + kTrianglesPerPiece);
            text_.Add([first, end](ExporterImporter::TextPiece& text) { PutFaceLines(text, first, end); });
        }
        text_.Finish();
        file_.Commit();
    }

  private:
    ExporterImporter::AtomicFileWriter file_;
    ExporterImporter::OrderedTextWriter text_;
    size_t triangles_;
    size_t written_ = 0;
};

}  // namespace

std::unique_ptr<MeshFileWriter> OpenPLY(const std::filesystem::path& path, size_t triangles) {
    // The face lines index corners as PLY "int".
    if (3 * triangles > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw formats::FormatError("a PLY export holds at most 2147483647 corners, not " +
                                   std::to_string(3 * triangles));
    return std::make_unique<PlyWriter>(path, triangles);
}

bool SavePLY(const std::filesystem::path& path, std::span<const engine::Vector3> vertices,
             std::span<const engine::Color> colors) {
    return SaveOneBatch(OpenPLY, path, vertices, colors);
}

}  // namespace ExporterImporter
