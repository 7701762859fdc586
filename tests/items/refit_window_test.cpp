/*
 * Works the refit window by clicks and keys, then checks the refit system, the bag and the texts
 * on screen. A test fills the bag first, opens the window, lets a few steps pass and looks its
 * rows up by index. The second half saves through the game system, restarts, and checks that
 * items, fitted parts and a timed buff come back. Pointers taken before a restart are not used
 * after it; items and buffs are looked up afresh.
 */
#include "items/windows/refit_window.h"
#include "combat/buffs/buff_part.h"
#include "combat/buffs/buff_system.h"
#include "core/clock_listeners.h"
#include "data/language_mgr.h"
#include "engine/canvas/text.h"
#include "item_test.h"
#include "items/windows/item_window_kit.h"
#include "items/windows/item_window_records.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "ui/ui_mgr.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

constexpr int kKnife = 1004;  ///< An edge slot and a grip slot.
constexpr int kFrontSight = 1421;

/// The texts shown in the window that hold a letter of the CJK ideographs, decoded from UTF-8.
std::vector<std::string> HanTextsIn(const engine::Node& window) {
    std::vector<std::string> listHan;
    for (const engine::Text* pText : window.GetAllInChildren<engine::Text>()) {
        const std::string& szText = pText->GetText();
        for (std::size_t i = 0; i < szText.size(); ++i) {
            const auto nLead = static_cast<unsigned char>(szText[i]);
            // A lead byte of the form 1110xxxx opens a three-byte letter. Continuation bytes fail
            // this mask too, so the loop can go on byte by byte, and the length check keeps a
            // cut-off letter from being read past the end.
            if ((nLead & 0xF0) != 0xE0 || i + 2 >= szText.size()) continue;
            // For 木, bytes E6 9C A8, the three parts are 0x6000, 0x700 and 0x28, which make
            // 0x6728. The casts keep a signed char from spreading its sign bit into the result.
            const char32_t cLetter = (nLead & 0x0F) << 12 | (static_cast<unsigned char>(szText[i + 1]) & 0x3F) << 6 |
                                     (static_cast<unsigned char>(szText[i + 2]) & 0x3F);
            // Chinese punctuation such as U+3002 lies outside this range and does not count, nor
            // do ideographs that take four bytes.
            if (cLetter >= 0x3400 && cLetter <= 0x9FFF) {
                // One entry for each text is enough, and the node's name tells a failing test
                // which label to look at.
                listHan.push_back(pText->GetNode().Name() + ": " + szText);
                break;
            }
        }
    }
    return listHan;
}

class RefitWindow : public ItemTest {
protected:
    RefitWindow() { game.ArriveHome(); }

    static int Me() { return ItemWindows::CurrentCharacter(); }
    static CMaterial* GiveMe(int nConfigID, int nNum = 1) {
        containers().AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, nConfigID, nNum, false);
        // Calling back() needs a list that is not empty, so this relies on the add above having
        // put the item in the bag.
        return containers().GetMaterielByConfigID(Me(), eContainerTypeEnum::Bag, nConfigID).back();
    }
    void Open() {
        ShowWnd(eUIWnd::UI_Game_Refit, sUI_Game_Refit{.nBuildingID = 1});
        game.Step(3);
    }
    engine::Node& SlotRow(int nIndex) {
        // Counts from zero, and at() throws when the window has fewer slots than the test expects.
        return game.Shown("ScrollList_Items").GetAllInChildren<CUIRefitSlotItem>().at(nIndex)->GetNode();
    }
    // Opens the selection window from the slot and clicks a part listed there. The part is not
    // named by the caller, so what gets fitted depends on what the bag offers for that slot.
    void Fit(int nSlot) {
        game.Click(SlotRow(nSlot));
        game.Step(3);
        game.Click("ScrollList_Item/Viewport/Items/Part");
        game.Step(3);
    }
};

TEST_F(RefitWindow, FitsAPartFromTheBagAndTakesItOutAgain) {
    CMaterial* pKnife = GiveMe(kKnife);
    // Two grips make the count tell: fitting takes it from 2 to 1, and removal brings it back to
    // 2.
    GiveMe(kGrip, 2);
    Open();
    game.Screenshot("items/refit_empty");

    Fit(1);
    EXPECT_THAT(refits().GetRefitMaterialList(pKnife->UID()), ElementsAre(kGrip));
    EXPECT_EQ(containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, kGrip), 1);
    game.Screenshot("items/refit_fitted");

    // Clicking a slot that is already filled opens the selection again, now with a delete button.
    game.Click(SlotRow(1));
    game.Step(3);
    game.Screenshot("items/refit_select");
    game.Click("Bt_Delete");
    game.Step(2);
    EXPECT_FALSE(refits().IsRefit(pKnife->UID()));
    EXPECT_EQ(containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, kGrip), 2);
    EXPECT_TRUE(game.Sees("获得 皮革握把 ×1"));
}

