#pragma once

#include <memory>
#include <vector>

#include "ai/ai_data.h"
#include "core/mono_launch.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "world/clock/clock_system.h"

class CFSMPart;
namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

/// The hunter at his cabin: idle, or out hunting with the prey awake, and the catch he hands over. Everything it shows
/// is judged by the hour at which the player arrived, so that nothing changes during the stay.
class CHunterSceneDisplay final : public CLaunched<eMonoLaunchPriority::Last> {
public:
    static void Describe(engine::Schema<CHunterSceneDisplay>& schema);

    /// The player asks for the catch. The window opens even when there is nothing to take.
    void Trigger();
    /// Hands the catch over and sends the prey that gave it to their end states.
    void OnConfirmCallback();
    /// Wakes the prey while he is out hunting.
    void CheckMonsterState();
    void CheckTeamateState();

    engine::Ref<engine::Node> m_pTeamateIdle;
    engine::Ref<engine::Node> m_pTeamateFight;
    /// The prey's machines; the entity of each carries the prey's row id in the hunter table.
    std::vector<engine::Ref<CFSMPart>> m_listFSM;
    /// The displayed time when the scene came up.
    sGameTime m_pInitGameTime;
    /// Blocks a second hand-over during this stay.
    bool m_bAlreadyTrigger = false;
    bool m_bInit = false;

private:
    void OnMonoLaunchActive() override;
    void OnEnabled() override;

    int HourOfDay() const { return m_pInitGameTime.hourOfDay(); }
    bool IsHuntingHour() const;
    /// Each prey still out there adds the most that it can drop, and is listed in `listCounted`.
    engine::OrderedMap<int, int> CountCatch(std::vector<engine::Ref<CFSMPart>>* listCounted) const;
};

/// Hunting sounds from somewhere in the ground, heard within the range of its audio source, each marked on the small
/// map for as long as it lasts.
class CHuntingDisplay final : public engine::Component {
public:
    static constexpr float TICK_TIME_GAP = 1.0f;
    static constexpr float CREATE_TIME_GAP = 2.0f;

    static void Describe(engine::Schema<CHuntingDisplay>& schema);

    /// Once a second: counts towards the next sound while the player is within hearing.
    void Tick();
    /// One mark on the small map for the sound that is playing.
    void CreatePrefab();

    engine::Ref<engine::AudioSource> m_pAudioSource;
    /// Checks between two sounds.
    CRandomNum m_pRandomNum;
    std::vector<std::shared_ptr<engine::AudioClip>> m_arrayAudioClip;
    engine::Ref<engine::Node> m_pSmallmapPrefab;
    bool m_bShowGizmo = true;
    engine::Color m_pGizmoColor{0, 0, 1, 0.5f};
    float m_fTimeCount = 0;
    float m_fTargetTickTime = 0;
    int m_nCreatePrefabCount = 0;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void DrawTarget();
};
