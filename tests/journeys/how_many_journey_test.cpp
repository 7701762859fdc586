#include <gmock/gmock.h>

#include <string>
#include <string_view>

#include "data/language_mgr.h"
#include "engine/canvas/text.h"
#include "story_journey.h"
#include "support/game/ids.h"
#include "ui/palette.h"
#include "ui/widgets/material_item.h"
#include "ui/widgets/scroll_list.h"

namespace {

/// The game in the language of that name, on a phone-sized screen.
void InLanguage(Game& game, LanguageEnum eLanguage) {
    CLanguageMgr::Instance().ChangeLanguage(eLanguage);
    game.ResizeScreen(1280, 720);
    game.Step(3);
}

/// The words are on the screen and fit their label.
void SeesWhole(Game& game, std::string_view szWords) {
    game.StepUntil([&] { return game.Sees(szWords); }, 3);
    EXPECT_FALSE(game.Labelled(szWords).Get<engine::Text>()->Overflows()) << szWords;
}

/// A newcomer's first minutes, in English: what the first tasks ask for, with how many of each.
class HowManyFromTheStart : public StoryJourney {
protected:
    /// Up to the chest by the door, and all that it holds taken.
    void EmptyTheChest() {
        game.HoldFor(engine::Key::W, 2.5f);
        game.Step(COperatePointManager::UPDATE_FRAME_RATE + 2);
        game.Press(engine::Key::F);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Collect); }, 3);
        game.Click("Bt_TakeAll");
        game.Step(3);
    }
    /// From the chest by the door, through the letter and the homecoming, to the first task of her own.
    void ReadTheLetter() {
        EmptyTheChest();
        game.Click("UI_Game_Collect/Widget_OpenEffect/Bt_Close");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Letter); });
        game.Click("UI_Game_Letter/Bt_Close");
        ListenToTheEnd();
        game.StepUntil([] { return Tasks().IsFinishTask(kLetterTask); }, 15);
        ListenToTheEnd();
    }
};

// A newcomer read of fibre in the gathering task, which counts only the wood and the stones in the bag: its words ask
// for those two alone and tell where the club's fibre after it comes from. The workbench's goal, which counts nothing
// of the bag, says what the bench takes.
TEST_F(HowManyFromTheStart, TheFirstTasksSayHowManyOfEachTheyAskFor) {
    StartTheStory();
    InLanguage(game, LanguageEnum::English);
    ReadTheLetter();
    ASSERT_TRUE(Tasks().IsAcceptTask(kGatherTask));
    game.Pass(1);
    SeesWhole(game, "Gather wood and stones round the yard. The tall grass gives the fibre for the club after.");
    SeesWhole(game, "Wood (0/4)");
    SeesWhole(game, "Stones (0/2)");
    EXPECT_FALSE(game.Sees("Fibre (")) << "the task counts no fibre";
    game.Screenshot("journeys/how_many_gather");
    InLanguage(game, LanguageEnum::ChineseSimplified);
    SeesWhole(game, "在院子四周捡木头和石头。院里的高草能拔出草茎，之后做木棒要用。");
    game.Screenshot("journeys/how_many_gather_cn");
    InLanguage(game, LanguageEnum::English);

    Gather(kWood, 4);
    Gather(kStone, 2);
    game.StepUntil([] { return Tasks().IsFinishTask(kGatherTask); }, 3);
    game.StepUntil([] { return Tasks().IsAcceptTask(kBenchTask); }, 5);
    SeesWhole(game, "Build a workbench: 4 wood, 2 stones");
    game.Screenshot("journeys/how_many_bench_goal");

    InLanguage(game, LanguageEnum::ChineseSimplified);
    SeesWhole(game, "搭一张工作台：4木头、2石头");
    game.Screenshot("journeys/how_many_bench_goal_cn");
}

/// The bag's side of the loot window is on the goods' tab, and her letter is among the slots in sight there.
void ExpectTheLetterInSight(Game& game, int nHero) {
    const auto* pList = game.Shown("UI_Game_Collect/ScrollList_Warehouse").Get<CScrollListWithToggle>();
    ASSERT_TRUE(pList && pList->CurrentToggle());
    EXPECT_EQ(pList->CurrentToggle()->GetNode().Name(), "Tab_Goods");
    const auto listLetter = Systems().containerSystem->GetMaterielByConfigID(nHero, eContainerTypeEnum::Bag, kLetter);
    ASSERT_EQ(listLetter.size(), 1U);
    bool bLetterShown = false;
    for (const CUIMaterialItem* pSlot : pList->GetNode().GetAllInChildren<CUIMaterialItem>())
        bLetterShown |= pSlot->GetNode().IsActiveInHierarchy() && pSlot->GetData() &&
                        pSlot->GetData()->receiptID == static_cast<std::uint64_t>(listLetter[0]->UID());
    EXPECT_TRUE(bLetterShown) << "the letter is among the bag's slots in sight";
}

// A newcomer took all that Grandmother's chest held and saw the bag's side open on the food, while the letter that the
// task asks to be read lay under Goods: the bag turns to the tab of what it took last that a tab shows, the seeds of
// the goods beside the letter, as a click on each stack in turn would.
TEST_F(HowManyFromTheStart, TakingAllFromTheChestShowsTheLetterInTheBag) {
    StartTheStory();
    InLanguage(game, LanguageEnum::English);
    EmptyTheChest();
    ExpectTheLetterInSight(game, hero->nCustomID);
    game.Pass(0.5f);
    game.Screenshot("journeys/how_many_take_all_letter");

    InLanguage(game, LanguageEnum::ChineseSimplified);
    ExpectTheLetterInSight(game, hero->nCustomID);
    game.Screenshot("journeys/how_many_take_all_letter_cn");
}

