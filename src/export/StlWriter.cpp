// STL: binary (the print service's upload format) and ASCII.
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "export/AtomicFileWriter.h"
#include "export/MeshExport.h"
#include "export/NumberText.h"
#include "formats/Errors.h"
#include "model/Utilities.h"

namespace ExporterImporter {

namespace {

constexpr size_t kHeaderSize = 80;
// Twelve 4-byte floats, for the normal and three corners, and a 2-byte attribute count: 48 + 2.
constexpr size_t kFacetSize = 50;

// Moves the caller's pointer on by 4, so that successive calls fill a record in order. The copy
// goes through memcpy because a 50-byte facet stride leaves many fields unaligned.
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

}  // namespace

bool SaveBinarySTL(const std::filesystem::path& path, std::span<const engine::Vector3> vertices) {
    if (vertices.size() % 3 != 0) return false;
    const size_t triangles = vertices.size() / 3;
    // The count field has 32 bits. Refusing here, before the writer is opened, keeps the cast
    // below from cutting the number short.
    if (triangles > std::numeric_limits<uint32_t>::max())
        throw formats::FormatError("a binary STL file holds at most 4294967295 triangles, not " +
                                   std::to_string(triangles));
    exporting::AtomicFileWriter file(path);
    // The 80 header bytes stay zero and the triangle count follows them, so both go out in one
    // write of 84 bytes. Twelve triangles make a file of 84 + 600 = 684 bytes.
    char header[kHeaderSize + 4] = {};
    char* at = header + kHeaderSize;
    PutLittleEndian(at, static_cast<uint32_t>(triangles));
    file.Write(header, sizeof header);
    for (size_t i = 0; i < vertices.size(); i += 3) {
        const engine::Vector3 t0 = Flipped(vertices[i]), t1 = Flipped(vertices[i + 1]),
                              t2 = Flipped(vertices[i + 2]);
        char* out = file.Append(kFacetSize);
        // The normal is taken from the corners in the order they are written, t2, t1, t0, so it
        // agrees with the facet's winding.
        PutVector(out, Utilities::CalculateNormal(t2, t1, t0));
        PutVector(out, t2);
        PutVector(out, t1);
        PutVector(out, t0);
        // The four vectors have moved out on by 48 bytes, so these are the last two of the 50.
        out[0] = out[1] = 0;  // the attribute byte count
    }
    file.Commit();
    return true;
}

bool SaveASCIISTL(const std::filesystem::path& path, std::span<const engine::Vector3> vertices) {
    if (vertices.size() % 3 != 0) return false;
    exporting::AtomicFileWriter file(path);
    // Written without a line end, because each later piece begins with its own. Empty input
    // therefore still gives a solid line followed by an endsolid line.
    file.Write("solid Brixmold");
    std::string facet;
    for (size_t i = 0; i < vertices.size(); i += 3) {
        const engine::Vector3 t0 = Flipped(vertices[i]), t1 = Flipped(vertices[i + 1]),
                              t2 = Flipped(vertices[i + 2]);
        // Clearing keeps the string's storage, so later facets can reuse it.
        facet.clear();
        facet += "\n\tfacet normal ";
        exporting::AppendNumbers(facet, Utilities::CalculateNormal(t2, t1, t0));
        facet += "\n\t\touter loop\n\t\t\tvertex ";
        exporting::AppendNumbers(facet, t2);
        facet += "\n\t\t\tvertex ";
        exporting::AppendNumbers(facet, t1);
        facet += "\n\t\t\tvertex ";
        exporting::AppendNumbers(facet, t0);
        facet += "\n\t\tendloop\n\tendfacet";
        file.Write(facet);
    }
    file.Write("\nendsolid Brixmold");
    file.Commit();
    return true;
}

}  // namespace ExporterImporter
