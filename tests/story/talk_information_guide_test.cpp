/*
 * Runs the talk, daily information and new-player guide systems inside the running game, with the
 * player at home and table rows of the tests' own. StoryMemory sets up the world and the current
 * character, and the later fixtures add rows and helpers for their own system. Conditions are
 * switched through the talks: finishing 9003 makes 9501 hold, and finishing 9004 makes 9502 hold,
 * which in turn changes what is offered, drawn or marked. Many tests fire an event by hand and
 * then step the game before they look at a window, a node or a saved state.
 */
#include "combat/entity.h"
#include "data/language_mgr.h"
#include "engine/base/random.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "save/db_game_world.h"
#include "story/tasks/daily_information.h"
#include "story/tasks/new_player_guide.h"
#include "story/tasks/talks.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "support/log_watch.h"
#include "ui/ui_base.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Group 9501 holds once talk 9003 is finished, 9502 once talk 9004 is finished.
constexpr char kConditionRows[] = "GroupID,Type,Param_1,Param_2\n9501,2,9003,1\n9502,2,9004,1";

// The world these tests share: home, the two condition rows and a current character. The rows that
// refer to 9501 and 9502 are added later, by the derived fixtures and the tests.
class StoryMemory : public GameTest {
protected:
    StoryMemory() {
        game.ArriveHome();
        AddTableRows(eGameConfigType::Condition, kConditionRows);
        // The spawned fighter is made the current character, so Player() gives its UID from here
        // on. It has an equipment part because the guide tests put weapons in its hand.
        engine::Node& player = Spawn("from: combat/persistent_fighter\nCEntity: {nCustomID: 1}\nCEquipmentPart: {}");
        CGameSceneMgr::SetCharacterEntity(player.Get<CEntity>());
        game.Step();
    }
    // This body runs before GameTest is torn down, so the character is taken out of the scene
    // manager while the game still stands.
    ~StoryMemory() override { CGameSceneMgr::RemoveCharacterEntity(CGameSceneMgr::GetCurrentCharacterEntity()); }

    static ITalkSystem& Talks() { return *Systems().talkSystem; }
    static IInformationSystem& Information() { return *Systems().informationSystem; }
    // The guide tests call the concrete class, not its interface. A cast to a reference throws
    // std::bad_cast on a system of another type, so a wrong type cannot pass as null.
    static CNewGuideSystem& Guides() { return dynamic_cast<CNewGuideSystem&>(*Systems().newGuideSystem); }
    static engine::Uid Player() { return CGameSceneMgr::GetCurrentCharacterUID(); }
};

using HeldTalks = StoryMemory;

TEST_F(HeldTalks, ATalkIsOfferedByItsConditionsAndAOneTimeTalkOnlyUntilItIsHeld) {
    // 9001 and 9002 differ only in Once. 9005 waits for condition 9501, and 9006 shows on 9501 but
    // hides on 9502. These rows leave out 9003 and 9004, which are finished below only to switch
    // the conditions.
    AddTableRows(eGameConfigType::Talk,
                 "Id,DialogID,ConditionShow,ConditionHide,Once\n"
                 "9001,4001,,,1\n9002,4001,,,0\n9005,4001,9501,,0\n9006,4001,9501,9502,0");
    EXPECT_TRUE(Talks().CanShowTalk(Player(), 9001));
    EXPECT_FALSE(Talks().CanShowTalk(Player(), 9005)) << "its show condition does not hold yet";
    EXPECT_FALSE(Talks().CanShowTalk(Player(), 9999)) << "no row";

    Talks().SetTalkFinish(9001);
    Talks().SetTalkFinish(9002);
    // From here 9501 holds, which opens both 9005 and 9006; 9502 does not hold yet.
    Talks().SetTalkFinish(9003);
    EXPECT_FALSE(Talks().CanShowTalk(Player(), 9001));
    EXPECT_TRUE(Talks().CanShowTalk(Player(), 9002)) << "not once only";
    EXPECT_TRUE(Talks().CanShowTalk(Player(), 9005));
    EXPECT_TRUE(Talks().CanShowTalk(Player(), 9006));
    // Now 9502 holds as well, so 9006 has its show and hide conditions met together, and hide
    // wins.
    Talks().SetTalkFinish(9004);
    EXPECT_FALSE(Talks().CanShowTalk(Player(), 9006)) << "both show and hide hold";
}

