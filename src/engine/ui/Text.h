#pragma once
// A label: UTF-8 text in a TrueType font, aligned in its rectangle, wrapped at its width or running
// over, optionally shrunk to fit ("best fit"), optionally with a drop shadow. Glyphs are rasterised at
// their size on screen (the font size times the canvas scale, in whole pixels, on the font's pixel grid
// when it has one) and placed on whole pixels, so that text stays crisp.
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Text : public Graphic {
  public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    std::string text;
    std::shared_ptr<Font> font;  // nullptr: DefaultFont()
    int fontSize = 14;           // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool resizeTextForBestFit = false;  // the largest size from min to max at which the text fits
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // Drawn under the glyphs one dot of the font right and down; none while its alpha is 0.
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};

    // How an input field shows its text: one line, shifted left by `scroll` pixels, clipped to the
    // rectangle, with a caret before the character at `caretByte`.
    struct EditView {
        bool active = false;
        float scroll = 0.0f;
        std::optional<size_t> caretByte;
        Color caretColor{0.2f, 0.2f, 0.2f, 1.0f};
        float caretWidth = 1.0f;  // canvas units, at least one pixel
    };
    EditView editView;

    // The layout at the current on-screen size, in pixels from the rectangle's top-left corner.
    const TextLayout& layout() const;
    // Pixels per canvas unit of the canvas the text is on.
    float canvasScale() const;
    // The size of the whole text unwrapped, and its height wrapped to the current width (canvas units).
    float preferredWidth() const;
    float preferredHeight() const;

    void Populate(QuadSink& sink) const override;
    std::optional<Vector2> preferredSize() const override;

  private:
    // The font, else the default one; nullptr when there is neither (warned about once when drawing).
    Font* ResolveFont(bool drawing) const;
    TextSettings SettingsAt(int pixelSize, Vector2 extent) const;
    int BestFitPixelSize(Font& f, Vector2 extent, float scale) const;

    struct CacheKey {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0;
        Vector2 extent{0.0f};
        float scale = 0.0f;
        TextAnchor alignment{};
        HorizontalWrapMode horizontal{};
        VerticalWrapMode vertical{};
        float lineSpacing = 0.0f;
        bool bestFit = false, editing = false;
        int minSize = 0, maxSize = 0;
        bool operator==(const CacheKey&) const = default;
    };
    mutable std::optional<CacheKey> cacheKey_;
    mutable TextLayout cache_;
};

}  // namespace engine::ui