// The slots' names come from the refit table, whose text column holds only the Chinese.
TEST_F(RefitWindow, InEnglishNamesItsWeaponsSlotsAndPartsInEnglish) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    GiveMe(kKnife);
    GiveMe(kBow);
    GiveMe(kGrip);
    // Gives the selection window a part to name later on; an empty list would say little about its
    // language.
    GiveMe(kFrontSight);
    Open();
    EXPECT_THAT(HanTextsIn(game.Shown("UI_Game_Refit")), IsEmpty());
    EXPECT_TRUE(game.Sees("Edge"));
    EXPECT_TRUE(game.Sees("Grip"));
    game.Screenshot("items/refit_english_knife");

    Fit(1);
    // Rows follow the order in which the weapons were given, so index 1 is the bow.
    game.Click(game.Shown("ScrollList_Warehouse").GetAllInChildren<CUIMaterialItem>().at(1)->GetNode());
    game.Step(3);
    EXPECT_TRUE(game.Sees("Sight"));
    EXPECT_THAT(HanTextsIn(game.Shown("UI_Game_Refit")), IsEmpty());
    game.Click(SlotRow(0));
    game.Step(3);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_RefitSelectItem));
    EXPECT_THAT(HanTextsIn(game.Shown("UI_Game_RefitSelectItem")), IsEmpty());
    game.Screenshot("items/refit_english_bow");
    // The language belongs to a shared manager, not to the window, so it is put back for whatever
    // runs next.
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
}

TEST_F(RefitWindow, DrawsNoDurabilityBarForAWeaponThatHasNone) {
    // The three tables describe one weapon, 1099, and must be filled before GiveMe creates it.
    // None of the rows names a durability, while the refit row gives the weapon a slot and so a
    // place in the list.
    AddTableRows(eGameConfigType::Materiel, R"(
        Id,Icon,Name_Text,Class,Type,UIBelongType
        #
        #
        1099,icon_club.png,无损的棒子,2,1,1)");
    AddTableRows(eGameConfigType::Equipment, R"(
        Id,EquipPart
        #
        #
        1099,5)");
    AddTableRows(eGameConfigType::Refit, R"(
        Id,SlotItem_1,SlotImg_1,SlotNameText_1
        #
        #
        1099,1411,icon_slot_grip.png,握柄)");
    GiveMe(1099);
    // The knife has durability and serves as the contrast: a flag that was false for every row
    // would fail on it.
    GiveMe(kKnife);
    Open();
    const auto listRow = game.Shown("ScrollList_Warehouse").GetAllInChildren<CUIMaterialItem>();
    ASSERT_EQ(listRow.size(), 2u);
    EXPECT_FALSE(listRow[0]->GetData()->bShowEndurance);
    EXPECT_TRUE(listRow[1]->GetData()->bShowEndurance);
}

TEST_F(RefitWindow, SaysSoWhenNoWeaponTakesPartsAndOffersNothingForAnEmptySlot) {
    Open();
    EXPECT_TRUE(game.IsShown("Panel_Empty"));
    EXPECT_FALSE(game.IsShown("Panel_Detail"));
    // Closed so that the next Open builds the list again with the knife in the bag.
    HideWnd(eUIWnd::UI_Game_Refit);

    GiveMe(kKnife);
    GiveMe(kBarbs);
    Open();
    game.Click(SlotRow(1));
    game.Step(3);
    // This is now about the selection window: the barbs in the bag are not offered for slot 1, and
    // with nothing fitted there is nothing to delete.
    EXPECT_TRUE(game.IsShown("Panel_Empty"));
    EXPECT_FALSE(game.IsShown("Bt_Delete"));
    game.Press(engine::Key::Escape);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_RefitSelectItem));
}

}  // namespace

