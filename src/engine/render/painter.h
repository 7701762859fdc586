#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/appearance.h"
#include "engine/render/texture.h"

namespace engine {

struct Backdrop;
struct StillPicture;

/// A corner of a triangle to draw: where it is, its colour, and where it takes its texture from.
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
    /// What lies beneath all of it, copied to the screen first; none for a list drawn over the cleared screen.
    const Backdrop* backdrop = nullptr;
    /// The still pictures that this list copies to the screen.
    std::vector<const StillPicture*> stills;
};

/// The ground of a place, drawn into a picture of its own that is copied to the screen in every frame, and drawn again
/// only when what it shows has changed. The picture holds the screen and a margin around it.
struct Backdrop {
    /// In the picture's pixels, from its top left, with all that its parts paint: what lies hidden is left out where
    /// the picture is drawn, and only there, so that a picture that is moved looks through only its new strips.
    DrawList list;
    int width = 0, height = 0;
    /// Another number whenever the picture must be drawn again; no two pictures have the same.
    std::uint64_t version = 0;
    /// When the picture is the one of that version moved by whole pixels, as the view walks on, and what the two share
    /// paints the same, or the same with more parts painted over it: the version, and otherwise none. The rest is then
    /// kept, `moveBy` of the picture's pixels from where it was, and only the `fresh` parts, in the picture's pixels,
    /// are drawn from the list.
    std::uint64_t movedFrom = 0;
    Vec2 moveBy{0, 0};
    std::vector<Rect> fresh;
    /// Stands for the picture in the list that copies it to the screen, as the first of its batches: an opaque
    /// rectangle, cut like any other where something opaque lies over it, whose texture coordinates run from the
    /// picture's top left (0, 0) to its bottom right (1, 1).
    Texture picture{1, 1, Pixel{255, 255, 255, 255}};
};

/// A part of the screen that has shown the same for a while, such as a list that nobody scrolls, kept as a picture of
/// its own and copied to the screen as one opaque rectangle until it changes. The picture has the screen's size and
/// holds what the screen holds within the area, drawn as the screen would draw it, so that the copy is the same pixels.
struct StillPicture {
    /// In screen pixels from the top left, with all that is painted within the area, from something opaque that
    /// fills it to the last thing of the part.
    DrawList list;
    /// Whole pixels of the screen.
    Rect area;
    int width = 0, height = 0;
    /// Another number whenever the list changes; no two pictures have the same.
    std::uint64_t version = 0;
    /// Stands for the picture in the list that copies it to the screen, as the one piece of its batch, whose texture
    /// coordinates run from the screen's top left (0, 0) to its bottom right (1, 1).
    Texture picture{1, 1, Pixel{255, 255, 255, 255}};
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

    /// Makes this part of the world fill the screen, as LookAt does, moved by less than half a pixel so that the
    /// world's pixels fall on the screen's. The ground that stays the same can then be drawn once, into the backdrop.
    void LookAtWorld(const Rect& view);
    /// The part of the world whose ground is painted: the view and a margin around it, which the backdrop holds so
    /// that it lasts while the view moves a little. Until LookAtWorld, the view itself.
    const Rect& GroundView() const { return inWorld_ ? groundView_ : view_; }
    /// What is painted from here to EndGround lies flat beneath everything else and is the first thing painted in the
    /// frame; GroundPart begins the part of each renderer. The parts that have stayed the same since the last frame, up
    /// to the first that has not, go into the backdrop when they fill most of the screen; the rest goes on the screen.
    void BeginGround();
    void GroundPart(const void* owner);
    void EndGround();

    /// What is painted from here to EndStill, within this rectangle, taken to whole pixels as a clip is, may be kept as
    /// a still picture: when it and everything beneath it there, down to something opaque that fills the rectangle,
    /// paint the same as in the frame before, the rectangle is copied from the picture in their place, and the picture
    /// is drawn again first whenever they have changed since it was. A still part within another is painted as it is.
    void BeginStill(const void* owner, const Rect& area);
    void EndStill();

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
    /// Where one renderer's part of the ground begins in the list.
    struct GroundMark {
        const void* owner;
        int firstVertex, firstIndex, firstBatch, firstPiece;
    };
    /// What a renderer painted on the ground in the last frame, and for how many frames before it had painted the same.
    struct Steady {
        std::uint64_t hash;
        int frames;
    };

