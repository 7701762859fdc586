#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/appearance.h"
#include "engine/render/texture.h"

namespace engine {

struct Vertex {
    Vec2 position;
    Pixel color;
    /// In 0..1 of the texture, with y up.
    Vec2 uv;
};

/// Triangles in screen pixels from the top left, as runs that share their drawing state.
struct DrawList {
    struct Batch {
        const Texture* texture;
        Blend blend;
        std::optional<Rect> clip;
        int firstVertex, firstIndex;
        /// Every pixel that it draws is opaque, so that it needs no blending with what lies beneath.
        bool opaque = false;
    };

    /// What one call of the painter drew. Culling what is hidden works on these.
    struct Piece {
        int firstVertex, vertexCount, firstIndex, indexCount;
        /// Four vertices of one colour that make an upright rectangle, in the order of Painter::Quad.
        bool upright = false;
        /// The part of the screen that it paints fully opaque.
        std::optional<Rect> cover;
        /// It paints nothing but opaque pixels.
        bool opaque = false;
    };

    std::vector<Vertex> vertices;
    /// Counted from the first vertex of their batch.
    std::vector<int> indices;
    std::vector<Batch> batches;
    std::vector<Piece> pieces;
    /// What is drawn covers the whole screen with opaque pixels, so that it need not be cleared first.
    bool coversScreen = false;
};

/// Collects the triangles of a frame, and joins neighbours of one texture into one batch. Positions have y up; they
/// are in world units for a Renderer and in pixels from the bottom left for the overlay. A null texture is plain white.
/// A texture must last until the frame has been drawn, and is drawn as it is by then.
class Painter {
public:
    void Triangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                   Blend blend = Blend::Normal);
    /// The same for vertices in a node's own space, multiplied by a tint.
    void Triangles(const Texture* texture, const Affine& toWorld, std::span<const Vertex> vertices,
                   std::span<const int> indices, Color tint, Blend blend = Blend::Normal);
    void Quad(const Texture* texture, const Affine& toWorld, const Rect& local, const Rect& uv, Color tint,
              Blend blend = Blend::Normal);
    /// Stretches a sprite over a rectangle, with borders of `borderScale` local units for each art unit. Borders that
    /// do not fit shrink.
    void Sliced(const Sprite& sprite, const Affine& toWorld, const Rect& local, float borderScale, Color tint,
                Blend blend = Blend::Normal);

    /// Tells that what has just been drawn covers this rectangle of a node's own space with opaque pixels, so that what
    /// lies beneath need not be drawn. It counts only where the rectangle stays upright on the screen.
    void Cover(const Affine& toWorld, const Rect& local);

    /// Nothing is drawn outside this rectangle, taken to the nearest whole pixels of the screen, until none is given.
    void SetClip(std::optional<Rect> clip);
    /// What the screen shows.
    const Rect& View() const { return view_; }
    /// Screen pixels to one unit of the positions.
    float PixelsPerUnit() const { return scale_.x; }

    /// Empties the list for a new frame.
    void Begin(Vec2 screenSize);
    /// Makes this rectangle fill the screen, and drops the clip.
    void LookAt(const Rect& view);
    /// Takes out of the list what cannot be seen, once everything has been painted.
    void Finish();
    const DrawList& List() const { return list_; }

private:
    /// Makes room in a fitting batch and appends the indices; the caller fills in the vertices.
    Vertex* Append(const Texture* texture, Blend blend, std::size_t vertexCount, std::span<const int> indices);
    /// A quad as Quad draws it; one that may be cut around its opaque core.
    void QuadPart(const Texture* texture, const Affine& toWorld, const Rect& whole, const Rect& uv, Color tint,
                  Blend blend, bool mayCut);
    /// About how many pixels of the screen a quad with these corners shows: those of its bounds within the clip.
    float Shows(const std::array<Vec2, 4>& corners) const;
    /// A large quad whose picture is a ramp, such as a fade, drawn as the ramp's colours at its corners: filling a
    /// plain colour costs a software renderer about half as much as reading a picture.
    void Ramp(const std::array<Vec2, 4>& corners, bool upright, const Texture::Ramp& ramp, Pixel tint, Blend blend);
    /// The opaque part of an upright rectangle between these corners, within the clip.
    std::optional<Rect> Cover(const Texture* texture, const Vertex& first, const Vertex& opposite) const;
    Vec2 ToScreen(Vec2 position) const {
        return {position.x * scale_.x + offset_.x, position.y * scale_.y + offset_.y};
    }

    DrawList list_;
    Vec2 screenSize_;
    Rect view_;
    Vec2 scale_;
    Vec2 offset_;
    std::optional<Rect> clip_;
};

}  // namespace engine