/// Home after the roast, in English: the axe, the slingshot and the pebbles are asked for, and the tent after them.
class HowManyAfterTheRoast : public SettingOutJourney {
protected:
    HowManyAfterTheRoast() : SettingOutJourney(sKept{"after_the_roast"}) {
        InLanguage(game, LanguageEnum::English);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    }

    /// Up the path from the gate and along the way to where she stands at the building, where F works it.
    void WorkAt(std::initializer_list<engine::Vec2> listWay, std::optional<engine::Key> turn = std::nullopt) {
        WalkTo({20, 12.0f});
        for (const engine::Vec2& v2At : listWay) WalkTo(v2At, 0.2f);
        if (turn) {
            game.HoldFor(*turn, 0.1f);
            game.Step(COperatePointManager::UPDATE_FRAME_RATE + 2);
        }
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
        game.Press(engine::Key::F);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Make); }, 3);
        game.Pass(0.5f);
    }

    /// Closes the window, turns the game to that language, and works the building again from where she stands.
    void ReopenIn(LanguageEnum eLanguage) {
        game.Press(engine::Key::Escape);
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Make); });
        InLanguage(game, eLanguage);
        game.Press(engine::Key::F);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Make); }, 3);
        game.Pass(0.5f);
    }

    engine::Node& Cell(int nMaterialID) const {
        for (auto* pCell : game.Shown("ScrollList_Make").GetAllInChildren<CUIMaterialItem>())
            if (pCell->GetNode().IsActiveInHierarchy() && pCell->GetData() &&
                pCell->GetData()->receiptID == static_cast<std::uint64_t>(nMaterialID))
                return pCell->GetNode();
        throw std::runtime_error(fmt::format("the bench lists no {}", nMaterialID));
    }

    /// Each of these recipes is tapped where the bench shows them as it opens, without a turn of the wheel, and its
    /// name heads the detail.
    void TapsWithoutScrolling(std::initializer_list<std::pair<int, const char*>> listRecipe) {
        for (const auto& [nRecipe, szName] : listRecipe) {
            game.Click(Cell(nRecipe));
            game.Step(2);
            EXPECT_EQ(game.Shown("UI_Game_Make/Head/Lb_Name").Get<engine::Text>()->GetText(), szName);
        }
    }
};

// With meat and no wood, the fire refuses the roast and its tip points at what is short, which the recipe shows in
// red with the count that it lacks.
TEST_F(HowManyAfterTheRoast, TheFireThatLacksWoodForTheRoastSaysWhatIsShort) {
    Give(kRawMeat);
    Systems().containerSystem->RemoveMaterialFromContainer(hero->nCustomID, eContainerTypeEnum::Bag, kWood,
                                                           InBag(kWood), true);
    // She turns north to the fire from where she stood to light it.
    WorkAt({kFirePlot}, engine::Key::W);
    game.Screenshot("journeys/how_many_roast");
    EXPECT_EQ(game.Shown("UI_Game_Make/Head/Lb_Name").Get<engine::Text>()->GetText(), "Roast meat");
    const engine::Text& wood = *game.Labelled("0/1 Wood").Get<engine::Text>();
    EXPECT_EQ(wood.GetColor(), CUIDefine::sTextProp::redColor);
    // Lit while the bag falls short, the button answers by saying what is short.
    const int nRoasts = InBag(kRoastMeat);
    game.Click("SB_Make/Bt_ButtonConfirm");
    SeesWhole(game, "Not enough materials: the red ones are short.");
    game.Screenshot("journeys/how_many_roast_short");
    EXPECT_EQ(InBag(kRoastMeat), nRoasts);

    game.Pass(3);
    ReopenIn(LanguageEnum::ChineseSimplified);
    game.Click("SB_Make/Bt_ButtonConfirm");
    SeesWhole(game, "材料不够：标红的还缺。");
    SeesWhole(game, "0/1 木头");
    game.Screenshot("journeys/how_many_roast_short_cn");
}

// The bench opens on the club, its first recipe, and shows as it opens, each to be tapped, the gear and the supplies
// that the first tasks ask for: the axe, the slingshot, its pebbles, and the rope and cloth of the tent.
TEST_F(HowManyAfterTheRoast, TheBenchShowsWhatTheFirstTasksAskForAsItOpens) {
    // Round to the north side of the bench.
    WorkAt({{20, 14.4f}, {18.8f, 14.4f}, {18.8f, 14.15f}});
    game.Screenshot("journeys/how_many_bench");
    EXPECT_EQ(game.Shown("UI_Game_Make/Head/Lb_Name").Get<engine::Text>()->GetText(), "Club");
    TapsWithoutScrolling({{kStoneAxe, "Stone axe"},
                          {kSlingshot, "Slingshot"},
                          {kPebble, "Pebbles"},
                          {kRope, "Rope"},
                          {kCloth, "Cloth"}});
    SeesWhole(game, "Supplies");

    ReopenIn(LanguageEnum::ChineseSimplified);
    game.Screenshot("journeys/how_many_bench_cn");
    SeesWhole(game, "物资");
    TapsWithoutScrolling({{kPebble, "石子"}, {kRope, "绳子"}, {kCloth, "布"}});
}

}  // namespace
