/*
 * Opens the character window and its equipment pickers on a prepared player and compares labels,
 * colours, slots and pixels with the state in the game's systems. State is mostly set before Open,
 * since the window shows its values at once when opened but counts towards them on a later
 * refresh. Slots are found by the UID of the item they show, and clicks go through node names or
 * visible labels, so the tests depend on the names in the window's tree.
 */
#include "windows/character/character_window.h"
#include "support/game/ids.h"

#include "buildings/staff/worker_system.h"
#include "combat/buffs/buff_part.h"
#include "combat/buffs/buff_system.h"
#include "combat/entity.h"
#include "combat/properties/life_part.h"
#include "combat/properties/property_part.h"
#include "core/asset_mgr.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "items/item_test.h"
#include "items/materials/material.h"
#include "player/character_system.h"
#include "support/game/window_checks.h"
#include "ui/palette.h"
#include "ui/ui_mgr.h"
#include "windows/character/character_widgets.h"
#include "windows/character/equip_picker_records.h"
#include "world/game_scene_mgr.h"

using testing::ElementsAre;
using testing::Pair;

namespace {

constexpr int kWellFed = 305;  ///< Good.

class CharacterWindow : public ItemTest {
protected:
    CharacterWindow() { game.ArriveHome(); }

    void Open() {
        ShowWnd(eUIWnd::UI_Game_Character);
        game.Step(3);
    }
    static CEntity& Me() { return *CGameSceneMgr::GetCurrentCharacterEntity(); }
    static CCharacterSystemData& MyRecord() { return *Systems().characterSystem->GetCharacterSystemData(kPlayer); }
    // Moves hunger by the difference, as the life part is changed through adding and reducing:
    // from 50001 to 50000 it takes off 1. An equal value changes nothing.
    static void SetHunger(int nRaw) {
        CLifePart& life = *Me().lifePart;
        const int nCur = life.GetCurHungry();
        if (nCur > nRaw) life.ReduceCurHungry(nCur - nRaw);
        if (nCur < nRaw) life.AddCurHungry(nRaw - nCur, false);
    }
    /// The bag slot of an item, in the open window.
    engine::Node& BagSlot(const CMaterial& item) const {
        for (auto* pSlot : game.Shown("ScrollList_Warehouse").GetAllInChildren<CUIMaterialItem>()) {
            // Slots may carry no data, hence the null check. receiptID holds the item's UID, cast
            // here to the same unsigned type.
            if (pSlot->GetData() && pSlot->GetData()->receiptID == static_cast<std::uint64_t>(item.UID()))
                return pSlot->GetNode();
        }
        // Throwing ends the test with a clear message, where a null slot would be dereferenced by
        // the caller.
        throw std::runtime_error("the item has no slot in the bag");
    }
    const engine::Text& Label(std::string_view szPath) const { return *game.Shown(szPath).Get<engine::Text>(); }
    // Stands for a change during play: the hunger test fires this event to have the open window
    // take in new values, though no endurance has changed.
    static void Refresh() { Events::Fire(eMSG::EVENT::Material_ChangeEndurance); }
};

TEST_F(CharacterWindow, ListsTheBagBestFirstAndMarksTheQuickShortcutAndTheMountWithoutACount) {
    CMaterial* pJacket = Give(kJacket);
    CMaterial* pHat = Give(kStrawHat);
    CMaterial* pBerries = Give(kBerries, 3);
    CMaterial* pClub = Give(kClub);
    CMaterial* pSlingshot = Give(kSlingshot);
    // Marked before Open, so the slot's Img_Change is already right in the first build of the
    // list.
    MyRecord().AddQuicklyShortcut(pClub->DBID());
    Open();
    game.Screenshot("windows/character_bag");

    // The jacket was given first but the hat stands left of it, so the order comes from sorting
    // and not from the order of giving.
    EXPECT_LT(game.PositionOf(BagSlot(*pHat)).x, game.PositionOf(BagSlot(*pJacket)).x);
    EXPECT_TRUE(BagSlot(*pClub).Find("Img_Change")->IsActiveSelf());
    // A single piece of gear shows an empty count; the stack of berries below shows its 3.
    EXPECT_EQ(BagSlot(*pClub).Find<engine::Text>("Lb_Num")->GetText(), "");
    EXPECT_FALSE(BagSlot(*pSlingshot).Find("Img_Change")->IsActiveSelf());
    EXPECT_TRUE(BagSlot(*pSlingshot).Find("Slider_Endurance")->IsActiveSelf());
    // The berries' slot is looked for after turning to the food tab, as BagSlot searches the list
    // as it is shown.
    game.Click("Tab_Food");
    EXPECT_EQ(BagSlot(*pBerries).Find<engine::Text>("Lb_Num")->GetText(), "3");
}

TEST_F(CharacterWindow, AFoldedGroupOpensAgainWhenTheWindowIsShownAgain) {
    Give(kBerries, 2);
    Open();
    game.Click("Tab_Food");
    game.Click("Panel_Title");
    EXPECT_FALSE(game.IsShown("Grid"));
    game.Click("Panel_Title");
    EXPECT_TRUE(game.IsShown("Grid"));
    // The third click folds the group again, so the window is hidden while folded; without it the
    // last check would pass even if folding were remembered.
    game.Click("Panel_Title");
    HideWnd(eUIWnd::UI_Game_Character);
    Open();
    game.Click("Tab_Food");
    EXPECT_TRUE(game.IsShown("Grid"));
}

TEST_F(CharacterWindow, ShowsAnEmptyBag) {
    Open();
    EXPECT_TRUE(game.IsShown("Panel_WarehouseEmpty"));
    EXPECT_FALSE(game.IsShown("ScrollList_Warehouse"));
}

// The middle of a large window's paper is the paper and the frame's parchment beneath it in one opaque picture.
TEST_F(CharacterWindow, ThePapersOpaqueMiddleLooksAsThePaperOverTheFrame) {
    Open();
    const auto withMiddle = game.Look();
    engine::Node& middle = game.Shown("Widget_OpenEffect/Paper/Middle");
    const engine::Sprite& paper = *middle.Get<engine::Image>()->GetSprite();
    // The opaque part must be the sprite's whole area: one see-through texel would let what lies
    // beneath it show.
    EXPECT_EQ(paper.GetTexture().OpaquePart(paper.Uv()), paper.Uv());
    // With the middle off, the paper and the frame draw for themselves, which gives the picture to
    // compare with.
    middle.SetActive(false);
    const auto withoutMiddle = game.Look();
    int nMostApart = 0;
    for (int y = 0; y < withMiddle->Height(); ++y) {
        for (int x = 0; x < withMiddle->Width(); ++x) {
            const engine::Color a = withMiddle->GetPixel(x, y), b = withoutMiddle->GetPixel(x, y);
            // Channels run from 0 to 1, so a gap of 0.004 becomes 1.02 and rounds to 1, which is
            // allowed, while 0.008 becomes 2 and fails. The largest gap of all pixels counts.
            for (const float fApart : {a.r - b.r, a.g - b.g, a.b - b.b})
                nMostApart = std::max(nMostApart, static_cast<int>(std::lround(std::abs(fApart) * 255)));
        }
    }
    EXPECT_LE(nMostApart, 1);
}

TEST_F(CharacterWindow, HungerAtTheMiddleOrBelowIsRed) {
    struct Case {
        int nRaw;
        std::string szShown;
        engine::Color color;
    };
    // The label shows thousands rounded up, so 50001 reads 51 and keeps the default colour, while
    // 50000 reads 50 and is red. The two cases lie one raw point apart to pin the border.
    for (const Case& each :
         {Case{50001, "51", CUIDefine::sTextProp::defaultColor}, Case{50000, "50", CUIDefine::sTextProp::redColor}}) {
        SetHunger(each.nRaw);
        Open();
        EXPECT_EQ(Label("Hungry/Lb_Cur").GetText(), each.szShown) << each.nRaw;
        EXPECT_EQ(Label("Hungry/Lb_Cur").GetColor(), each.color) << each.nRaw;
        // Closed between the cases, because a fresh opening shows the new value at once and an
        // open window would count towards it.
        HideWnd(eUIWnd::UI_Game_Character);
        game.Step(2);
    }
}

TEST_F(CharacterWindow, ValuesJumpAtOpeningAndCountOnALaterRefreshWhileTheGameStandsStill) {
    SetHunger(40000);
    equipment().EquipEquipment(Give(kClub)->UID(), kPlayer, kPlayer);
    Open();
    EXPECT_EQ(Label("Hungry/Lb_Cur").GetText(), "40");
    EXPECT_EQ(Label("Lb_Attack").GetText(), "16");
    EXPECT_EQ(Label("Lb_HP").GetText(), std::to_string(Me().propertyPart->GetFinal(DPropertyKey::hp_shangxian)));
    EXPECT_NE(Label("Hungry/Lb_Max").GetText(), "");

    SetHunger(80000);
    Refresh();
    // Half a second into the count from 40 to 80 the label must lie strictly between them; after
    // 1.2 seconds in all it must have arrived.
    game.Pass(0.5f);
    const int nHalfWay = std::stoi(Label("Hungry/Lb_Cur").GetText());
    EXPECT_GT(nHalfWay, 40);
    EXPECT_LT(nHalfWay, 80);
    game.Pass(0.7f);
    EXPECT_EQ(Label("Hungry/Lb_Cur").GetText(), "80");
}

TEST_F(CharacterWindow, ShowsTheBuffsInTheirColoursWithTheStackCountFromTwo) {
    Me().buffPart->AddBuff(kBleeding, Me().UID);
    Me().buffPart->AddBuff(kWellFed, Me().UID);
    // The count is set on the buff system's record, although the buffs were added through the
    // entity's part; it has to be there before the window opens.
    Systems().buffSystem->GetBuff(kPlayer, kWellFed)->SetNum(2);
    Open();
    game.Screenshot("windows/character_buffs");

    const auto listBuff = game.Shown("ScrollList_Buff").GetAllInChildren<CUIBuffItem>();
    // Asserted and not merely expected, as the lines below index both entries. Bleeding comes
    // first, the order in which the buffs were added.
    ASSERT_EQ(listBuff.size(), 2u);
    EXPECT_EQ(listBuff[0]->m_pLb_Num->GetText(), "");
    EXPECT_EQ(listBuff[0]->m_pImg_FG->GetColor(), CUIDefine::sImgProp::buff_bad_fg);
    EXPECT_EQ(listBuff[1]->m_pLb_Num->GetText(), "2");
    EXPECT_EQ(listBuff[1]->m_pImg_BG->GetColor(), CUIDefine::sImgProp::buff_good_bg);
}

TEST_F(CharacterWindow, TheHeadSlotWithItsDefaultOpensThePickerWhichPutsOnTheHatItIsGiven) {
    Give(kJacket);
    CMaterial* pHat = Give(kStrawHat);
    Open();
    // No hat has been put on yet, but the slot does not count as empty, because it shows its
    // default.
    EXPECT_FALSE(game.IsShown("Equipment_Head/Panel_Empty"));
    game.Click("Equipment_Head/Bt_Select");
    game.Step(3);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Equip_Equipment));
    // The jacket is in the bag as well, so a count of one shows that the picker offers just what
    // fits the head.
    EXPECT_EQ(game.Shown("ScrollList_Equipment").Get<CScrollList>()->ItemCount(), 1);
    game.Screenshot("windows/equip_equipment");

    game.Click(game.Labelled("草帽"));
    game.Step(3);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Equip_Equipment));
    EXPECT_TRUE(equipment().IsEquiped(kPlayer, pHat->UID()));
    EXPECT_EQ(game.Shown("Equipment_Head/Img_Icon").Get<engine::Image>()->GetSprite(),
              CAssetMgr::Instance().Get<engine::Sprite>("icon_straw_hat.png"));
    // The hat has left the bag and nothing has come back in exchange, so the slot's default is not
    // an item that returns to it.
    EXPECT_THAT(Bag(), ElementsAre(Pair(kJacket, 1)));
}

