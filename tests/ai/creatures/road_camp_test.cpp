/*
 * Plays the alarm of the robbers' camp from start to end: Ahe is seen, the lookout flees to his
 * gong, and the men kept inactive in the huts come out and fight. Each step waits for the one
 * before it.
 */
#include <gmock/gmock.h>

#include "ai/creatures/runners.h"
#include "ai/states/creature_reach.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "world/game_scene_mgr.h"

namespace {

/// Ahe at the gate of the robbers' camp on Crow Road, with plenty of health to stand a fight.
class RobbersCamp : public GameTest {
protected:
    RobbersCamp() {
        game.ResizeScreen(1280, 720);
        game.ArriveHome();
        TravelTo(game, kRoad);
        // Read after the journey, so that it is the entity standing on the road.
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }
    static engine::Node& Find(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
    // Having a target counts as fighting. A child without an entity or a fight object counts as
    // not fighting, so any node under the huts can be asked.
    static bool Fights(engine::Node& node) {
        const CEntity* pEntity = node.Get<CEntity>();
        return pEntity && pEntity->fightObj && pEntity->fightObj->GetCurTarget() != nullptr;
    }

    CEntity* hero = nullptr;
};

TEST_F(RobbersCamp, TheLookoutRunsToBeatHisGongAndItBringsTheMenOutOfTheHuts) {
    engine::Node& lookout = Find("Lookout");
    engine::Node& roused = Find("Roused");
    EXPECT_FALSE(roused.IsActiveInHierarchy());
    hero->GetNode().SetPosition({12.5f, 31.5f, 0});
    game.StepUntil(
        [&] {
            return lookout.Get<CAIFSM>()->GetCurState()->GetStateID() ==
                   static_cast<int>(CAIFSM_JingBaoRen::eAIState::Flee);
        },
        5);
    game.Screenshot("ai/road_camp_alarm");
    game.StepUntil([&] { return roused.IsActiveInHierarchy(); }, 15);
    // He has to be at the gong by the time the men appear, which shows that the alarm came from
    // there.
    EXPECT_LT(PlanarDistance(lookout.Position(), {9.6f, 35.5f, 0}), 0.5f);
    const auto Fighting = [&] {
        int nFighting = 0;
        // Each bool adds 0 or 1, and the wait below ends when two have a target at the same
        // moment.
        for (engine::Node* pChild : roused.Children()) nFighting += Fights(*pChild);
        return nFighting;
    };
    game.StepUntil([&] { return Fighting() == 2; }, 4);
}

}  // namespace