TEST_F(HeldTalks, TheHeardTalksAreSavedInOrderAndLoadedOnceEach) {
    Talks().SetTalkFinish(9003);
    Talks().SetTalkFinish(9001);
    // Hearing 9003 again neither adds a second entry nor moves the first, so the save reads 9003,
    // 9001.
    Talks().SetTalkFinish(9003);
    sDBGameWorld world;
    Talks().SaveToDB(world);
    ASSERT_EQ(world.list_Talk.size(), 2u);
    EXPECT_EQ(world.list_Talk[0].nTalkID, 9003);
    EXPECT_EQ(world.list_Talk[1].nTalkID, 9001);

    // The list to load becomes 9003, 9001, 9001, 9007. The doubled 9001 is dropped on loading,
    // which leaves the three entries counted in the second save.
    world.list_Talk.push_back({.nTalkID = 9001});
    world.list_Talk.push_back({.nTalkID = 9007});
    Talks().LoadFromDB(world);
    sDBGameWorld again;
    Talks().SaveToDB(again);
    EXPECT_EQ(again.list_Talk.size(), 3u);
    EXPECT_TRUE(Talks().IsTalkFinish(9007));
    // Release forgets the heard talks, including those that came from a save.
    Talks().Release();
    EXPECT_FALSE(Talks().IsTalkFinish(9003));
}

// Adds four groups of information and the means to start a day and read what it brought.
class DailyInformation : public StoryMemory {
protected:
    DailyInformation() {
        // Group 91 has two free pieces, 9011 and 9012, and group 92 has one. In group 93 condition
        // 9501 unlocks 9031 and locks 9032, so just one of them is open at a time. 9041 has 9501
        // as both unlock and lock and can never be drawn: without it the piece is not unlocked,
        // with it the piece is locked.
        AddTableRows(eGameConfigType::Information,
                     "Id,GroupID,ConditionUnlock,ConditionLock,Name_Text,Desc_Text\n"
                     "9011,91,,,a,a\n9021,92,,,b,b\n9012,91,,,c,c\n9031,93,9501,,d,d\n9032,93,,9501,e,e\n"
                     "9041,94,9501,9501,f,f");
    }
    // Fires the clock's event directly, so a new day needs no game time to pass.
    static void Morning() { Events::Fire(eMSG::Clock_Day_Enter); }
    /// The held pieces of the test's own groups; the game's come first.
    static std::vector<int> Held() {
        std::vector<int> listHeld = Information().GetInformation();
        std::erase_if(listHeld, [](int nID) { return nID < 9000; });
        return listHeld;
    }
};

TEST_F(DailyInformation, EachMorningDrawsOneUnlockedPieceOfEveryGroupInGroupOrder) {
    CEventLog log({eMSG::Information_Refresh, eMSG::Information_Clear});
    std::vector<int> listSeen;
    // Twenty mornings make it very unlikely that one of group 91's two pieces never turns up. With
    // an even draw the chance is 2 in 2^20, about one in half a million.
    for (int i = 0; i < 20; ++i) {
        Morning();
        const std::vector<int> listHeld = Held();
        // Groups 91, 92 and 93 give one piece each and group 94 gives none. The checks by index
        // below rest on this size.
        ASSERT_EQ(listHeld.size(), 3u);
        EXPECT_TRUE(listHeld[0] == 9011 || listHeld[0] == 9012);
        EXPECT_EQ(listHeld[1], 9021);
        EXPECT_EQ(listHeld[2], 9032) << "9031 is not unlocked, and 9041 is locked";
        listSeen.push_back(listHeld[0]);
    }
    EXPECT_THAT(listSeen, testing::Contains(9011));
    EXPECT_THAT(listSeen, testing::Contains(9012));
    // The log takes both refresh and clear events, so a total of 20 for 20 mornings leaves no room
    // for a clear beside each refresh.
    EXPECT_EQ(log.listEvent.size(), 20u);

    Talks().SetTalkFinish(9003);
    Morning();
    EXPECT_EQ(Held()[2], 9031) << "the lock of 9032 holds now, and still that of 9041";
}

