// One run of the memory benchmark (bench/editor_memory.cpp), whose peak resident set it measures: the
// editor at the largest build size with one of its creations, displayed merged or one quad per face, a few
// frames drawn and a grid of rays cast as touches cast them.
//   bench_editor_memory_run mixed|filled merged|per-face
#include <cstdio>
#include <string>

#include "EditorView.h"

int main(int argc, char** argv) {
    const std::string creation = argc > 1 ? argv[1] : "", display = argc > 2 ? argv[2] : "";
    if (argc != 3 || (creation != "mixed" && creation != "filled") ||
        (display != "merged" && display != "per-face")) {
        std::fprintf(stderr, "usage: %s mixed|filled merged|per-face\n", argv[0]);
        return 2;
    }
    bench::EditorView view(bench::kMixedCreationEdge,
                           creation == "mixed" ? bench::BuildMixed : bench::BuildFilled, display == "merged");
    for (int frame = 0; frame < 3; ++frame) view.Frame();
    if (view.CastRays(8) == 0) {
        std::fprintf(stderr, "no ray reached the creation\n");
        return 1;
    }
    view.Frame();
    return 0;
}
