#pragma once

#include <vector>

#include "engine/base/subscriptions.h"
#include "story/fsm/listeners/listener_shapes.h"
#include "story/fsm/repeating_timer.h"

class CFSMPart;

/// A saved machine far enough along: its saved state at least, or exactly, a given one.
class CFSMTriggerListener_FSM final : public CFSMTriggerListener_Watch<eMonoLaunchPriority::Default> {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_FSM>& schema);
    CFSMTriggerListener_FSM() : CFSMTriggerListener_Watch({eMSG::FSM_ChangeState}) {}

    int m_nCustomID = 0;
    int m_nStateID = 0;
    /// At least the state; otherwise exactly it.
    bool m_bEqualOrLarge = true;

private:
    bool Concerns(const engine::Any& sData) const override;
    bool IsMet() const override;
};

/// Several saved machines, each far enough along. An empty list holds.
class CFSMTriggerListener_FSMList final : public CFSMTriggerListener_Watch<eMonoLaunchPriority::Default> {
public:
    struct sTriggerData {
        static void Describe(engine::Schema<sTriggerData>& schema);
        int nCustomID = 0;
        int nStateID = 0;
        /// The saved state must equal the state; otherwise it must be at least that.
        bool bNotEqualOrLarge = false;
    };

    static void Describe(engine::Schema<CFSMTriggerListener_FSMList>& schema);
    CFSMTriggerListener_FSMList() : CFSMTriggerListener_Watch({eMSG::FSM_ChangeState}) {}

    std::vector<sTriggerData> m_listData;

private:
    bool IsMet() const override;
};

/// Machines of this scene, each at least in a given state. It looks a frame after a change, so that several moves of
/// one frame are judged once, when they have all finished.
class CFSMTriggerListener_FSMReferenceList final : public CFSMTriggerListener_Watch<eMonoLaunchPriority::Default> {
public:
    struct sTriggerData {
        static void Describe(engine::Schema<sTriggerData>& schema);
        engine::Ref<CFSMPart> pFSMPart;
        /// The lowest state that will do.
        int nStateID = 0;
    };

    static void Describe(engine::Schema<CFSMTriggerListener_FSMReferenceList>& schema);
    CFSMTriggerListener_FSMReferenceList() : CFSMTriggerListener_Watch({}) {}

    std::vector<sTriggerData> m_listData;

private:
    bool IsMet() const override;
    /// Starts the deferred look, in place of looking now.
    void CheckTrigger() override;
    engine::Routine CheckTriggerCoroutine();
    void OnChangeState(CFSMPart* pFSM, int nOldState, int nNewState);

    void OnDisabled() override;
    void OnMonoLaunchCreate() override;
    void OnMonoLaunchRelease() override;
    /// What it hears of other objects' signals, from `OnMonoLaunchCreate` to `OnMonoLaunchRelease`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// A talk of the day's information heard.
class CFSMTriggerListener_InformationTalkFinish final : public CFSMTriggerListener_Watch<eMonoLaunchPriority::Default> {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_InformationTalkFinish>& schema);
    CFSMTriggerListener_InformationTalkFinish() : CFSMTriggerListener_Watch({eMSG::Information_TalkFinish}) {}

    int m_nInformationTalkID = 0;

private:
    bool Concerns(const engine::Any& sData) const override;
    bool IsMet() const override;
};

/// A place of the world map that the player has been to.
class CFSMTriggerListener_ArriveScene final : public CFSMTriggerListener_Watch<eMonoLaunchPriority::Default> {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_ArriveScene>& schema);
    CFSMTriggerListener_ArriveScene() : CFSMTriggerListener_Watch({}) {}

    int m_nSceneID = 0;

private:
    bool IsMet() const override;
};

/// Fires as the scene starts to be left, while its object is shown.
class CFSMTriggerListener_ExitScene final : public CFSMTriggerListener_Relay {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_ExitScene>& schema);
    CFSMTriggerListener_ExitScene() : CFSMTriggerListener_Relay(eMSG::Scene_Destroy_Start, eListenSpan::Enabled) {}
};

/// Fires each time the scene is refreshed, shown or not.
class CFSMTriggerListener_SceneRefresh final : public CFSMTriggerListener_Relay {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_SceneRefresh>& schema);
    CFSMTriggerListener_SceneRefresh() : CFSMTriggerListener_Relay(eMSG::Scene_Refresh, eListenSpan::Alive) {}
};

/// Fires each time a number of seconds of scaled time have passed while its object was shown. Hidden for longer than
/// that, it fires as soon as it is shown again.
class CFSMTriggerListener_TimeCount final : public CFSMTriggerListener_Base {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_TimeCount>& schema);

    /// Seconds of scaled time.
    float m_fTimeGap = 5;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    sRepeatingTimer m_timer;
};