TEST_F(CharacterWindow, TheShortcutPickerShowsTheAmmunitionAndAWorkerSeesOnlyWhatItsTradeCarries) {
    Give(kClub);
    Give(kSlingshot);
    Give(kPebble, 12);
    Open();
    game.Click("Equipment_Shortcut/Bt_Select");
    game.Step(3);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Equip_Shortcut));
    // Two weapons and no third row: the pebbles appear as the ammunition's text and not as
    // something to choose.
    EXPECT_EQ(game.Shown("ScrollList_Equipment").Get<CScrollList>()->ItemCount(), 2);
    EXPECT_TRUE(game.Sees("石子 ×12"));
    game.Screenshot("windows/equip_shortcut");
    HideWnd(eUIWnd::UI_Game_Equip_Shortcut);
    HideWnd(eUIWnd::UI_Game_Character);

    // The fighter is the one who gets the weapon, while the items offered are those given to the
    // player. The slingshot drops out, which leaves the club.
    Systems().workerSystem->AddWorker(kFighter);
    ShowWnd(eUIWnd::UI_Game_Equip_Shortcut,
            sUI_Game_Equip_Shortcut{.nCustomID_Belong = kFighter, .nCustomID_Character = kPlayer});
    game.Step(3);
    EXPECT_EQ(game.Shown("ScrollList_Equipment").Get<CScrollList>()->ItemCount(), 1);
    game.Click(game.Labelled("木棒"));
    EXPECT_EQ(equipment().GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, kFighter)->nConfigID(), kClub);
}

TEST_F(CharacterWindow, APickerWithNothingToOfferSaysSo) {
    // Nothing was given, so the leg slot has no candidates, and Panel_Empty takes the place of the
    // list.
    ShowWnd(eUIWnd::UI_Game_Equip_Equipment, sUI_Game_Equip_Equipment{.nCustomID_Belong = kPlayer,
                                                                      .nCustomID_Character = kPlayer,
                                                                      .ePart = sEquipmentConfig::eEquipPart::Leg});
    game.Step(3);
    EXPECT_TRUE(game.IsShown("Panel_Empty"));
    EXPECT_FALSE(game.IsShown("ScrollList_Equipment"));
    ExpectSoundInterface();
}

}  // namespace
