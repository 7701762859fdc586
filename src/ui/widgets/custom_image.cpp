/*
 * Turns an outline into triangles and hands points and indices to the image base class for
 * drawing. Creation and RefreshMesh both end in BuildMesh, so the points stored with the element
 * show at once and a later outline replaces them.
 */
#include "ui/widgets/custom_image.h"

#include "core/math_util.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

void CUICustomImage::Describe(engine::Schema<CUICustomImage>& schema) {
    schema.Inherit<engine::Image>();
    schema.Field("m_arrayPoints", &CUICustomImage::m_arrayPoints);
    schema.Field("m_fUVScale", &CUICustomImage::m_fUVScale);
}

void CUICustomImage::OnCreated() {
    engine::Image::OnCreated();
    if (auto* pCollider = GetNode().Get<engine::PolygonCollider>()) pCollider->DestroyNow();
    SetSprite(nullptr);
    BuildMesh();
}

void CUICustomImage::OnDestroyed() {
    engine::Image::OnDestroyed();
    m_arrayPoints.clear();
}

void CUICustomImage::RefreshMesh(const std::vector<engine::Vec2>* pArrayPoints) {
    if (!pArrayPoints) return;
    // The points are copied, so the caller may change or drop its list afterwards.
    m_arrayPoints = *pArrayPoints;
    BuildMesh();
}

void CUICustomImage::BuildMesh() {
    // Each three indices form one triangle: a square's four corners give two triangles, hence six
    // indices, which pass the check below.
    std::vector<int> listIndex = CTrianglesUtil::Triangles(m_arrayPoints);
    // Fewer than three points, or an outline that leaves a stray index, draw nothing.
    if (listIndex.size() < 3 || listIndex.size() % 3 != 0) listIndex.clear();
    SetPolygon(m_arrayPoints, std::move(listIndex));
}
