#include "hud/fight/keep_upright.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"

void CKeepUpright::OnCreated() {
    m_v3Offset = GetNode().LocalPosition();
}

void CKeepUpright::OnEnabled() {
    PlaceAtOffset();
    GetNode().SetLevel(true);
}

// Under another parent it stands at its offset above that one.
void CKeepUpright::OnParentChanged() {
    if (IsActiveAndEnabled()) PlaceAtOffset();
}

void CKeepUpright::SetOffset(engine::Vec3 v3Offset) {
    m_v3Offset = v3Offset;
    if (IsActiveAndEnabled()) PlaceAtOffset();
}

void CKeepUpright::PlaceAtOffset() {
    engine::Node& node = GetNode();
    node.SetLocalPosition(m_v3Offset);
    node.SetLocalAngles({0, 0, 0});
}

// Its local place stays as it is, for whatever puts the entity back in its drawn pose while it is hidden.
void CKeepUpright::OnDisabled() {
    GetNode().SetLevel(false);
}

namespace {

/// Whether the piece hangs from another piece of the body, as what a hand holds or a head wears.
bool OnAnotherPiece(const engine::Node& piece, const engine::Node& entity) {
    for (const engine::Node* pNode = piece.Parent(); pNode && pNode != &entity; pNode = pNode->Parent()) {
        if (pNode->Get<engine::SpriteRenderer>()) return true;
    }
    return false;
}

}  // namespace

std::vector<engine::Vec2> DrawnBodyCorners(const engine::Node& entity) {
    std::vector<engine::Vec2> listCorner;
    entity.VisitInChildren<engine::SpriteRenderer>([&](const engine::SpriteRenderer& piece) {
        if (piece.GetSortingLayer() != engine::SortingLayer::ShengWu || piece.SortingOrder() <= 0) return;
        if (!piece.IsEnabled() || piece.Size().y <= 0 || OnAnotherPiece(piece.GetNode(), entity)) return;
        const engine::Rect box = piece.BoundsIn(entity);
        listCorner.insert(listCorner.end(), {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}});
    });
    return listCorner;
}

void CStandOverBody::OnFirstFrame() {
    if (const engine::Node* pEntity = GetNode().Parent()) m_listCorner = DrawnBodyCorners(*pEntity);
    Place();
    // Only a level display has anything to follow as the entity turns.
    if (m_listCorner.empty() || !GetNode().Get<CKeepUpright>()) SetHookResting(Hook::LateFrame, true);
}

void CStandOverBody::OnLateFrame() {
    const engine::Node* pEntity = GetNode().Parent();
    if (!pEntity) return;
    const engine::Affine& toWorld = pEntity->LocalToWorld();
    if (engine::Vec2(toWorld.x) != m_v2AxisX || engine::Vec2(toWorld.y) != m_v2AxisY) Place();
}

void CStandOverBody::Place() {
    engine::Node& node = GetNode();
    const engine::Node* pEntity = node.Parent();
    if (!pEntity || m_listCorner.empty()) return;
    const float fScale = std::abs(pEntity->WorldScale().y);
    if (fScale <= 0) return;
    const engine::Affine& toWorld = pEntity->LocalToWorld();
    m_v2AxisX = engine::Vec2(toWorld.x);
    m_v2AxisY = engine::Vec2(toWorld.y);
    auto* pUpright = node.Get<CKeepUpright>();
    // A level display stands off along the world's up, in the entity's size; another along the entity's own.
    float fTop = -1e9f;
    for (const engine::Vec2& v2Corner : m_listCorner) {
        fTop = std::max(fTop, pUpright ? toWorld.Vector(engine::ToVec3(v2Corner)).y / fScale : v2Corner.y);
    }
    engine::Vec3 v3At = node.LocalPosition();
    const float fY = fTop + fGap / fScale;
    if (v3At.y == fY) return;
    v3At.y = fY;
    if (pUpright) {
        pUpright->SetOffset(v3At);
    } else {
        node.SetLocalPosition(v3At);
    }
}
