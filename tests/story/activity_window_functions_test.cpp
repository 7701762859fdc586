#include "story/functions/activity_window_functions.h"

#include <set>

#include "combat/fight/kill_count_system.h"
#include "core/messages.h"
#include "data/language_mgr.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "story/function_test.h"
#include "story/information_system.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "ui/common_dialog.h"
#include "ui/dialogue/dialog_window.h"
#include "windows/buildings/build_record.h"
#include "windows/buildings/collect_building_output_record.h"
#include "windows/character/condition_wnd_record.h"
#include "windows/character/worker_invite_single_record.h"
#include "windows/world/boxing_sign_record.h"
#include "windows/world/kill_count_record.h"
#include "windows/world/password_record.h"
#include "windows/world/phonograph_record.h"
#include "windows/world/scene_detail115_record.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

/// Stands in for a window of the game, and keeps what it was last opened with.
class CNotedWindowBase : public CUIBase {
public:
    explicit CNotedWindowBase(eUIWnd eWnd) : CUIBase(eWnd) { m_szWndPrefabName = "noted.prefab"; }

    /// What the window was opened with, while it is shown.
    static const engine::Any* Shown(eUIWnd eWnd) {
        const auto* pWindow = dynamic_cast<const CNotedWindowBase*>(FindWnd(eWnd));
        return pWindow && IsWndVisible(eWnd) ? &pWindow->m_pShownData : nullptr;
    }

private:
    void OnShowPre(const engine::Any& pData) override { m_pShownData = pData; }

    engine::Any m_pShownData;
};

template <eUIWnd eWnd>
class CNotedWindow final : public CNotedWindowBase {
public:
    static constexpr eUIWnd kID = eWnd;
    CNotedWindow() : CNotedWindowBase(kID) {}
};

/// The talks of information heard so far.
class CHeardTalks final : public IInformationSystem {
public:
    static sGameSystemEntry Entry() {
        // Puts this class in the informationSystem slot, where the functions under test find it
        // and where the last test reaches it to change what was heard.
        return {.construct = &ConstructSystem<CHeardTalks, &sGameSystems::informationSystem>};
    }

    void RemoveInformation(int) override {}
    std::vector<int> GetInformation() const override { return {}; }
    void FinishTalk(int nTalkID) override { setHeard.insert(nTalkID); }
    bool IsFinishTalk(int nTalkID) const override { return setHeard.contains(nTalkID); }

    std::set<int> setHeard;
};

/// At home, so that the player's bag is judged, with stand-ins for the windows that the functions open.
class ActivityWindowFunctions : public FunctionTest {
protected:
    ActivityWindowFunctions()
        : FunctionTest(false, {CHeardTalks::Entry()}, [] {
              ProvideYaml("noted.prefab", "children: {Widget_OpenEffect: {size: [200, 200], Image: {}}}");
              RegisterWindows<CNotedWindow<eUIWnd::UI_Game_Build>, CNotedWindow<eUIWnd::UI_Game_CollectBuildingOutput>,
                              CNotedWindow<eUIWnd::UI_Game_BoxingSign>,
                              CNotedWindow<eUIWnd::UI_Game_WorkerInviteSingle>, CNotedWindow<eUIWnd::UI_Game_Password>,
                              CNotedWindow<eUIWnd::UI_Game_ConditionWnd>, CNotedWindow<eUIWnd::UI_Game_SceneDetail115>,
                              CNotedWindow<eUIWnd::UI_Game_KillCount>, CNotedWindow<eUIWnd::UI_Game_Phonograph>>();
          }) {}
};

/// How a window is opened by a function of the scene data: what it is handed, and the callback by which it moves the
/// machine on, if any.
struct sWindowCase {
    // The function's type and, after the colon, its fields, as Add() takes them.
    std::string_view szFunction;
    eUIWnd eWnd;
    std::function<void(const engine::Any&, const CFSMFunction_Base&)> check;
    // Fetches the callback from the window's data. Null marks a function that stays in state 1,
    // for which the loop does not try to move on.
    std::function<engine::Callback<>(const engine::Any&)> continueBy;
};

template <class Record>
const Record& As(const engine::Any& pData) {
    const Record* pRecord = pData.Get<Record>();
    // Throws instead of using an expectation, since there would be no record to return a reference
    // to.
    if (!pRecord) throw std::runtime_error("the window was opened with another record");
    return *pRecord;
}