namespace {

using SavedItems = ItemTest;

TEST_F(SavedItems, KeepTheirCountsDurabilityPartsAndPlacesAcrossARestart) {
    game.ArriveHome();
    const int nMe = ItemWindows::CurrentCharacter();
    containers().AddMaterialToContainer(nMe, eContainerTypeEnum::Bag, kClub, 1, false);
    containers().AddMaterialToContainer(nMe, eContainerTypeEnum::Bag, kWood, 14, false);
    containers().AddMaterialToContainer(nMe, eContainerTypeEnum::Bag, kBlueprint, 1, false);
    CMaterial* pClub = containers().GetMaterielByConfigID(nMe, eContainerTypeEnum::Bag, kClub).at(0);
    pClub->SetEndurance(23, false);
    refits().AddRefit(pClub->UID(), kGrip);
    bool bSaved = false;
    CGameSystem::Instance().SaveToDB([&](bool bSucc) { bSaved = bSucc; }, false);
    // The save reports through its callback, so the restart has to wait for it. bSaved turns true
    // on success alone.
    game.StepUntil([&] { return bSaved; });

    game.Restart();
    game.ArriveHome();

    // The blueprint is not among the bag's items; it is kept as something the character owns,
    // which the last check asks for.
    EXPECT_THAT(Bag(ItemWindows::CurrentCharacter()), ElementsAre(Pair(kClub, 1), Pair(kWood, 14)));
    const CMaterial* pLoaded =
        containers().GetMaterielByConfigID(ItemWindows::CurrentCharacter(), eContainerTypeEnum::Bag, kClub).at(0);
    EXPECT_EQ(pLoaded->nEndurance(), 23);
    // Asks with the reloaded club's UID, so the part must hang on the new object.
    EXPECT_THAT(refits().GetRefitMaterialList(pLoaded->UID()), ElementsAre(kGrip));
    EXPECT_TRUE(containers().IsOwnBlueprint(ItemWindows::CurrentCharacter(), kBlueprint));
}

TEST_F(SavedItems, ComeBackWithATimedBuffThatKeepsTheTimeItHadLeft) {
    constexpr int kImmune = 304;  ///< Lasts 60 ticks of the clock.
    constexpr int kTicks = 60;
    constexpr char kHero[] = "{from: combat/persistent_fighter, CEntity: {nCustomID: 1}}";
    game.ArriveHome();
    auto* pBuffs = Spawn(kHero).GetInChildren<CBuffPart>();
    game.Step();
    // Read just before the buff is added; every later time in this test is counted from here.
    const int nAddedAt = Clock::Now();
    ASSERT_TRUE(pBuffs->AddBuff(kImmune, engine::Uid::None));
    Give(kClub);
    game.StepUntil([&] { return Clock::Now() >= nAddedAt + 10 * kGameSecondsPerTick; }, 30);
    ASSERT_EQ(pBuffs->GetBuff(kImmune)->GetCurCycle(), 10);
    bool bSaved = false;
    CGameSystem::Instance().SaveToDB([&](bool bSucc) { bSaved = bSucc; }, false);
    game.StepUntil([&] { return bSaved; });

    game.Restart();
    game.ArriveHome();
    pBuffs = Spawn(kHero).GetInChildren<CBuffPart>();
    game.Step();

    EXPECT_THAT(Bag(), ElementsAre(Pair(kClub, 1)));
    ASSERT_TRUE(pBuffs->HaveBuff(kImmune));
    // The clock was saved with the world, and the buff has counted every tick of it since it came, the arrival too.
    EXPECT_GE(pBuffs->GetBuff(kImmune)->GetCurCycle(), 10);
    // Whole ticks since the buff came, rounded down: 12 and a half ticks on, the cycle is 12.
    EXPECT_EQ(pBuffs->GetBuff(kImmune)->GetCurCycle(), (Clock::Now() - nAddedAt) / kGameSecondsPerTick);
    // At 59 ticks the buff must still hold and at 60 it must be gone. Had the load started the
    // count anew, it would outlast the second check.
    game.StepUntil([&] { return Clock::Now() >= nAddedAt + (kTicks - 1) * kGameSecondsPerTick; }, 60);
    EXPECT_TRUE(pBuffs->HaveBuff(kImmune));
    game.StepUntil([&] { return Clock::Now() >= nAddedAt + kTicks * kGameSecondsPerTick; });
    EXPECT_FALSE(pBuffs->HaveBuff(kImmune));
    // The system's own record must go too, not just the one on the hero's part.
    EXPECT_FALSE(Systems().buffSystem->GetBuff(kPlayer, kImmune));
}

}  // namespace
