#include "hud/panels/task_panel.h"

#include "data/language_mgr.h"
#include "engine/animation/animator.h"
#include "engine/base/strings.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text/text_block.h"
#include "hud_panel_test.h"
#include "story/tasks/task.h"
#include "story/tasks/task_system.h"
#include "support/game/table_rows.h"
#include "ui/palette.h"

namespace {

using eTaskType = sTaskConfig::eTaskType;

/// The queries of the task tracker, over tasks that the test accepts and tracks.
class StandInTasks final : public ITaskSystem {
public:
    /// The goals are rows of the goal table.
    CTask& Accept(int nID, eTaskType eType, std::vector<int> listGoal = {}) {
        auto pConfig = std::make_shared<sTaskConfig>();
        pConfig->nID = nID;
        pConfig->eType = eType;
        // Title and description are derived from the id, so task 101 is called "任务101", which the
        // tests look for.
        pConfig->szStringTitle = fmt::format("任务{}", nID);
        pConfig->szStringDesc_Short = fmt::format("去做第{}件事", nID);
        pConfig->listTrigger = std::move(listGoal);
        // Each task has its own allocation, so the reference handed back stays valid when a later
        // call makes the vector grow.
        auto& pTask = m_listTask.emplace_back(std::make_unique<CTask>());
        pTask->Create(this, pConfig);
        m_listAccept.push_back(nID);
        return *pTask;
    }
    void Track(int nID) { m_listTrack.push_back(nID); }

    // A main task counts as tracked without a call to Track, any other only after one. With 101
    // main and 201 and 202 branch tasks, Track(202) makes this true for 101 and 202 and false for
    // 201. An id that was not accepted gives false even if it was tracked.
    bool IsTrackingTask(int nTaskID) const override {
        const CTask* pTask = GetTask(nTaskID);
        return pTask && (pTask->GetTaskType() == eTaskType::Main || std::ranges::count(m_listTrack, nTaskID) > 0);
    }
    std::vector<int> GetAcceptTaskList() const override { return m_listAccept; }
    CTask* GetTask(int nTaskID) const override {
        for (const auto& pTask : m_listTask) {
            if (pTask->GetConfig().nID == nTaskID) return pTask.get();
        }
        return nullptr;
    }

    // The overrides that would change state do nothing, so only Accept and Track alter the lists.
    // A finish event fired by a test therefore leaves its task accepted.
    void AddTrackingTask(int /*nTaskID*/) override {}
    void RemoveTrackingTask(int /*nTaskID*/) override {}
    // Holds just the ids given to Track; main tasks are missing here although IsTrackingTask
    // answers true for them.
    const std::vector<int>& GetTrackTaskGroupList() const override { return m_listTrack; }
    void AcceptTask(int /*nTaskID*/, bool /*bForce*/) override {}
    void AddAcceptTask(int /*nTaskID*/) override {}
    void RemoveAcceptTask(int /*nTaskID*/) override {}
    bool CanAcceptTask(int /*nTaskID*/) const override { return false; }
    bool IsAcceptTask(int nTaskID) const override { return std::ranges::count(m_listAccept, nTaskID) > 0; }
    void FinishTask(int /*nTaskID*/, bool /*bForce*/) override {}
    void AddFinishTask(int /*nTaskID*/) override {}
    bool CanFinishTask(int /*nTaskID*/) const override { return false; }
    bool IsFinishTask(int /*nTaskID*/) const override { return false; }
    const std::vector<int>& GetFinishTaskList() const override { return m_listFinish; }
    int GetSaveData(int /*nSaveID*/) const override { return 0; }
    void SetSaveData(int /*nSaveID*/, int /*nNum*/) override {}

private:
    std::vector<std::unique_ptr<CTask>> m_listTask;
    std::vector<int> m_listAccept, m_listTrack, m_listFinish;
};

class TaskPanel : public HudPanelTest {
protected:
    TaskPanel() {
        // 9101 and 9104 ask for 5001 and 9103 for 5002, so giving one of the two meets some goals
        // and not others. 9102 has no text. The text of 9104 is quoted because it contains commas.
        AddTableRows(eGameConfigType::TaskTrigger, R"(Id,Type,TargetNum,Param_1,Param_2,Desc_Text
                     9101,4,1,5001,,带上木头
                     9102,3,1,101,,
                     9103,4,1,5002,,带上石头
                     9104,4,1,5001,,"Open the bag, take the slingshot in hand")");
        CGameSystem::Instance().taskSystem = tasks.Get();
        panel = &ShowPanel("ui/hud/task_panel", "anchors: [0, 1], at: [260, -300]");
    }
    // The rows in child order. Doomed children are skipped because tests read the panel right
    // after an event, when replaced rows may still be attached.
    std::vector<CUIInputTaskItem*> Rows() const {
        std::vector<CUIInputTaskItem*> listRow;
        for (engine::Node* pChild : panel->Children()) {
            if (pChild->IsActiveSelf() && !pChild->IsDoomed()) listRow.push_back(pChild->Get<CUIInputTaskItem>());
        }
        return listRow;
    }
    static std::string Title(const CUIInputTaskItem& row) {
        return row.GetNode().Find<engine::Text>("Lb_Name")->GetText();
    }
    static bool Shows(const CUIInputTaskItem& row, std::string_view szName) {
        return row.GetNode().Find(szName)->IsActiveSelf();
    }
    // The pointers belong to the panel's nodes, so use them before the next event that rebuilds
    // the rows.
    static std::vector<const engine::Text*> Goals(const CUIInputTaskItem& row) {
        std::vector<const engine::Text*> listGoal;
        for (engine::Node* pChild : row.GetNode().Find("ScrollList_TriggerList")->Children()) {
            if (pChild->IsActiveSelf() && !pChild->IsDoomed())
                listGoal.push_back(pChild->GetInChildren<engine::Text>());
        }
        return listGoal;
    }
    static void Accepted(int nID) { Events::Fire(eMSG::Task_Accept, eMSG::sTask_Accept{nID}); }

