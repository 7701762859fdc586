#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/render/renderer.h"

namespace engine {

/// Triangles in the node's own space, as code builds them: corners, three indices for each triangle, and a texture
/// position for each corner.
struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::vector<Vec2> uv;
};

/// Holds the mesh that a MeshRenderer on the same node draws.
class MeshFilter : public Component {
public:
    static void Describe(Schema<MeshFilter>& /*schema*/) {}

    /// Setting a mesh tells the MeshRenderer on the same node, if any, to build it again.
    const Mesh& GetMesh() const { return mesh_; }
    void SetMesh(Mesh mesh);

private:
    Mesh mesh_;
};

/// Draws the mesh of the MeshFilter beside it, filled with its colour. Triangles whose indices fall outside the
/// corners are left out.
class MeshRenderer : public TintedRenderer {
public:
    static void Describe(Schema<MeshRenderer>& schema);

    void Draw(Painter& painter) override;
    Rect WorldBounds() const override;
    /// Its filter's mesh is new.
    void MeshChanged() { InvalidateBounds(); }
};

}  // namespace engine
