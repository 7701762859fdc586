#include <gmock/gmock.h>

#include "ai/ai_fsm.h"
#include "combat/entity.h"
#include "core/game_system.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "support/game/game_test.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kHome = 101;
constexpr int kForest = 110;
constexpr int kBerries = 4001;
constexpr int kRabbit = 101;

std::vector<engine::Vec3> Places(int nKind) {
    std::vector<engine::Vec3> listAt;
    for (CAIFSM* pMachine : engine::Scenes::FindAll<CAIFSM>()) {
        const CEntity* pEntity = pMachine->GetNode().Get<CEntity>();
        if (pEntity && pEntity->nConfigID == nKind) listAt.push_back(pMachine->GetNode().Position());
    }
    return listAt;
}

/// Ahe at home on her first day, with nothing in her bag.
class ForestJourney : public GameTest {
protected:
    ForestJourney() {
        game.ResizeScreen(1280, 720);
        game.ArriveHome();
    }

    CEntity& Hero() const { return *CGameSceneMgr::GetCurrentCharacterEntity(); }
    int InBag(int nItemID) const {
        return Systems().containerSystem->GetMaterialNumInContainer(Hero().nCustomID, eContainerTypeEnum::Bag, nItemID);
    }
};

TEST_F(ForestJourney, GoesToTheForestByTheMapFindsItsWildlifePicksBerriesAndComesHome) {
    TravelByMap(game, kForest);
    ASSERT_TRUE(IsPlayingIn(kForest));
    EXPECT_TRUE(game.Sees("松风林"));
    game.Pass(1);
    game.Screenshot("journeys/forest_1_trailhead");

    // Every kind of the forest is there and alive: rabbits, pheasants, goats, piglets, boars, Old Tusk, wild dogs, the
    // hive and Old Pine.
    EXPECT_THAT(LivingCreatureKinds(), testing::IsSupersetOf({101, 101, 101, 102, 102, 103, 103, 105, 105, 106, 106,
                                                              107, 108, 108, 113, 401}));
    const std::vector<engine::Vec3> listRabbitFrom = Places(kRabbit);

    // Up the trail into the clearing and over to the berry bush at its west side.
    WalkWithKeys(game, Hero().GetNode(), {24, 12.8f}, {.bAcrossFirst = false, .fReach = 0.2f});
    WalkWithKeys(game, Hero().GetNode(), {17.1f, 12.8f}, {.fReach = 0.2f});
    game.Pass(0.3f);
    game.Click("Joystick_Operate");
    game.StepUntil([this] { return InBag(kBerries) > 0; }, 4);
    EXPECT_GE(InBag(kBerries), 2);
    EXPECT_FALSE(engine::Scenes::FindNode("Berries")->FindChild("Plant")->IsActiveSelf()) << "the bush is picked";
    game.Pass(1);
    game.Screenshot("journeys/forest_2_clearing");

    // The rabbits of the hunting ground have hopped about meanwhile.
    EXPECT_NE(Places(kRabbit), listRabbitFrom);

    // Night falls over the clearing; the cabin's lamps are lit.
    IClockSystem& clock = *Systems().clockSystem;
    clock.AddGameTime(clock.GetNextDayGameTimeSeconds() - 4 * 3600);
    WalkWithKeys(game, Hero().GetNode(), {17.6f, 14.2f}, {.bAcrossFirst = false, .fReach = 0.2f});
    WalkWithKeys(game, Hero().GetNode(), {13.4f, 14.2f}, {.fReach = 0.2f});
    game.Pass(2);
    EXPECT_EQ(clock.IsCurDayOrNight(), eClockDayAndNight::Night);
    game.Screenshot("journeys/forest_3_cabin_at_night");

    game.Click("Bt_Home");
    game.StepUntil([] { return IsPlayingIn(kHome); }, 20);
    EXPECT_TRUE(IsPlayingIn(kHome));
    EXPECT_GE(InBag(kBerries), 2) << "the berries come home in the bag";
}

}  // namespace
