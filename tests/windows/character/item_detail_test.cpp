/*
 * Opens the item detail, buff and cost windows with a filled record, clicks their buttons by node
 * name, and checks both what the screen says and what the game's systems hold afterwards.
 * CharacterWindows brings the player home and keeps the hero's entity; BuffWindow and CostWindow
 * build on it, each with an Open of its own. The callbacks put into the records write to members
 * of the fixture, and so tell a test how a window ended. Opening is followed by a few steps of the
 * game before anything is read or clicked.
 */
#include "combat/buffs/buff_part.h"
#include "combat/buffs/buff_system.h"
#include "combat/entity.h"
#include "combat/talents/talent_system.h"
#include "items/item_test.h"
#include "player/character_system.h"
#include "support/game/ids.h"
#include "ui/ui_mgr.h"
#include "windows/character/buff_record.h"
#include "windows/character/condition_wnd_record.h"
#include "windows/character/material_detail_record.h"
#include "world/game_scene_mgr.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

// An item's number, handed to Give. kRobbersToll has the same value but goes into
// nConditionGroupID, so the two must not be merged into one constant.
constexpr int kRunningBook = 4201;  ///< Readable while the running talent is below its limit.
constexpr int kStew = 4024;
constexpr int kRobbersToll = 4201;  ///< Thirty coins.

/// At home, with the player's character in the scene.
class CharacterWindows : public ItemTest {
protected:
    CharacterWindows() {
        // The arrival comes first, because the entity is looked up in the scene it leads to;
        // OpenDetail and Buffs dereference hero without a check.
        game.ArriveHome();
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }

    // Reads the UID at once, so pItem must not be null. The record carries the UID and not the
    // pointer, and its callback captures the fixture.
    void OpenDetail(const CMaterial* pItem) {
        ShowWnd(eUIWnd::UI_Game_MaterialDetail, sUI_Game_MaterialDetail{.uMaterialUID = pItem->UID(),
                                                                        .nOwnerCustomID = kPlayer,
                                                                        .nOwnerUID = hero->UID,
                                                                        .onHideCallback = [this] { ++nHidden; }});
        game.Step(3);
    }
    /// The buttons of the detail window that are shown, in their order.
    std::vector<std::string> Buttons() const {
        std::vector<std::string> list;
        // The result follows this array and not the window's layout, so expected lists must name
        // the buttons in this order. A button missing from the array would go unnoticed.
        for (const char* szName : {"Bt_Use", "Bt_Equip", "Bt_UnEquip", "Bt_Shortcut", "Bt_Mount", "Bt_Repair",
                                   "Bt_Dismantle", "Bt_Delete"}) {
            if (game.IsShown(szName)) list.emplace_back(szName);
        }
        return list;
    }
    static CCharacterSystemData& Record() { return *Systems().characterSystem->GetCharacterSystemData(kPlayer); }

    CEntity* hero = nullptr;
    // Counts the calls of onHideCallback over all openings within one test; it is not set back
    // between them.
    int nHidden = 0;
};

