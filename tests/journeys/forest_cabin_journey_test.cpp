#include <gmock/gmock.h>

#include <cmath>
#include <string_view>

#include "ai/states/creature_reach.h"
#include "buildings/staff/hunt_system.h"
#include "combat/entity.h"
#include "core/clock_listeners.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/base/plane.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/input/input_main_character.h"
#include "items/containers/container_system.h"
#include "journeys/setting_out.h"
#include "story/fsm/fsm_part.h"
#include "story/fsm/fsm_system.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/points/operate_point.h"

namespace {

constexpr int kNeighbours = 20;
constexpr int kHunter = 30;
constexpr int kSnare = 11010;

int StateOf(int nCustomID) {
    return Systems().FSMSystem->GetData(nCustomID)->nStateID();
}
/// The state of a machine of the place, by its node.
int StateHere(std::string_view szMachine) {
    return engine::Scenes::FindNode(szMachine)->Get<CFSMPart>()->GetCurrentStateID();
}

/// Ahe in the forest of an evening, Old Pine's neighbour since their first talk, with berry bait in her bag. She comes
/// home on the evening that she has come back by the road, as the story leaves her, and goes by the reed river
/// before the forest.
class ForestCabinJourney : public SettingOutJourney {
protected:
    ForestCabinJourney() : SettingOutJourney(sKept{"after_the_road"}) {
        EXPECT_EQ(StateOf(kOldPineMeets), kNeighbours);
        SetOutFor(kRiver, "芦苇河");
        ComeHome();
        SetOutFor(kForest, "松风林");
        Give(kBerryBait);
    }

