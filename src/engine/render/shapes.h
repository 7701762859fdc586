#pragma once

#include <optional>
#include <vector>

#include "engine/render/painter.h"
#include "engine/render/renderer.h"

namespace engine {

/// A flat shape through points in the node's own space, plain or filled with a repeating sprite.
class ShapeRenderer : public TintedRenderer {
public:
    static void Describe(Schema<ShapeRenderer>& schema);

    /// The corners of the path, in the node's own space; setting them builds the triangles again when it is next drawn.
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    void Draw(Painter& painter) override;
    Rect WorldBounds() const override;

protected:
    /// Three vertices for each triangle of the shape, grown by a margin.
    virtual std::vector<Vertex> Triangles(const std::vector<Vec2>& path, float margin, float feather) const = 0;
    virtual bool IsClosed() const = 0;
    /// Whether the inside of a closed path is filled.
    virtual bool FillsInside() const { return false; }
    /// The outline of the solid part of the shape, when it is one: what the triangles without a margin cover before
    /// they fade.
    virtual std::optional<std::vector<Vec2>> SolidOutline(const std::vector<Vec2>& path) const = 0;

private:
    struct Mesh {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };

    void Build() const;

    std::vector<Vec2> points_;
    /// The points are world positions, wherever the node is.
    bool worldSpace_ = false;
    std::shared_ptr<Sprite> pattern_;
    /// Makes a curve through the points.
    bool smooth_ = false;
    /// How far outside its outline it fades to nothing.
    float feather_ = 0.02f;
    /// A rim beneath it, such as a shore.
    float edgeWidth_ = 0;
    Color edgeColor_;

    mutable bool built_ = false;
    mutable Mesh edge_;
    /// The fill where it is solid, and where it fades out along its outline.
    mutable Mesh solid_;
    mutable Mesh fading_;
    mutable Rect extent_;
    /// An upright rectangle within the filled inside of a convex outline, which hides what lies beneath it.
    mutable std::optional<Rect> inside_;
    /// The pattern's tiles that the fill covers whole, each drawn as one quad.
    mutable std::vector<Rect> wholeTiles_;
    /// Rows of those tiles, which hide what lies beneath them too.
    mutable std::vector<Rect> wholeRuns_;
};

/// A filled outline, which may be concave.
class PolygonRenderer : public ShapeRenderer {
private:
    std::vector<Vertex> Triangles(const std::vector<Vec2>& path, float margin, float feather) const override;
    bool IsClosed() const override { return true; }
    bool FillsInside() const override { return true; }
    std::optional<std::vector<Vec2>> SolidOutline(const std::vector<Vec2>& path) const override { return path; }
};

/// A line of even width with round ends.
class LineRenderer : public ShapeRenderer {
public:
    static void Describe(Schema<LineRenderer>& schema);

private:
    std::vector<Vertex> Triangles(const std::vector<Vec2>& path, float margin, float feather) const override;
    bool IsClosed() const override { return loop_; }
    /// The band around an open line; a loop has a hole.
    std::optional<std::vector<Vec2>> SolidOutline(const std::vector<Vec2>& path) const override;

    float width_ = 0.1f;
    bool loop_ = false;
};

}  // namespace engine
