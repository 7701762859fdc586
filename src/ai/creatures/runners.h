#pragma once

#include <string>
#include <vector>

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "ai/ai_fsm_avatarable.h"
#include "ai/ai_state.h"
#include "ai/creature_machine.h"
#include "ai/states/progress_fill.h"
#include "engine/scene/bound_calls.h"

namespace engine {
class Slider;
}

/// The alarm raiser's tuning: where it runs, what it shouts on the way, and how long it works the alarm.
class CAIData_JingBaoRen : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_JingBaoRen>& schema);

    /// Its right vector is the way the raiser faces while it works there.
    engine::Ref<engine::Node> Custom_pFleePoint;
    /// Text ids of the shouts, from Min to Max; 0 in either: none. One every gap, in seconds.
    CRandomIntWithoutGap Custom_Flee_pTalkID;
    float Custom_fRandomTalkTimeGap = 0;
    /// Shown over the raiser while it works; without one the alarm is never raised.
    engine::Ref<engine::Slider> Custom_pProgressBar;
    float Custom_fEatTime = 10;
    engine::BoundCalls Custom_onEventCallback;
};

enum class eAIState_JingBaoRen { Partrol, QuitFight, Support, Flee };

/// The alarm raiser: it patrols, and once it has a fight target it runs to its alarm shouting and works it until the
/// bar over it is full, which raises the alarm.
class CAIFSM_JingBaoRen : public TAIFSM_Creature<eAIState_JingBaoRen, CAIFSM_Avatarable> {
protected:
    void OnCreateState() override;
};

/// Runs to the flee point shouting, then works there while the bar fills, and fires the alarm when it is full.
class CAIState_JingBaoRen_Flee : public CAIState {
public:
    CAIState_JingBaoRen_Flee(std::string szStandBehaviorName, std::string szMoveBehaviorName,
                             std::string szOperateBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    void Move();
    void OnMoveBehaviorFinish(const std::string& szName);
    void OnBarFull();
    void Leave();

    std::string m_szStandBehaviorName;
    std::string m_szMoveBehaviorName;
    std::string m_szOperateBehaviorName;
    bool m_bTalk = false;
    float m_fRandomTalkTimeCount = 0;
    CProgressFill m_fill;
};

/// The cart monster's tuning: its wait, its path and the action at the path's end.
class CAIData_TuiCheGuai : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_TuiCheGuai>& schema);

    float Custom_fStandWaitTime = 0;
    /// Empty entries are skipped.
    std::vector<engine::Ref<engine::Node>> Custom_listPath;
    /// The next point; both states move it on, and nothing sets it back.
    int Custom_nPathIndex = 0;
    engine::BoundCalls Custom_onPartrolArrivedEvent;
};

enum class eAIState_TuiCheGuai { Partrol, Flee };

/// The cart monster: it waits, pushes its cart along its path and, at the end, fires its action and is gone. A fight
/// sends it running along the rest of the path.
class CAIFSM_TuiCheGuai : public TAIFSM_Creature<eAIState_TuiCheGuai> {
protected:
    void OnCreateState() override;
};

/// Goes along the cart monster's path from its current index, point after point, with one move behaviour. The patrol
/// and the flight both walk it.
class CTuiCheGuaiPath : public engine::Object {
public:
    explicit CTuiCheGuaiPath(std::string szMoveBehaviorName) : m_szMoveBehaviorName(std::move(szMoveBehaviorName)) {}

    /// Moving toward the next set point; Done past the last one; Stuck without tuning or move behaviour.
    enum class eStep { Moving, Done, Stuck };
    eStep ExecuteMove(const CAIState& state, engine::Callback<const std::string&> onReach);
    const std::string& BehaviorName() const { return m_szMoveBehaviorName; }

private:
    std::string m_szMoveBehaviorName;
};

/// Waits its stand time, then pushes along the path; at its end fires the arrival action and vanishes.
class CAIState_TuiCheGuai_Partrol : public CAIState {
public:
    CAIState_TuiCheGuai_Partrol(std::string szStandBehaviorName, std::string szMoveBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnLateUpdate() override;

private:
    void Stand();
    void ExecuteMove();
    void ArriveEnd();
    void OnReachCallback(const std::string& szName);
    void Leave();

    std::string m_szStandBehaviorName;
    CTuiCheGuaiPath m_path;
    float m_fTimeCount = 0;
    bool m_bStanding = false;
};

/// Runs the rest of the path at once and vanishes at its end, without the arrival action.
class CAIState_TuiCheGuai_Flee : public CAIState {
public:
    explicit CAIState_TuiCheGuai_Flee(std::string szMoveBehavior);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    void ExecuteMove();
    void ArriveEnd();
    void OnReachCallback(const std::string& szName);

    CTuiCheGuaiPath m_path;
};
