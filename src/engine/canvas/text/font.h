#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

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
    /// The typeface's file, installed with the system's fonts; it covers simplified and traditional Chinese.
    static constexpr const char* kFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    Font();
    ~Font();

    /// How far the letter moves the pen, in font sizes (1 is the size); 0 for an invisible letter or without a
    /// typeface.
    float Advance(char32_t letter);
    /// False for a visible letter that the typeface has no drawing of; it would be left out.
    bool Provides(char32_t letter);
    /// The letter at an em of this many pixels, thickened by `spread` pixels on every side.
    Glyph GlyphOf(char32_t letter, int pixels, float spread);
    /// Lays the letter into the atlas before it is shown, unless this frame has already spent its small allowance for
    /// that: letters that are sure to come, such as the rest of a line being typed, are so spread over the frames
    /// before they show instead of each weighing on the frame that first draws it. False when it had to wait.
    bool Foresee(char32_t letter, int pixels, float spread);
    /// Whether the letter at that size and spread is in the atlas already.
    bool Holds(char32_t letter, int pixels, float spread) const;

private:
    struct Faces;
    struct Coverage;

    Coverage Rasterize(char32_t letter, int pixels);
    Glyph Store(const Coverage& coverage);
    void StartAtlas();
    /// Makes the atlas at least this high, in a new texture, so that what this frame has drawn from the old one stays.
    void GrowAtlas(int height);
    /// Keeps an atlas that has been filled or outgrown for as long as a frame may still draw from it.
    void Retire(std::unique_ptr<Texture> atlas);

    std::unique_ptr<Faces> faces_;
    /// The frame whose allowance for foreseen letters is being spent, and the seconds spent of it.
    std::int64_t foreseeingFrame_ = -1;
    double foreseenSeconds_ = 0;
    std::unordered_map<char32_t, float> advances_;
    std::map<std::tuple<char32_t, int, int>, Glyph> glyphs_;
    std::unique_ptr<Texture> atlas_;
    /// A full or outgrown atlas, kept while the frame that left it, or the one after, may still draw from it.
    struct FullAtlas {
        std::unique_ptr<Texture> texture;
        std::int64_t frame = 0;
    };
    /// One frame can fill several atlases when it draws many large letters.
    std::vector<FullAtlas> fullAtlases_;
    /// The free end of the shelf that is being filled, and that shelf's height.
    PixelArea shelf_;
};

}  // namespace engine
