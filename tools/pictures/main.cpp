// Build step and look-over tool: pictures of the content models by the app's own off-screen renderer.
//   content_pictures previews <script-folder> <asset-folder>
//       writes FeaturedModels/<Name>/Preview.png for every featured creation
//   content_pictures sheets <script-folder> <asset-folder> <out-folder>
//       writes one labelled contact sheet per group of models into <out-folder>
#include <exception>
#include <iostream>
#include <string>

#include "engine/Log.h"
#include "pictures/ContentPictures.h"

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "previews" && argc == 4) || (mode == "sheets" && argc == 5))) {
        std::cerr << "usage: content_pictures previews <script-folder> <asset-folder>\n"
                     "       content_pictures sheets <script-folder> <asset-folder> <out-folder>\n";
        return 2;
    }
    try {
        engine::Log::SetQuiet(true);
        if (mode == "previews")
            pictures::WriteFeaturedPreviews(argv[2], argv[3]);
        else
            pictures::WriteContactSheets(argv[2], argv[3], argv[4]);
    } catch (const std::exception& error) {
        std::cerr << "content_pictures: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
