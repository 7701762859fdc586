/*
 * Measures letters in ems and turns them into textured boxes from one growing atlas. Widths come
 * from a face kept at a fixed size, drawings from a second face that is set to the wanted size
 * each time. GlyphOf looks a letter up by size and spread; on a miss the letter passes through
 * Rasterize, Spread and Store, which puts it on the current shelf of the atlas. The kept glyphs
 * point into that atlas, so replacing it must also mend or clear them, while Retire holds the old
 * texture for drawing already under way.
 */
#include "engine/canvas/text/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

/// The typeface's own grid: at this size its whole-pixel measures are exact.
constexpr int kMeasuringSize = 2048;
constexpr int kAtlasSide = 1024;
/// An atlas begins this high and doubles as it fills, up to its side: most screens need a few rows of letters. Heights
/// that are powers of two keep the places of the letters exact when it grows.
constexpr int kFirstAtlasHeight = 128;
/// What a frame may spend on laying letters that are not shown yet: about one letter.
constexpr double kForeseeingSeconds = 0.0001;
constexpr float kSpreadStepsPerPixel = 8;
// White even where it is clear, so that filtering at a letter's edge blends only the opacity and
// brings in no dark fringe.
constexpr Pixel kClearWhite{255, 255, 255, 0};
constexpr char32_t kNoBreakSpace = 0xA0;

TTF_Font* OpenFace(int hinting) {
    TTF_Font* face = TTF_OpenFont(Font::kFile, kMeasuringSize);
    if (face) TTF_SetFontHinting(face, hinting);
    return face;
}

bool IsInvisible(char32_t letter) {
    return letter < U' ' || (letter >= 0x200B && letter <= 0x200D) || letter == 0xFEFF;
}

}  // namespace

// Rasterize changes the size of its face, so measuring has its own, which stays at kMeasuringSize.
// A face is null when the file does not open; Advance, Provides and GlyphOf check for that.
struct Font::Faces {
    Faces() {
        TTF_Init();
        measuring = OpenFace(TTF_HINTING_NONE);
        drawing = OpenFace(TTF_HINTING_LIGHT);
        if (!measuring || !drawing) LogError("The font {} cannot be opened: {}", Font::kFile, TTF_GetError());
    }
    ~Faces() {
        TTF_CloseFont(measuring);
        TTF_CloseFont(drawing);
        TTF_Quit();
    }

    TTF_Font* measuring;
    TTF_Font* drawing;
};

/// How much of each pixel a letter covers, the lowest row first. The area is counted from the pen.
struct Font::Coverage {
    PixelArea area;
    std::vector<std::uint8_t> values;

    /// Grown by a radius with a soft edge, and with a clear pixel all round for the filtering.
    Coverage Spread(float radius) const {
        // Radius 1.5 gives reach 2 and margin 3, so a letter of 10 by 12 grows to 16 by 18. Radius
        // 0 stamps the letter once, unchanged, inside its clear rim.
        const int reach = CeilToInt(radius);
        const int margin = reach + 1;
        Coverage grown{{area.x - margin, area.y - margin, area.width + 2 * margin, area.height + 2 * margin}};
        grown.values.resize(grown.area.width * grown.area.height);
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                // With radius 1.5 the offset (2, 0) lies 0.5 too far out and is stamped at half
                // strength; (2, 2) lies 1.33 too far and is dropped.
                const float shortfall = std::max(glm::length(Vec2(dx, dy)) - radius, 0.0f);
                if (shortfall < 1) grown.Stamp(*this, margin + dx, margin + dy, shortfall);
            }
        }
        if (radius > 0 && radius < 1) grown.Feather(*this, margin, radius);
        return grown;
    }

    // Keeps the higher of the two values, since adding up the overlapping copies would harden the
    // soft edge.
    void Stamp(const Coverage& stamp, int left, int bottom, float shortfall) {
        const int strength = RoundToInt((1 - shortfall) * 255);
        const std::uint8_t* from = stamp.values.data();
        for (int y = 0; y < stamp.area.height; ++y) {
            std::uint8_t* to = &values[(bottom + y) * area.width + left];
            for (int x = 0; x < stamp.area.width; ++x, ++from, ++to) {
                const int value = *from * strength / 255;
                if (value > *to) *to = static_cast<std::uint8_t>(value);
            }
        }
    }

    /// A growth of less than a pixel also has to fill up the partly covered pixels of the edge.
    void Feather(const Coverage& letter, int margin, float radius) {
        const std::uint8_t* from = letter.values.data();
        for (int y = 0; y < letter.area.height; ++y) {
            std::uint8_t* to = &values[(margin + y) * area.width + margin];
            for (int x = 0; x < letter.area.width; ++x, ++from, ++to) {
                // At radius 0.5 a value of 40 gains 160 * 0.5 = 80 and becomes 120. The lower
                // bound keeps what the stamps have already put there.
                const int added = static_cast<int>(radius * static_cast<float>(std::min(*from * 4, 255)));
                *to = static_cast<std::uint8_t>(std::clamp<int>(*from + added, *to, 255));
            }
        }
    }
};

