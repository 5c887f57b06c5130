// ASCII PLY: per corner its position, its triangle's normal and an RGBA byte colour; faces list the
// corners reversed. The header states both counts, so the writer is opened with them; the face lines
// follow from the count alone.
#include <algorithm>
#include <cstdint>
#include <limits>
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

// Clamped to 0..1 (NaN to 0), then truncated, so 0.5 becomes 127 and only a full 1.0 becomes 255.
int64_t ColorByte(float channel) {
    // A comparison with NaN is false, so NaN takes the 0 branch; the cast below then gets a value
    // within 0..255.
    const float clamped = channel > 0.0f ? std::min(channel, 1.0f) : 0.0f;
    return static_cast<int64_t>(clamped * 255.0f);
}

// Corners are not shared between triangles, so 12 triangles give 36 vertices and 12 faces. The
// property order must match the order in which Add writes the values of a line.
std::string Header(size_t corners) {
    std::string header =
        "ply\n"
        "format ascii 1.0\n"
        "comment Created with Cubeharbor for Minecraft\n"
        "element vertex ";
    // The cast selects the integer overload; a bare size_t would be ambiguous between it and the
    // float one.
    exporting::AppendNumber(header, static_cast<int64_t>(corners));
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
    exporting::AppendNumber(header, static_cast<int64_t>(corners / 3));
    header +=
        "\n"
        "property list uchar int vertex_indices\n"
        "end_header\n";
    return header;
}

// Opened with the final triangle count, then fed by one or more Add calls and closed by a single
// Finish. The file is committed at the end of Finish, not before.
class PlyWriter final : public MeshFileWriter {
  public:
    PlyWriter(const std::filesystem::path& path, size_t triangles) : file_(path), triangles_(triangles) {
        // The header goes out before any corner is known, so its counts are a promise that Finish
        // checks against what Add received.
        file_.Write(Header(3 * triangles));
    }

    // Takes whole triangles: the loop reads three corners at a time, so the number of vertices
    // must be a multiple of 3.
    void Add(std::span<const engine::Vector3> vertices, std::span<const engine::Color> colors) override {
        CheckOneColorPerCorner(vertices, colors, "a PLY");
        // Sized for the worst case because the lines are written through a bare pointer with no
        // check. Six 13-character numbers such as -1.234568E-05, their five spaces, four colour
        // fields of 4 characters and the line end make 100, within kMaxLine.
        text_.resize(vertices.size() * kMaxLine);
        char* out = text_.data();
        for (size_t i = 0; i < vertices.size(); i += 3) {
            const engine::Vector3 t0 = Flipped(vertices[i]), t1 = Flipped(vertices[i + 1]),
                                  t2 = Flipped(vertices[i + 2]);
            // The order t0, t2, t1 runs round the triangle the same way as the 2, 1, 0 of the face
            // lines, so normal and winding agree. All three corners get this one normal.
            const engine::Vector3 normal = Utilities::CalculateNormal(t0, t2, t1);
            for (size_t k = i; k < i + 3; ++k) {
                out = numbers_.Put(out, Flipped(vertices[k]));
                *out++ = ' ';
                out = numbers_.Put(out, normal);
                // No space is written here between the values, so the text from bytes_ has to
                // bring its own separator.
                for (int channel = 0; channel < 4; ++channel)
                    out = bytes_.Put(out, static_cast<int>(ColorByte(colors[k][channel])));
                *out++ = '\n';
            }
        }
        file_.Write(text_.data(), static_cast<size_t>(out - text_.data()));
        // Adds up over all calls, so a mesh may arrive in several batches.
        written_ += vertices.size() / 3;
    }

    void Finish() override {
        // Checked before the faces and the commit, since they are produced from triangles_ and
        // would refer to corners that were not written if too few had come.
        if (written_ != triangles_)
            throw formats::FormatError("a PLY export announced " + std::to_string(triangles_) +
                                       " triangles and was given " + std::to_string(written_));
        // Bounds the text buffer: 4096 lines of 128 bytes are 512 KiB, however large the mesh is.
        constexpr size_t kTrianglesPerPiece = 4096;
        // Triangle t lists corners 3t + 2, 3t + 1, 3t.
        exporting::DecimalCounter corners[3] = {exporting::DecimalCounter(2), exporting::DecimalCounter(1),
                                                exporting::DecimalCounter(0)};
        for (size_t first = 0; first < triangles_; first += kTrianglesPerPiece) {
            const size_t end = std::min(triangles_, first + kTrianglesPerPiece);
            text_.resize((end - first) * kMaxLine);
            char* out = text_.data();
            for (size_t t = first; t < end; ++t) {
                *out++ = '3';
                // The first triangle gives "3 2 1 0" and the next "3 5 4 3"; the leading 3 is the
                // length of the list. The counters live outside the piece loop, so the numbering
                // runs on from one piece to the next.
                for (exporting::DecimalCounter& corner : corners) {
                    *out++ = ' ';
                    out = corner.Put(out);
                    corner.Add(3);
                }
                *out++ = '\n';
            }
            file_.Write(text_.data(), static_cast<size_t>(out - text_.data()));
        }
        file_.Commit();
    }

  private:
    exporting::AtomicFileWriter file_;
    size_t triangles_;
    size_t written_ = 0;
    // Room for any one line, and for the cache's whole-slot copy at its end.
    static constexpr size_t kMaxLine = 128;
    exporting::NumberTextCache numbers_;
    const exporting::ByteTexts bytes_;
    std::vector<char> text_;
};

}  // namespace

// The largest count accepted is 715827882 triangles, which is 2147483646 corners.
std::unique_ptr<MeshFileWriter> OpenPLY(const std::filesystem::path& path, size_t triangles) {
    // The face lines index corners as PLY "int".
    if (3 * triangles > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw formats::FormatError("a PLY export holds at most 2147483647 corners, not " +
                                   std::to_string(3 * triangles));
    return std::make_unique<PlyWriter>(path, triangles);
}

bool SavePLY(const std::filesystem::path& path, std::span<const engine::Vector3> vertices,
             std::span<const engine::Color> colors) {
    // An incomplete triangle is reported by the return value, before the path is touched; the
    // other failures throw.
    if (vertices.size() % 3 != 0) return false;
    // Add makes the same check, but by then the file is open and the header written.
    CheckOneColorPerCorner(vertices, colors, "a PLY");
    const auto writer = OpenPLY(path, vertices.size() / 3);
    writer->Add(vertices, colors);
    writer->Finish();
    return true;
}

}  // namespace ExporterImporter
