/*
 * Receives events from animation clips and turns them into callbacks, sounds, camera shakes and
 * prefab copies. The clips reach the methods by the names given in `Describe`, so those strings
 * must stay as the clips have them. Only the event trigger keeps state between frames: a callback
 * for each moment and a version that cancels waiting relays.
 */
#include "presentation/animation_triggers.h"

#include "core/asset_mgr.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/document.h"
#include "engine/scene/schema.h"
#include "presentation/audio_mgr.h"

void CAnimationEventTrigger::Describe(engine::Schema<CAnimationEventTrigger>& schema) {
    schema.Method("Event_Trigger", &CAnimationEventTrigger::Event_Trigger);
    schema.Method("Event_End", &CAnimationEventTrigger::Event_End);
}

void CAnimationEventTrigger::SetOnTriggerCallback(engine::Callback<> action, bool bKeep) {
    Set(m_trigger, std::move(action), bKeep);
}

void CAnimationEventTrigger::SetOnEndCallback(engine::Callback<> action, bool bKeep) {
    Set(m_end, std::move(action), bKeep);
}

void CAnimationEventTrigger::Set(sRelay& rRelay, engine::Callback<> action, bool bKeep) {
    // Raising the version cancels relays already waiting: one that started at version 3 finds 4
    // after its frame and ends without calling the new callback.
    ++rRelay.nVersion;
    rRelay.m_bKeep = bKeep;
    rRelay.m_onCallback = std::move(action);
}

// The pointer leads to a member of this component, so the routine must not outlive it;
// `OnDisabled` stops all routines.
engine::Routine CAnimationEventTrigger::Relay(sRelay* pRelay) {
    const int nVersion = pRelay->nVersion;
    co_await engine::NextFrame{};
    if (pRelay->nVersion != nVersion) co_return;
    if (pRelay->m_bKeep) {
        pRelay->m_onCallback();
    } else {
        // Not kept: the callback is used up by this call, and later events find none until it is
        // set again.
        pRelay->m_onCallback.CallOnce();
    }
}

void CAnimationAudioTrigger::Describe(engine::Schema<CAnimationAudioTrigger>& schema) {
    schema.Field("m_pAudioSource", &CAnimationAudioTrigger::m_pAudioSource);
    schema.Method("PlayAudioOneShot", &CAnimationAudioTrigger::PlayAudioOneShot);
}

void CAnimationAudioTrigger::PlayAudioOneShot(const std::string& szName) {
    // A static call, so it works without an audio manager in the scene.
    CAudioMgr::PlaySoundOneShotAS(m_pAudioSource.Get(), szName);
}

void CAnimationCameraShakeTrigger::Describe(engine::Schema<CAnimationCameraShakeTrigger>& schema) {
    schema.Method("ShakeCamera", &CAnimationCameraShakeTrigger::ShakeCamera);
    schema.Method("ShakeHeavy", &CAnimationCameraShakeTrigger::ShakeHeavy);
}

void CAnimationCameraShakeTrigger::ShakeCamera(eCameraShakeType eType) {
    CCameraMgr::Instance().Shake(eType);
}

void CAnimationCreatePrefabTrigger::Describe(engine::Schema<CAnimationCreatePrefabTrigger>& schema) {
    schema.Method("AnimationCreatePrefab", &CAnimationCreatePrefabTrigger::AnimationCreatePrefab);
}

void CAnimationCreatePrefabTrigger::AnimationCreatePrefab(const std::string& szPrefab) {
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(szPrefab);
    // The copy takes the node's position and angles but not its scale. An unknown template name
    // leaves nothing.
    if (pTemplate) pTemplate->Root().CloneAt(GetNode().Position(), GetNode().Angles()).SetLocalScale({1, 1, 1});
}
