#include <algorithm>
#include <string>
#include <vector>

#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "data/language_mgr.h"
#include "data/tables/task_config.h"
#include "engine/base/math.h"
#include "engine/scene/node.h"
#include "hud_test.h"
#include "story/tasks/task_system.h"
#include "support/game/ids.h"
#include "world/game_scene_mgr.h"

namespace {

using eTaskType = sTaskConfig::eTaskType;

struct sScreenSize {
    int nWidth;
    int nHeight;
};

/// The play screen with the story's own tasks put in hand one pair at a time, as the task panel shows them.
class TaskRowsClear : public HudTest {
protected:
    explicit TaskRowsClear(sScreenSize size = {1280, 720}) {
        game.ResizeScreen(size.nWidth, size.nHeight);
        game.Step(2);
    }

    static ITaskSystem& Tasks() { return *Systems().taskSystem; }
    engine::Node& Part(std::string_view szName) const { return *Hud().GetRootNode()->Find(szName); }

    /// Only these tasks are in hand, the side task tracked, and the panel is rebuilt for them.
    void InHand(std::initializer_list<int> listTask) {
        for (const int nID : Tasks().GetAcceptTaskList()) Tasks().RemoveAcceptTask(nID);
        for (const int nID : listTask) {
            Tasks().AddAcceptTask(nID);
            Tasks().AddTrackingTask(nID);
        }
        Events::Fire(eMSG::Task_UpdateTrigger);
        game.Step(3);
    }

    /// The screen rectangles of the rows that the task panel shows.
    std::vector<engine::Rect> Rows() const {
        std::vector<engine::Rect> listRow;
        for (engine::Node* pRow : Part("Panel_Task").Children())
            if (pRow->IsActiveSelf() && !pRow->IsDoomed()) listRow.push_back(pRow->FindRect()->WorldRect());
        return listRow;
    }

    /// Of the story's tasks of that kind, the one whose row stands highest on the screen when it is shown alone.
    int Tallest(eTaskType eType) {
        int nTallest = 0;
        float fTallest = 0;
        for (const auto& pConfig : Table<CTaskConfigLoader>().GetAllConfig()) {
            if (pConfig->eType != eType) continue;
            InHand({pConfig->nID});
            const auto listRow = Rows();
            if (listRow.empty()) continue;
            const float fHeight = listRow.front().Size().y;
            if (fHeight > fTallest) std::tie(nTallest, fTallest) = std::pair{pConfig->nID, fHeight};
        }
        return nTallest;
    }
};

/// The same at one of the sizes that a desktop's settings offer.
class TaskRowsClearAtEachSize : public TaskRowsClear, public testing::WithParamInterface<sScreenSize> {
protected:
    TaskRowsClearAtEachSize() : TaskRowsClear(GetParam()) {}
};

// A newcomer with the quarry and Aunt Gui's parcel in hand read the parcel's goal under the bag, the workers and the
// home buttons; on a wide screen the bag stood on the last line again. The tallest main task and the tallest side
// task of the story, shown together, clear all three, in either language and at every size of the screen.
TEST_P(TaskRowsClearAtEachSize, TheTallestPairOfTasksClearsTheRoundButtonsInEitherLanguage) {
    for (const LanguageEnum eLanguage : {LanguageEnum::English, LanguageEnum::ChineseSimplified}) {
        CLanguageMgr::Instance().ChangeLanguage(eLanguage);
        game.Step(2);
        const int nMain = Tallest(eTaskType::Main);
        const int nSide = Tallest(eTaskType::Branch);
        SCOPED_TRACE(fmt::format("language {}, tasks {} and {}", static_cast<int>(eLanguage), nMain, nSide));
        ASSERT_NE(nMain, 0);
        ASSERT_NE(nSide, 0);
        InHand({nMain, nSide});
        const auto listRow = Rows();
        ASSERT_EQ(listRow.size(), 2U);
        for (const char* szButton : {"Bt_Bag", "Bt_Worker", "Bt_Home"}) {
            const engine::Rect button = Part(szButton).FindRect()->WorldRect();
            for (const engine::Rect& row : listRow)
                EXPECT_FALSE(row.Overlaps(button)) << szButton << " at y " << button.min.y << "-" << button.max.y
                                                   << " meets a row at y " << row.min.y << "-" << row.max.y;
        }
        game.Screenshot(fmt::format("hud/tallest_tasks_{}_{}x{}", eLanguage == LanguageEnum::English ? "en" : "cn",
                                    GetParam().nWidth, GetParam().nHeight));
    }
}

INSTANTIATE_TEST_SUITE_P(AtEachSize, TaskRowsClearAtEachSize,
                         testing::Values(sScreenSize{1280, 720}, sScreenSize{1280, 800}, sScreenSize{1280, 1024},
                                         sScreenSize{1366, 768}, sScreenSize{1920, 1080}, sScreenSize{2560, 1080},
                                         sScreenSize{3440, 1440}, sScreenSize{3840, 2160}),
                         [](const testing::TestParamInfo<sScreenSize>& info) {
                             return fmt::format("{}x{}", info.param.nWidth, info.param.nHeight);
                         });

// A buff's notice lay over the title of the tasks for the few seconds that it showed. It comes beside the tallest pair
// of tasks, and the tasks stay whole while it shows.
TEST_F(TaskRowsClear, ABuffsNoticeComesBesideTheTasks) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    InHand({Tallest(eTaskType::Main), Tallest(eTaskType::Branch)});
    CEntity* pHero = CGameSceneMgr::GetCurrentCharacterEntity();
    ASSERT_NE(pHero, nullptr);
    pHero->GetNode().GetOrAdd<CBuffPart>().AddBuff(kBleeding);
    game.Pass(0.5f);
    const engine::Node& notice = *Part("Panel_BuffTips").Find("Notice");
    ASSERT_TRUE(notice.IsActiveInHierarchy());
    // Two that only touch, or meet by the pixel that an edge's rounding may give, are clear of each other.
    const engine::Rect box = notice.FindRect()->WorldRect();
    for (const engine::Rect& row : Rows()) {
        EXPECT_LE(std::min(box.max.x, row.max.x) - std::max(box.min.x, row.min.x), 1.5f) << "the notice is on a task";
    }
    game.Screenshot("hud/buff_notice_beside_the_tasks");
}

}  // namespace
