// OBJ with vertex colours: "v x y z r g b" lines, one normal line per corner, faces pairing each vertex
// with its triangle's normal. The vertex lines are written as the corners come; the normals (one per
// triangle, a small fraction of the file) are kept for the normal lines, and the face lines follow from
// the count alone.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "export/AtomicFileWriter.h"
#include "export/MeshExport.h"
#include "export/MeshFileWriter.h"
#include "export/NumberText.h"
#include "formats/Errors.h"
#include "model/Utilities.h"

namespace ExporterImporter {

namespace {

class ObjWriter final : public MeshFileWriter {
  public:
    ObjWriter(const std::filesystem::path& path, size_t triangles) : file_(path) {
        normals_.reserve(triangles);
        file_.Write("# Created with Cubeharbor for Minecraft.\n");
    }

    void Add(std::span<const engine::Vector3> vertices, std::span<const engine::Color> colors) override {
        CheckOneColorPerCorner(vertices, colors, "an OBJ");
        text_.resize(vertices.size() * kMaxLine);
        char* out = text_.data();
        for (size_t i = 0; i < vertices.size(); ++i) {
            *out++ = 'v';
            *out++ = ' ';
            out = numbers_.Put(out, Flipped(vertices[i]));
            for (int channel = 0; channel < 3; ++channel) {
                *out++ = ' ';
                out = numbers_.Put(out, colors[i][channel]);
            }
            *out++ = '\n';
        }
        file_.Write(text_.data(), static_cast<size_t>(out - text_.data()));
        for (size_t i = 0; i < vertices.size(); i += 3)
            normals_.push_back(Utilities::CalculateNormal(Flipped(vertices[i]), Flipped(vertices[i + 2]),
                                                          Flipped(vertices[i + 1])));
    }

    void Finish() override {
        constexpr size_t kTrianglesPerPiece = 4096;
        for (size_t first = 0; first < normals_.size(); first += kTrianglesPerPiece) {
            const size_t end = std::min(normals_.size(), first + kTrianglesPerPiece);
            text_.resize((end - first) * 3 * kMaxLine);
            char* out = text_.data();
            for (size_t t = first; t < end; ++t) {
                char* line = out;
                *out++ = 'v';
                *out++ = 'n';
                *out++ = ' ';
                out = numbers_.Put(out, normals_[t]);
                *out++ = '\n';
                const size_t length = static_cast<size_t>(out - line);
                for (int repeat = 1; repeat < 3; ++repeat, out += length) std::memcpy(out, line, length);
            }
            file_.Write(text_.data(), static_cast<size_t>(out - text_.data()));
        }
        exporting::DecimalCounter corners[3] = {exporting::DecimalCounter(3), exporting::DecimalCounter(2),
                                                exporting::DecimalCounter(1)};
        for (size_t first = 0; first < normals_.size(); first += kTrianglesPerPiece) {
            const size_t end = std::min(normals_.size(), first + kTrianglesPerPiece);
            text_.resize((end - first) * kMaxLine);
            char* out = text_.data();
            for (size_t t = first; t < end; ++t) {
                // 1-based: the corners 3t + 3, 3t + 2, 3t + 1 (reversed), each with the normal line of the
                // last.
                *out++ = 'f';
                for (exporting::DecimalCounter& corner : corners) {
                    *out++ = ' ';
                    out = corner.Put(out);
                    *out++ = '/';
                    *out++ = '/';
                    out = corners[0].Put(out);
                }
                for (exporting::DecimalCounter& corner : corners) corner.Add(3);
                *out++ = '\n';
            }
            file_.Write(text_.data(), static_cast<size_t>(out - text_.data()));
        }
        file_.Commit();
    }

  private:
    exporting::AtomicFileWriter file_;
    // Room for any one line, and for the cache's whole-slot copy at its end.
    static constexpr size_t kMaxLine = 128;
    std::vector<engine::Vector3> normals_;
    exporting::NumberTextCache numbers_;
    std::vector<char> text_;
};

}  // namespace

std::unique_ptr<MeshFileWriter> OpenOBJ(const std::filesystem::path& path, size_t triangles) {
    return std::make_unique<ObjWriter>(path, triangles);
}

bool SaveOBJWithColors(const std::filesystem::path& path, std::span<const engine::Vector3> vertices,
                       std::span<const engine::Color> colors) {
    if (vertices.size() % 3 != 0) return false;
    CheckOneColorPerCorner(vertices, colors, "an OBJ");
    const auto writer = OpenOBJ(path, vertices.size() / 3);
    writer->Add(vertices, colors);
    writer->Finish();
    return true;
}

}  // namespace ExporterImporter
