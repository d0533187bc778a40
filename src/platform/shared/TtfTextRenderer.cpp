/*
 * Measures and draws dialog text with SDL_ttf. Open turns a FontSpec into an open font through two
 * caches. The first maps family, bold and italic to a font file found by fontconfig. The second
 * maps that file and the size in tenths of a point to the opened font. Failed lookups are cached
 * too, so they are not retried. Measure and Draw convert the Latin-1 text to UTF-8. Draw renders
 * the text with alpha, converts it to ARGB8888, and blends each covered pixel onto the bitmap in
 * the requested colour.
 */
#include "platform/shared/TtfTextRenderer.h"

#include "core/Diagnostics.h"
#include "platform/shared/SdlHandles.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>

namespace tovrik::platform {

using image::Bitmap;
using image::Rgb;

namespace {

// Passed as both the horizontal and vertical resolution when a font is opened.
constexpr int kDotsPerInch = 96;
// This family is asked of fontconfig as sans-serif with the black weight, not by its name.
constexpr const char* kHeavyFamily = "Arial Black";

// The dialogs' texts are 8-bit (Latin-1); SDL_ttf takes UTF-8.
std::string Utf8FromLatin1(std::string_view text) {
    std::string out;
    for (const unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // For example, 0xE9 becomes the two bytes 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The file fontconfig finds for the family, or "" when it finds none.
std::string MatchFontFile(const std::string& family, bool bold, bool italic) {
    const bool heavy = family == kHeavyFamily;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(heavy ? "sans-serif" : family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, heavy ? FC_WEIGHT_BLACK : bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Fontconfig's configured and default substitutions are applied to the pattern before
    // matching, as FcFontMatch expects.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    // path points into match, so it is copied into file before match is destroyed below.
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        file = reinterpret_cast<const char*>(path);
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

uint8_t Blend(uint8_t under, uint8_t over, unsigned alpha) {
    // Adding 127 rounds to the nearest value: under 0, over 255 and alpha 128 give 32767 / 255 =
    // 128.
    return static_cast<uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
}

}  // namespace

void TtfTextRenderer::FontDeleter::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

TtfTextRenderer::TtfTextRenderer() {
    // On failure m_bReady stays false, fontconfig is never started, and Open returns null for
    // every spec.
    if (TTF_Init() != 0) {
        diag::Warn("fonts: cannot start the font renderer: {}", TTF_GetError());
        return;
    }
    m_bReady = FcInit() == FcTrue;
    if (!m_bReady) diag::Warn("fonts: cannot read the font configuration");
}

TtfTextRenderer::~TtfTextRenderer() {
    // The fonts are closed while SDL_ttf is still running. Left to the member destructors, they
    // would close after TTF_Quit.
    m_fonts.clear();
    if (TTF_WasInit() != 0) TTF_Quit();
}

TTF_Font* TtfTextRenderer::Open(const FontSpec& font) {
    if (!m_bReady) return nullptr;
    // An empty result, meaning no file was found, is cached as well, so fontconfig is not asked
    // again for this key.
    const auto fileKey = std::make_tuple(font.strFamily, font.bBold, font.bItalic);
    auto file = m_files.find(fileKey);
    if (file == m_files.end()) {
        file = m_files.emplace(fileKey, MatchFontFile(font.strFamily, font.bBold, font.bItalic)).first;
    }
    // Sizes are kept to a tenth of a point: 10.04 gives 100, 10.05 gives 101. The font is opened
    // at whole points, rounded, and at least 1, so 0.3 points gives 3 tenths and opens at 1.
    const int tenths = static_cast<int>(std::lround(font.dPoints * 10));
    const auto key = std::make_tuple(file->second, tenths);
    auto found = m_fonts.find(key);
    if (found == m_fonts.end()) {
        TTF_Font* opened = file->second.empty()
                               ? nullptr
                               : TTF_OpenFontDPI(file->second.c_str(), std::max(1, (tenths + 5) / 10), kDotsPerInch,
                                                 kDotsPerInch);
        // Only the first font that fails to open is reported, for the whole life of the renderer.
        if (opened == nullptr && !m_bReportedMissing) {
            m_bReportedMissing = true;
            diag::Warn("fonts: no font for \"{}\": dialog texts are left out", font.strFamily);
        }
        // A null font is stored too, so the same file and size are not tried again.
        found = m_fonts.emplace(key, FontPtr(opened)).first;
    }
    TTF_Font* opened = found->second.get();
    if (opened != nullptr) {
        // A bold or italic face was asked of fontconfig already; only the underline is synthetic.
        TTF_SetFontStyle(opened, font.bUnderline ? TTF_STYLE_UNDERLINE : TTF_STYLE_NORMAL);
    }
    return opened;
}

TextSize TtfTextRenderer::Measure(const FontSpec& font, std::string_view text) {
    TTF_Font* opened = Open(font);
    if (opened == nullptr) return {};
    // The height is the font's line skip even for empty text, whose width stays 0.
    TextSize size{0, TTF_FontLineSkip(opened)};
    if (!text.empty()) TTF_SizeUTF8(opened, Utf8FromLatin1(text).c_str(), &size.nWidth, nullptr);
    return size;
}

void TtfTextRenderer::Draw(Bitmap& target, int x, int y, const FontSpec& font, std::string_view text, Rgb colour) {
    TTF_Font* opened = Open(font);
    if (opened == nullptr || text.empty()) return;
    const SdlSurfacePtr rendered(TTF_RenderUTF8_Blended(opened, Utf8FromLatin1(text).c_str(),
                                                        SDL_Color{colour.nRed, colour.nGreen, colour.nBlue, 255}));
    if (!rendered) return;
    // After conversion, each pixel's alpha is its top byte, as read below.
    const SdlSurfacePtr pixels(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!pixels) return;
    for (int row = 0; row < pixels->h; ++row) {
        const auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels->pixels) + row * pixels->pitch);
        for (int column = 0; column < pixels->w; ++column) {
            const unsigned alpha = line[column] >> 24;
            if (alpha == 0) continue;
            // PixelAt gives nothing outside the target, which clips the text at the bitmap's
            // edges.
            const std::optional<Rgb> under = target.PixelAt(x + column, y + row);
            if (!under) continue;
            target.SetPixel(x + column, y + row,
                            {Blend(under->nRed, colour.nRed, alpha), Blend(under->nGreen, colour.nGreen, alpha),
                             Blend(under->nBlue, colour.nBlue, alpha)});
        }
    }
}

}  // namespace tovrik::platform
