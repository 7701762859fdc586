#include "hud/world/label_stacking.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "combat/entity.h"
#include "engine/render/renderer.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "world/game_scene_mgr.h"

namespace {

/// World units between two stacked labels.
constexpr float kLabelGap = 0.04f;
constexpr float kMinWorldScale = 1e-4f;
/// Wider than anything drawn of a character but her light, which has no bounds of its own, in world units.
constexpr float kUnbounded = 100;

/// What is drawn of the player's character, her bars and her own name included, in world units; none when there is
/// no character, or when the label rides on her.
std::optional<engine::Rect> CharacterBox(const engine::Node& label) {
    const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pCharacter) return std::nullopt;
    const engine::Node& character = pCharacter->GetNode();
    for (const engine::Node* pNode = &label; pNode; pNode = pNode->Parent()) {
        if (pNode == &character) return std::nullopt;
    }
    std::optional<engine::Rect> box;
    for (const engine::Renderer* pPart : character.GetAllInChildren<engine::Renderer>()) {
        if (!pPart->GetNode().IsActiveInHierarchy() || !pPart->IsEnabled()) continue;
        const engine::Rect rect = pPart->WorldBounds();
        if (rect.Size().x > kUnbounded) continue;
        box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
    }
    return box;
}

}  // namespace

float LiftClearOfEarlier(const engine::Rect& box, std::span<const engine::Rect> listEarlier, float fGap) {
    float fLift = 0;
    // Each pass climbs over every one still in the way; as many passes as there are labels are always enough.
    for (std::size_t nPass = 0; nPass <= listEarlier.size(); ++nPass) {
        bool bMoved = false;
        for (const engine::Rect& other : listEarlier) {
            const engine::Rect lifted{box.min + engine::Vec2{0, fLift}, box.max + engine::Vec2{0, fLift}};
            if (!lifted.Overlaps(other)) continue;
            fLift += other.max.y - lifted.min.y + fGap;
            bMoved = true;
        }
        if (!bMoved) break;
    }
    return fLift;
}

void CStackedWorldLabel::OnCreated() {
    m_v3Place = GetNode().LocalPosition();
}

void CStackedWorldLabel::OnDisabled() {
    SetLift(0);
}

// It is moved only when its lift changes, so that a still crowd is not placed again each frame. The player's
// character stands first of all: the player watches her, so whatever name would sit on her climbs over her.
void CStackedWorldLabel::OnLateFrame() {
    std::vector<engine::Rect> listEarlier;
    if (const std::optional<engine::Rect> character = CharacterBox(GetNode())) listEarlier.push_back(*character);
    for (const CStackedWorldLabel* pOther : engine::EnabledOfKind<CStackedWorldLabel>()) {
        if (pOther == this) break;
        listEarlier.push_back(pOther->Box());
    }
    engine::Rect atItsPlace = Box();
    atItsPlace.min.y -= m_fLift;
    atItsPlace.max.y -= m_fLift;
    const float fLift = LiftClearOfEarlier(atItsPlace, listEarlier, kLabelGap);
    if (fLift != m_fLift) SetLift(fLift);
}

void CStackedWorldLabel::SetLift(float fLift) {
    m_fLift = fLift;
    const engine::Node* pParent = GetNode().Parent();
    const float fScale = pParent ? std::max(pParent->WorldScale().y, kMinWorldScale) : 1;
    GetNode().SetLocalPosition(m_v3Place + engine::Vec3{0, fLift / fScale, 0});
}

engine::Rect CStackedWorldLabel::Box() const {
    std::optional<engine::Rect> box;
    for (const engine::Renderer* pPart : GetNode().GetAllInChildren<engine::Renderer>()) {
        if (!pPart->GetNode().IsActiveInHierarchy() || !pPart->IsEnabled()) continue;
        const engine::Rect rect = pPart->WorldBounds();
        box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
    }
    return box.value_or(engine::Rect{});
}
