#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "engine/render/texture.h"

namespace engine {

/// One letter in the glyph atlas.
struct Glyph {
    /// Null for a blank.
    const Texture* texture = nullptr;
    /// In pixels from the pen's place on the baseline.
    Rect box;
    Rect uv;
};

/// The game's one typeface. Measures are in ems, the same at every size, so that a text wraps alike on every screen.
class Font {
public:
    Font();
    ~Font();

    float Advance(char32_t letter);
    /// False for a visible letter that the typeface has no drawing of; it would be left out.
    bool Provides(char32_t letter);
    /// The letter at an em of this many pixels, thickened by `spread` pixels on every side.
    Glyph GlyphOf(char32_t letter, int pixels, float spread);

private:
    struct Faces;
    struct Coverage;

    Coverage Rasterize(char32_t letter, int pixels);
    Glyph Store(const Coverage& coverage);
    void StartAtlas();

    std::unique_ptr<Faces> faces_;
    std::unordered_map<char32_t, float> advances_;
    std::map<std::tuple<char32_t, int, int>, Glyph> glyphs_;
    /// The last full atlas is kept, since the frame that filled it still draws from it.
    std::unique_ptr<Texture> atlas_, fullAtlas_;
    /// The free end of the shelf that is being filled, and that shelf's height.
    PixelArea shelf_;
};

}  // namespace engine
