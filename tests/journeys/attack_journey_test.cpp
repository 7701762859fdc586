#include <gmock/gmock.h>

#include <tuple>

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/projectiles/ammo.h"
#include "combat/properties/life_part.h"
#include "combat/traps/placed_objects.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/base/plane.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "player/framework/character_base.h"
#include "player/main/main_character.h"
#include "presentation/camera_mgr.h"
#include "support/game/bag.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

using engine::Key;

constexpr int kMine = 1312;
/// Screen pixels of a drag: up is north.
constexpr engine::Vec2 kNorth{0, 140};
constexpr engine::Vec2 kEast{140, 0};

/// Ahe at home with the HUD up. The harness puts in the bag what he fights with; he takes it in hand from the bag and
/// uses it with the pointer and the keys.
class AttackJourney : public GameTest {
protected:
    AttackJourney() {
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }

    int CustomID() const { return hero->nCustomID; }
    int InBag(int nItemID) const {
        return Systems().containerSystem->GetMaterialNumInContainer(CustomID(), eContainerTypeEnum::Bag, nItemID);
    }
    const CEquipment* InHand() const {
        return Systems().equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, CustomID());
    }
    /// Puts so many of the item in the bag; he takes the first of them in hand from the bag.
    void Hand(int nItemID, int nNumber) {
        GiveToBag(nItemID, nNumber);
        TakeInHandFromTheBag(game, CustomID(), nItemID);
        ASSERT_NE(InHand(), nullptr);
        ASSERT_EQ(InHand()->nConfigID(), nItemID);
    }
    void GiveToBag(int nItemID, int nNumber) {
        Systems().containerSystem->AddMaterialToContainer(CustomID(), eContainerTypeEnum::Bag, nItemID, nNumber, true);
    }
    /// Presses the attack stick and drags it that many pixels, up being north.
    void Aim(engine::Vec2 v2Drag) {
        const engine::Vec2 v2Stick = game.PositionOf("Joystick_Attack");
        game.PressPointer("Joystick_Attack");
        game.Step(10);
        game.MovePointer(v2Stick + v2Drag);
        game.Step(2);
    }
    void LetGo() {
        game.ReleasePointer();
        game.Step();
    }
    bool IsIdle() const {
        return hero->GetNode().Get<CCharacterBase>()->GetStateID() ==
               static_cast<int>(eCharacterState_MainCharacter::Idle);
    }
    void UntilIdle() {
        game.StepUntil([&] { return IsIdle(); });
    }
    template <class T>
    static int CountOf() {
        int nCount = 0;
        for (engine::Node* pNode : engine::Scenes::Roots()) nCount += pNode->Get<T>() != nullptr;
        return nCount;
    }

    CEntity* hero = nullptr;
};

