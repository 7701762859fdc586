#include "hud/fight/keep_upright.h"

#include <glm/common.hpp>

#include "engine/scene/node.h"

void CKeepUpright::OnCreated() {
    m_v3Offset = GetNode().LocalPosition();
    WatchTransform();
}

void CKeepUpright::OnEnabled() {
    SetHookResting(Hook::LateFrame, false);
}

void CKeepUpright::OnParentChanged() {
    SetHookResting(Hook::LateFrame, false);
}

// A crowd's bars are placed again only in the frames in which their entities move or turn.
void CKeepUpright::OnTransformChanged() {
    if (!m_bPlacing) SetHookResting(Hook::LateFrame, false);
}

void CKeepUpright::OnLateFrame() {
    engine::Node& node = GetNode();
    const engine::Node* pParent = node.Parent();
    if (!pParent) return;
    m_bPlacing = true;
    node.SetPosition(pParent->Position() + m_v3Offset * glm::abs(pParent->WorldScale()));
    node.SetAngles({0, 0, 0});
    m_bPlacing = false;
    // Read once placed, the transform tells of the next change of the node or of any above it.
    node.LocalToWorld();
    SetHookResting(Hook::LateFrame, true);
}