TEST_F(CharacterWindows, DetailOffersOnlyWhatAppliesToTheItem) {
    struct Case {
        int nItem;
        std::vector<std::string> listButton;
    };
    const Case listCase[] = {
        {kBerries, {"Bt_Use", "Bt_Delete"}},
        {kClub, {"Bt_Equip", "Bt_Shortcut", "Bt_Repair", "Bt_Dismantle", "Bt_Delete"}},
        {kRidingBoar, {"Bt_Mount", "Bt_Repair", "Bt_Delete"}},
        {1002, {"Bt_Equip", "Bt_Shortcut", "Bt_Repair", "Bt_Dismantle", "Bt_Delete"}},
    };
    for (const Case& item : listCase) {
        OpenDetail(Give(item.nItem));
        EXPECT_EQ(Buttons(), item.listButton) << item.nItem;
        // Hidden before the next item is given, so that each case starts from a window opened for
        // its own item.
        HideWnd(eUIWnd::UI_Game_MaterialDetail);
    }
    CMaterial* pClub = Give(kClub);
    // Worn, the club trades Bt_Equip for Bt_UnEquip and loses both Bt_Dismantle and Bt_Delete:
    // what is worn cannot be destroyed from here.
    equipment().EquipEquipment(pClub->UID(), kPlayer, kPlayer);
    OpenDetail(pClub);
    EXPECT_THAT(Buttons(), ElementsAre("Bt_UnEquip", "Bt_Shortcut", "Bt_Repair"));
    EXPECT_TRUE(game.Sees("耐久 60/60"));
    HideWnd(eUIWnd::UI_Game_MaterialDetail);

    OpenDetail(Give(kStew));
    EXPECT_TRUE(game.Sees("售价 28"));
    HideWnd(eUIWnd::UI_Game_MaterialDetail);
    OpenDetail(Give(1002));
    game.Screenshot("windows/material_detail_weapon");
}

TEST_F(CharacterWindows, DetailEatsUntilNothingIsLeftAndThenCloses) {
    OpenDetail(Give(kBerries, 2));
    game.Screenshot("windows/material_detail");
    EXPECT_TRUE(game.Sees("数量 2"));
    game.Click("Bt_Use");
    EXPECT_THAT(Bag(), ElementsAre(Pair(kBerries, 1)));
    EXPECT_TRUE(game.Sees("数量 1"));
    // One of the two berries is left, so the window stays and shows the new count; the second use
    // empties the stack, closes the window and calls back once.
    EXPECT_EQ(nHidden, 0);
    game.Click("Bt_Use");
    game.Step(2);
    EXPECT_THAT(Bag(), IsEmpty());
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_MaterialDetail));
    EXPECT_EQ(nHidden, 1);
}

TEST_F(CharacterWindows, DetailJudgesTheUseConditionBeforeUsing) {
    // Each book raises the running talent by one, until it stands at its limit.
    constexpr int kBooks = 12;
    OpenDetail(Give(kRunningBook, kBooks));
    int nRead = 0;
    // Ends at the refusal's message, or after kBooks clicks if the message does not come, so a
    // missing limit cannot loop forever.
    while (nRead < kBooks && !game.Sees("脚力已经练到头了")) {
        game.Click("Bt_Use");
        game.Step(2);
        ++nRead;
    }
    const int nLevel = Systems().talentSystem->GetLevel(kPlayer, 1100);
    // Rules out that the loop merely ran out of books, which would leave nothing to refuse in the
    // click below.
    ASSERT_LT(nRead, kBooks);
    // The last click counted in nRead was refused and used up no book, hence the one added back.
    // Were the sixth click refused, five books would be read and 12 - 6 + 1 = 7 left.
    EXPECT_THAT(Bag(), ElementsAre(Pair(kRunningBook, kBooks - nRead + 1)));
    game.Click("Bt_Use");
    EXPECT_EQ(Systems().talentSystem->GetLevel(kPlayer, 1100), nLevel);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_MaterialDetail));
}

TEST_F(CharacterWindows, DetailPutsAWeaponOnTheQuickBarAndTakesItOffAgain) {
    CMaterial* pClub = Give(kClub);
    OpenDetail(pClub);
    game.Click("Bt_Shortcut");
    // The quick bar and the mount are recorded by DBID, while equipping and looking up an item go
    // by UID.
    EXPECT_THAT(Record().listQuicklyShortcutDBID(), ElementsAre(pClub->DBID()));
    EXPECT_TRUE(game.Sees("移出快捷"));
    game.Click("Bt_Shortcut");
    EXPECT_THAT(Record().listQuicklyShortcutDBID(), IsEmpty());
}

