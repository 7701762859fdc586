#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/math.h"

namespace engine {

/// A colour in bytes, with straight alpha.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    static Pixel From(Color color);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Pixel&) const = default;
};

/// A block of pixels, counted from the bottom left.
struct PixelArea {
    int x = 0, y = 0, width = 0, height = 0;
};

/// A picture, with row 0 at the bottom: a stored PNG, read on first use, or one made at run time, such as a page of the
/// sprite atlas. It is always filtered smoothly, and what has changed goes to the graphics card when it is next drawn.
class Texture : public Asset {
public:
    Texture(int width, int height, Pixel fill = {});
    /// Reads the size now and the pixels on first use. It throws when the bytes are no PNG.
    explicit Texture(std::string png);
    ~Texture() override;

    int Width() const { return width_; }
    int Height() const { return height_; }

    /// A place outside gives the nearest pixel.
    Color GetPixel(int x, int y) const;
    /// A place outside is ignored.
    void SetPixel(int x, int y, Color color);
    /// Replaces an area that lies inside with these rows, the lowest first.
    void SetPixels(PixelArea area, std::span<const Pixel> rows);
    std::span<const Pixel> Pixels() const;

    std::string ToPng() const;

    /// The part of this area, in 0..1 with y up, that is certainly drawn fully opaque, even with smooth filtering; none
    /// when that cannot be told. The answer goes by cells of a few pixels, so it can be a little smaller than the area.
    std::optional<Rect> OpaquePart(const Rect& uv) const;
    /// The part of this area outside which it has only fully transparent pixels, even with smooth filtering; none when
    /// it is all transparent. It goes by cells as well, so it can be a little larger than what is painted.
    std::optional<Rect> PaintedPart(const Rect& uv) const;

    /// An area whose colour changes evenly along one side and not at all along the other, such as a fade.
    struct Ramp {
        /// 0 when the colour changes from left to right, 1 from bottom to top.
        int axis = 1;
        /// The colours at the area's edges on that axis, at `uv.min` and at `uv.max`.
        Pixel from, to;
    };
    /// Whether this area, with the pixels that smooth filtering takes in around it, is a ramp, so that it can be drawn
    /// as the colours at its corners, without the picture.
    std::optional<Ramp> RampOf(const Rect& uv) const;

private:
    friend class Device;
    struct Uploaded;

    void Decode() const;
    void MarkChanged(PixelArea area);
    std::optional<Rect> FindOpaquePart(const Rect& uv) const;
    std::optional<Rect> FindPaintedPart(const Rect& uv) const;
    std::optional<Ramp> FindRamp(const Rect& uv) const;
    /// Makes the map of cells on first use.
    void MapCells() const;
    /// Finds out again which cells of this area are wholly opaque, and forgets the answers that it may change.
    void UpdateOpacity(PixelArea area) const;

    int width_ = 0;
    int height_ = 0;
    mutable std::string png_;
    mutable std::vector<Pixel> pixels_;
    mutable std::shared_ptr<Uploaded> uploaded_;
    mutable int changedFrom_ = 0;
    mutable int changedTo_ = 0;
    /// For each cell of kOpacityCell pixels square, row by row from the bottom, whether its pixels are all
    /// transparent, all opaque or mixed; empty until it is first asked.
    mutable std::vector<std::uint8_t> cells_;
    /// What OpaquePart and PaintedPart have answered since the pixels last changed: the same parts are asked about
    /// in every frame.
    mutable std::map<std::array<float, 4>, std::optional<Rect>> opaqueAnswers_, paintedAnswers_;
    mutable std::map<std::array<float, 4>, std::optional<Ramp>> rampAnswers_;
};

}  // namespace engine