TEST_F(DailyInformation, TheMorningsNewsComesAsANoticeThatOpensItsText) {
    engine::Node& panel = Spawn("from: ui/tips/ui_notify_panel\nanchors: [1, 1]\nat: [-220, -520]",
                                FindWnd(eUIWnd::UI_Game_Tips)->GetRootNode());
    // The panel is spawned and stepped before the morning comes, so that it is in place when the
    // news arrives.
    game.Step();
    Morning();
    game.Pass(1);
    const auto listCard = panel.FindChild("Content")->Children();
    // The morning draws at least three pieces, one for each open group of the test, yet they
    // arrive as a single card.
    ASSERT_EQ(listCard.size(), 1u);
    EXPECT_TRUE(game.Sees("情报"));
    game.Screenshot("story/information_notice");
    // This Content is the card's own child, not the panel's Content that holds the cards.
    game.Click(*listCard[0]->FindChild("Content"));
    EXPECT_TRUE(game.Sees("今日情报"));
    EXPECT_TRUE(game.Sees("新的一天，又打听到了一些消息"));
    game.Screenshot("story/information_notice_text");
    game.Click("Bt_No");
    EXPECT_EQ(panel.FindChild("Content")->Children().size(), 1u) << "No keeps the card";
}

// Yes only puts the card away and No keeps it, so the text says so in the words on the two buttons, in every language.
TEST_F(DailyInformation, TheNewsSaysWhatItsYesAndNoDo) {
    for (const auto eLanguage :
         {LanguageEnum::ChineseSimplified, LanguageEnum::ChineseTraditional, LanguageEnum::English}) {
        CLanguageMgr::Instance().ChangeLanguage(eLanguage);
        // The text and the labels are looked up after the change, so each round compares words of
        // one language. The label must occur in the text letter for letter, case included.
        const std::string szText = Tr(4362);
        for (const int nButton : {10701, 10702}) {
            const std::string szLabel = Tr(nButton);
            EXPECT_NE(szText.find(szLabel), std::string::npos) << "the news names no \"" << szLabel << '"';
        }
    }
    // The loop above ends with English, so the card made from here on is read in English.
    engine::Node& panel = Spawn("from: ui/tips/ui_notify_panel\nanchors: [1, 1]\nat: [-220, -520]",
                                FindWnd(eUIWnd::UI_Game_Tips)->GetRootNode());
    game.Step();
    Morning();
    game.Pass(1);
    game.Click(*panel.FindChild("Content")->Children().at(0)->FindChild("Content"));
    EXPECT_TRUE(game.Sees("\"Yes\" puts this card away"));
    game.Screenshot("story/information_notice_text_en");
    game.Click("Bt_Yes");
    // The card is given a few steps to leave the panel before its children are counted.
    game.Step(3);
    EXPECT_TRUE(panel.FindChild("Content")->Children().empty()) << "Yes puts it away";
    // The language manager is not part of the fixture, so the language is put back for whatever
    // runs next.
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
}

// A card that came in before the player changed the language reads, and opens, in the language chosen since.
TEST_F(DailyInformation, TheNewsCardFollowsAChangeOfLanguage) {
    engine::Node& panel = Spawn("from: ui/tips/ui_notify_panel\nanchors: [1, 1]\nat: [-220, -520]",
                                FindWnd(eUIWnd::UI_Game_Tips)->GetRootNode());
    game.Step();
    Morning();
    game.Pass(1);
    ASSERT_TRUE(game.Sees("情报"));
    struct sCase {
        LanguageEnum eLanguage;
        const char* szName;
        const char* szTitle;
        const char* szScreenshot;
    };
    // One morning's card serves all three rounds. It starts in simplified Chinese, and the last
    // case comes back to that, so a return to the first language is covered too.
    for (const sCase& c :
         {sCase{LanguageEnum::English, "News", "Today's news", "story/information_notice_after_en"},
          sCase{LanguageEnum::ChineseTraditional, "情報", "今日情報", "story/information_notice_after_hk"},
          sCase{LanguageEnum::ChineseSimplified, "情报", "今日情报", "story/information_notice_after_cn"}}) {
        CLanguageMgr::Instance().ChangeLanguage(c.eLanguage);
        game.Step();
        EXPECT_TRUE(game.Sees(c.szName)) << c.szName;
        game.Click(*panel.FindChild("Content")->Children().at(0)->FindChild("Content"));
        EXPECT_TRUE(game.Sees(c.szTitle)) << c.szTitle;
        game.Screenshot(c.szScreenshot);
        // No keeps the card, which the next round needs: after Yes the panel would have no child
        // at index 0.
        game.Click("Bt_No");
        game.Step(3);
    }
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
}

TEST_F(DailyInformation, RemovingTheLastPieceTellsThatNoneIsLeft) {
    Morning();
    // The log starts after the morning, so it counts only what the removals send.
    CEventLog log({eMSG::Information_Clear});
    // The list is copied because the removals change the held one. It is the whole list rather
    // than Held(), since the clear event comes only when the game's own pieces are gone too.
    const std::vector<int> listHeld = Information().GetInformation();
    // 9999 is not held, and removing it adds no clear event to the one expected at the end.
    Information().RemoveInformation(9999);
    for (const int nID : listHeld) Information().RemoveInformation(nID);
    EXPECT_THAT(Information().GetInformation(), IsEmpty());
    EXPECT_EQ(log.listEvent.size(), 1u);
}