TEST_F(AttackJourney, ShootsUntilTheArrowsAreGoneThenFiresAFanAndARapidGun) {
    Hand(kBow, 1);
    // The first bow in his hand brings up the hint on shooting; he reads it and closes it.
    ASSERT_TRUE(game.IsShown("UI_Game_NewGuide_FirstEquipFar"));
    game.Screenshot("journeys/attack_0_the_shooting_hint");
    game.Click("UI_Game_NewGuide_FirstEquipFar/Bt_Close");
    GiveToBag(kArrow, 2);
    for (int nLeft : {1, 0}) {
        Aim(kNorth);
        game.Pass(0.9f);
        if (nLeft == 1) game.Screenshot("journeys/attack_1_drawing_the_bow");
        LetGo();
        UntilIdle();
        EXPECT_EQ(InBag(kArrow), nLeft);
    }
    EXPECT_EQ(CountOf<CAmmo>(), 2);
    game.Screenshot("journeys/attack_2_arrows_away");
    // With the quiver empty the bow will not draw, and says why and where another weapon is, in either language.
    const std::tuple<LanguageEnum, const char*, const char*> listWords[] = {
        {LanguageEnum::ChineseSimplified, "没有弹药了，到背包里换件兵器", "journeys/attack_2_the_quiver_empty"},
        {LanguageEnum::English, "Out of ammunition: take another weapon from the bag",
         "journeys/attack_2_the_quiver_empty_en"}};
    for (const auto& [eLanguage, szWords, szShot] : listWords) {
        CLanguageMgr::Instance().ChangeLanguage(eLanguage);
        game.Step(2);
        Aim(kNorth);
        EXPECT_TRUE(game.Sees(szWords)) << szWords;
        game.Screenshot(szShot);
        LetGo();
        UntilIdle();
    }
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
    game.Step(2);

    Hand(kTripleCrossbow, 1);
    GiveToBag(kBolt, 1);
    Aim(kEast);
    game.Pass(1.2f);
    LetGo();
    UntilIdle();
    EXPECT_EQ(InBag(kBolt), 0);
    game.Step(3);
    game.Screenshot("journeys/attack_3_a_fan_of_bolts");

    Hand(kRifle, 1);
    GiveToBag(kBullet, 12);
    Aim(kEast);
    EXPECT_TRUE(game.IsShown("Joystick_Shoot"));
    game.Hold(Key::E);
    game.Pass(1);
    game.Screenshot("journeys/attack_4_rapid_fire");
    game.Release(Key::E);
    EXPECT_LT(InBag(kBullet), 12 - 4);
    LetGo();
    EXPECT_TRUE(IsIdle());
    EXPECT_FALSE(game.IsShown("Joystick_Shoot"));
}

TEST_F(AttackJourney, ThrowsABombSetsATrapAndBindsAWound) {
    Hand(kBomb, 1);
    Aim(kEast);
    game.Screenshot("journeys/attack_5_aiming_a_throw");
    LetGo();
    game.Pass(0.6f);
    EXPECT_EQ(CountOf<CPlaceObj>(), 1);
    // It lands, its fuse burns down, it bursts, and it is gone when the shrapnel has flown.
    game.Pass(1.45f);
    game.Screenshot("journeys/attack_6_the_bomb_bursts");
    EXPECT_NE(InHand()->nConfigID(), kBomb);
    game.StepUntil([] { return CountOf<CPlaceObj>() == 0; });

    Hand(kJawTrap, 1);
    Aim(kEast);
    game.Screenshot("journeys/attack_7_choosing_a_spot");
    LetGo();
    game.Pass(0.6f);
    game.Screenshot("journeys/attack_8_setting_the_trap");
    game.Pass(1);
    EXPECT_EQ(CountOf<CPlaceObj>(), 1);

    Hand(kFirstAid, 2);
    hero->fightObj->AddHP(-50, false);
    const int nHurt = hero->fightObj->GetCurHP();
    game.Pass(1);
    Aim({0, 0});
    game.Pass(1);
    game.Screenshot("journeys/attack_9_binding_a_wound");
    game.Pass(1.3f);
    LetGo();
    EXPECT_EQ(InHand()->nNumber(), 1);
    game.Pass(2);
    EXPECT_GT(hero->fightObj->GetCurHP(), nHurt);
}

