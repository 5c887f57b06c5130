/*
 * Builds two small text files that tell a Linux desktop which program opens creation packages, and
 * installs them below a share folder. The two text functions only return strings;
 * InstallDesktopEntry writes them and then starts the database tools. Both texts take the MIME
 * type from one constant, which ties the file pattern to the program.
 */
#include "platform/DesktopEntry.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/Paths.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "platform/Spawn.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Exec keys quote arguments with double quotes and escape these inside them.
std::string QuotedForExec(const std::string& path) {
    // For example, /opt/a $b/app becomes "/opt/a \$b/app": the quotes keep the space inside one
    // argument and the backslash keeps the dollar sign literal.
    std::string out = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string DesktopEntryText(const fs::path& executable) {
    // The %f stays outside the quoted path because field codes are not expanded inside quotes; the
    // desktop replaces it with one file's path.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Cubeharbor for Minecraft\n"
           "Name[sv]=Cubeharbor för Minecraft\n"
           "Comment=Build creations out of Minecraft blocks\n"
           "Comment[sv]=Bygg med Minecraft-block\n"
           "Exec=" +
           QuotedForExec(executable.string()) +
           " %f\n"
           "Terminal=false\n"
           "Categories=Game;Graphics;3DGraphics;\n"
           "MimeType=" +
           std::string(kPackageMimeType) + ";\n";
}

std::string MimeTypeText() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           std::string(kPackageMimeType) +
           "\">\n"
           "    <comment>Cubeharbor creation</comment>\n"
           "    <comment xml:lang=\"sv\">Cubeharbor-bygge</comment>\n"
           "    <glob pattern=\"*.mcharbor\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

fs::path UserShareFolder() {
    if (const auto share = engine::Paths::UserBaseFolder("XDG_DATA_HOME", ".local/share")) return *share;
    throw std::runtime_error("this user has no home folder and XDG_DATA_HOME is not set");
}

std::vector<fs::path> InstallDesktopEntry(const fs::path& share, const fs::path& executable) {
    const fs::path entry = share / "applications" / "cubeharbor.desktop";
    const fs::path mime = share / "mime" / "packages" / "cubeharbor.xml";
    // Both folders must exist before the writes, and a new user account may have neither.
    fs::create_directories(entry.parent_path());
    fs::create_directories(mime.parent_path());
    formats::WriteFileAtomically(entry.string(), DesktopEntryText(executable));
    formats::WriteFileAtomically(mime.string(), MimeTypeText());
    // The desktop reads these caches; a system without the tools reads the files as they are.
    SpawnDetached({"update-mime-database", (share / "mime").string()});
    // Neither tool is waited for, so the caches may still be updating when the paths are returned.
    SpawnDetached({"update-desktop-database", (share / "applications").string()});
    return {entry, mime};
}

}  // namespace platform
