// Text through SDL_ttf, with fontconfig choosing the font file. Fonts are opened once per file and
// size and kept for the life of the renderer. When no font can be found the text is left out and
// one report says so.
#pragma once

#include "platform/TextRenderer.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace tovrik::platform {

class TtfTextRenderer final : public TextRenderer {
public:
    TtfTextRenderer();
    ~TtfTextRenderer() override;
    TtfTextRenderer(const TtfTextRenderer&) = delete;
    TtfTextRenderer& operator=(const TtfTextRenderer&) = delete;

    TextSize Measure(const FontSpec& font, std::string_view text) override;
    void Draw(image::Bitmap& target, int x, int y, const FontSpec& font, std::string_view text,
              image::Rgb colour) override;

private:
    struct FontDeleter {
        void operator()(TTF_Font* font) const;
    };
    using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

    // The opened font with the requested style set, or none.
    TTF_Font* Open(const FontSpec& font);

    bool m_bReady = false;
    bool m_bReportedMissing = false;
    // By file, size in tenths of a point.
    std::map<std::tuple<std::string, int>, FontPtr> m_fonts;
    // The font file for family, weight and slant.
    std::map<std::tuple<std::string, bool, bool>, std::string> m_files;
};

}  // namespace tovrik::platform
