#include <gmock/gmock.h>

#include "data/language_mgr.h"
#include "engine/canvas/text.h"
#include "items/equipment/equipment_system.h"
#include "story_journey.h"
#include "support/game/ids.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "ui/widgets/scroll_list.h"
#include "windows/character/material_detail_window.h"

namespace {

/// The note that comes as she first takes the slingshot in hand.
constexpr int kTextFirstRangedWeapon = 13155;

/// The first chain of tasks leaves her with a club and a slingshot; the quick button swaps them once they are on the
/// quick bar, as the note of her first slingshot tells her.
class QuickBarInTheStory : public StoryChapter {
protected:
    /// Puts the item on the quick bar from its detail in the bag, and closes the bag.
    void PutOnTheQuickBar(int nConfigID) {
        OpenInTheBag("Tab_Gear", nConfigID);
        game.Click("Bt_Shortcut");
        game.Step(3);
        CloseTheBag();
    }
    /// Takes the item in hand by the quick button and the bar that it opens.
    void SwapTo(int nConfigID) {
        game.Click("Bt_ChangeShortcut");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_ChangeShortcut); });
        game.Pass(0.3f);
        const auto listItem =
            Systems().containerSystem->GetMaterielByConfigID(hero->nCustomID, eContainerTypeEnum::Bag, nConfigID);
        ASSERT_FALSE(listItem.empty()) << nConfigID << " in the bag";
        const auto receipt = static_cast<std::uint64_t>(listItem.front()->UID());
        for (CUIMaterialItem* pSlot : game.Shown("ScrollList_Item").GetAllInChildren<CUIMaterialItem>()) {
            if (pSlot->GetData() && pSlot->GetData()->receiptID == receipt) {
                game.Click(pSlot->GetNode());
                game.Step(3);
                return;
            }
        }
        FAIL() << nConfigID << " is not on the quick bar";
    }
};

TEST_F(QuickBarInTheStory, TheNoteOfTheFirstSlingshotLeadsToTheQuickButtonThatSwapsItWithTheClub) {
    ComeBackAndTakeUpTheSlingshot();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstEquipFar); }, 3);
    game.Pass(0.5f);
    for (const LanguageEnum eLanguage :
         {LanguageEnum::English, LanguageEnum::ChineseTraditional, LanguageEnum::ChineseSimplified}) {
        CLanguageMgr::Instance().ChangeLanguage(eLanguage);
        game.Step(3);
        ASSERT_TRUE(game.Sees(Tr(kTextFirstRangedWeapon)));
        EXPECT_FALSE(game.Labelled(Tr(kTextFirstRangedWeapon)).Get<engine::Text>()->Overflows());
        EXPECT_THAT(std::string(Tr(kTextFirstRangedWeapon)), testing::HasSubstr(std::string(Tr(kTextAddShortcut))))
            << "the note names the bag's button that puts a weapon on the quick bar";
        game.Screenshot(fmt::format("journeys/quick_bar_first_slingshot_note_{}", static_cast<int>(eLanguage)));
    }
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstEquipFar); });
    ASSERT_TRUE(Tasks().IsFinishTask(kToolsTask));
    EXPECT_FALSE(game.IsShown("Bt_ChangeShortcut")) << "nothing is on the quick bar yet";

    PutOnTheQuickBar(kClub);
    game.StepUntil([&] { return game.IsShown("Bt_ChangeShortcut"); }, 3);
    game.Pass(0.5f);
    game.Screenshot("journeys/quick_bar_button");
    SwapTo(kClub);
    EXPECT_EQ(InHand(), kClub);
    // The slingshot went back to the bag, and from there onto the bar as well.
    PutOnTheQuickBar(kSlingshot);
    SwapTo(kSlingshot);
    EXPECT_EQ(InHand(), kSlingshot);
    game.Screenshot("journeys/quick_bar_slingshot");
    SwapTo(kClub);
    EXPECT_EQ(InHand(), kClub);
    game.Screenshot("journeys/quick_bar_club");
}

}  // namespace