TEST_F(CharacterWindows, DetailChoosesTheMountAndEquipsAndThrowsAway) {
    CMaterial* pBoar = Give(kRidingBoar);
    OpenDetail(pBoar);
    game.Click("Bt_Mount");
    EXPECT_EQ(Record().nMountDBID(), pBoar->DBID());
    EXPECT_TRUE(game.Sees("不再骑乘"));
    HideWnd(eUIWnd::UI_Game_MaterialDetail);

    CMaterial* pClub = Give(kClub);
    OpenDetail(pClub);
    game.Click("Bt_Equip");
    EXPECT_TRUE(equipment().IsEquiped(kPlayer, pClub->UID()));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_MaterialDetail));

    // Keeps the UID and not the pointer, since the item is thrown away below and must then be
    // looked up to prove that it is gone.
    const engine::Uid uBerries = Give(kBerries, 3)->UID();
    OpenDetail(FindMaterial(uBerries));
    game.Click("Bt_Delete");
    game.Step(2);
    // The click on Bt_Delete only asks, naming the item and its count; the stack goes after
    // Bt_Yes.
    EXPECT_TRUE(game.Sees("野莓 ×3"));
    game.Click("Bt_Yes");
    game.Step(2);
    EXPECT_FALSE(FindMaterial(uBerries));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_MaterialDetail));
}

TEST_F(CharacterWindows, DetailRefusesToEquipABrokenWeapon) {
    CMaterial* pClub = Give(kClub);
    // Broken before the window opens, so the refusal comes from the click on Bt_Equip and the club
    // stays unworn.
    pClub->SetEndurance(0, false);
    OpenDetail(pClub);
    game.Click("Bt_Equip");
    game.Step(2);
    EXPECT_TRUE(game.Sees("已经坏了"));
    EXPECT_FALSE(equipment().IsEquiped(kPlayer, pClub->UID()));
}

class BuffWindow : public CharacterWindows {
protected:
    // The player is both the one whose bag pays for the cure and the one who is cured; a test that
    // needs two different characters fills the record itself.
    void Open(int nBuffID) {
        ShowWnd(eUIWnd::UI_Game_Buff, sUI_Game_Buff{.nCustomID_ContainerOwner = kPlayer,
                                                    .nCustomID_BuffOwner = kPlayer,
                                                    .nBuffID = nBuffID,
                                                    .onSolveCallback = [this] { ++nSolved; }});
        game.Step(3);
    }
    CBuffPart& Buffs() const { return *hero->buffPart; }

    int nSolved = 0;
};

TEST_F(BuffWindow, CuresWithAnItemFromTheBagAndOnlyThen) {
    Buffs().AddBuff(kBleeding, hero->UID);
    Open(kBleeding);
    game.Screenshot("windows/buff");
    EXPECT_TRUE(game.Sees("用草药绷带止血"));
    // Without a bandage the click must change nothing: the buff stays and onSolveCallback is not
    // called.
    game.Click("Bt_Solve");
    game.Step(2);
    EXPECT_TRUE(game.Sees("包里没有草药绷带"));
    EXPECT_TRUE(Buffs().GetBuff(kBleeding));
    EXPECT_EQ(nSolved, 0);

    Give(kBandage, 2);
    HideWnd(eUIWnd::UI_Game_Buff);
    Open(kBleeding);
    game.Click("Bt_Solve");
    game.Step(2);
    EXPECT_FALSE(Buffs().GetBuff(kBleeding));
    // The buff is held by the entity's part and by the buff system's record of the character; the
    // cure has to clear both, and uses one bandage of the two.
    EXPECT_FALSE(Systems().buffSystem->GetBuff(kPlayer, kBleeding));
    EXPECT_THAT(Bag(), ElementsAre(Pair(kBandage, 1)));
    EXPECT_EQ(nSolved, 1);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Buff));
}

