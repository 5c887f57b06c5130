/*
 * Sets the text default from two packaged font files, unless one is set already.
 */
#include "app/shell/Fonts.h"

#include <string>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/ui/Font.h"

namespace app {

void EnsureDefaultFont() {
    // Repeated calls cost nothing once a font is set; after a failed load the next call tries
    // again.
    if (engine::ui::DefaultFont()) return;
    try {
        engine::ui::SetDefaultFont(
            engine::ui::Font::FromFiles({engine::Assets::Resolve("Fonts/DotGothic16-Regular.ttf"),
                                         engine::Assets::Resolve("Fonts/DejaVuSans.ttf")},
                                        true, kPixelGrid));
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("No font for the screens: ") + e.what());
    }
}

}  // namespace app
