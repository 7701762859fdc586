#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

class CTimelinePlayer;

/// A cut-scene of a scene, and what is set aside while it plays.
struct sTimelineData {
    static void Describe(engine::Schema<sTimelineData>& schema);

    std::string szName;
    /// The template to play, when there is no player in the scene.
    std::string szPrefabName;
    engine::Ref<CTimelinePlayer> pPlayer;
    /// Seconds of fading to black before it, and from black after it.
    float fFadeInTime = 0;
    float fFadeOutTime = 0;
    bool bMuteBGM = false;
    bool bGamePause = false;
    bool bHidePlayer = false;
    bool bHideCamera = false;
    bool bHideGameLayout = false;
    bool bDisableCameraFollow = false;
};

/// Plays the cut-scenes of its scene by name, one at a time.
class CTimelineMgr : public engine::Component {
public:
    static void Describe(engine::Schema<CTimelineMgr>& schema);

    /// Null when the scene has none.
    static CTimelineMgr* Instance();

    /// Dropped, with neither callback called, for an unknown name or while a cut-scene plays.
    void PlayTimeline(std::string_view szName, engine::Callback<> onStartCallback = nullptr,
                      engine::Callback<> onEndCallback = nullptr);
    bool IsPlaying() const { return m_bPlaying; }

    /// Starts the staged cut-scene, behind the fade-in when it has one.
    void ExPlayTimeline();
    /// The cut-scene has ended: gives the game back, fades out when asked, calls the end callback once, and returns the
    /// camera to its target.
    void OnPlayEndCallback();
    /// Forgets the cut-scene and both callbacks, unloads its template and destroys what it showed.
    void Reset();

    void FindFaults(std::vector<std::string>& listFault) const override;

    std::vector<sTimelineData> m_listTimelineData;

private:
    void OnCreated() override;
    void OnDisabled() override { StopAllRoutines(); }
    void OnDestroyed() override;

    engine::Routine PlayRoutine(sTimelineData data);
    /// Sets aside, or brings back, the music, the camera, the player and the windows.
    void SetStaged(bool bStaged);
    void RestoreGame();

    bool m_bPlaying = false;
    bool m_bStaged = false;
    std::optional<sTimelineData> m_pTargetTimeline;
    engine::Ref<engine::Node> m_pGO;
    engine::Callback<> m_onStartCallback;
    engine::Callback<> m_onEndCallback;
};
