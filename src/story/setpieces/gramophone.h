#pragma once

#include <string>
#include <vector>

#include "core/events.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

/// The gramophone: it plays the record that the player last chose, for as long as that record is in the bag. The
/// choice is the preference PHONOGRAPH_MUSICID, so it outlasts scenes and restarts, and any gramophone follows it.
class CPhonograph final : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    /// A record that this gramophone can play.
    struct sMusicData {
        static void Describe(engine::Schema<sMusicData>& schema);

        /// The record item, which the player must hold.
        int nMaterialID = 0;
        /// Its title in the gramophone's window.
        std::string szMusicName;
        /// The sound played.
        std::string szFileName;
    };

    static void Describe(engine::Schema<CPhonograph>& schema);

    /// Plays the chosen record, or falls silent and forgets the choice when the record is no longer in the bag.
    void Refresh();

    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    std::vector<sMusicData> m_listMusic;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    /// Before the player is in the scene, the bag cannot be judged; the refresh waits for him.
    engine::Routine RefreshOnPlayer();

    engine::Ref<engine::AudioSource> m_pAudioSource;
    engine::Ref<engine::Animator> m_pAnimator;
    engine::RoutineRef m_pAwaitPlayer;
};