// A powder mine set beside the straw dummy: dug in, it arms itself; Ahe treads on its cap, and the blast tears into
// the straw and shakes the ground, but spares her, who set it. Then it is gone.
TEST_F(AttackJourney, SetsAMineBesideTheDummyAndTreadsOnIt) {
    WalkWithKeys(game, hero->GetNode(), {20, 7.2f});
    WalkWithKeys(game, hero->GetNode(), {31.2f, 7.2f});
    WalkWithKeys(game, hero->GetNode(), {30.4f, 11.7f}, {.bAcrossFirst = false, .fReach = 0.15f});
    engine::Node& dummy = *engine::Scenes::FindNode("Dummy");
    const int nStraw = dummy.Get<CEntity>()->fightObj->GetCurHP();
    Hand(kMine, 1);
    Aim(kNorth);
    game.Screenshot("journeys/attack_10_setting_a_mine");
    LetGo();
    // Setting it down takes a moment.
    game.StepUntil([] { return CountOf<CPlaceObj>() == 1; }, 3);
    const engine::Node& mine = engine::Scenes::FindAll<CPlaceObj>().front()->GetNode();
    EXPECT_LT(glm::distance(engine::Vec2(mine.Position()), engine::Vec2(dummy.Position())), 1.5f);
    const int nHP = hero->fightObj->GetCurHP();
    // Once it is dug in, she steps onto it.
    game.Pass(2);
    game.Screenshot("journeys/attack_11_the_mine_dug_in");
    bool bShook = false;
    WalkWithKeys(game, hero->GetNode(), engine::Vec2(mine.Position()),
                 {.bAcrossFirst = false, .fReach = 0.1f, .stop = [&] {
                      const auto* pShaker = engine::Camera::Main()->GetNode().GetInParents<CCameraShaker>();
                      bShook = bShook || (pShaker && pShaker->IsPlaying());
                      return dummy.Get<CEntity>()->fightObj->GetCurHP() < nStraw;
                  }});
    game.StepUntil(
        [&] {
            const auto* pShaker = engine::Camera::Main()->GetNode().GetInParents<CCameraShaker>();
            bShook = bShook || (pShaker && pShaker->IsPlaying());
            return bShook;
        },
        2);
    game.Screenshot("journeys/attack_12_the_mine_goes_off");
    EXPECT_EQ(hero->fightObj->GetCurHP(), nHP) << "it spares her";
    EXPECT_TRUE(bShook);
    EXPECT_EQ(nStraw - dummy.Get<CEntity>()->fightObj->GetCurHP(), 60);
    game.StepUntil([] { return CountOf<CPlaceObj>() == 0; }, 3);
}

}  // namespace

