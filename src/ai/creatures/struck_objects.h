#pragma once

#include <string>

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "ai/creature_machine.h"
#include "ai/states/fight_states.h"
#include "engine/scene/bound_calls.h"

// Scene objects that answer a blow: they stand until struck, then set off the attack on their template.

class CAIData_Meiqiguan : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_Meiqiguan>& schema);

    /// What the scene does once the canister has gone off.
    engine::BoundCalls Custom_onDeadVantorEvent;
};

/// The ids of a thing that waits until it is struck and then goes off at the one who struck it.
enum class eStruckObjectAIState { Normal, Attack };

/// The gas canister: a plain hit that lands sets it off at the one who struck it.
class CAIFSM_Meiqiguan : public TAIFSM_Creature<eStruckObjectAIState> {
protected:
    void OnCreateState() override;
};

class CAIData_LuoShi : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_LuoShi>& schema);

    /// What the scene does once the rocks have come down.
    engine::BoundCalls Custom_onDeadVantorEvent;
};

/// The falling rocks: any blow that reaches them, even a blocked one, brings them down on the one who struck.
class CAIFSM_LuoShi : public TAIFSM_Creature<eStruckObjectAIState> {
protected:
    void OnCreateState() override;
};

class CAIData_BaZi : public CAIData {};

enum class eAIState_BaZi { Partrol };

/// The target dummy: it stands and takes the blows.
class CAIFSM_BaZi : public TAIFSM_Creature<eAIState_BaZi> {
protected:
    void OnCreateState() override;
};

/// Goes off at its target, then raises the canister's event.
class CAIState_Meiqiguan_Attack : public CAIState_Attack {
public:
    explicit CAIState_Meiqiguan_Attack(std::string szAttackBehaviorName)
        : CAIState_Attack(std::move(szAttackBehaviorName), false) {}

protected:
    void OnBehaviorFinishCallback(const std::string& szName) override;
};

/// Comes down on its target, then raises the rocks' event.
class CAIState_LuoShi_Attack : public CAIState_Attack {
public:
    explicit CAIState_LuoShi_Attack(std::string szAttackBehaviorName)
        : CAIState_Attack(std::move(szAttackBehaviorName), false) {}

protected:
    void OnBehaviorFinishCallback(const std::string& szName) override;
};