TEST_F(ActivityWindowFunctions, EachOpensItsWindowWithItsDataAndMovesOnFromItsCallbackOrStays) {
    const auto kText = [](int nID) { return CLanguageMgr::Instance().GetString(nID); };
    const sWindowCase listCase[] = {
        {"CFSMFunction_OpenUI_Build: {m_nPointID: 3, m_listConfigID: [1001, 1004]}", eUIWnd::UI_Game_Build,
         [](const engine::Any& pData, const CFSMFunction_Base&) {
             const auto& build = As<sUI_Game_Build>(pData);
             EXPECT_EQ(build.nSceneID, kHome);
             EXPECT_EQ(build.nPointID, 3);
             EXPECT_THAT(build.listConfigID, ElementsAre(1001, 1004));
         },
         [](const engine::Any& pData) { return As<sUI_Game_Build>(pData).onSuccCallback; }},
        {"CFSMFunction_OpenUI_CollectBuildingOutput_CurScene: {}", eUIWnd::UI_Game_CollectBuildingOutput,
         [](const engine::Any& pData, const CFSMFunction_Base&) {
             EXPECT_EQ(As<sUI_Game_CollectBuildingOutput>(pData).nSceneID, kHome);
         },
         nullptr},
        {"CFSMFunction_OpenUI_BoxingSign: {}", eUIWnd::UI_Game_BoxingSign, nullptr,
         [](const engine::Any& pData) { return As<sUI_Game_BoxingSign>(pData).onConfirmCallback; }},
        {"CFSMFunction_OpenUI_WorkerInviteSingle: {m_nWorkerID: 1002}", eUIWnd::UI_Game_WorkerInviteSingle,
         [](const engine::Any& pData, const CFSMFunction_Base&) {
             EXPECT_EQ(As<sUI_Game_WorkerInviteSingle>(pData).nWorkerID, 1002);
         },
         [](const engine::Any& pData) { return As<sUI_Game_WorkerInviteSingle>(pData).onInviteCallback; }},
        {"CFSMFunction_OpenUI_Password: {m_szPassword: \"0427\"}", eUIWnd::UI_Game_Password,
         [](const engine::Any& pData, const CFSMFunction_Base&) {
             EXPECT_EQ(As<sUI_Game_Password>(pData).szPassword, "0427");
         },
         [](const engine::Any& pData) { return As<sUI_Game_Password>(pData).onSuccCallback; }},
        {"CFSMFunction_OpenUI_ConditionWnd: {nStringTitle: 1161, nStringDesc: 1162, nConditionID: 4101,"
         " nStringConfirm: 1163, nSecConditionID: 3101, nSecConditionText: 2773}",
         eUIWnd::UI_Game_ConditionWnd,
         [&](const engine::Any& pData, const CFSMFunction_Base&) {
             const auto& cost = As<sUI_Game_ConditionWnd>(pData);
             EXPECT_EQ(cost.szWndTitle, kText(1161));
             EXPECT_EQ(cost.szDesc, kText(1162));
             EXPECT_EQ(cost.szButtonText, kText(1163));
             EXPECT_EQ(cost.nConditionGroupID, kFeeCondition);
             EXPECT_EQ(cost.nSecConditionGroupID, 3101);
             EXPECT_EQ(cost.szSecConditionText, kText(2773));
         },
         [](const engine::Any& pData) { return As<sUI_Game_ConditionWnd>(pData).onSuccessCallback; }},
        {"CFSMFunction_OpenUI_SceneDetail115: {m_listMonsterData: [{szIcon: icon_boss_tusk.png, nDropConfigID: 4002,"
         " nDropNum: 3, nWeaponConfigID: 3001}]}",
         eUIWnd::UI_Game_SceneDetail115,
         [](const engine::Any& pData, const CFSMFunction_Base& function) {
             const auto* pDetail = As<sUI_Game_SceneDetail115>(pData).pFSMFunction.Get();
             // This window is handed the function itself and reads the monsters from it, so the
             // pointer must be that of the function just triggered. A failed ASSERT leaves only
             // this lambda, not the test, but it does keep the lines below from using a wrong
             // pointer or an empty list.
             ASSERT_EQ(pDetail, &function);
             ASSERT_EQ(pDetail->m_listMonsterData.size(), 1U);
             EXPECT_EQ(pDetail->m_listMonsterData[0].nDropNum, 3);
         },
         nullptr},
    };
    for (const sWindowCase& oneCase : listCase) {
        SCOPED_TRACE(oneCase.szFunction);
        auto& function = Add(oneCase.szFunction);
        function.Trigger(0);
        game.Step(2);
        const engine::Any* pShown = CNotedWindowBase::Shown(oneCase.eWnd);
        ASSERT_NE(pShown, nullptr);
        // Copied, because the pointer leads into the window, while the data is needed for the
        // check and again for the callback.
        const engine::Any pData = *pShown;
        if (oneCase.check) oneCase.check(pData, function);
        // Opening the window must not move the machine on by itself; only the callback below may.
        EXPECT_EQ(State(), 1);
        if (oneCase.continueBy) {
            const engine::Callback<> onDone = oneCase.continueBy(pData);
            ASSERT_TRUE(onDone);
            onDone();
            EXPECT_EQ(State(), 2);
            // Only a case that went on to state 2 triggers the machine again. One that stayed is
            // still in state 1, which the next case expects to find after its own trigger.
            machine->Trigger(0);
        }
        HideWnd(oneCase.eWnd);
        game.Step(2);
    }
}

