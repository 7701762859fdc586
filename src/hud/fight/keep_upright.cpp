#include "hud/fight/keep_upright.h"

#include <glm/common.hpp>

#include "engine/scene/node.h"

void CKeepUpright::OnCreated() {
    m_v3Offset = GetNode().LocalPosition();
}

void CKeepUpright::OnLateFrame() {
    const engine::Node* pParent = GetNode().Parent();
    if (!pParent) return;
    GetNode().SetPosition(pParent->Position() + m_v3Offset * glm::abs(pParent->WorldScale()));
    GetNode().SetAngles({0, 0, 0});
}
