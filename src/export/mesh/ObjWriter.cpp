// OBJ with vertex colours: "v x y z r g b" lines, one normal line per corner, faces pairing each vertex
// with its triangle's normal. The vertex lines are made as the corners come (on the text writer's
// threads); the normals (one per triangle, a small fraction of the file) are kept for the normal lines, and
// the face lines follow from the count alone.
#include <algorithm>
#include <cstring>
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

// Room for any one line, and for the number cache's whole-slot copy at its end.
constexpr size_t kMaxLine = 128;
constexpr size_t kTrianglesPerPiece = 4096;

// "v x y z r g b" for each corner.
void PutCornerLines(ExporterImporter::TextPiece& text, std::span<const engine::Vector3> vertices,
                    std::span<const engine::Color> colors) {
    ExporterImporter::NumberTextCache& numbers = ExporterImporter::NumberTextCache::OfThisThread();
    char* out = text.Room(vertices.size() * kMaxLine);
    for (size_t i = 0; i < vertices.size(); ++i) {
        *out++ = 'v';
        *out++ = ' ';
        out = numbers.Put(out, Flipped(vertices[i]));
        for (int channel = 0; channel < 3; ++channel) {
            *out++ = ' ';
            out = numbers.Put(out, colors[i][channel]);
        }
        *out++ = '\n';
    }
    text.End(out);
}

// "vn x y z" three times for each triangle.
void PutNormalLines(ExporterImporter::TextPiece& text, std::span<const engine::Vector3> normals) {
    ExporterImporter::NumberTextCache& numbers = ExporterImporter::NumberTextCache::OfThisThread();
    char* out = text.Room(normals.size() * 3 * kMaxLine);
    for (const engine::Vector3& normal : normals) {
        char* line = out;
        *out++ = 'v';
        *out++ = 'n';
        *out++ = ' ';
        out = numbers.Put(out, normal);
        *out++ = '\n';
        const size_t length = static_cast<size_t>(out - line);
        for (int repeat = 1; repeat < 3; ++repeat, out += length) std::memcpy(out, line, length);
    }
    text.End(out);
}

// The face lines of triangles first..end: 1-based, the corners 3t + 3, 3t + 2, 3t + 1 (reversed), each with
// the normal line of the last.
void PutFaceLines(ExporterImporter::TextPiece& text, size_t first, size_t end) {
    const auto start = static_cast<int64_t>(3 * first);
    ExporterImporter::DecimalCounter corners[3] = {ExporterImporter::DecimalCounter(start + 3),
                                                   ExporterImporter::DecimalCounter(start + 2),
                                                   ExporterImporter::DecimalCounter(start + 1)};
    char* out = text.Room((end - first) * kMaxLine);
    for (size_t t = first; t < end; ++t) {
        *out++ = 'f';
        for (ExporterImporter::DecimalCounter& corner : corners) {
            *out++ = ' ';
            out = corner.Put(out);
            *out++ = '/';
            *out++ = '/';
            out = corners[0].Put(out);
        }
        for (ExporterImporter::DecimalCounter& corner : corners) corner.Add(3);
        *out++ = '\n';
    }
    text.End(out);
}

class ObjWriter final : public MeshFileWriter {
  public:
    ObjWriter(const std::filesystem::path& path, size_t triangles) : file_(path), text_(file_) {
        normals_.reserve(triangles);
        file_.Write("# Created with Cubeharbor for Minecraft.\n");
    }

    void Add(std::span<const engine::Vector3> vertices, std::span<const engine::Color> colors) override {
        CheckOneColorPerCorner(vertices, colors, "an OBJ");
        // The batch is the caller's only for this call: the piece keeps its own copy.
        auto corners = std::make_shared<Corners>(
            Corners{{vertices.begin(), vertices.end()}, {colors.begin(), colors.end()}});
        text_.Add([corners](ExporterImporter::TextPiece& text) {
            PutCornerLines(text, corners->vertices, corners->colors);
        });
        for (size_t i = 0; i < vertices.size(); i += 3)
            normals_.push_back(Utilities::CalculateNormal(Flipped(vertices[i]), Flipped(vertices[i + 2]),
                                                          Flipped(vertices[i + 1])));
    }

    void Finish() override {
        // normals_ stays unchanged from here on, so the pieces read it in place.
        const std::span<const engine::Vector3> normals = normals_;
        for (size_t first = 0; first < normals.size(); first += kTrianglesPerPiece) {
            const std::span<const engine::Vector3> piece =
                normals.subspan(first, std::min(kTrianglesPerPiece, normals.size() - first));
            text_.Add([piece](ExporterImporter::TextPiece& text) { PutNormalLines(text, piece); });
        }
        for (size_t first = 0; first < normals.size(); first += kTrianglesPerPiece) {
            const size_t end = std::min(normals.size(), first + kTrianglesPerPiece);
            text_.Add([first, end](ExporterImporter::TextPiece& text) { PutFaceLines(text, first, end); });
        }
        text_.Finish();
        file_.Commit();
    }

  private:
    ExporterImporter::AtomicFileWriter file_;
    ExporterImporter::OrderedTextWriter text_;
    std::vector<engine::Vector3> normals_;
};

}  // namespace

std::unique_ptr<MeshFileWriter> OpenOBJ(const std::filesystem::path& path, size_t triangles) {
    return std::make_unique<ObjWriter>(path, triangles);
}

bool SaveOBJWithColors(const std::filesystem::path& path, std::span<const engine::Vector3> vertices,
                       std::span<const engine::Color> colors) {
    return SaveOneBatch(OpenOBJ, path, vertices, colors);
}

}  // namespace ExporterImporter
