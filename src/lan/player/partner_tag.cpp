#include "lan/player/partner_tag.h"

#include <cmath>
#include <optional>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "hud/world/label_stacking.h"
#include "lan/entities/lan_entity.h"
#include "lan/player/main_character.h"

namespace LAN {

namespace {

/// How far, in world units, one's own character must stand above the friend before the tag goes under the friend's
/// feet, and how far above it must still stand for the tag to stay there, so that one who walks along the friend's
/// head does not make it flicker from one side to the other. Level with the friend, or below, it is over the head.
constexpr float kGoBelowHeight = 0.3f;
constexpr float kStayBelowHeight = 0.15f;
/// How far to the side, in world units, one's own character still stands just above the friend: further off, the tag
/// over the friend's head is read as the friend's.
constexpr float kJustAboveAcross = 1.2f;

/// What the tag's words and plate cover, in world units, where it stands over its character before any name moved it.
std::optional<engine::Rect> TagAtItsPlace(const engine::Node& tag) {
    std::optional<engine::Rect> box;
    for (const engine::Renderer* pPart : tag.GetAllInChildren<engine::Renderer>()) {
        if (!pPart->GetNode().IsActiveInHierarchy()) continue;
        const engine::Rect rect = pPart->WorldBounds();
        box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
    }
    const CStackedWorldLabel* pLabel = tag.GetInChildren<CStackedWorldLabel>();
    if (!box || !pLabel) return box;
    const engine::Vec2 v2Moved{pLabel->aside(), pLabel->lift()};
    return engine::Rect{box->min - v2Moved, box->max - v2Moved};
}

}  // namespace

bool CPartnerTagSide::GoesBelow(engine::Vec2 v2OtherFromThis, bool bBelowNow) {
    if (std::abs(v2OtherFromThis.x) > kJustAboveAcross) return false;
    return v2OtherFromThis.y > (bBelowNow ? kStayBelowHeight : kGoBelowHeight);
}

// The friend's machine shows a tag over one's own character by the same rule: the names of creatures keep off that one
// too, so that each stands where it stands there.
void CPartnerTagSide::OnLateFrame() {
    const CLanEntity* pOwn = CLanMainCharacter::localPlayer();
    const engine::Node* pFriend = GetNode().Parent();
    if (!pOwn || !pFriend) return;
    const engine::Vec2 v2OwnFromFriend(pOwn->GetNode().Position() - pFriend->Position());
    m_bBelow = GoesBelow(v2OwnFromFriend, m_bBelow);
    m_bOwnBelow = GoesBelow(-v2OwnFromFriend, m_bOwnBelow);
    const engine::Vec3 v3At = GetNode().LocalPosition();
    const float fY = m_bBelow ? m_fBelow : m_fAbove;
    if (v3At.y != fY) GetNode().SetLocalPosition({v3At.x, fY, v3At.z});
    const std::optional<engine::Rect> tag = TagAtItsPlace(GetNode());
    if (!tag) return;
    const engine::Vec2 v2Over = v2OwnFromFriend + engine::Vec2{0, (m_bOwnBelow ? m_fBelow : m_fAbove) - fY};
    ReserveForStackedLabels({tag->min + v2Over, tag->max + v2Over});
}

}  // namespace LAN