Font::Font() : faces_(std::make_unique<Faces>()) {}

// Defined here because unique_ptr can destroy Faces only where that type is complete.
Font::~Font() = default;

float Font::Advance(char32_t letter) {
    if (IsInvisible(letter) || !faces_->measuring) return 0;
    if (letter == kNoBreakSpace) letter = U' ';
    const auto [entry, isNew] = advances_.try_emplace(letter);
    if (isNew) {
        int advance = 0;
        TTF_GlyphMetrics32(faces_->measuring, letter, nullptr, nullptr, nullptr, nullptr, &advance);
        entry->second = static_cast<float>(advance) / kMeasuringSize;
    }
    return entry->second;
}

bool Font::Provides(char32_t letter) {
    if (IsInvisible(letter) || letter == kNoBreakSpace || !faces_->measuring) return true;
    return TTF_GlyphIsProvided32(faces_->measuring, letter) != 0;
}

Glyph Font::GlyphOf(char32_t letter, int pixels, float spread) {
    if (IsInvisible(letter) || letter == U' ' || letter == kNoBreakSpace || !faces_->drawing) return {};
    const int spreadSteps = RoundToInt(spread * kSpreadStepsPerPixel);
    const std::tuple key{letter, pixels, spreadSteps};
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;

    const Coverage coverage = Rasterize(letter, pixels);
    const float radius = static_cast<float>(spreadSteps) / kSpreadStepsPerPixel;
    const Glyph glyph = coverage.values.empty() ? Glyph() : Store(coverage.Spread(radius));
    // Added only after Store has returned, because Store may clear glyphs_. Blank results are kept
    // too, which spares a failed letter another try.
    return glyphs_[key] = glyph;
}

// The spread must be rounded just as in GlyphOf, or the keys would not meet. Spaces and invisible
// letters never have an entry.
bool Font::Holds(char32_t letter, int pixels, float spread) const {
    return glyphs_.contains({letter, pixels, RoundToInt(spread * kSpreadStepsPerPixel)});
}

bool Font::Foresee(char32_t letter, int pixels, float spread) {
    if (Holds(letter, pixels, spread)) return true;
    if (std::exchange(foreseeingFrame_, Time::Frame()) != Time::Frame()) foreseenSeconds_ = 0;
    // The allowance is checked before a letter and not during it, so the first new letter of a
    // frame is laid however long it takes.
    if (foreseenSeconds_ >= kForeseeingSeconds) return false;
    const auto start = std::chrono::steady_clock::now();
    GlyphOf(letter, pixels, spread);
    foreseenSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return true;
}

