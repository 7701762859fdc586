#include "lan/player/partner_tag.h"

#include <cmath>

#include "engine/scene/node.h"
#include "lan/entities/lan_entity.h"
#include "lan/player/main_character.h"

namespace LAN {

namespace {

/// How far, in world units, one's own character must stand above the friend before the tag goes under the friend's
/// feet, and how far above it may still stand while the tag stays there, so that one who walks along the friend's head
/// does not make it flicker from one side to the other. Level with the friend, or below, it is over the friend's head.
constexpr float kGoBelowHeight = 0.3f;
constexpr float kStayBelowHeight = 0.15f;
/// How far to the side, in world units, one's own character still stands just above the friend: further off, the tag
/// over the friend's head is read as the friend's.
constexpr float kJustAboveAcross = 1.2f;

}  // namespace

bool CPartnerTagSide::GoesBelow(engine::Vec2 v2OwnFromFriend, bool bBelowNow) {
    if (std::abs(v2OwnFromFriend.x) > kJustAboveAcross) return false;
    return v2OwnFromFriend.y > (bBelowNow ? kStayBelowHeight : kGoBelowHeight);
}

void CPartnerTagSide::OnLateFrame() {
    const CLanEntity* pOwn = CLanMainCharacter::localPlayer();
    const engine::Node* pFriend = GetNode().Parent();
    if (!pOwn || !pFriend) return;
    const bool bBelow = GoesBelow(engine::Vec2(pOwn->GetNode().Position() - pFriend->Position()), m_bBelow);
    const engine::Vec3 v3At = GetNode().LocalPosition();
    const float fY = bBelow ? m_fBelow : m_fAbove;
    m_bBelow = bBelow;
    if (v3At.y != fY) GetNode().SetLocalPosition({v3At.x, fY, v3At.z});
}

}  // namespace LAN
