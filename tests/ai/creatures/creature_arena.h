#pragma once

#include <string_view>

#include "ai/ai_fsm.h"
#include "ai/ai_state.h"
#include "combat/combat_test.h"
#include "combat/fight/fight_obj.h"
#include "engine/scene/node.h"

/// A creature of a test's choosing, named Creature, in an arena with a home ground of radius 9 around (10, 10), what
/// else the test lays out, and a sturdy traveller of the player's camp kept far off until the test brings it in.
class CreatureArena : public CombatTest {
protected:
    /// `szCreature` is the creature's block, indented by two; `szMore` adds children at the top level.
    void Arena(std::string_view szCreature, std::string_view szMore = "") {
        LoadArena(fmt::format(R"(Ground: {{NavigationArea: {{bounds: [0, 0, 30, 20]}}}}
Den: {{at: [10, 10], CTerritory: {{fRadius: 9}}}}
{}
Creature:
{}
Traveller: {{from: combat/creatures/raider, at: [28, 2], CFightObj: {{campID: 1}}, CPropertyPart: {{values: {{1: 90000}}}}}})",
                              szMore, szCreature));
        game.Step();
        Traveller().Get<CFightObj>()->Create();
        Traveller().Get<CFightObj>()->Active();
        game.Step();
    }
    static engine::Node& Creature() { return Named("Creature"); }
    static engine::Node& Traveller() { return Named("Traveller"); }
    static CAIFSM& Machine() { return *Creature().Get<CAIFSM>(); }
    static int State() {
        const IAIState* pCur = Machine().GetCurState();
        return pCur ? pCur->GetStateID() : -1;
    }
    /// The state inside the current group of states, or -1 outside one.
    static int InnerState() {
        const auto* pGroup = dynamic_cast<const CAIHState*>(Machine().GetCurState());
        const IAIState* pCur = pGroup ? pGroup->GetCurState() : nullptr;
        return pCur ? pCur->GetStateID() : -1;
    }
    /// The traveller steps up and strikes first, so that both are in the fight.
    void StartTheFight(engine::Vec3 v3At) {
        Traveller().SetPosition(v3At);
        Traveller().Get<CEntity>()->fightObj->SetCurTargetStraightly(Creature().Get<CEntity>());
        game.StepUntil([] { return Creature().Get<CEntity>()->fightObj->GetCurTarget() != nullptr; }, 3);
    }
};
