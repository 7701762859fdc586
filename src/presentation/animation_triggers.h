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

    /// The animation's trigger moment and its end, bound in the clips: each runs its callback on the next frame, unless
    /// the callback is set again meanwhile or the node is disabled.
    void Event_Trigger() { StartRoutine(Relay(&m_trigger)); }
    void Event_End() { StartRoutine(Relay(&m_end)); }

    /// An event that has not been passed on yet is forgotten. Unless kept, the callback runs for one event only.
    void SetOnTriggerCallback(engine::Callback<> action, bool bKeep = false);
    void SetOnEndCallback(engine::Callback<> action, bool bKeep = false);

private:
    /// One moment's callback, whether it stays after it ran, and a count that rises to cancel the waiting events.
    struct sRelay {
        engine::Callback<>& m_onCallback;
        bool& m_bKeep;
        int nVersion = 0;
    };

    void OnDisabled() override { StopAllRoutines(); }

    static void Set(sRelay& rRelay, engine::Callback<> action, bool bKeep);
    engine::Routine Relay(sRelay* pRelay);

    engine::Callback<> m_onTriggerCallback;
    engine::Callback<> m_onEndCallback;
    bool m_bKeepTrirger = false;
    bool m_bKeepEnd = false;
    sRelay m_trigger{m_onTriggerCallback, m_bKeepTrirger};
    sRelay m_end{m_onEndCallback, m_bKeepEnd};
};

/// Plays the sound that an animation event names, as a one-shot over its audio source.
class CAnimationAudioTrigger : public engine::Component {
public:
    static void Describe(engine::Schema<CAnimationAudioTrigger>& schema);

    /// Nothing without an audio source, or when there is no such sound.
    void PlayAudioOneShot(const std::string& szName);

    engine::Ref<engine::AudioSource> m_pAudioSource;
};

/// Shakes the scene's camera at an animation event, through the camera manager.
class CAnimationCameraShakeTrigger : public engine::Component {
public:
    static void Describe(engine::Schema<CAnimationCameraShakeTrigger>& schema);

    /// Shakes the scene's camera by that kind; `ShakeHeavy` is the heavy shake, for clips that name no kind.
    void ShakeCamera(eCameraShakeType eType);
    void ShakeHeavy() { ShakeCamera(eCameraShakeType::Heavy); }
};

/// Leaves a copy of a template where the animation's node stands at an animation event.
class CAnimationCreatePrefabTrigger : public engine::Component {
public:
    static void Describe(engine::Schema<CAnimationCreatePrefabTrigger>& schema);

    /// Leaves a copy of the template here, at scale 1, to look after itself.
    void AnimationCreatePrefab(const std::string& szPrefab);
};
