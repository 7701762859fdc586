#pragma once

#include <string>

#include "engine/scene/component.h"
#include "presentation/camera_mgr.h"

namespace engine {
class AudioSource;
}

// The receivers of animation events. They sit on the animator's node.

/// Passes the trigger moment and the end of an animation on to game code, one frame after the event.
class CAnimationEventTrigger : public engine::Component {
public:
    static void Describe(engine::Schema<CAnimationEventTrigger>& schema);

    void Event_Trigger() { Start(m_trigger); }
    void Event_End() { Start(m_end); }

    /// An event that has not been passed on yet is forgotten. Unless kept, the callback runs for one event only.
    void SetOnTriggerCallback(engine::Callback<> action, bool bKeep = false);
    void SetOnEndCallback(engine::Callback<> action, bool bKeep = false);

private:
    struct sRelay {
        engine::Callback<> onCallback;
        bool bKeep = false;
        /// Rises to cancel the events that are waiting.
        int nVersion = 0;
    };

    void OnDisabled() override { StopAllRoutines(); }

    void Start(sRelay& rRelay);
    engine::Routine Relay(sRelay* pRelay);

    sRelay m_trigger;
    sRelay m_end;
};

class CAnimationAudioTrigger : public engine::Component {
public:
    static void Describe(engine::Schema<CAnimationAudioTrigger>& schema);

    void PlayAudioOneShot(const std::string& szName);

    engine::Ref<engine::AudioSource> m_pAudioSource;
};

class CAnimationCameraShakeTrigger : public engine::Component {
public:
    static void Describe(engine::Schema<CAnimationCameraShakeTrigger>& schema);

    void ShakeCamera(eCameraShakeType eType);
    void ShakeHeavy() { ShakeCamera(eCameraShakeType::Heavy); }
};

class CAnimationCreatePrefabTrigger : public engine::Component {
public:
    static void Describe(engine::Schema<CAnimationCreatePrefabTrigger>& schema);

    /// Leaves a copy of the template here, at scale 1, to look after itself.
    void AnimationCreatePrefab(const std::string& szPrefab);
};
