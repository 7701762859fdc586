#include "hud/fight/keep_upright.h"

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

void CKeepUpright::PlaceAtOffset() {
    engine::Node& node = GetNode();
    node.SetLocalPosition(m_v3Offset);
    node.SetLocalAngles({0, 0, 0});
}

// Its local place stays as it is, for whatever puts the entity back in its drawn pose while it is hidden.
void CKeepUpright::OnDisabled() {
    GetNode().SetLevel(false);
}