TEST_F(DailyInformation, ATalkIsHeardOnceAndTheSaveDropsPiecesThatLeftTheTable) {
    CEventLog log({eMSG::Information_TalkFinish});
    Information().FinishTalk(9051);
    Information().FinishTalk(9051);
    ASSERT_EQ(log.listEvent.size(), 1u);
    EXPECT_EQ(log.listPayload[0].Get<eMSG::sInformation_TalkFinish>()->nInformationTalkID, 9051);

    sDBGameWorld world;
    // 7777 has no row and is dropped on loading, while 9021 and 9011 keep their saved order. 9051
    // was already finished above and is in the save as well, yet it comes back once.
    world.pNode_Information =
        DDBContent::sDBNode_Information{.listInformationID = {9021, 7777, 9011}, .listFinishTalk = {9052, 9051}};
    Information().LoadFromDB(world);
    EXPECT_THAT(Information().GetInformation(), ElementsAre(9021, 9011));
    EXPECT_TRUE(Information().IsFinishTalk(9052));
    sDBGameWorld saved;
    Information().SaveToDB(saved);
    EXPECT_THAT(saved.pNode_Information->listFinishTalk, ElementsAre(9052, 9051));
    EXPECT_THAT(log.listEvent, testing::SizeIs(1)) << "loading tells nobody";
}

TEST_F(DailyInformation, TheMarkerShowsWhileATalkIsThereToBeHeard) {
    // 9061 can be heard at once, while 9062 waits for 9501, that is, for talk 9003.
    AddTableRows(eGameConfigType::InformationTalk, "Id,DialogID,ConditionShow\n9061,4001,\n9062,4001,9501");
    // The game's own talk, the notice on the town's board, is heard: only the test's talks count.
    Information().FinishTalk(1);
    engine::Node& board = Spawn("CInformationSceneDisplay: {m_pGO: Marker}\nchildren: {Marker: {}}");
    engine::Node& marker = *board.Find("Marker");
    game.Step();
    EXPECT_TRUE(marker.IsActiveSelf());
    Information().FinishTalk(9061);
    EXPECT_FALSE(marker.IsActiveSelf()) << "9062 waits for its condition";
    Talks().SetTalkFinish(9003);
    // No machine changes state here. The event is fired by hand to make the display look again,
    // now that 9501 holds and 9062 can be heard.
    Events::Fire(eMSG::FSM_ChangeState, eMSG::sFSM_ChangeState{});
    EXPECT_TRUE(marker.IsActiveSelf());

    // With the board off, finishing the last talk leaves the marker's own flag as it was.
    // Switching the board on again brings it up to date without any further event.
    board.SetActive(false);
    Information().FinishTalk(9062);
    EXPECT_TRUE(marker.IsActiveSelf()) << "a hidden display does not listen";
    board.SetActive(true);
    EXPECT_FALSE(marker.IsActiveSelf());
}

class NewPlayerGuide : public StoryMemory {
protected:
    // Makes a new item on every call, so holding the same kind twice is two separate equips. The
    // item goes into the bag first and is then equipped by its UID.
    static void Hold(int nMaterialID) {
        const engine::Uid UID = Systems().materialSystem->CreateMaterial(nMaterialID, 1, true)->UID();
        Systems().containerSystem->AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, UID, true);
        Systems().equipmentSystem->EquipEquipment(UID, kPlayer, kPlayer);
    }
    static eNewGuideState State(int nID) { return Guides().GetGuide(nID)->GetState(); }
    // Does what a save and a load do, without restarting the game. Release and Create stand
    // between them so that the guide states can come only from the saved world. Callers step the
    // game afterwards if they want to see a window.
    static void Reload() {
        sDBGameWorld world;
        Systems().newGuideSystem->SaveToDB(world);
        Systems().newGuideSystem->Release();
        Systems().newGuideSystem->Create();
        Systems().newGuideSystem->LoadFromDB(world);
        Events::Fire(eMSG::GameWorldInitComplete);
    }
};

