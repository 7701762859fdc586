#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/math.h"

namespace engine {

/// A colour in bytes, with straight alpha.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    /// Each channel clamped to 0..1 and rounded to a byte.
    static Pixel From(Color color);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Pixel&) const = default;
};

/// A block of pixels, counted from the bottom left.
struct PixelArea {
    int x = 0, y = 0, width = 0, height = 0;
};

/// Gives pixels out clear from the system, untouched: a page of the atlas is mostly written over before it is read,
/// and clearing a few megabytes by hand only to paint them at once takes a while. A pixel made with no value is left as
/// it came, which is clear only in a block just given out: the pixels of a picture are never shrunk and grown again.
struct ClearPixels {
    using value_type = Pixel;
    template <typename Other>
    struct rebind {
        using other = ClearPixels;
    };
    static Pixel* allocate(std::size_t count);
    static void deallocate(Pixel* pixels, std::size_t count);
    static void construct(Pixel* /*pixel*/) {}
    template <typename... Args>
    static void construct(Pixel* pixel, Args&&... args) {
        ::new (static_cast<void*>(pixel)) Pixel(std::forward<Args>(args)...);
    }
    bool operator==(const ClearPixels&) const = default;
};

/// The width and height of a stored PNG, read from its header; throws std::runtime_error when the bytes are no PNG.
std::pair<int, int> PngSize(std::string_view png);

/// Reads a stored PNG of that size straight into rows, the lowest first, `stride` pixels apart. A damaged picture is
/// reported under `key` and leaves the rows clear.
void DecodePng(std::string_view png, std::string_view key, int width, int height, Pixel* lowest, int stride);

/// A picture, with row 0 at the bottom: a stored PNG, read on first use, or one made at run time, such as a page of the
/// sprite atlas. It is always filtered smoothly, and what has changed goes to the graphics card when it is next drawn.
class Texture : public Asset {
public:
    /// Paints an area of the texture again, its lowest row first, from what the texture's maker keeps.
    using Repaint = std::function<void(PixelArea area, std::span<Pixel> rows)>;

    Texture(int width, int height, Pixel fill = {});
    /// Reads the size now and the pixels on first use. It throws when the bytes are no PNG.
    explicit Texture(std::string png);
    ~Texture() override;

    /// In pixels, known from the constructor on, even before a stored PNG is read.
    int Width() const { return width_; }
    int Height() const { return height_; }

    /// A place outside gives the nearest pixel.
    Color GetPixel(int x, int y) const;
    /// A place outside is ignored.
    void SetPixel(int x, int y, Color color);
    /// Replaces an area that lies inside with these rows, the lowest first.
    void SetPixels(PixelArea area, std::span<const Pixel> rows);
    /// Replaces an area that lies inside with what `paint` writes in place, the lowest row first at `lowest` and each
    /// next one `stride` pixels on, which saves a copy of a large picture. It must set every pixel of the area.
    void PaintPixels(PixelArea area, const std::function<void(Pixel* lowest, int stride)>& paint);
    /// Row after row, the lowest first; a picture kept only on the card is repainted first. Good until the next change.
    std::span<const Pixel> Pixels() const;
    /// A number that no other picture has, and that changes whenever a pixel of this area (in 0..1 with y up) or one
    /// next to it changes.
    std::uint64_t RevisionOf(const Rect& uv) const;
    /// The highest revision that any picture has had so far: a picture made or changed later has a higher one.
    static std::uint64_t LatestRevision();

    /// Lets the pixels go at the end of each frame that has drawn them, once the graphics card has them all, and asks
    /// `repaint` for a part when it is read again. Every later change must be one that `repaint` gives as well.
    void KeepOnlyOnCard(Repaint repaint);

    /// The picture as the bytes of a PNG file; throws std::runtime_error when it cannot be encoded.
    std::string ToPng() const;

    /// The part of this area, in 0..1 with y up, that is certainly drawn fully opaque, even with smooth filtering; none
    /// when that cannot be told. The answer goes by cells of a few pixels, so it can be a little smaller than the area.
    std::optional<Rect> OpaquePart(const Rect& uv) const;
    /// The part of this area outside which it has only fully transparent pixels, even with smooth filtering; none when
    /// it is all transparent. It goes by cells as well, so it can be a little larger than what is painted.
    std::optional<Rect> PaintedPart(const Rect& uv) const;
    /// The largest upright part of this area that is certainly drawn fully opaque, even with smooth filtering, going
    /// by cells as OpaquePart does; none when no cell of it is.
    std::optional<Rect> OpaqueCore(const Rect& uv) const;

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
    /// A change made while the pixels are let go, kept until the frame that sends it to the card has been drawn.
    struct Patch {
        PixelArea area;
        std::vector<Pixel> rows;
        bool sent = false;
    };
    /// The pixels of an area: a view of the texture's own, of a patch's, or a copy painted again.
    struct AreaPixels {
        std::vector<Pixel> painted;
        const Pixel* first = nullptr;
        int stride = 0;
        /// From the area's lower left corner.
        const Pixel& At(int x, int y) const { return first[std::size_t(y) * stride + x]; }
    };

    AreaPixels ReadArea(PixelArea area) const;
    /// After a frame has drawn it: what the card holds need not be kept.
    void LetPixelsGo() const;
    void Decode() const;
    void MarkChanged(PixelArea area);
    /// Gives the pixels of the area a new revision.
    void NoteRevision(PixelArea area);
    /// Rows that the card lacks.
    void NoteChangedRows(PixelArea area) const;
    std::optional<Rect> FindOpaquePart(const Rect& uv) const;
    std::optional<Rect> FindPaintedPart(const Rect& uv) const;
    std::optional<Rect> FindOpaqueCore(const Rect& uv) const;
    std::optional<Ramp> FindRamp(const Rect& uv) const;
    /// Whether each cell wholly inside these pixels, ranges along and across the axis, has lines across it of one
    /// colour each: what a ramp along it needs.
    bool CellsHaveEvenLines(int axis, std::array<int, 2> along, std::array<int, 2> across) const;
    /// Makes the map of cells on first use.
    void MapCells() const;
    /// Finds out again which cells of this area are wholly opaque, and forgets the answers that it may change.
    void UpdateOpacity(PixelArea area) const;

    int width_ = 0;
    int height_ = 0;
    /// The revision of the whole picture, and, once a part of it has changed, that of each square of
    /// kRevisionCell pixels, row by row from the bottom: a page of the atlas changes where a new picture goes into
    /// it, and the others in it stay as they were.
    std::uint64_t revision_;
    std::vector<std::uint64_t> cellRevisions_;
    mutable std::string png_;
    /// Empty until first read, and again once let go.
    mutable std::vector<Pixel, ClearPixels> pixels_;
    Repaint repaint_;
    mutable std::vector<Patch> patches_;
    mutable std::shared_ptr<Uploaded> uploaded_;
    mutable int changedFrom_ = 0;
    mutable int changedTo_ = 0;
    /// For each cell of kOpacityCell pixels square, row by row from the bottom, whether its pixels are all
    /// transparent, all opaque or mixed; empty until it is first asked.
    mutable std::vector<std::uint8_t> cells_;
    /// What OpaquePart and PaintedPart have answered since the pixels last changed: the same parts are asked about
    /// in every frame.
    mutable std::map<std::array<float, 4>, std::optional<Rect>> opaqueAnswers_, paintedAnswers_, coreAnswers_;
    mutable std::map<std::array<float, 4>, std::optional<Ramp>> rampAnswers_;
};

}  // namespace engine
