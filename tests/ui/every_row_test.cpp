/*
 * Shows every row of the tables for items, places, tasks, buildings, workers and dialogue in its
 * window, and every recipe in the workbench, and checks that the texts fit. Most tests go through
 * one helper that shows a window with a record, measures it, looks for stray Chinese in English
 * and hides it again; the others keep a window open or work it by click. The whole suite runs once
 * for each of three languages, chosen before the game arrives home. Checks on the number of texts
 * or rows keep an empty window or table from passing unnoticed.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string_view>

#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "data/language_mgr.h"
#include "data/tables/building_config.h"
#include "data/tables/dialogue_config.h"
#include "data/tables/material_config.h"
#include "data/tables/scene_config.h"
#include "data/tables/task_config.h"
#include "data/tables/unit_config.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/pointer.h"
#include "engine/canvas/text.h"
#include "hud/input_smallmap.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "items/windows/item_window_kit.h"
#include "items/windows/item_window_records.h"
#include "story/tasks/task_system.h"
#include "support/game/ids.h"
#include "support/game/window_checks.h"
#include "ui/common_dialog.h"
#include "ui/ui_base.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "ui/widgets/scroll_list.h"
#include "windows/buildings/build_record.h"
#include "windows/character/material_detail_record.h"
#include "windows/character/worker_windows.h"
#include "windows/world/go_out_windows.h"
#include "world/game_scene_mgr.h"

// The windows that show one row of a table at a time, shown with every row in turn: the names, descriptions and goals
// that the tables hold are what runs longest.
namespace {

/// The common Chinese letters take three bytes in UTF-8, the first of them from 0xE3 to 0xE9.
bool HasChineseLetters(std::string_view szText) {
    return std::ranges::any_of(szText, [](char c) {
        // A plain char may be signed, and then 0xE5 would be negative and never reach the range.
        // The sign 停, for one, is E5 81 9C. Marks such as the full-width comma, which begins with
        // EF, do not count as letters here.
        const auto nByte = static_cast<unsigned char>(c);
        return nByte >= 0xE3 && nByte <= 0xE9;
    });
}

// Becomes the last part of each test's name, for which GoogleTest allows only letters, digits and
// underscores.
std::string NameOf(LanguageEnum eLanguage) {
    return eLanguage == LanguageEnum::English ? "en" : eLanguage == LanguageEnum::ChineseTraditional ? "hk" : "cn";
}

class EveryRow : public GameTest, public testing::WithParamInterface<LanguageEnum> {
protected:
    EveryRow() {
        // The language is set before the game arrives home, so that what is built on arrival is
        // already in it.
        CLanguageMgr::Instance().ChangeLanguage(GetParam());
        game.ArriveHome();
    }

    /// Shows the window with this record, checks the texts in it and hides it again. In English none of them is in
    /// Chinese: the playtest met a worker's line in Chinese on hiring him, from a table that gave it no text of its
    /// own.
    void ExpectFits(eUIWnd eWnd, const engine::Any& record) {
        // A failed ASSERT leaves only this helper. The calling loop goes on with its next row, and
        // its SCOPED_TRACE tells which row failed.
        ASSERT_TRUE(ShowWnd(eWnd, record));
        game.Step(2);
        engine::Node& root = *FindWnd(eWnd)->GetRootNode();
        // Brings sizes and line breaks up to date before anything is measured, since the texts
        // have only just been set.
        engine::RebuildLayout(root);
        // The result is the number of texts looked at. More than one is asked for, so a window
        // that came up blank does not pass.
        EXPECT_GT(ExpectTextsFit(root), 1);
        if (GetParam() == LanguageEnum::English) {
            for (const engine::Text* pText : root.GetAllInChildren<engine::Text>()) {
                // Hidden texts are left out: the player does not see them, and they may still hold
                // words that no row has replaced.
                if (pText->GetNode().IsActiveInHierarchy())
                    EXPECT_FALSE(HasChineseLetters(pText->GetText()))
                        << pText->GetNode().Path() << ": " << pText->GetText();
            }
        }
        HideWnd(eWnd);
        game.Step(2);
    }
};

bool GoesInTheBag(const sMaterialConfig& item) {
    // The container system names the container in which an item of this type ends up when the bag
    // is asked for. Only items that stay in the bag count; the others are led elsewhere and would
    // not be found there later.
    return CContainerSystem::ConvertContainerType(eContainerTypeEnum::Bag, item.eType) == eContainerTypeEnum::Bag;
}

TEST_P(EveryRow, EveryItemOfTheBagFitsItsDetails) {
    const int nMe = ItemWindows::CurrentCharacter();
    int nShown = 0;
    for (const auto& pItem : Table<CMaterialConfigLoader>().GetAllConfig()) {
        if (!GoesInTheBag(*pItem)) continue;
        SCOPED_TRACE(pItem->szStringName);
        // The details window wants the UID of an item that somebody holds and not its number in
        // the table, so each item is first put into the bag.
        Systems().containerSystem->AddMaterialToContainer(nMe, eContainerTypeEnum::Bag, pItem->nID, 1, false);
        const auto listHeld =
            Systems().containerSystem->GetMaterielByConfigID(nMe, eContainerTypeEnum::Bag, pItem->nID);
        ASSERT_FALSE(listHeld.empty());
        ExpectFits(eUIWnd::UI_Game_MaterialDetail,
                   sUI_Game_MaterialDetail{.uMaterialUID = listHeld.back()->UID(),
                                           .nOwnerCustomID = nMe,
                                           .nOwnerUID = CGameSceneMgr::GetCurrentCharacterUID()});
        ++nShown;
    }
    // Guards the loop itself: if the filter let nearly nothing through, every check above would
    // pass for want of items.
    EXPECT_GT(nShown, 50);
}

// Plain goods come in stacks of two digits; each tool, weapon or garment is a slot of its own.
TEST_P(EveryRow, ABagOfEveryItemFitsTheCharacterWindow) {
    using eClass = sMaterialConfig::eMaterialClass;
    for (const auto& pItem : Table<CMaterialConfigLoader>().GetAllConfig()) {
        if (!GoesInTheBag(*pItem)) continue;
        Systems().containerSystem->AddMaterialToContainer(ItemWindows::CurrentCharacter(), eContainerTypeEnum::Bag,
                                                          pItem->nID, pItem->eClass == eClass::Material ? 99 : 1,
                                                          false);
    }
    // The window is opened only once, after the whole table has gone into the bag, so that all
    // items are laid out together.
    game.Step(2);
    ExpectFits(eUIWnd::UI_Game_Character, {});
}

TEST_P(EveryRow, EveryPlaceFitsTheWindowsOfTheMap) {
    for (const auto& pScene : Table<CSceneConfigLoader>().GetAllConfig()) {
        SCOPED_TRACE(pScene->szStringName);
        ExpectFits(eUIWnd::UI_Game_GoOutMapInformation, sUI_Game_GoOutMapScene{pScene->nID});
        ExpectFits(eUIWnd::UI_Game_GoOutMapDesc, sUI_Game_GoOutMapScene{pScene->nID});
        ExpectFits(eUIWnd::UI_Game_SceneEvent, sUI_Game_SceneEvent{pScene->nID});
    }
}

TEST_P(EveryRow, EveryTaskFitsTheTracker) {
    ITaskSystem& tasks = *Systems().taskSystem;
    // The tracker is part of the main HUD, which stays up throughout, so its root is looked up
    // once and nothing is shown or hidden for each task.
    engine::Node& hud = *FindWnd(eUIWnd::UI_Game_Input_MainCharacter)->GetRootNode();
    for (const auto& pTask : Table<CTaskConfigLoader>().GetAllConfig()) {
        SCOPED_TRACE(pTask->szStringTitle);
        // The tasks of earlier rounds go first, so that the tracker holds the one under test and
        // not a growing list.
        for (const int nAccepted : tasks.GetAcceptTaskList()) tasks.RemoveAcceptTask(nAccepted);
        tasks.AddAcceptTask(pTask->nID);
        tasks.AddTrackingTask(pTask->nID);
        Events::Fire(eMSG::Task_UpdateTrigger);
        game.Step(2);
        // Without the title in sight the measuring below would only judge the rest of the HUD, so
        // the test stops here if the tracker has not taken up the task.
        ASSERT_TRUE(game.Sees(pTask->Title()));
        engine::RebuildLayout(hud);
        EXPECT_GT(ExpectTextsFit(hud), 3);
    }
}

TEST_P(EveryRow, EveryBuildingFitsTheBuildWindow) {
    constexpr int kFreePoint = 1;
    for (const auto& pBuilding : Table<CBuildingConfigLoader>().GetAllConfig()) {
        SCOPED_TRACE(pBuilding->szStringName);
        // The list of buildings on offer holds just this one, so the window has no other to show
        // in its place.
        ExpectFits(eUIWnd::UI_Game_Build,
                   sUI_Game_Build{.nSceneID = kHome, .nPointID = kFreePoint, .listConfigID = {pBuilding->nID}});
    }
}

TEST_P(EveryRow, EveryWorkerFitsTheHireWindowAndTheWorkersWindow) {
    Systems().buildingSystem->CreateBuilding(kTent);
    const auto listWorker = Table<CWorkerConfigLoader>().GetAllConfig();
    // Two passes: every worker is shown in the hire window before any of them is hired. Then all
    // are hired, and the workers' window is opened with each one selected in turn, with the full
    // list beside it.
    for (const auto& pWorker : listWorker) {
        SCOPED_TRACE(pWorker->szStringName);
        ExpectFits(eUIWnd::UI_Game_WorkerInviteSingle, sUI_Game_WorkerInviteSingle{.nWorkerID = pWorker->nID});
    }
    for (const auto& pWorker : listWorker) Systems().workerSystem->AddWorker(pWorker->nID);
    for (const auto& pWorker : listWorker) {
        SCOPED_TRACE(pWorker->szStringName);
        ExpectFits(eUIWnd::UI_Game_Worker, sUI_Game_Worker{.nSelectID = pWorker->nID});
    }
}

// A tap shows the whole line at once, as it stands when the player reads it. Pictures and items say nothing.
TEST_P(EveryRow, EveryLineOfDialogueFitsTheDialogue) {
    for (const auto& pLine : Table<CReplyConfigLoader>().GetAllConfig()) {
        SCOPED_TRACE(pLine->nID);
        ASSERT_TRUE(ShowWnd(eUIWnd::UI_Common_Dialog, sUI_Common_Dialog{.nReplyID = pLine->nID}));
        game.Step(3);
        game.Click("BG_Back");
        game.Step(3);
        engine::Node& root = *FindWnd(eUIWnd::UI_Common_Dialog)->GetRootNode();
        engine::RebuildLayout(root);
        const bool bSays = pLine->eAction == sReplyConfig::eActionType::AddContent_Text ||
                           pLine->eAction == sReplyConfig::eActionType::AddContent_Choose;
        // Lines and answers have to show at least one text. For the other kinds of row 0 will do,
        // but any text that is there still has to fit.
        EXPECT_GE(ExpectTextsFit(root), bSays ? 1 : 0);
        HideWnd(eUIWnd::UI_Common_Dialog);
        game.Step(2);
    }
}

// Each recipe is chosen as a player does, by scrolling down the list and tapping it.
TEST_P(EveryRow, EveryRecipeOfTheWorkbenchFitsItsDetails) {
    ASSERT_TRUE(ShowWnd(eUIWnd::UI_Game_Make,
                        sUI_Game_Make{.nBuildingID = Systems().buildingSystem->CreateBuilding(kWorkbench)}));
    game.Pass(0.5f);
    engine::Node& window = *FindWnd(eUIWnd::UI_Game_Make)->GetRootNode();
    engine::Node& recipes = *window.Find("ScrollList_Make");
    engine::Node& details = *window.Find("Panel_MakeDetail");
    const auto& listCell = recipes.GetAllInChildren<CUIMaterialItem>();
    std::set<const CUIMaterialItem*> setTapped;
    // Position 1 is the top of the list and 0 its end. Steps of 0.05 make about twenty stops, and
    // the loop ends early once every cell has been tapped.
    for (float fPosition = 1; fPosition >= 0 && setTapped.size() < listCell.size(); fPosition -= 0.05f) {
        recipes.Get<CScrollList>()->SetVerticalPosition(std::max(fPosition, 0.0f));
        game.Step(2);
        for (const CUIMaterialItem* pCell : listCell) {
            // A cell can be tapped only if the pointer at its position really meets it or
            // something inside it. Cells scrolled out of view or covered fail this test and get
            // another chance at the next stop.
            const engine::Node* pHit = engine::Pointer::NodeAt(game.PositionOf(pCell->GetNode()));
            if (setTapped.contains(pCell) || !pHit || !pHit->IsWithin(pCell->GetNode())) continue;
            game.Click(pCell->GetNode());
            game.Step(2);
            setTapped.insert(pCell);
            // The name is read after the tap, so a failure names the recipe whose details are on
            // show.
            SCOPED_TRACE(details.Find<engine::Text>("Lb_Name")->GetText());
            engine::RebuildLayout(details);
            EXPECT_GT(ExpectTextsFit(details), 2);
        }
    }
    // The loop passes over cells it cannot reach without a word; this comparison is what turns
    // them into a failure.
    EXPECT_EQ(setTapped.size(), listCell.size()) << "some recipes could not be reached";
    EXPECT_GT(listCell.size(), 20U);
}

// With the empty prefix a test is called EveryRow.EveryTaskFitsTheTracker/en, for example, so one
// language can be picked by the end of the name.
INSTANTIATE_TEST_SUITE_P(, EveryRow,
                         testing::Values(LanguageEnum::ChineseSimplified, LanguageEnum::ChineseTraditional,
                                         LanguageEnum::English),
                         [](const auto& each) { return NameOf(each.param); });

}  // namespace
