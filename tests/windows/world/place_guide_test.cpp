/*
 * Checks that the window about a place lists its guide entries, with the materials that each may
 * drop. The fixture adds rows to the Drop and SceneManual tables before a window opens, so the
 * tests can look for known texts behind whatever rows the town already has. A test shows the
 * window for a scene, steps the game so that the lists are filled, and then reads labels and
 * active flags from the shown nodes.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "data/config_loader.h"
#include "data/tables/material_config.h"
#include "data/tables/scene_config.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "ui/ui_mgr.h"
#include "windows/world/go_out_windows.h"

namespace {

using testing::ElementsAre;

/// The guide of a place: the town gets two entries of its own, one that gives wood twice over and feathers, and one
/// whose drop names no row.
class PlaceGuide : public GameTest {
protected:
    PlaceGuide() {
        game.ArriveHome();
        // The row names 5001 in its first and third groups and 5007 in the second, so a list
        // without repeats has two names, not three.
        AddTableRows(eGameConfigType::Drop,
                     R"(Id,Materiel_1,Num_1,Prop_1,Materiel_2,Num_2,Prop_2,Materiel_3,Num_3,Prop_3
            990001,5001,1,100,5007,1,50,5001,2+3,10)");
        // "150+150" puts the first row into the town's list twice and the second row follows, so
        // that list must end with 老槐树, 老槐树, 空院子. The drop 990404 gets no row here.
        AddTableRows(eGameConfigType::SceneManual, R"(BelongScene,Name_Text,Desc_Text,Icon,DropID
            150+150,老槐树,带上斧头来砍。,icon_wood.png,990001
            150,空院子,什么也没有。,icon_herb.png,990404)");
    }

    void Open(int nSceneID) {
        ShowWnd(eUIWnd::UI_Game_GoOutMapInformation, sUI_Game_GoOutMapScene{nSceneID});
        game.Step(3);
    }
    std::vector<CUISceneManualItem*> Entries() const {
        return game.Shown("UI_Game_GoOutMapInformation/ScrollList_Manual").GetAllInChildren<CUISceneManualItem>();
    }
    static std::vector<std::string> DropNames(const CUISceneManualItem& entry) {
        std::vector<std::string> listName;
        for (const auto* pDrop : entry.m_pScrollList_Drop->GetNode().GetAllInChildren<CUISceneManualDropItem>())
            listName.push_back(pDrop->m_pLb_Text->GetText());
        return listName;
    }
    static std::string NameOf(int nMaterialID) { return FindConfig<sMaterialConfig>(nMaterialID)->szStringName; }
};

TEST_F(PlaceGuide, ListsEachEntryWithWhatItGivesEachMaterialOnce) {
    Open(kTown);
    game.Screenshot("windows/place_guide");

    const auto listEntry = Entries();
    ASSERT_EQ(listEntry.size(), Table<CSceneManualConfigLoader>().GetConfigList(kTown).size());
    // The test reaches back to size() - 3, which would wrap around in an unsigned type if the list
    // were shorter, so it has to stop here.
    ASSERT_GE(listEntry.size(), 3u);
    // A row that names the place twice stands in its guide twice.
    const CUISceneManualItem& twice = *listEntry[listEntry.size() - 2];
    const CUISceneManualItem& bare = *listEntry.back();
    EXPECT_EQ(listEntry[listEntry.size() - 3]->m_pLb_Name->GetText(), "老槐树");
    EXPECT_EQ(twice.m_pLb_Name->GetText(), "老槐树");
    EXPECT_EQ(twice.m_pLb_Desc->GetText(), "带上斧头来砍。");
    // ElementsAre checks order and count together: 5001, 5007, 5001 must come out as wood, then
    // feather.
    EXPECT_THAT(DropNames(twice), ElementsAre(NameOf(kWood), NameOf(kFeather)));
    EXPECT_EQ(bare.m_pLb_Name->GetText(), "空院子");
    EXPECT_TRUE(DropNames(bare).empty());
    EXPECT_FALSE(game.Shown("UI_Game_GoOutMapInformation").Find("ScrollList_Things")->IsActiveSelf());
}

TEST_F(PlaceGuide, APlaceWithoutAGuideShowsNoEntries) {
    ASSERT_TRUE(Table<CSceneManualConfigLoader>().GetConfigList(kHome).empty());
    // The window is filled with the town's entries first, so that any left behind would show when
    // it opens again for the home.
    Open(kTown);
    HideWnd(eUIWnd::UI_Game_GoOutMapInformation);
    game.Step(2);

    Open(kHome);

    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMapInformation));
    EXPECT_FALSE(game.Shown("UI_Game_GoOutMapInformation").Find("ScrollList_Manual")->IsActiveSelf());
}

}  // namespace