TEST_F(NewPlayerGuide, AMeleeWeaponInTheHandShowsItsTutorialUntilItIsClosed) {
    // The slingshot sets off the Far tutorial and leaves the Near one in its default state.
    Hold(kSlingshot);
    game.Step();
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstEquipFar));
    EXPECT_EQ(State(CNewGuideSystem::kFirstEquipFar), eNewGuideState::Trigger);
    EXPECT_EQ(State(CNewGuideSystem::kFirstEquipNear), eNewGuideState::Default);
    // Hiding the window is all it takes to close the tutorial; by the next step its state has gone
    // from Trigger to Finish.
    HideWnd(eUIWnd::UI_Game_NewGuide_FirstEquipFar);
    game.Step();
    EXPECT_EQ(State(CNewGuideSystem::kFirstEquipFar), eNewGuideState::Finish);

    Hold(kSlingshot);
    game.Step();
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstEquipFar)) << "once only";
}

TEST_F(NewPlayerGuide, TheBareFistsShowNoTutorial) {
    Hold(kFists);
    game.Step();
    EXPECT_EQ(State(CNewGuideSystem::kFirstEquipNear), eNewGuideState::Default);
    EXPECT_EQ(State(CNewGuideSystem::kFirstEquipFar), eNewGuideState::Default);
}

TEST_F(NewPlayerGuide, ATutorialLeftOpenAtSavingComesBackAfterLoadingAndUntouchedOnesAreNotWritten) {
    Hold(kClub);
    game.Step();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstEquipNear));
    sDBGameWorld world;
    Guides().SaveToDB(world);
    // Only the guide that was set off is written. Those still in Default leave no entry, and the
    // last check shows that such a guide loads as Default again.
    ASSERT_EQ(world.list_NewGuide.size(), 1u);
    EXPECT_EQ(world.list_NewGuide[0].nNewGuideID, CNewGuideSystem::kFirstEquipNear);

    HideWnd(eUIWnd::UI_Game_NewGuide_FirstEquipNear);
    game.Step();
    // The window is closed first and the state then set back to Trigger by hand. The window seen
    // after the reload must therefore have been opened by loading, not left over from before.
    Guides().GetGuide(CNewGuideSystem::kFirstEquipNear)->SetState(eNewGuideState::Trigger);
    Reload();
    game.Step();
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstEquipNear));
    HideWnd(eUIWnd::UI_Game_NewGuide_FirstEquipNear);
    game.Step();
    EXPECT_EQ(State(CNewGuideSystem::kFirstEquipNear), eNewGuideState::Finish);
    // A finished guide has to be saved as well, or the tutorial would come up again after every
    // load.
    Reload();
    EXPECT_EQ(State(CNewGuideSystem::kFirstEquipNear), eNewGuideState::Finish);
    EXPECT_EQ(State(CNewGuideSystem::kFirstOwnShortcut), eNewGuideState::Default);
}

TEST_F(NewPlayerGuide, TheQuickBarTutorialEndsAtTheNextChangeWhileTheSlotIsFilled) {
    Hold(kClub);
    HideWnd(eUIWnd::UI_Game_NewGuide_FirstEquipNear);
    Events::Fire(eMSG::Character_QuicklyShortcut_Add);
    game.Step();
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstOwnShortcut));
    // This event and the next differ only in nCustomID: 77 is not the player, so the guide stays
    // in Trigger until the player's own change comes.
    Events::Fire(eMSG::Equipment_Change, eMSG::sEquipment_Change{.nCustomID = 77});
    EXPECT_EQ(State(CNewGuideSystem::kFirstOwnShortcut), eNewGuideState::Trigger) << "someone else's";
    Events::Fire(eMSG::Equipment_Change, eMSG::sEquipment_Change{.nCustomID = kPlayer});
    game.Step();
    EXPECT_EQ(State(CNewGuideSystem::kFirstOwnShortcut), eNewGuideState::Finish);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstOwnShortcut));
}

TEST_F(NewPlayerGuide, TheCheckpointIsPassedOnceScene150HasBeenVisited) {
    EXPECT_FALSE(Guides().IsPassCheckPoint(eNewGuideCheckPoint::Null));
    EXPECT_FALSE(Guides().IsPassCheckPoint(eNewGuideCheckPoint::PassScene150));
    // Records the visit without travelling there, which is enough to pass the checkpoint. Null is
    // not passed either before or after it.
    Systems().sceneSystem->GetScene(150)->RecordArrived();
    EXPECT_TRUE(Guides().IsPassCheckPoint(eNewGuideCheckPoint::PassScene150));
    EXPECT_FALSE(Guides().IsPassCheckPoint(eNewGuideCheckPoint::Null));
}

}  // namespace
