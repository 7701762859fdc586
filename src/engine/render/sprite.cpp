/*
 * Builds sprites from a texture or from a description with PNG bytes, and finds their place in the
 * shared atlas. A sprite made from a PNG has no texture until its texture, its coordinates or a
 * pixel is asked for; PlacePicture then fetches a place, which later calls reuse.
 */
#include "engine/render/sprite.h"

#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

template <std::size_t Count>
std::array<float, Count> ReadNumbers(const Value& list) {
    // One number is written below for each entry, so a longer list would run past the array.
    if (list.AsList().size() != Count) list.Fail(fmt::format("expected {} numbers", Count));
    std::array<float, Count> numbers;
    std::ranges::transform(list.AsList(), numbers.begin(), &Value::AsFloat);
    return numbers;
}

Vec2 ReadPair(const Value& list) {
    const auto [x, y] = ReadNumbers<2>(list);
    return {x, y};
}

Vec2 SizeOf(const Texture& texture) {
    return Vec2(texture.Width(), texture.Height());
}

}  // namespace

Sprite::Sprite(std::shared_ptr<Texture> texture, Vec2 pivotPoint, float artPerWorldUnit)
    : size(SizeOf(*texture)), pivot(pivotPoint), pixelsPerUnit(artPerWorldUnit), texture_(std::move(texture)) {}

Sprite::Sprite(const Value& info, std::string picture)
    : size(ReadPair(info.At("size"))),
      pivot(ReadPair(info.At("pivot"))),
      pixelsPerUnit(info.At("ppu").AsFloat()),
      picture_(std::make_shared<const std::string>(std::move(picture))) {
    if (const Value* widths = info.Find("border")) {
        const auto [left, bottom, right, top] = ReadNumbers<4>(*widths);
        border = {left, bottom, right, top};
    }
}

const Texture& Sprite::GetTexture() const {
    if (!texture_) PlacePicture();
    return *texture_;
}

const Rect& Sprite::Uv() const {
    if (!texture_) PlacePicture();
    return uv_;
}

Rect Sprite::TileUv() const {
    // GetTexture must come first, since placing the picture sets uv_, which the next line reads
    // directly.
    const Vec2 halfPixel = 0.5f / SizeOf(GetTexture());
    return {uv_.min + halfPixel, uv_.max - halfPixel};
}

Color Sprite::PixelAt(Vec2 fraction) const {
    const Vec2 textureSize = SizeOf(GetTexture());
    const Vec2 first = glm::round(uv_.min * textureSize);
    const Vec2 count = glm::round(uv_.Size() * textureSize);
    // On a picture 32 pixels wide, a fraction of 1 gives 32 and is clamped to 31, which keeps the
    // lookup out of the margin.
    const Vec2 pixel = first + glm::clamp(fraction * count, Vec2(0), count - 1.0f);
    return texture_->GetPixel(FloorToInt(pixel.x), FloorToInt(pixel.y));
}

void Sprite::PlaceAhead() const {
    if (!texture_) PlacePicture(false);
}

void Sprite::PlacePicture(bool mayAddPage) const {
    const SpriteAtlas::Place place = Global<SpriteAtlas>().Find(key, picture_, mayAddPage);
    if (!place.page) {
        // A blank texture ends the search for a picture that got no place; when no page may be
        // added, texture_ stays null, so that drawing tries again.
        if (mayAddPage) texture_ = std::make_shared<Texture>(1, 1);
        return;
    }
    texture_ = place.page;
    const Vec2 whole = SizeOf(*texture_);
    const PixelArea& area = place.area;
    uv_ = {Vec2(area.x, area.y) / whole, Vec2(area.x + area.width, area.y + area.height) / whole};
}

}  // namespace engine
