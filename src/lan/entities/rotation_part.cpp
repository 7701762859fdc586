#include "lan/entities/rotation_part.h"

#include "engine/net/identity.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

namespace LAN {

void CLanRotationPart::Describe(engine::Schema<CLanRotationPart>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
    schema.Field("m_v3Axis", &CLanRotationPart::m_v3Axis);
    schema.Field("percentSpeed", &CLanRotationPart::percentSpeed);
}

CLanRotationPart::Vec3 CLanRotationPart::v3CurrentDir() const {
    return GetNode().Right();
}

void CLanRotationPart::Rotate2Dir(Vec3 v3Dir, bool bImmediately) {
    SetTarget(v3Dir);
    if (bImmediately) Rotate2End();
}

void CLanRotationPart::Rotate2Point(Vec3 v3Pos, bool bImmediately) {
    SetTargetPoint(GetNode(), v3Pos);
    if (bImmediately) Rotate2End();
}

void CLanRotationPart::Rotate2Transform(const engine::Node* pTargetTransform, bool bImmediately) {
    if (pTargetTransform) Rotate2Point(pTargetTransform->Position(), bImmediately);
}

void CLanRotationPart::Rotate2End() {
    if (TurnToEnd(GetNode())) onRotationUpdateEnd();
}

void CLanRotationPart::OnEnabled() {
    FaceAsNow(GetNode());
}

// Its own rule rather than IsNetworkValid: each machine turns its own player's character, and the host the objects
// that it runs. The other player's character is turned by that player's machine alone: nothing on the host ever aims
// it, so a turn here would only drag it back toward where it faced when it arrived, against what the synchroniser
// reports. An object owned here that is not the player object turns nowhere.
void CLanRotationPart::OnStartClient() {
    const engine::NetIdentity* pIdentity = netIdentity();
    const bool bOwnedHere = pIdentity && pIdentity->IsOwnedHere();
    m_bTurning = bOwnedHere ? IsLocalPlayer() : IsServer() && !(pIdentity && pIdentity->IsPlayer());
    if (m_bTurning) FaceAsNow(GetNode());
}

void CLanRotationPart::OnFrame() {
    if (m_bTurning) Step(GetNode());
}

}  // namespace LAN
