/*
 * Checks the window that lists the kinds of monsters in a place, with the number left, the drop
 * and the weapon of each. The fixture spawns a small node tree from YAML, takes the function
 * component under it and hands that to the window as its record. The tests then read the rows, or
 * hold the pointer on a drop to see its information come and go.
 */
#include <gmock/gmock.h>

#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "story/functions/activity_window_functions.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/ui_mgr.h"
#include "windows/world/scene_detail115_record.h"
#include "windows/world/scene_detail115_window.h"

namespace {

/// A place with three boars, one of them beaten and one out of sight, and a kind whose drop is unknown.
class MonsterList : public GameTest {
protected:
    MonsterList() {
        game.ArriveHome();
        // The text goes through fmt::format, so braces meant for the YAML are doubled. The two
        // single pairs take kRawMeat and kStoneAxe, in that order.
        pList = Spawn(fmt::format(R"(
children:
  Standing: {{CFSMPart: {{m_bSaveToDB: false, m_listState: [{{nStateID: 0}}, {{nStateID: 2}}]}}}}
  Hidden: {{active: false, CFSMPart: {{m_bSaveToDB: false, m_listState: [{{nStateID: 0}}]}}}}
  Beaten: {{CFSMPart: {{m_bSaveToDB: false, m_listState: [{{nStateID: 2}}, {{nStateID: 0}}]}}}}
  Open:
    CFSMFunction_OpenUI_SceneDetail115:
      m_listMonsterData:
        - {{szIcon: icon_boss_tusk.png, nDropConfigID: {}, nDropNum: 3, nWeaponConfigID: {}, arrayFSMPart: [Standing, Hidden, Beaten]}}
        - {{szIcon: icon_boss_crow.png, nDropConfigID: 999999, nDropNum: 2}}
)",
                                  kRawMeat, kStoneAxe))
                    .Find<CFSMFunction_OpenUI_SceneDetail115>("Open");
        game.Step(2);
        // The record carries a bare pointer to the component, so the tree has to be spawned before
        // the window is shown.
        ShowWnd(eUIWnd::UI_Game_SceneDetail115, sUI_Game_SceneDetail115{.pFSMFunction = pList});
        game.Step(3);
    }

    std::vector<CUISceneDetailMonsterItem*> Rows() const {
        return game.Shown("UI_Game_SceneDetail115/ScrollList_Monster").GetAllInChildren<CUISceneDetailMonsterItem>();
    }

    // Points into the spawned tree and owns nothing.
    CFSMFunction_OpenUI_SceneDetail115* pList = nullptr;
};

TEST_F(MonsterList, CountsTheMonstersOfEachKindStillAboutWithTheirDropAndWeapon) {
    game.Screenshot("monster_list");
    const auto listRow = Rows();
    ASSERT_EQ(listRow.size(), 2u);
    // Of the three parts, Hidden is inactive and Beaten has state 2 at the head of its list where
    // Standing has 0, which leaves a count of 1.
    EXPECT_EQ(listRow[0]->m_pLb_Text->GetText(), Tr(kTextStillAbout, 1)) << "shown and in its first state";
    EXPECT_EQ(listRow[0]->m_pLb_DropNum->GetText(), "x3");
    EXPECT_TRUE(listRow[0]->m_pImg_Weapon->GetNode().IsActiveInHierarchy());

    // The second kind names no parts at all, which must read as 0 and not drop the row.
    EXPECT_EQ(listRow[1]->m_pLb_Text->GetText(), Tr(kTextStillAbout, 0));
    EXPECT_EQ(listRow[1]->m_pLb_DropNum->GetText(), "x2") << "the count stays without a drop row";
    EXPECT_FALSE(listRow[1]->m_pImg_Drop->GetNode().IsActiveSelf());
    EXPECT_FALSE(listRow[1]->m_pBt_Weapon->IsActiveSelf());
}

TEST_F(MonsterList, HoldingTheDropTellsWhatItIsUntilReleased) {
    // The first row's drop is kRawMeat, whose name is looked for below.
    engine::Node& drop = *Rows()[0]->m_pBt_Drop;
    game.PressPointer(drop);
    game.Step(2);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));
    EXPECT_TRUE(game.Sees(FindConfig<sMaterialConfig>(kRawMeat)->szStringName));
    game.Pass(0.5f);
    game.ReleasePointer();
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));

    // With the information already gone, Escape has the list itself to close.
    game.Press(engine::Key::Escape);
    game.Step(3);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_SceneDetail115));
}

}  // namespace
