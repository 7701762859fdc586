#pragma once

#include <string>
#include <vector>

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "ai/ai_state.h"
#include "ai/creature_machine.h"
#include "engine/base/subscriptions.h"

class CAIData_TangLang : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_TangLang>& schema);

    /// The buff it holds while on guard; 0: none.
    int Custom_AddDefenseBuff_ID = 0;
    /// Seconds of chasing, standing off and leaping between two leaps.
    float Custom_Attrack_Fly_Gap = 10;
    /// Seconds of fighting before it vanishes to a hiding place.
    float Custom_Hide_Gap = 20;
    /// Where it may vanish to; it takes the farthest.
    std::vector<engine::Ref<engine::Node>> Custom_Hide_PositionList;
};

enum class eAIState_TangLang {
    Partrol,
    QuitFight,
    HAttack,
    Attrack_Seek,
    Attrack_Confront,
    Attrack_Near,
    Attarck_Jump,
    Hide,
    Defense,
    ExitDefense,
};

/// The mantis: it chases, stands off and slashes, leaps at one of its foes now and then, and after a while of fighting
/// vanishes to its farthest hiding place and stands on guard until it is struck or its guard wears off.
class CAIFSM_TangLang : public TAIFSM_Creature<eAIState_TangLang> {
protected:
    void OnCreateState() override;
};

/// Winds up, is gone to the farthest hiding place, and comes out of it there.
class CAIState_TangLang_Hide : public CAIState {
public:
    CAIState_TangLang_Hide(std::string szHide_StartBehaviorName, std::string szHide_EndBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    void OnHideStartFinishCallback(const std::string& szName);
    void OnHideEndFinishCallback(const std::string& szName);
    /// The farthest hiding place; of equally far ones the first listed; none without one.
    const engine::Node* FarthestHidingPlace() const;

    std::string m_szHide_StartBehaviorName;
    std::string m_szHide_EndBehaviorName;
};

/// Raises its guard under the defence buff. Any buff that wears off ends the guard; a hit breaks it and takes the
/// buff away.
class CAIState_TangLang_Defense : public CAIState {
public:
    CAIState_TangLang_Defense(std::string szDefense_PreBehaviorName, std::string szDefense_KeepBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    void OnDefensePreFinishCallback(const std::string& szName);
    void OnRemoveDefenseBuff(int nBuffID);
    void Unsubscribe();

    std::string m_szDefense_PreBehaviorName;
    std::string m_szDefense_KeepBehaviorName;
    /// What it hears of other objects' signals, from `OnActive` to `Unsubscribe`, or until it ends.
    engine::Subscriptions m_subscriptions;
};
