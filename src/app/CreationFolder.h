#pragma once
// A creation folder opened into the editor scene: the creation file read and checked first, then written
// into the open creation the way the editor loads a document (an emptied editor, the stored build size,
// the blocks, and the freeform tubes rebuilt stroke by stroke without undo records).
#include <filesystem>

#include "storage/CreationContent.h"

namespace app {

class EditorScene;

// Throws formats::IOError when the folder holds no creation file and formats::FormatError when the file
// cannot be read or its build size is outside what the editor can hold.
Database::CreationContent ReadCreationFolder(const std::filesystem::path& folder);
// Replaces the open creation with `content`, which ReadCreationFolder has checked. Chunk meshes follow on
// the next frame.
void LoadCreation(EditorScene& scene, const Database::CreationContent& content);

}  // namespace app
