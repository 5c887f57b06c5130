#pragma once
// Every export format in one table: the command line (`cubeharbor export <name>`), the screens' export
// actions and the export buttons of their panels all read it, so a new format is its writer and one row.
//
// A row names the format for the command line (its name and the suffix of its default file), says how
// it is written (into a chosen file, and the editor's own export into the cache that the screens share
// from) and whether it reads the chunk meshes; the screens' side gives its request (ExportKind), the
// panel its button sits in and the button's object name, label and look.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Editor;

namespace app {

// The screens' export requests, in the order the requests of one frame start.
enum class ExportKind : int {
    Farrowby = 0,  // the print-order upload, menu only
    STL,
    OBJ,
    PLY,
    MCBXM,  // the creation package
    NBT,    // Java Edition structure
    MCPE,   // Bedrock world
    Schem,
    Litematic,
    Mcstructure,
    Vox,
    ThreeMF,      // the print mesh in a 3MF package
    GLB,          // binary glTF
    TexturedOBJ,  // OBJ, material library and atlas in a ZIP
    JavaWorld,    // Java Edition world
    None,         // a format of the command line only
};
inline constexpr int kExportKindCount = static_cast<int>(ExportKind::None);

// Where a format's button is: the 3D-files panel or the Minecraft panel of both screens.
enum class ExportPanel { None, ThreeDFiles, Minecraft };

// What an export reads besides the editor's creation.
struct ExportSource {
    ::Editor* editor;                          // none for a package, which packs the folder as it is
    std::filesystem::path folder;              // the creation's folder; empty when it was never saved
    std::optional<std::string> worldIcon;      // a world's icon; none keeps the template's or gives none
    std::optional<std::string> structureName;  // the structure's name when the creation has none
};

struct ExportFormat {
    // ---- The command line ----
    std::string_view name = {};     // `cubeharbor export <name>`
    std::string_view suffix = {};   // of the default file, after the creation's safe name
    bool readsMeshes = false;       // the chunk meshes (mesh files), not only the cells
    bool packsWholeFolder = false;  // packs the creation folder, so it may not write inside it
    // Writes the export to `path`; throws formats::IOError / FormatError on failure.
    void (*write)(const ExportSource& source, const std::filesystem::path& path) = nullptr;
    // Instead of `write`, for a format that may need several files (tiles, parts): returns what it wrote,
    // the file or the folder of the set.
    std::filesystem::path (*writeSet)(const ExportSource& source,
                                      const std::filesystem::path& path) = nullptr;

    // ---- The screens ----
    ExportKind kind = ExportKind::None;
    ExportPanel panel = ExportPanel::None;
    std::string_view button = {};    // the button's object name; its label is button + "Text"
    std::string_view labelKey = {};  // the label's text key, and its text before the string table is read
    std::string_view label = {};
    std::string_view doneLabel = {};   // the label's text key after the export; empty: what it read before
    bool mainAction = false;           // the panel's main choice, on a green face
    bool saysLoading = true;           // the label reads "loading" while it runs
    bool sharesWorld = false;          // handed over as a Bedrock world the game opens
    bool takesIcon = false;            // gets the creation's picture (ExportSource::worldIcon)
    std::string_view usageEvent = {};  // sent when the export starts; empty: none
    // The export the screens share: into the temporary cache folder, the file's path returned. None:
    // `write` into the cache as the creation's safe name + suffix, logged "Exported <name>: <path>".
    std::string (*toCache)(ExportSource& source) = nullptr;

    // Writes the export to `path` (`writeSet` or `write`) and returns what it wrote.
    std::filesystem::path Write(const ExportSource& source, const std::filesystem::path& path) const;
    // The button's label object.
    std::string LabelObject() const { return std::string(button) + "Text"; }
    // The request operation the button is bound to: "shouldExport" + the request's name.
    std::string Operation() const;
};

// Every format, the mesh files first, then Minecraft's.
std::span<const ExportFormat> ExportFormats();
// Their command-line names in alphabetical order, as the command line lists them.
std::vector<std::string> ExportFormatNames();
// The format of that command-line name, or nullptr.
const ExportFormat* FindExportFormat(std::string_view name);
// The format of a screen request; every kind but None has one.
const ExportFormat& FormatOf(ExportKind kind);
// The request's name ("STL", "MCBXM", ...), as its operation "shouldExport<name>" says it.
std::string_view KindName(ExportKind kind);

// The screens' export of `format`: its toCache, or `write` into the cache under the creation's safe name.
std::string ExportIntoCache(const ExportFormat& format, ExportSource& source);

}  // namespace app
