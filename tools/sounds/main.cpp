// Build step: synthesises the interface sounds into an asset folder.
//   ui_sounds <asset-folder>
// writes Sounds/Down.wav and Sounds/Up.wav.
#include <exception>
#include <filesystem>
#include <iostream>

#include "common/AssetFile.h"
#include "sounds/ClickSynth.h"
#include "sounds/WavEncoding.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ui_sounds <asset-folder>\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Sounds";
        auto write = [&](const char* file, const sounds::ClickVoice& voice) {
            assetgen::WriteAsset(folder / file,
                                 sounds::EncodeWav(sounds::SynthesizeClick(voice), sounds::kSampleRate));
        };
        write("Down.wav", sounds::DownVoice());
        write("Up.wav", sounds::UpVoice());
    } catch (const std::exception& error) {
        std::cerr << "ui_sounds: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