namespace {

// A club does nothing to the pine by the lane: a swing at it from afar says to step closer, and one beside it, where
// the use button is up, to press that.
TEST_F(AttackJourney, ASwingAtATreeSaysHowItIsWorked) {
    Hand(kClub, 1);
    if (game.IsShown("UI_Game_NewGuide_FirstEquipNear")) game.Click("UI_Game_NewGuide_FirstEquipNear/Bt_Close");
    const engine::Node& pine = *engine::Scenes::FindNode("Work")->Find("Pine")->Find("Point");
    const engine::Vec2 v2Pine(pine.Position());
    WalkRoundWithKeys(game, hero->GetNode(), v2Pine + engine::Vec2{-3, -0.4f}, {.fReach = 0.3f});
    StrikeWithStick(game, hero->GetNode(), pine, 0.3f);
    EXPECT_TRUE(game.Sees("够不着"));
    game.Screenshot("journeys/attack_8_out_of_reach");

    WalkRoundWithKeys(game, hero->GetNode(), v2Pine + engine::Vec2{-0.8f, -0.4f}, {.fReach = 0.2f});
    game.Pass(3);
    ASSERT_TRUE(game.IsShown("Joystick_Operate"));
    StrikeWithStick(game, hero->GetNode(), pine, 0.3f);
    EXPECT_TRUE(game.Sees("武器对它没用"));
    game.Screenshot("journeys/attack_9_in_reach");

    // The line fits over her head in the longest of the languages too.
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    game.Pass(3);
    StrikeWithStick(game, hero->GetNode(), pine, 0.3f);
    EXPECT_TRUE(game.Sees("A weapon will not work it"));
    game.Screenshot("journeys/attack_9_in_reach_en");
}

// A newcomer swung at the pines, oaks and maples round the yard, not knowing that only the pines tied with a red rag
// come down: a swing at a tree that is only scenery says so.
TEST_F(AttackJourney, ASwingAtATreeThatIsOnlySceneryTellsWhichCanBeFelled) {
    Hand(kClub, 1);
    if (game.IsShown("UI_Game_NewGuide_FirstEquipNear")) game.Click("UI_Game_NewGuide_FirstEquipNear/Bt_Close");
    // The tree of that picture nearest to a place.
    const auto TreeBy = [](std::string_view szSprite, engine::Vec2 v2Near) {
        const engine::Node* pTree = nullptr;
        float fNearest = 1;
        for (engine::SpriteRenderer* pSprite : engine::EnabledOfKind<engine::SpriteRenderer>()) {
            const float fAway = glm::length(engine::Vec2(pSprite->GetNode().Position()) - v2Near);
            if (pSprite->GetSprite() && pSprite->GetSprite()->key == szSprite && fAway < fNearest) {
                pTree = &pSprite->GetNode();
                fNearest = fAway;
            }
        }
        return pTree;
    };
    // The pine west of the yard, outside its fence.
    const engine::Node* pPine = TreeBy("tree_pine.png", {4, 16});
    ASSERT_NE(pPine, nullptr);
    WalkRoundWithKeys(game, hero->GetNode(), engine::Vec2(pPine->Position()) + engine::Vec2{1.6f, -0.4f},
                      {.fReach = 0.3f});
    // A boar just past the pine, out of the club's reach: the swing was at the boar, and the pine says nothing.
    engine::Node& boar = Spawn("from: combat/creatures/wild_boar");
    const engine::Vec2 v2PastThePine = engine::Vec2(pPine->Position()) + engine::Vec2{-1.2f, 0.3f};
    boar.SetPosition({v2PastThePine.x, v2PastThePine.y, 0});
    game.Step(2);
    StrikeWithStick(game, hero->GetNode(), *pPine, 0.3f);
    EXPECT_FALSE(game.Sees("只有系着红布条的松树才能砍")) << "a swing at the boar by the pine";
    game.Screenshot("journeys/attack_10_boar_by_a_plain_pine");
    // A boar at her back, as she turns from it in the fight and swings toward the pine: the fight is on, and the
    // pine says nothing either.
    const engine::Vec2 v2AtHerBack = engine::Flat(hero->GetNode().Position()) + engine::Vec2{1.8f, 2.0f};
    boar.SetPosition({v2AtHerBack.x, v2AtHerBack.y, 0});
    game.Step(2);
    StrikeWithStick(game, hero->GetNode(), *pPine, 0.3f);
    EXPECT_FALSE(game.Sees("只有系着红布条的松树才能砍")) << "a swing toward the pine with the boar at her back";
    game.Screenshot("journeys/attack_10_boar_at_her_back");
    boar.Destroy();
    game.Pass(3);

    StrikeWithStick(game, hero->GetNode(), *pPine, 0.3f);
    EXPECT_TRUE(game.Sees("只有系着红布条的松树才能砍"));
    game.Screenshot("journeys/attack_10_plain_pine");

    // Once told of a tree, more swings at it say nothing more.
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    game.Pass(3);
    StrikeWithStick(game, hero->GetNode(), *pPine, 0.3f);
    EXPECT_FALSE(game.Sees("Only the pines tied with a red rag can be felled")) << "the same pine again";

    // The oak below it says the same.
    const engine::Node* pOak = TreeBy("tree_oak.png", {6, 12});
    ASSERT_NE(pOak, nullptr);
    WalkRoundWithKeys(game, hero->GetNode(), engine::Vec2(pOak->Position()) + engine::Vec2{1.6f, -0.4f},
                      {.fReach = 0.3f});
    game.Pass(3);
    StrikeWithStick(game, hero->GetNode(), *pOak, 0.3f);
    EXPECT_TRUE(game.Sees("Only the pines tied with a red rag can be felled"));
    game.Screenshot("journeys/attack_10_plain_oak_en");

    // Back at the pine, told of already, nothing more: a fight among the trees turns her from one to the other.
    WalkRoundWithKeys(game, hero->GetNode(), engine::Vec2(pPine->Position()) + engine::Vec2{1.6f, -0.4f},
                      {.fReach = 0.3f});
    game.Pass(3);
    StrikeWithStick(game, hero->GetNode(), *pPine, 0.3f);
    EXPECT_FALSE(game.Sees("Only the pines tied with a red rag can be felled")) << "the pine again, after the oak";
}

}  // namespace