TEST_F(BuffWindow, CuresTheSavedBuffOfACharacterWhoIsAway) {
    constexpr int kAway = 1201;
    // Put straight into the buff system, as this test has no entity for kAway whose buff part
    // could take it.
    Systems().buffSystem->AddBuff(kAway, kBattered, 0, false);
    Give(kStew);
    // The stew comes from the player's bag while the buff is that of kAway. No onSolveCallback is
    // given, so the cure has to work without one.
    ShowWnd(eUIWnd::UI_Game_Buff,
            sUI_Game_Buff{.nCustomID_ContainerOwner = kPlayer, .nCustomID_BuffOwner = kAway, .nBuffID = kBattered});
    game.Step(3);
    game.Click("Bt_Solve");
    EXPECT_FALSE(Systems().buffSystem->GetBuff(kAway, kBattered));
    EXPECT_THAT(Bag(), IsEmpty());
}

class CostWindow : public CharacterWindows {
protected:
    void Open() {
        ShowWnd(eUIWnd::UI_Game_ConditionWnd,
                sUI_Game_ConditionWnd{.szWndTitle = "打劫",
                                      .szDesc = "蝗虫在此拦路，要求你交出以下物资才能谋得一时平安",
                                      .nConditionGroupID = kRobbersToll,
                                      .szButtonText = "交出",
                                      .onSuccessCallback = [this] { listEnd.emplace_back("paid"); },
                                      .onCloseCallback = [this] { listEnd.emplace_back("closed"); }});
        game.Step(3);
    }
    int Coins() const { return containers().GetZCoinNum(kPlayer); }

    // Holds the endings in the order they were called, so a window that both paid and closed would
    // show as two entries.
    std::vector<std::string> listEnd;
};

TEST_F(CostWindow, PaysAfterTheBarAndNeverTellsThatItWasClosed) {
    containers().AddZCoinNum(kPlayer, 45);
    Open();
    game.Screenshot("windows/condition");
    game.Click("Panel_SliderButton/Bt_ButtonConfirm");
    game.Pass(0.5f);
    // Half a second after the click the bar is still running and nothing has been taken; a second
    // later the toll is paid, 45 - 30 = 15.
    EXPECT_EQ(Coins(), 45);
    game.Pass(1);
    EXPECT_EQ(Coins(), 15);
    // Success closes the window too, yet onCloseCallback must stay silent, or the caller would
    // take a paid toll for a refused one.
    EXPECT_THAT(listEnd, ElementsAre("paid"));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_ConditionWnd));
}

TEST_F(CostWindow, TakesNothingWhenThePlayerCannotPayAndClosesWithItsOwnCall) {
    containers().AddZCoinNum(kPlayer, 10);
    Open();
    // Ten coins do not cover thirty, and here the button to click is Bt_ButtonBlock instead of
    // Bt_ButtonConfirm. The window stays open with its message until Escape closes it.
    game.Click("Panel_SliderButton/Bt_ButtonBlock");
    game.Pass(1.5f);
    EXPECT_TRUE(game.Sees("所需的东西还不够"));
    EXPECT_EQ(Coins(), 10);
    EXPECT_THAT(listEnd, IsEmpty());
    game.Press(engine::Key::Escape);
    EXPECT_THAT(listEnd, ElementsAre("closed"));
}

TEST_F(CostWindow, AsksForTheSecondGroupFirst) {
    // Forty coins would cover the toll, so what stops the payment is the second group alone, whose
    // own text is shown.
    containers().AddZCoinNum(kPlayer, 40);
    ShowWnd(eUIWnd::UI_Game_ConditionWnd, sUI_Game_ConditionWnd{.nConditionGroupID = kRobbersToll,
                                                                .szButtonText = "交出",
                                                                .nSecConditionGroupID = 3101,
                                                                .szSecConditionText = "要有一根鱼竿"});
    game.Step(3);
    game.Click("Panel_SliderButton/Bt_ButtonBlock");
    game.Pass(1.5f);
    EXPECT_TRUE(game.Sees("要有一根鱼竿"));
    EXPECT_EQ(Coins(), 40);
}

}  // namespace