Font::Coverage Font::Rasterize(char32_t letter, int pixels) {
    TTF_Font* face = faces_->drawing;
    TTF_SetFontSize(face, pixels);
    int left = 0, right = 0, bottom = 0, top = 0;
    TTF_GlyphMetrics32(face, letter, &left, &right, &bottom, &top, nullptr);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        TTF_RenderGlyph32_Shaded(face, letter, {255, 255, 255, 255}, {0, 0, 0, 255}), &SDL_FreeSurface);
    if (!surface) return {};

    // The surface is a whole line high, and begins at the pen unless the letter reaches further left or up.
    const int baseline = std::max(TTF_FontAscent(face), top);
    // One row more is kept above and below, within the surface. With baseline 30, top 25, bottom
    // -5 and a surface 38 high, rows 4 to 35 are taken, and the area begins at y = -6.
    const int firstRow = std::max(baseline - top - 1, 0);
    const int endRow = std::min(baseline - bottom + 1, surface->h);
    Coverage coverage{{std::min(left, 0), baseline - endRow, surface->w, endRow - firstRow}};
    // The surface has its top row first and Coverage its lowest, so the rows are copied from the
    // bottom up.
    for (int row = endRow - 1; row >= firstRow; --row) {
        const auto* line = static_cast<const std::uint8_t*>(surface->pixels) + row * surface->pitch;
        coverage.values.insert(coverage.values.end(), line, line + surface->w);
    }
    return coverage;
}

Glyph Font::Store(const Coverage& coverage) {
    const PixelArea& area = coverage.area;
    if (std::max(area.width, area.height) > kAtlasSide) return {};
    // A letter that does not fit beside the others opens a new shelf above the tallest of them.
    // The next two checks rely on this new place: the first starts over when the side is used up,
    // the second also serves a fresh atlas that is too low for the letter.
    if (shelf_.x + area.width > kAtlasSide) shelf_ = {.y = shelf_.y + shelf_.height};
    if (!atlas_ || shelf_.y + area.height > kAtlasSide) StartAtlas();
    if (shelf_.y + area.height > atlas_->Height()) GrowAtlas(shelf_.y + area.height);

    std::vector<Pixel> rows(coverage.values.size(), kClearWhite);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].a = coverage.values[i];
    atlas_->SetPixels({shelf_.x, shelf_.y, area.width, area.height}, rows);

    const Vec2 place(shelf_.x, shelf_.y), corner(area.x, area.y), size(area.width, area.height);
    // Read after any growth, since the shares must refer to the height the atlas has now.
    const Vec2 whole(atlas_->Width(), atlas_->Height());
    shelf_.x += area.width;
    shelf_.height = std::max(shelf_.height, area.height);
    return {atlas_.get(), {corner, corner + size}, {place / whole, (place + size) / whole}};
}

void Font::StartAtlas() {
    Retire(std::move(atlas_));
    atlas_ = std::make_unique<Texture>(kAtlasSide, kFirstAtlasHeight, kClearWhite);
    // These glyphs point into the atlas just retired; each letter is drawn anew when it is next
    // asked for.
    glyphs_.clear();
    shelf_ = {};
}

void Font::GrowAtlas(int height) {
    int grownHeight = atlas_->Height();
    while (grownHeight < height) grownHeight *= 2;
    auto grown = std::make_unique<Texture>(kAtlasSide, std::min(grownHeight, kAtlasSide), kClearWhite);
    grown->SetPixels({0, 0, atlas_->Width(), atlas_->Height()}, atlas_->Pixels());
    // The letters keep their pixels, which now make a smaller share of the height.
    const float share = float(atlas_->Height()) / float(grown->Height());
    // When the height goes from 128 to 256, a uv height of 0.5 becomes 0.25. Blanks have no
    // texture and are passed over.
    for (auto& [key, glyph] : glyphs_) {
        if (glyph.texture != atlas_.get()) continue;
        glyph.texture = grown.get();
        glyph.uv.min.y *= share;
        glyph.uv.max.y *= share;
    }
    Retire(std::move(atlas_));
    atlas_ = std::move(grown);
}

void Font::Retire(std::unique_ptr<Texture> atlas) {
    const std::int64_t frame = Time::Frame();
    // In frame 10 this drops an atlas left in frame 8 and keeps one left in frame 9.
    std::erase_if(fullAtlases_, [frame](const FullAtlas& full) { return full.frame < frame - 1; });
    if (atlas) fullAtlases_.push_back({std::move(atlas), frame});
}

}  // namespace engine
