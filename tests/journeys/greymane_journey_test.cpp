#include <gmock/gmock.h>

#include "combat/entity.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/fight_unit.h"
#include "core/game_system.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "support/game/game_test.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kClub = 1001;
constexpr int kGreymaneStory = 10103;
constexpr int kStateQuiet = 10;
constexpr int kStateOut = 20;
constexpr int kStateFallen = 30;
constexpr int kStateGone = 40;
// Greymane's drop begins with bones.
constexpr int kBone = 5006;

/// Ahe at home, before she has anything to fight with.
class GreymaneJourney : public GameTest {
protected:
    GreymaneJourney() {
        game.ResizeScreen(1280, 720);
        game.ArriveHome();
    }

    CEntity& Hero() const { return *CGameSceneMgr::GetCurrentCharacterEntity(); }
    static engine::Node& Beast() { return *engine::Scenes::FindNode("Greymane")->FindChild("Beast"); }
    int InBag(int nItemID) const {
        return Systems().containerSystem->GetMaterialNumInContainer(Hero().nCustomID, eContainerTypeEnum::Bag, nItemID);
    }
};

TEST_F(GreymaneJourney, ComesUpBehindTheHouseOnceAheHasAClubFightsHerAndIsGoneOnceItFalls) {
    EXPECT_EQ(StoryStateOf(kGreymaneStory), kStateQuiet);
    EXPECT_FALSE(Beast().IsActiveInHierarchy());

    // The club she has made comes into her bag, and she takes it in hand.
    Systems().containerSystem->AddMaterialToContainer(Hero().nCustomID, eContainerTypeEnum::Bag, kClub, 1, true);
    game.Step(2);
    EXPECT_EQ(StoryStateOf(kGreymaneStory), kStateOut);
    ASSERT_TRUE(Beast().IsActiveInHierarchy());
    const auto listClub =
        Systems().containerSystem->GetMaterielByConfigID(Hero().nCustomID, eContainerTypeEnum::Bag, kClub);
    Systems().equipmentSystem->EquipEquipment(listClub.front()->UID(), Hero().nCustomID, Hero().nCustomID);
    game.Step(2);
    if (game.IsShown("UI_Game_NewGuide_FirstEquipNear")) game.Click("UI_Game_NewGuide_FirstEquipNear/Bt_Close");

    // Round the west side of the house into the woods behind it, where Greymane goes for her.
    const IFightObj& hero = *Hero().fightObj;
    const int nStartHP = hero.GetCurHP();
    WalkWithKeys(game, Hero().GetNode(), {20, 14}, {.bAcrossFirst = false, .fReach = 0.2f});
    WalkWithKeys(game, Hero().GetNode(), {15.5f, 14}, {.fReach = 0.2f});
    WalkWithKeys(game, Hero().GetNode(), {15.5f, 23.2f}, {.bAcrossFirst = false, .fReach = 0.2f});
    WalkWithKeys(game, Hero().GetNode(), {18, 23.2f}, {.fReach = 0.2f});
    StrikeWithStick(game, Hero().GetNode(), Beast(), 0.2f);
    game.StepUntil([&] { return hero.GetCurHP() < nStartHP; }, 12);
    EXPECT_LT(hero.GetCurHP(), nStartHP) << "Greymane fights back";
    game.Screenshot("journeys/greymane_fight");

    // Brought down, it leaves its bones and hide, lies a while, and is gone.
    const engine::Vec3 v3Beast = Beast().Position();
    CFightUnit::AttackWithCircle(
        {v3Beast.x, v3Beast.y}, 0.5f,
        sFightData{.UID = Hero().UID, .nCampID = 1, .nATK = 1000, .v3AttackPos = {v3Beast.x - 1, v3Beast.y}}, false, 1);
    game.Step(2);
    EXPECT_EQ(StoryStateOf(kGreymaneStory), kStateFallen);
    EXPECT_GT(InBag(kBone), 0);
    game.Pass(9);
    EXPECT_EQ(StoryStateOf(kGreymaneStory), kStateGone);
    EXPECT_FALSE(Beast().IsActiveInHierarchy());
}

}  // namespace
