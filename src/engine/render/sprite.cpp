#include "engine/render/sprite.h"

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

template <std::size_t Count>
std::array<float, Count> ReadNumbers(const Value& list) {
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

Sprite::Sprite(const Value& info)
    : size(ReadPair(info.At("size"))),
      pivot(ReadPair(info.At("pivot"))),
      pixelsPerUnit(info.At("ppu").AsFloat()),
      atlas_(info.At("atlas").AsText()) {
    const auto [x, y, width, height] = ReadNumbers<4>(info.At("rect"));
    place_ = {{x, y}, {x + width, y + height}};
    if (const Value* widths = info.Find("border")) {
        const auto [left, bottom, right, top] = ReadNumbers<4>(*widths);
        border = {left, bottom, right, top};
    }
}

const Texture& Sprite::GetTexture() const {
    if (!texture_) LoadAtlas();
    return *texture_;
}

const Rect& Sprite::Uv() const {
    if (!texture_) LoadAtlas();
    return uv_;
}

Rect Sprite::TileUv() const {
    const Vec2 halfPixel = 0.5f / SizeOf(GetTexture());
    return {uv_.min + halfPixel, uv_.max - halfPixel};
}

Color Sprite::PixelAt(Vec2 fraction) const {
    const Vec2 textureSize = SizeOf(GetTexture());
    const Vec2 first = glm::round(uv_.min * textureSize);
    const Vec2 count = glm::round(uv_.Size() * textureSize);
    const Vec2 pixel = first + glm::clamp(fraction * count, Vec2(0), count - 1.0f);
    return texture_->GetPixel(FloorToInt(pixel.x), FloorToInt(pixel.y));
}

void Sprite::LoadAtlas() const {
    texture_ = LoadAsset<Texture>(atlas_);
    if (!texture_) {
        LogError("The sprite \"{}\" lacks its atlas \"{}\"", key, atlas_);
        texture_ = std::make_shared<Texture>(1, 1);
        return;
    }
    const Vec2 whole = SizeOf(*texture_);
    uv_ = {Vec2(place_.min.x, whole.y - place_.max.y) / whole, Vec2(place_.max.x, whole.y - place_.min.y) / whole};
}

}  // namespace engine