    // Initialised before the constructor body runs, which is what lets the body register it.
    engine::Owned<StandInTasks> tasks = engine::MakeOwned<StandInTasks>();
    engine::Node* panel = nullptr;
};

TEST_F(TaskPanel, TheFirstMainTaskAndTheFirstTrackedOtherTaskAreShown) {
    Give(5001);
    // Two lines are expected from these three goals: 9103, still unmet, then 9101, met by the 5001
    // given above and so green.
    tasks->Accept(101, eTaskType::Main, {9103, 9102, 9101});
    tasks->Accept(102, eTaskType::Main);
    tasks->Accept(201, eTaskType::Branch);
    tasks->Accept(202, eTaskType::Branch);
    // 201 was accepted earlier but is not tracked, so the second row has to pass over it.
    tasks->Track(202);
    Accepted(202);

    const auto listRow = Rows();
    ASSERT_EQ(listRow.size(), 2U);
    EXPECT_EQ(Title(*listRow[0]), "任务101");
    EXPECT_TRUE(Shows(*listRow[0], "Img_Main"));
    EXPECT_FALSE(Shows(*listRow[0], "Img_Branch"));
    EXPECT_EQ(Title(*listRow[1]), "任务202");
    EXPECT_TRUE(Shows(*listRow[1], "Img_Branch"));

    const auto listGoal = Goals(*listRow[0]);
    ASSERT_EQ(listGoal.size(), 2U);
    EXPECT_EQ(listGoal[0]->GetText(), "带上石头 (0/1)");
    EXPECT_EQ(listGoal[0]->GetColor(), CUIDefine::sTextProp::defaultColor_BlackBG);
    EXPECT_EQ(listGoal[1]->GetColor(), CUIDefine::sTextProp::greenColor_BlackBG);
    game.Pass(0.7f);
    game.Screenshot("hud/task_panel");
}

TEST_F(TaskPanel, ATaskAcceptedJustNowPlaysItsShowAndTheNextRebuildIdle) {
    tasks->Accept(101, eTaskType::Main);
    Accepted(101);
    const auto State = [&] { return Rows()[0]->GetNode().Get<engine::Animator>()->StateName(); };
    EXPECT_EQ(State(), "show");
    // This event names no task, so nothing counts as newly accepted in the rebuild.
    Events::Fire(eMSG::Task_UpdateTrigger);
    EXPECT_EQ(State(), "idle");
}

TEST_F(TaskPanel, ThePanelIsAsHighAsItsRowsAndEmptyWithoutThem) {
    Events::Fire(eMSG::Task_UpdateTrigger);
    EXPECT_EQ(panel->GetRect().Size().y, 0);

    tasks->Accept(101, eTaskType::Main, {9103});
    Events::Fire(eMSG::Task_UpdateTrigger);
    const auto* pLayout = panel->Get<engine::ColumnLayout>();
    const float fRow = Rows()[0]->GetNode().GetRect().SizeDelta().y;
    // A single row still adds one spacing: a row of 100 with spacing 4 and paddings of 6 and 6
    // would give 116.
    EXPECT_FLOAT_EQ(panel->GetRect().Size().y,
                    fRow + pLayout->spacing + pLayout->padding.top + pLayout->padding.bottom);
}

// A newcomer found the English task text shrunk to about ten pixels at 1280x720, and the panel in the old language
// after a change in the settings: a task's words read at the size that Chinese uses, the longer English lines wrap and
// the row grows, and the panel speaks the new language at once.
TEST_F(TaskPanel, EnglishWrapsAtTheSizeOfChineseAndTheLanguageChangesAtOnce) {
    game.ResizeScreen(1280, 720);
    CTask& task = tasks->Accept(101, eTaskType::Main, {9101});
    // Accept creates the config as a non-const object, so writing through the cast is well
    // defined. The text ids must be set before the event that makes the panel read them.
    auto& config = const_cast<sTaskConfig&>(task.GetConfig());
    config.nStringTitle = 39101;
    config.nStringDesc_Short = 39301;
    Accepted(101);
    // Both lambdas search again on each call, because the language change may replace the row.
    const auto Row = [&] { return Rows()[0]; };
    const auto Desc = [&] { return Row()->GetNode().Find<engine::Text>("Lb_Desc"); };
    EXPECT_EQ(Title(*Row()), "外婆的信");
    const float fChineseSize = Desc()->DrawnFontSize();
    const float fChineseHeight = panel->GetRect().Size().y;
    game.Screenshot("hud/task_panel_cn");

    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    // No task event is fired after the change, so the panel has to react to the language by
    // itself.
    game.Step(2);
    EXPECT_EQ(Title(*Row()), "Grandmother's letter");
    EXPECT_EQ(Desc()->DrawnFontSize(), fChineseSize);
    EXPECT_GE(Desc()->LineCount(), 2);
    EXPECT_FALSE(Desc()->Overflows());
    EXPECT_GT(panel->GetRect().Size().y, fChineseHeight) << "the row grows with its lines";
    // A drawn size equal to the nominal one means that the goal was not shrunk to fit.
    for (const engine::Text* pGoal : Goals(*Row())) EXPECT_EQ(pGoal->DrawnFontSize(), pGoal->FontSize());
    game.Screenshot("hud/task_panel_en");
    // The language manager is shared by the whole process, so the language is put back for later
    // tests.
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
}

// A newcomer saw a finished task pass without a mark: a task of the panel that finishes is named in the important-tips
// banner, and one that the panel does not show passes quietly, as before.
TEST_F(TaskPanel, AShownTaskThatFinishesIsNamedInTheBanner) {
    tasks->Accept(101, eTaskType::Main);
    tasks->Accept(202, eTaskType::Branch);
    Accepted(202);
    // The task that is not shown finishes first; in the other order the banner for 101 could still
    // be up and spoil the check for silence.
    Events::Fire(eMSG::Task_Finish, eMSG::sTask_Finish{202});
    game.Pass(0.5f);
    EXPECT_FALSE(game.Sees("任务完成"));

    Events::Fire(eMSG::Task_Finish, eMSG::sTask_Finish{101});
    game.Pass(0.5f);
    EXPECT_TRUE(game.Sees("任务完成"));
    EXPECT_TRUE(game.Sees("任务101"));
    game.Screenshot("hud/task_panel_done");
}

// A newcomer saw lines wrap well short of the panel's edge: every line of a task takes each word that fits before
// the next line begins, in English and in Chinese, even where the last line then holds one word.
TEST_F(TaskPanel, ATasksLinesRunToThePanelsEdge) {
    game.ResizeScreen(1280, 720);
    CTask& task = tasks->Accept(101, eTaskType::Main, {9104});
    auto& config = const_cast<sTaskConfig&>(task.GetConfig());
    config.nStringTitle = 39104;
    // True if no line broke too early. The last line has no successor to test, so a text of one
    // line passes trivially; the description is therefore also checked for at least two lines.
    const auto FillsItsLines = [](const engine::Text& text) {
        const engine::TextBlock& block = text.Block();
        // The width in units of the font size, to compare with a block measured without one: 300
        // pixels at size 20 give 15.
        const float room = text.GetNode().GetRect().Size().x / text.DrawnFontSize();
        for (std::size_t n = 0; n + 1 < block.Lines().size(); ++n) {
            // The next line's first word; in Chinese, which breaks between characters, its first character.
            const std::u32string next = engine::DecodeUtf8(block.LineText(n + 1));
            // The English word gets back the space that the line break took. If no other space
            // follows, the rest of the line is the word.
            const std::u32string word =
                next.front() > 0x2E80 ? next.substr(0, 1) : U" " + next.substr(0, next.find(U' '));
            // With room for 15, a line of 12 and a next word of 2.5 make 14.5, so the word would
            // have fitted and the break came too soon.
            if (engine::TextBlock(block.LineText(n) + engine::EncodeUtf8(word)).Size().x <= room) return false;
        }
        return true;
    };
    // Chinese comes last, so the shared language manager is left in Chinese when the loop ends.
    for (const auto& [eLanguage, nDesc] :
         {std::pair{LanguageEnum::English, 30800}, std::pair{LanguageEnum::ChineseSimplified, 39304}}) {
        CLanguageMgr::Instance().ChangeLanguage(eLanguage);
        // Set before the event, so that the rebuilt row takes the text meant for this language.
        config.nStringDesc_Short = nDesc;
        Accepted(101);
        game.Pass(1);
        const CUIInputTaskItem& row = *Rows()[0];
        const engine::Text& desc = *row.GetNode().Find<engine::Text>("Lb_Desc");
        SCOPED_TRACE(desc.GetText());
        EXPECT_GE(desc.LineCount(), 2) << "a line long enough to wrap";
        EXPECT_TRUE(FillsItsLines(desc)) << desc.Block().LineText(0);
        for (const engine::Text* pGoal : Goals(row)) EXPECT_TRUE(FillsItsLines(*pGoal)) << pGoal->GetText();
        game.Screenshot(eLanguage == LanguageEnum::English ? "hud/task_panel_lines_en" : "hud/task_panel_lines_cn");
    }
}

}  // namespace
