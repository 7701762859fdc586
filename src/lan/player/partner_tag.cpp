#include "lan/player/partner_tag.h"

#include "engine/scene/node.h"
#include "lan/entities/lan_entity.h"
#include "lan/player/main_character.h"

namespace LAN {

namespace {

/// How far, in world units, one's own character must stand above or below the friend before the tag changes sides,
/// so that two who walk level do not make it flicker from one side to the other.
constexpr float kSideChangeHeight = 0.3f;

}  // namespace

void CPartnerTagSide::OnLateFrame() {
    const CLanEntity* pOwn = CLanMainCharacter::localPlayer();
    const engine::Node* pFriend = GetNode().Parent();
    if (!pOwn || !pFriend) return;
    const float fOwnAbove = pOwn->GetNode().Position().y - pFriend->Position().y;
    const bool bBelow = m_bBelow ? fOwnAbove > -kSideChangeHeight : fOwnAbove > kSideChangeHeight;
    const engine::Vec3 v3At = GetNode().LocalPosition();
    const float fY = bBelow ? m_fBelow : m_fAbove;
    m_bBelow = bBelow;
    if (v3At.y != fY) GetNode().SetLocalPosition({v3At.x, fY, v3At.z});
}

}  // namespace LAN
