/*
 * Carries out the orders a cut-scene gives to the running game: it moves and turns the player's
 * character, moves or hides the camera, shows or hides a layout and pauses time. The commands are
 * static and keep no state of their own, looking up their subject afresh at each call. Describe
 * offers them to content by name, and CTimelineSetPlayerTransform combines two of them to place
 * the character from scene markers.
 */
#include "presentation/timeline_commands.h"

#include "combat/entity.h"
#include "combat/parts/rotation_part.h"
#include "engine/render/camera_follow.h"
#include "engine/scene/schema.h"
#include "presentation/time_scale_mgr.h"
#include "ui/layouts.h"
#include "world/game_scene_mgr.h"

using engine::Vec3;

// The commands are static, so Invoke wraps each as a member function of one argument and drops
// what it returns. SetLayoutActive is not registered here and so has no name in the schema.
void CTimelineCommandInvoker::Describe(engine::Schema<CTimelineCommandInvoker>& schema) {
    using Self = CTimelineCommandInvoker;
    schema.Method("SetCharacterPos", &Self::Invoke<SetCharacterPos, Vec3>);
    schema.Method("SetCharacterPosZ", &Self::Invoke<SetCharacterPosZ, float>);
    schema.Method("SetCharacterRot", &Self::Invoke<SetCharacterRot, Vec3>);
    schema.Method("SetCameraPos", &Self::Invoke<SetCameraPos, Vec3>);
    schema.Method("SetCameraActive", &Self::Invoke<SetCameraActive, bool>);
    schema.Method("SetGamePause", &Self::Invoke<SetGamePause, bool>);
}

engine::Vec2 CTimelineCommandInvoker::SetCharacterPos(Vec3 v3Pos) {
    const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pCharacter) return {};
    const Vec3 v3Before = pCharacter->GetNode().Position();
    pCharacter->GetNode().SetPosition(v3Pos);
    return v3Before;
}

// Only the depth changes: a character at (3, 2, 0) given -100 ends at (3, 2, -100).
void CTimelineCommandInvoker::SetCharacterPosZ(float fZ) {
    if (const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity()) {
        SetCharacterPos(engine::ToVec3(pCharacter->GetNode().Position(), fZ));
    }
}

Vec3 CTimelineCommandInvoker::SetCharacterRot(Vec3 v3Pos) {
    const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pCharacter) return {};
    const Vec3 v3Before = pCharacter->GetNode().Angles();
    // The argument is a point to look at, not a set of angles. Without a rotation part nothing
    // turns, yet the present angles are still returned.
    if (pCharacter->rotationPart) pCharacter->rotationPart->Rotate2Point(v3Pos, true);
    return v3Before;
}

void CTimelineCommandInvoker::SetCameraPos(Vec3 v3Pos) {
    if (const auto* pCamera = engine::CameraFollow::Current()) pCamera->GetNode().SetPosition(v3Pos);
}

void CTimelineCommandInvoker::SetCameraActive(bool bActive) {
    if (const auto* pCamera = engine::CameraFollow::Current()) pCamera->GetNode().SetActive(bActive);
}

void CTimelineCommandInvoker::SetLayoutActive(eUILayout eLayout, bool bActive) {
    const CLayoutMgr* pLayouts = CLayoutMgr::Existing();
    ILayoutBase* pLayout = pLayouts ? pLayouts->GetLayout(eLayout) : nullptr;
    if (!pLayout) return;
    if (bActive) {
        pLayout->Show();
    } else {
        pLayout->Hide();
    }
}

void CTimelineCommandInvoker::SetGamePause(bool bPause) {
    if (bPause) {
        CTimeScaleMgr::Instance().AddTimeScaleNode(CTimeScaleMgr::CONST_ID_TIMELINE, eTimeScaleReasonEnum::Timeline);
    } else if (CTimeScaleMgr* pManager = CTimeScaleMgr::Existing()) {
        // Takes away the node under the same id that the pause used. With no manager there is no
        // pause to release.
        pManager->RemoveTimeScaleNode(CTimeScaleMgr::CONST_ID_TIMELINE);
    }
}

void CTimelineSetPlayerTransform::Describe(engine::Schema<CTimelineSetPlayerTransform>& schema) {
    schema.Field("m_pTransform_Pos", &CTimelineSetPlayerTransform::m_pTransform_Pos);
    schema.Field("m_pTransform_Rot", &CTimelineSetPlayerTransform::m_pTransform_Rot);
    schema.Method("SyncTransform", &CTimelineSetPlayerTransform::SyncTransform);
}

void CTimelineSetPlayerTransform::SyncTransform() {
    // The position comes first, because the turn towards a point depends on where the character
    // stands.
    if (m_pTransform_Pos) CTimelineCommandInvoker::SetCharacterPos(m_pTransform_Pos->Position());
    if (m_pTransform_Rot) CTimelineCommandInvoker::SetCharacterRot(m_pTransform_Rot->Position());
}