    /// What the part of the ground that begins at this mark paints, as a number.
    std::uint64_t HashOfPart(std::size_t part) const;
    /// What each part of a list, from one mark to the next and the last to `end`, paints within an area of the ground,
    /// as a number for each part that paints anything there, in order. Given a revision, none when a picture that the
    /// parts read there is newer.
    static std::optional<std::vector<std::uint64_t>> PaintedWithin(const DrawList& list,
                                                                   std::span<const GroundMark> marks,
                                                                   const GroundMark& end, const Rect& area,
                                                                   std::optional<std::uint64_t> newest);
    /// Tells the backdrop, which is to be drawn again with the first parts of the ground, whether it can be made from
    /// the last picture, moved, and which parts of it are then to be drawn anew. True when it can.
    bool NoteMove(std::size_t kept);
    /// Tells the backdrop, which holds the first parts as they were and is to take more of them, where those paint: it
    /// is drawn again there alone.
    void NoteGrowth(std::size_t kept);
    /// About how many pixels of the screen the parts of the ground from the first to the end show.
    double ShownPixels(std::size_t first, std::size_t end) const;
    /// Moves the first parts of the ground into the backdrop when it is to be drawn again, and the rest onto the
    /// screen.
    void SplitGround(std::size_t kept, bool redrawn);

    /// What a still part and what lies beneath it within its area paint, from the piece `base` to the end of the list,
    /// as a number; none when it cannot be kept, such as a part that goes into the map of light.
    std::optional<std::uint64_t> HashOfStill(std::size_t base, const Rect& area) const;
    /// The part of the screen that a piece paints fully opaque: its cover, or for an upright quad of a picture, the
    /// largest upright part of it that is opaque.
    std::optional<Rect> OpaqueCoreOf(std::size_t index) const;
    /// The last piece at or before `last` from which on the pieces together cover the area with opaque pixels, and
    /// the area: the whole one, or where they leave a little of it open along one side, the rest of it.
    std::optional<std::size_t> BaseOfStill(std::size_t last, const Rect& whole, Rect& area) const;
    /// Whether a picture that the pieces from `base` on read within the area has changed since this revision.
    bool StillReadsNewer(std::size_t base, const Rect& area, std::uint64_t revision) const;
    /// Copies the pieces from `base` on that meet the area into the still's list.
    void KeepStill(StillPicture& still, std::size_t base);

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
    /// The rectangle of positions that the list's target shows: the screen, or everywhere while on the ground.
    Rect bounds_;
    /// Starts a batch for what comes next, however it is drawn.
    bool newBatch_ = false;

    // The ground of this frame. On it, positions are the world's in pixels from its origin, with y down; the screen
    // shows them moved by a whole number of pixels, and the backdrop's picture by another.
    bool inWorld_ = false;
    bool onGround_ = false;
    Rect groundView_;
    /// In the ground's pixels, whole ones.
    Rect groundArea_;
    Vec2 screenOffset_;
    Rect screenView_;
    std::vector<GroundMark> groundParts_;

    // What the ground was in the last frame, and what the backdrop holds.
    std::unordered_map<const void*, Steady> steady_;
    Vec2 lastScale_{0, 0};
    Rect lastArea_;
    /// What each part of the backdrop painted when it was drawn, in order.
    std::vector<std::uint64_t> kept_;
    /// Those parts as they were painted then, in the ground's pixels, and the latest revision of a picture then.
    DrawList keptList_;
    std::vector<GroundMark> keptMarks_;
    std::uint64_t keptRevision_ = 0;
    Vec2 keptScale_{0, 0};
    Rect keptArea_;
    Backdrop backdrop_;

    /// A still part of the screen, and what it and what lies beneath it painted in the last frame.
    struct Still {
        StillPicture picture;
        std::optional<std::uint64_t> lastHash;
        /// What the picture's list paints, and the latest revision of a picture when it was taken.
        std::optional<std::uint64_t> heldHash;
        std::uint64_t heldRevision = 0;
        bool seen = false;
    };
    std::unordered_map<const void*, std::unique_ptr<Still>> stills_;
    /// The still part being painted, and where it begins in the list.
    Still* openStill_ = nullptr;
    int stillFirstPiece_ = 0;
    Rect stillArea_;
    /// The first piece that lies over the world.
    std::size_t overlayFirstPiece_ = 0;
};

}  // namespace engine
