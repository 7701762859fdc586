/*
 * Turns the mesh held by a node's filter into triangles for the painter and works out their
 * bounds. The mesh is read afresh at each draw, so a new one only has to invalidate the bounds,
 * which SetMesh brings about through the renderer.
 */
#include "engine/render/mesh.h"

#include "engine/render/painter.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

namespace engine {

void MeshFilter::SetMesh(Mesh mesh) {
    mesh_ = std::move(mesh);
    if (auto* renderer = GetNode().Get<MeshRenderer>()) renderer->MeshChanged();
}

void MeshRenderer::Describe(Schema<MeshRenderer>& schema) {
    schema.Inherit<TintedRenderer>();
}

void MeshRenderer::Draw(Painter& painter) {
    const MeshFilter* filter = GetNode().Get<MeshFilter>();
    if (!filter) return;
    const Mesh& mesh = filter->GetMesh();
    const int corners = static_cast<int>(mesh.vertices.size());
    std::vector<Vertex> vertices;
    vertices.reserve(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3& corner = mesh.vertices[i];
        // Corners beyond the end of `uv` get a texture position of zero.
        const Vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2{};
        vertices.push_back({{corner.x, corner.y}, Pixel::From(Color{1, 1, 1, 1}), uv});
    }
    std::vector<int> indices;
    indices.reserve(mesh.triangles.size());
    // Indices left over at the end are ignored: 7 of them make two triangles. Adding to `i` rather
    // than subtracting from the unsigned size keeps an empty mesh from wrapping round.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= corners || b >= corners || c >= corners) continue;
        indices.insert(indices.end(), {a, b, c});
    }
    if (indices.empty()) return;
    painter.Triangles(nullptr, GetNode().LocalToWorld(), vertices, indices, GetColor(), blend);
}

Rect MeshRenderer::WorldBounds() const {
    const MeshFilter* filter = GetNode().Get<MeshFilter>();
    if (!filter || filter->GetMesh().vertices.empty()) return {};
    const auto& corners = filter->GetMesh().vertices;
    // Starts from a real corner, as an empty rectangle would pull in the origin: corners from 2 to
    // 3 would give 0 to 3.
    Rect local{{corners.front().x, corners.front().y}, {corners.front().x, corners.front().y}};
    for (const Vec3& corner : corners) {
        local.min = glm::min(local.min, Vec2{corner.x, corner.y});
        local.max = glm::max(local.max, Vec2{corner.x, corner.y});
    }
    return BoundsOf(local);
}

}  // namespace engine
