/*
 * Writes a PrintMesh, whose triangles index shared vertices, as a binary STL or as a 3MF package.
 * Both turn the vertices with RotateForPrintService. The STL path expands the indices into three
 * corners per triangle and passes them to the STL writer in batches. The 3MF path keeps the shared
 * vertices, applies the flip and the reversed corner order itself, and writes the model to a
 * scratch file before packing it with two small fixed parts.
 */
#include "export/mesh/PrintFiles.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <pugixml.hpp>
#include <sstream>

#include "export/mesh/MeshFileWriter.h"
#include "export/mesh/NumberText.h"
#include "export/mesh/PackageOutput.h"
#include "export/mesh/ScratchText.h"
#include "formats/Errors.h"

namespace ExporterImporter {

namespace {

// Corners in the order and orientation of the print STL: turned for the print service (the writers flip
// the handedness and reverse each triangle after that).
constexpr size_t kBatch = 1 << 16;

// Replaces the contents of out with three corners per triangle, so a full batch of 65536 triangles
// gives 196608 corners. The caller passes the same vector each time, which lets its storage be
// reused.
void TurnedCorners(const PrintMesh& mesh, size_t first, size_t count, std::vector<engine::Vector3>& out) {
    out.clear();
    for (size_t i = first; i < first + count; ++i)
        for (uint32_t v : mesh.triangles[i]) out.push_back(mesh.vertices[v]);
    ExporterImporter::RotateForPrintService(out);
}

std::string HexColor(const engine::Color& c) {
    const auto channel = [](float v) {
        // The clamp keeps each channel to two hex digits, so the text with its terminator exactly
        // fills the 8 bytes. Rounding is to nearest: 0.5 gives 127.5, then 128, written as 80.
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(c.x), channel(c.y), channel(c.z));
    return text;
}

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

constexpr std::string_view kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
 <Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
 <Default Extension="model" ContentType="application/vnd.ms-package.3dmanufacturing-3dmodel+xml"/>
</Types>
)";

// The target has to name the entry under which Write3MF adds the model, here with a leading slash.
constexpr std::string_view kRelationships =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
 <Relationship Target="/3D/3dmodel.model" Id="rel0" Type="http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel"/>
</Relationships>
)";

// The model's metadata and its materials, written by pugixml, which escapes the names.
std::string ModelHead(const PrintMesh& mesh, const std::string& title) {
    // This document holds two metadata nodes and a resources node side by side, with no single
    // root: it is a fragment to be placed inside the model element that WriteModel has already
    // opened.
    pugi::xml_document head;
    pugi::xml_node titleNode = head.append_child("metadata");
    titleNode.append_attribute("name") = "Title";
    titleNode.text() = title.c_str();
    pugi::xml_node application = head.append_child("metadata");
    application.append_attribute("name") = "Application";
    application.text() = "Cubeharbor for Minecraft";
    pugi::xml_node materials = head.append_child("resources").append_child("basematerials");
    materials.append_attribute("id") = 1;
    // The position of a base element is its index in the p1 attributes of the triangles, so the
    // order of mesh.colors must be kept. colorNames needs an entry for each colour.
    for (size_t i = 0; i < mesh.colors.size(); ++i) {
        pugi::xml_node base = materials.append_child("base");
        base.append_attribute("name") = mesh.colorNames[i].c_str();
        base.append_attribute("displaycolor") = HexColor(mesh.colors[i]).c_str();
    }
    std::ostringstream text;
    head.print(text, " ", pugi::format_indent | pugi::format_no_declaration);
    // The resources element stays open for the object that follows.
    std::string out = text.str();
    // resources has a child even when there are no colours, so the closing tag is there to be
    // found. WriteModel writes it again after the object.
    out.erase(out.rfind("</resources>"));
    return out;
}

void WriteModel(const std::filesystem::path& path, const PrintMesh& mesh, const std::string& title) {
    // Checked before the scratch file is opened and well before Write3MF reaches the destination,
    // so an empty mesh leaves the destination untouched.
    if (mesh.triangles.empty())
        throw formats::FormatError("a 3MF file needs a solid, and the creation is empty");
    ScratchText out(path);
    out.Put(R"(<?xml version="1.0" encoding="UTF-8"?>
<model unit="millimeter" xml:lang="en-US" xmlns="http://schemas.microsoft.com/3dmanufacturing/core/2015/02">
)");
    out.Put(ModelHead(mesh, title));
    // The ids link the parts: pid 1 is the basematerials element from ModelHead, and object 2 is
    // what the build item at the end refers to.
    out.Put("  <object id=\"2\" type=\"model\" pid=\"1\" pindex=\"0\">\n   <mesh>\n    <vertices>\n");
    // A copy is turned because the mesh is const. The vertices are written in their original
    // order, so the triangle indices still fit.
    std::vector<engine::Vector3> turned(mesh.vertices);
    ExporterImporter::RotateForPrintService(turned);
    for (const engine::Vector3& v : turned) {
        const engine::Vector3 p = ExporterImporter::Flipped(v);
        out.Put("     <vertex x=\"");
        out.PutExact(p.x);
        out.Put("\" y=\"");
        out.PutExact(p.y);
        out.Put("\" z=\"");
        out.PutExact(p.z);
        out.Put("\"/>\n");
    }
    turned = {};
    out.Put("    </vertices>\n    <triangles>\n");
    for (size_t i = 0; i < mesh.triangles.size(); ++i) {
        // Reversed, as the flip of handedness turns every triangle inside out.
        const auto& t = mesh.triangles[i];
        out.Put("     <triangle v1=\"");
        out.Put(t[2]);
        out.Put("\" v2=\"");
        out.Put(t[1]);
        out.Put("\" v3=\"");
        out.Put(t[0]);
        out.Put("\" p1=\"");
        out.Put(static_cast<uint32_t>(mesh.materials[i]));
        out.Put("\"/>\n");
    }
    out.Put(
        "    </triangles>\n   </mesh>\n  </object>\n </resources>\n <build>\n  <item objectid=\"2\"/>\n "
        "</build>\n</model>\n");
    out.Close();
}

}  // namespace

void WritePrintSTL(const std::filesystem::path& path, const PrintMesh& mesh) {
    const auto writer = ExporterImporter::OpenBinarySTL(path, mesh.triangles.size());
    std::vector<engine::Vector3> corners;
    // 150000 triangles go out as batches of 65536, 65536 and 18928. The writer is opened with the
    // total, which the batches add up to.
    for (size_t first = 0; first < mesh.triangles.size(); first += kBatch) {
        TurnedCorners(mesh, first, std::min(kBatch, mesh.triangles.size() - first), corners);
        writer->Add(corners, {});
    }
    writer->Finish();
}

void Write3MF(const std::filesystem::path& path, const PrintMesh& mesh, const std::string& title) {
    PackageOutput package("3mf");
    const std::filesystem::path model = package.ScratchFile("3dmodel.model");
    // WriteModel closes the scratch file before it returns, so the text is complete when the file
    // is added to the package.
    WriteModel(model, mesh, title);
    package.AddBytes("[Content_Types].xml", Bytes(kContentTypes));
    package.AddBytes("_rels/.rels", Bytes(kRelationships));
    package.AddFile("3D/3dmodel.model", model);
    package.CommitTo(path);
}

}  // namespace ExporterImporter