TEST_F(ActivityWindowFunctions, APointWithoutBuildingsOffersNoBuildWindow) {
    // The same point as in the table above, but without m_listConfigID: with no building to offer,
    // the window stays shut.
    Add("CFSMFunction_OpenUI_Build: {m_nPointID: 3}").Trigger(0);
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Build));
}

TEST_F(ActivityWindowFunctions, TheGramophoneWindowIsHandedTheRecordsOfItsGramophone) {
    // Added by type and not by text, so that the test can set m_pPhonograph by hand. The first
    // trigger runs without a gramophone and opens nothing; the second uses the same function once
    // it has one.
    auto& open = Add<CFSMFunction_OpenUI_Phonograph>();
    open.Trigger(0);
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Phonograph)) << "no gramophone";

    open.m_pPhonograph =
        Spawn("CPhonograph: {m_listMusic: [{nMaterialID: 8201, szMusicName: Spring, szFileName: spring.ogg}]}")
            .Get<CPhonograph>();
    open.Trigger(0);
    game.Step(2);
    const engine::Any* pShown = CNotedWindowBase::Shown(eUIWnd::UI_Game_Phonograph);
    ASSERT_NE(pShown, nullptr);
    const auto& listMusic = As<sUI_Game_Phonograph>(*pShown).listMusicData;
    ASSERT_EQ(listMusic.size(), 1U);
    EXPECT_EQ(listMusic[0].nMaterialID, 8201);
    EXPECT_EQ(State(), 1);
}

TEST_F(ActivityWindowFunctions, KillCountsListEveryCountedBossInTableOrder) {
    // A single event carries the count of 2. The bosses without a kill are listed too, with 0, and
    // the expected order 107, 305, 220, 126 is that of the table, as sorting by ID would put 126
    // second.
    Events::Fire(eMSG::Boss_Killed, eMSG::sInformation_BossKilled{.bossID = 305, .bossCount = 2});
    Add("CFSMFunction_OpenUI_KillCount: {}").Trigger(0);
    game.Step(2);
    const engine::Any* pShown = CNotedWindowBase::Shown(eUIWnd::UI_Game_KillCount);
    ASSERT_NE(pShown, nullptr);
    EXPECT_THAT(As<sUI_Game_KillCount>(*pShown).KillCountData,
                ElementsAre(Pair(107, 0), Pair(305, 2), Pair(220, 0), Pair(126, 0)));
    EXPECT_EQ(State(), 1);
}

TEST_F(ActivityWindowFunctions, InformationOffersTheFirstUnheardTalkWhoseConditionHoldsThenTheWindow) {
    // The second talk asks for forty coins.
    AddTableRows(eGameConfigType::InformationTalk, "Id,DialogID,ConditionShow\n1,101,0\n2,103,4101\n3,101,0");
    // In the rows above, ConditionShow 0 asks for nothing, so talks 1 and 3 can be offered at any
    // time, and only talk 2 depends on the bag.
    auto& information = Add("CFSMFunction_OpenUI_Information: {}");
    auto& heard = dynamic_cast<CHeardTalks&>(*Systems().informationSystem);
    IContainerSystem& containers = *Systems().containerSystem;
    // Exactly the forty coins that talk 2 asks for, so its condition just holds.
    containers.AddMaterialToContainer(CGameSceneMgr::GetCurrentChararcterCustomID(), eContainerTypeEnum::Bag, kCoin, 40,
                                      false);
    // One talk is offered per trigger, in the order of the table. It is looked up as heard once
    // the dialog has been closed and the game has stepped.
    for (const int nTalk : {1, 2}) {
        information.Trigger(0);
        game.Step(2);
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog)) << nTalk;
        FindWnd<CUI_Common_Dialog>()->ReqHide();
        game.Step(2);
        EXPECT_TRUE(heard.IsFinishTalk(nTalk)) << nTalk;
    }
    // Talk 3 has not been touched yet, though its condition holds as well.
    EXPECT_EQ(heard.setHeard.size(), 2U);

    // Talk 2 is unheard again but can no longer be paid for, so the next trigger must go past it
    // to talk 3 and must not mark it as heard.
    heard.setHeard.erase(2);
    containers.RemoveMaterialFromContainer(CGameSceneMgr::GetCurrentChararcterCustomID(), eContainerTypeEnum::Bag,
                                           kCoin, 40, false);
    information.Trigger(0);
    game.Step(2);
    FindWnd<CUI_Common_Dialog>()->ReqHide();
    game.Step(2);
    EXPECT_TRUE(heard.IsFinishTalk(3)) << "the unmet talk is passed over";
    EXPECT_FALSE(heard.IsFinishTalk(2));

    heard.setHeard.insert(2);
    information.Trigger(0);
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Information));
    EXPECT_EQ(State(), 1);
}

}  // namespace