    void WalkTo(engine::Vec2 v2To, float fReach = 0.25f) {
        WalkRoundWithKeys(game, hero->GetNode(), v2To, {.fReach = fReach});
    }
    void Operate() {
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
        game.Click("Joystick_Operate");
    }
    int InTheBag(int nItem) const {
        return Systems().containerSystem->GetMaterialNumInContainer(hero->nCustomID, eContainerTypeEnum::Bag, nItem);
    }
    static engine::Node& OldPine() { return *engine::Scenes::FindNode("OldPine"); }
    /// Walks up to Old Pine with the arrow keys wherever he is in his yard, round the trees in the way as the ground
    /// leads her, and stops as the use button comes up for that talk of his.
    void WalkUpToOldPine(std::string_view szTalk) {
        const auto* pHud = FindWnd<CUI_Game_Input_MainCharacter>();
        const auto showsTheTalk = [&] {
            const COperatePoint* pShown = game.IsShown("Joystick_Operate") ? pHud->GetCurOperatePoint() : nullptr;
            return pShown && pShown->GetNode().Name() == szTalk;
        };
        WalkUpToWithKeys(game, hero->GetNode(), OldPine(), 1.2f, showsTheTalk);
        const engine::Key held = SteerWithKeys(game, hero->GetNode(), OldPine(), showsTheTalk);
        if (held != engine::Key::None) game.Release(held);
        ASSERT_TRUE(showsTheTalk()) << "no button for " << szTalk << " as she walks up to him";
    }
    /// How far Old Pine's face is turned from her, in degrees.
    float OldPineLooksAway() const {
        const engine::Vec2 v2ToHer = engine::Vec2(hero->GetNode().Position() - OldPine().Position());
        const float fToHer = std::atan2(v2ToHer.y, v2ToHer.x) * 180 / 3.14159265f;
        return std::abs(std::remainder(OldPine().Angles().z - fToHer, 360.0f));
    }
};

TEST_F(ForestCabinJourney, OldPineTurnsToHerLendsHerHisBedAndHisBlockAndSheTakesBackTheBait) {
    // Old Pine stands in his yard; spoken to, he turns to face her and answers in a talk, as his button shows: yes,
    // and when and where she collects the catch, which a notice keeps in view. One press of F does it.
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    WalkUpToOldPine("AskToHunt");
    game.Press(engine::Key::F);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 1);
    game.Step(2);
    EXPECT_LT(OldPineLooksAway(), 5) << "he keeps his back to her";
    EXPECT_EQ(StateOf(kOldPineMeets), kHunter);
    game.Pass(1);
    for (int nTap = 0; nTap < 6 && !game.IsShown("UI_Common_Dialog/Bt_Close"); ++nTap) {
        game.Click("BG_Back");
        game.Pass(0.5f);
    }
    // His answer in the talk, and the notice's title and line over it.
    for (const std::string_view szSeen :
         {"Gladly. I'm out at first light and back by eight; come to my door for the catch.", "Old Pine hunts for you",
          "Catch at his door from 8"})
        EXPECT_TRUE(game.Sees(szSeen)) << szSeen;
    game.Screenshot("journeys/forest_cabin_1_old_pine");
    game.Click("UI_Common_Dialog/Bt_Close");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_Dialog); }, 3);
    EXPECT_EQ(StateOf(kOldPineMeets), kHunter);
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);

    // By the crate at the corner of his yard lies what he keeps for her today; taken, she thanks him, and the crate is
    // bare until tomorrow.
    WalkTo({6.4f, 10.3f});
    Operate();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_ExchangeFree); }, 2);
    game.Pass(0.5f);
    game.Click("Panel_SliderButton/Bt_ButtonConfirm");
    game.Step(2);
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.Step(2);
    if (IsWndVisible(eUIWnd::UI_Game_ExchangeFree)) game.Press(engine::Key::Escape);
    game.StepUntil([&] { return game.Sees("谢谢老松！明天再来看看。"); }, 3);
    game.Screenshot("journeys/forest_cabin_2_thanks");
    EXPECT_EQ(StateHere("GiftStory"), 20);

    // She has been to the reed river: he tells her of its ferryman, who cut what mattered into the posts of his jetty.
    game.StepUntil([&] { return !game.Sees("谢谢老松！明天再来看看。"); }, 8);
    WalkUpToOldPine("TheFerryman");
    game.Press(engine::Key::F);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 1);
    game.Pass(1);
    game.Screenshot("journeys/forest_cabin_3_the_ferryman");
    for (int nLine = 0; nLine < 6 && IsWndVisible(eUIWnd::UI_Common_Dialog); ++nLine) {
        game.Click(game.IsShown("UI_Common_Dialog/Bt_Close") ? Spot("UI_Common_Dialog/Bt_Close") : Spot("BG_Back"));
        game.Pass(1);
    }
    EXPECT_EQ(StateHere("PineTales"), 30);

    // His spare bed, inside the cabin's door, is hers to sleep in until the morning, as often as she likes.
    WalkTo({10.2f, 16.2f}, 0.2f);
    const auto day = [] { return Systems().clockSystem->GetGameTimeDisplay().seconds() / kSecondsPerDay; };
    const auto nEvening = day();
    // Getting up, she says that the night is over: a newcomer once woke there to no word at all.
    constexpr std::string_view kMorning = "在老松的空床上睡了一夜，天亮了。";
    Operate();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_ScreenFader); }, 2);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_ScreenFader); }, 8);
    EXPECT_FALSE(game.Sees(kMorning)) << "said in the dark";
    EXPECT_EQ(day(), nEvening + 1) << "she wakes on the next day";
    EXPECT_EQ(Systems().clockSystem->GetGameTimeDisplay().seconds() % kSecondsPerDay, 6 * kSecondsPerHour);
    game.StepUntil([&] { return game.Sees(kMorning); }, 2);
    game.Pass(1);
    EXPECT_TRUE(game.Sees(kMorning));
    game.Screenshot("journeys/forest_cabin_4_morning");
    EXPECT_TRUE(game.IsShown("Joystick_Operate")) << "the bed is there for the next night too";

    // Behind his woodpile stands his chopping block, where an axe splits one log after another.
    Systems().containerSystem->AddMaterialToContainer(hero->nCustomID, eContainerTypeEnum::Bag, kStoneAxe, 1, true);
    const auto& block = *engine::Scenes::FindNode("Cabin")->Find<COperatePoint>("SplitLogs");
    const int nWood = InTheBag(kWood);
    WalkTo({4.6f, 14.6f});
    Operate();
    game.Pass(1);
    game.Screenshot("journeys/forest_cabin_5_chopping");
    game.StepUntil([&] { return InTheBag(kWood) > nWood; }, 8);
    EXPECT_EQ(block.GetHP(), block.nToolHPMax) << "the next log is up";
    const int nOneLog = InTheBag(kWood);
    game.Pass(1);
    Operate();
    game.StepUntil([&] { return InTheBag(kWood) > nOneLog; }, 8);

    // Out in his hunting ground she baits his snare, thinks better of it and takes the bait back.
    const int nBait = InTheBag(kBerryBait);
    WalkTo({39.6f, 6.8f});
    Operate();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_HuntSelectItem); }, 2);
    game.Pass(0.5f);
    game.Click("ScrollList_Bait/Viewport/Items/Bait");
    game.StepUntil([] { return StateOf(kSnare) == 20; }, 2);
    EXPECT_EQ(InTheBag(kBerryBait), nBait - 1);
    WalkTo({40.7f, 6.6f}, 0.3f);
    Operate();
    game.StepUntil([&] { return game.Sees("取走诱饵，这个陷阱就什么也抓不到了"); }, 2);
    game.Pass(0.5f);
    game.Screenshot("journeys/forest_cabin_6_take_back");
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.StepUntil([] { return StateOf(kSnare) == 10; }, 2);
    EXPECT_EQ(InTheBag(kBerryBait), nBait);
    sHuntData hunt;
    EXPECT_FALSE(Systems().huntSystem->GetHuntData(kSnare, hunt));

    // The hunters' path west of the cabin leads down to the reed river; with no hands at home to take along, she goes.
    WalkTo({2.6f, 20.4f});
    Operate();
    game.StepUntil(
        [] {
            return CGameSceneMgr::Instance() && CGameSceneMgr::Instance()->nSceneID == kRiver &&
                   IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter);
        },
        15);
    game.Pass(1);
    game.Screenshot("journeys/forest_cabin_7_the_river");
}

TEST_F(ForestCabinJourney, TheHareByTheBurrowDivesInAndSitsUpOnceSheIsFarOff) {
    ASSERT_EQ(StateHere("HareStory"), 10);
    WalkTo({36, 8.6f});
    WalkTo({35.2f, 9.7f});
    game.StepUntil([] { return StateHere("HareStory") == 20; }, 2);
    EXPECT_FALSE(engine::Scenes::FindNode("SittingHare")->IsActiveInHierarchy());
    game.Screenshot("journeys/forest_cabin_8_hare_gone");

    // Off to the cabin, where the hunting ground is far out of sight; the hare comes out again.
    WalkTo({24, 8.6f});
    WalkTo({12, 12});
    game.StepUntil([] { return StateHere("HareStory") == 10; }, 3);
    // And sits there as she comes back into sight of it.
    WalkTo({29.4f, 8.4f});
    game.Pass(1);
    EXPECT_EQ(StateHere("HareStory"), 10) << engine::Vec2(hero->GetNode().Position()).x;
    EXPECT_TRUE(engine::Scenes::FindNode("SittingHare")->IsActiveInHierarchy());
    game.Screenshot("journeys/forest_cabin_9_hare_back");
}

}  // namespace
