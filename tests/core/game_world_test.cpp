/*
 * Drives the game world through entry, saving, loading and exit, and checks what its subsystems go
 * through and what the player is told. Most tests replace the real systems with small ones that
 * note each step in a shared diary, next to one that collects the tips shown. Save results arrive
 * through a callback, in general only after the game has stepped, so a test has to step before it
 * reads them. The last fixture starts its own engine at a chosen time of day to check the limits
 * for a minor.
 */
#include <SQLiteCpp/SQLiteCpp.h>

#include <ctime>

#include "app/game_systems.h"
#include "app/register.h"
#include "core/client_global.h"
#include "core/encrypt_helper.h"
#include "core/md5_util.h"
#include "core/timers.h"
#include "data/language_mgr.h"
#include "data/text_ids.h"
#include "engine/input/input.h"
#include "engine/net/network_manager.h"
#include "engine/scene/scenes.h"
#include "online/account_mgr.h"
#include "online/platform_util.h"
#include "save/db_game_world.h"
#include "save/db_server.h"
#include "save/db_tables.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/lan_players.h"
#include "support/game/told_tips.h"
#include "ui/ui_mgr.h"

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// One diary is shared by all the noting systems and reached through engine::Global, so a test can
// read the steps, or choose the one that fails, without holding the systems themselves.
struct sDiary {
    std::string szSteps;
    /// The step that goes wrong.
    std::string szFailing;
};

template <char cName>
class CDiarySystem final : public IGameSubsystem {
    // Notes the step before judging it, so a failing step appears in the diary too. The braces
    // build a string of two characters: '+' and 'b' give "+b", the form in which szFailing names a
    // step.
    static bool Note(char cStep) {
        auto& diary = engine::Global<sDiary>();
        const std::string szStep{cStep, cName};
        diary.szSteps += szStep + " ";
        return szStep != diary.szFailing;
    }
    bool Create() override { return Note('+'); }
    void Release() override { Note('-'); }
    void SaveToDB(sDBGameWorld&) override {
        // Saving and loading report failure by throwing, while Create reports it by its return
        // value.
        if (!Note('>')) throw std::runtime_error("oops");
    }
    void LoadFromDB(const sDBGameWorld&) override {
        if (!Note('<')) throw std::runtime_error("oops");
    }
};

template <char cName>
sGameSystemEntry DiarySystem(int nSaveOrder) {
    return {nSaveOrder,
            [](sGameSystems&) -> engine::Owned<IGameSubsystem> { return engine::MakeOwned<CDiarySystem<cName>>(); }};
}

/// A save of user 1, changed by the statements, and scrambled as the game writes it.
std::string EditedSave(const char* szSql) {
    // The plain database is written to a file, edited there through SQLite and encrypted only
    // afterwards, since SQLite could not open the scrambled bytes.
    sDBGameWorld world;
    world.pNode_DBData = {.nUserID = 1};
    const TempFolder folder;
    const fs::path file = folder.Write("db", WriteDatabase(world));
    // The database is a temporary, so it is closed at the end of this statement, before the file
    // is read back.
    SQLite::Database(file, SQLite::OPEN_READWRITE).exec(szSql);
    return CEncryptHelper::Encrypt(engine::ReadFile(file).value(), CEncryptHelper::ENCRYPT_HEAD_DB());
}

class GameWorld : public GameTest {
protected:
    GameWorld() {
        // The place in the list gives the order of creation, the number the order of saving. So a,
        // b and c are created in that order, but c is saved before a, and b with its 0 is not
        // saved at all.
        CGameSystem::SetSystemList({CToldTips::Entry(), DiarySystem<'a'>(2), DiarySystem<'b'>(0), DiarySystem<'c'>(1)});
    }

    // Empties the diary as it reads it, so each expectation covers the steps since the last call.
    static std::string TakeSteps() { return std::exchange(engine::Global<sDiary>().szSteps, ""); }
    static void Enter() { CClientGlobal::Instance().EnterGameWorld(); }
    static void Exit() { CClientGlobal::Instance().ExitGameWorld(); }
    void Save(bool bShowTips = false) {
        // The callback writes into this fixture, so the fixture has to outlive a save that is
        // still running.
        CGameSystem::Instance().SaveToDB([this](bool bSucc) { listResult.push_back(bSucc); }, bShowTips);
    }
    // Leaves a finished save on disk and an empty diary. The two frames let the save complete
    // before the exit; its result stays in listResult.
    void SaveAndExit() {
        Enter();
        Save();
        game.Step(2);
        Exit();
        TakeSteps();
    }

    std::vector<bool> listResult;
};

TEST_F(GameWorld, IsEnteredOnceAndReleasedInCreationOrder) {
    const CEventLog log({eMSG::GameWorldInitComplete, eMSG::ClientGlobalRelease});
    Enter();
    Enter();
    Exit();

    // The second Enter adds no steps, so the world was not built twice.
    EXPECT_EQ(TakeSteps(), "+a +b +c -a -b -c ");
    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::GameWorldInitComplete, eMSG::ClientGlobalRelease));
}

TEST_F(GameWorld, CanBeLeftFromATimerAndTearDownBringsNothingBack) {
    struct : engine::Object, BaseCore::ITimerHandler {
        void OnTimer(int) override { Exit(); }
    } leaver;
    CEventLog log({eMSG::Make});
    Enter();
    // The world is left from inside this timer's callback, while the timer engine is still at
    // work.
    Timers::Repeat(&leaver, 1, 0.1f);
    game.Step(30);

    // Cancelling, unsubscribing and firing after the exit must not create the global root again,
    // which Find shows by returning null.
    Timers::Cancel(&leaver, 1);
    Events::UnSub(&log, eMSG::Make);
    Events::Fire(eMSG::Make);
    EXPECT_FALSE(Systems().tipsSystem);
    EXPECT_EQ(CClientGlobal::Find(), nullptr);

    Spawn("CGameWorldLauncher: {}");
    EXPECT_EQ(TakeSteps(), "+a +b +c -a -b -c +a +b +c ");
}

TEST_F(GameWorld, FrameHandlersRunBeforeTimersAndBothStandStillInAPause) {
    struct : engine::Object, BaseCore::ITimerHandler, BaseCore::IFrameHandler {
        void OnTimer(int) override { szCalls += 't'; }
        void OnFrameCallback(float fDt) override { szCalls += fDt > 0 ? 'f' : '0'; }
        std::string szCalls;
    } handler;
    Timers::Once(&handler, 1, 0);
    Frames::Sub(&handler);

    engine::Time::SetScale(0);
    game.Step(3);
    engine::Time::SetScale(1);
    game.Step(3);
    // In the pause the frame handler is still called, but with a time of 0, and the timer waits.
    // Of the three running frames the second gives "ft": the frame handler first, then the timer.
    EXPECT_EQ(handler.szCalls, "000fftf");
}

TEST_F(GameWorld, APartialContainerIsNeitherLoadedNorSaved) {
    SaveAndExit();
    const CEventLog log({eMSG::GameWorldInitComplete});
    engine::Global<sDiary>().szFailing = "+b";
    ExpectErrorLine("could not be created");

    Enter();
    Save();

    // Creation stops at b, so c is not made. No '<' step appears although a save exists.
    EXPECT_EQ(TakeSteps(), "+a +b ");
    // The true comes from SaveAndExit, the false from the save refused just now.
    EXPECT_THAT(listResult, ElementsAre(true, false));
    EXPECT_THAT(log.listEvent, IsEmpty());
}

TEST_F(GameWorld, APartialContainerSaysSoAndLeadsBackToTheTitle) {
    engine::Global<sDiary>().szFailing = "+b";
    ExpectErrorLine("could not be created");
    Enter();
    game.Step(2);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Common_End_NoSave)) << "the player is told, not left before an empty screen";
    game.Pass(1);
    EXPECT_TRUE(game.Sees("游戏无法开始"));
    game.Screenshot("core/unstarted_world");

    TakeSteps();
    game.Click("Bt_Confirm");
    game.Step(2);
    // Release covers the systems that were made, including b, whose Create failed, but not c,
    // which was never reached.
    EXPECT_EQ(TakeSteps(), "-a -b ");
    EXPECT_EQ(CClientGlobal::Find(), nullptr);
}

TEST_F(GameWorld, ReenteringDuringASaveWaitsForItAndLoadsInTheSaveOrder) {
    Enter();
    Save();
    CClientGlobal::Instance().HalfExitGameWorld();
    Enter();

    // The second Enter comes without a frame in between and still finds the finished save. Loading
    // follows the save order, c before a, and b takes part in neither.
    EXPECT_EQ(TakeSteps(), "+a +b +c >c >a -a -b -c +a +b +c <c <a ");
}

TEST_F(GameWorld, RefusesASecondSaveButLetsAResultStartTheNext) {
    Enter();
    CEventLog log({eMSG::GameWorldSave_Start, eMSG::GameWorldSave_Finish});
    Save(true);
    Save(true);
    // The refusal is reported at once, while the first save has not yet given its result.
    EXPECT_THAT(listResult, ElementsAre(false));

    log.onEvent = [&] {
        // Starts one more save when the first reports its finish. The size is 3 at the next
        // finish, so the saves do not go on for ever.
        if (log.listEvent.size() == 2) Save();
    };
    game.Step();
    EXPECT_THAT(listResult, ElementsAre(false, true));
    game.Step();
    EXPECT_THAT(listResult, ElementsAre(false, true, true));
    // The last save was started without tips and therefore has no start event.
    EXPECT_THAT(log.listEvent,
                ElementsAre(eMSG::GameWorldSave_Start, eMSG::GameWorldSave_Finish, eMSG::GameWorldSave_Finish));
}

TEST_F(GameWorld, ASystemThatThrowsFailsTheSave) {
    Enter();
    const CEventLog log({eMSG::GameWorldSave_Error});
    engine::Global<sDiary>().szFailing = ">a";
    Save();
    game.Step(2);

    EXPECT_THAT(listResult, ElementsAre(false));
    EXPECT_EQ(log.listEvent.size(), 1u);
    // By the time a throws, c has already been saved into the image, yet no file may appear on
    // disk: a half-filled image is not written.
    EXPECT_FALSE(CDBServer::IsDBExist());
}

TEST_F(GameWorld, ASaveThatCannotBeUsedIsKeptAsideAndThePlayerIsTold) {
    // Ids of the texts that tell the player why the save was not loaded.
    constexpr int kDamaged = 9102, kForeign = 9103, kNewer = 9108;
    CAccountMgr::Instance().SignIn(2, "");
    SaveAndExit();
    // A sound save, but of user 2. The loop below puts it into the folder of user 1.
    const std::string foreign = engine::ReadFile(CDBServer::GetDBFilePath()).value();
    CAccountMgr::Instance().SignIn(1, "");
    SaveAndExit();
    const std::string good = engine::ReadFile(CDBServer::GetDBFilePath()).value();
    // The damage ranges from missing bytes to a database that opens but holds wrong values. The
    // replaced block begins at byte 12288, and replace throws if the save is shorter than that, so
    // the save must stay longer.
    const std::pair<std::string, int> kCases[] = {
        {foreign, kForeign},
        {good.substr(0, good.size() / 2), kDamaged},
        {good.substr(0, good.size() - 1), kDamaged},
        {std::string(good).replace(3 * 4096, 64, 64, 'x'), kDamaged},
        {"not a save", kDamaged},
        {"", kDamaged},
        {EditedSave("UPDATE DBData SET Version = 99999"), kNewer},
        {EditedSave("DELETE FROM DBData"), kDamaged},
        {EditedSave("UPDATE DBData SET GameTimeSecond = 'noon'"), kDamaged},
        {EditedSave("INSERT INTO Hire VALUES(x'0700')"), kDamaged},
        {EditedSave("UPDATE DBData SET UserID = NULL"), kDamaged},
        {EditedSave("UPDATE DBData SET Version = NULL"), kDamaged},
        {EditedSave("CREATE TABLE Worker(Name); INSERT INTO Worker VALUES(x'0700')"), kDamaged},
    };

    for (const auto& [bytes, nTextID] : kCases) {
        SCOPED_TRACE(bytes.size());
        game.DataFolder().Write("db_1/GameWorld.db", bytes);
        const CEventLog log({eMSG::GameWorldInitComplete});
        Enter();
        // No '<' step follows: nothing of the refused save reaches the systems, and the world
        // starts as a new one.
        EXPECT_EQ(TakeSteps(), "+a +b +c ");
        EXPECT_EQ(log.listEvent.size(), 1u);
        const std::string szTip = CToldTips::Running().listTip.at(0).szText;
        EXPECT_THAT(szTip, HasSubstr(Tr(nTextID)));

        // The world is already entered, so this saves over the refused file and leaves. The copy
        // kept aside must survive it.
        SaveAndExit();
        // Cuts the file name out of the tip. The eight digits stand for any eight characters, and
        // the 1 takes off the terminating null that std::size counts. Without "Kept_" in the tip,
        // substr throws and the test fails.
        const std::string szKept = szTip.substr(szTip.find("Kept_"), std::size("Kept_12345678_GameWorld.db") - 1);
        EXPECT_EQ(engine::ReadFile(CDBServer::GetDBFolderPath() + szKept), bytes);
        EXPECT_NE(engine::ReadFile(CDBServer::GetDBFilePath()), bytes);
    }
}

TEST_F(GameWorld, ANewerWorldKeptAsideFromBesideAFolderInTheSavesPlaceIsTheCopyThePlayerIsToldOf) {
    SaveAndExit();
    const std::string newer = engine::ReadFile(CDBServer::GetDBFilePath()).value();
    fs::remove(CDBServer::GetDBFilePath());
    // Writing a file below this path turns GameWorld.db itself into a folder that is not empty, so
    // no save can be read from it.
    game.DataFolder().Write("db_1/GameWorld.db/in the way", "");
    game.DataFolder().Write("db_1/Temp_GameWorld.db", newer);

    Enter();

    // The name carries the first eight characters of the MD5 of the kept bytes, so it can be
    // worked out here without reading the tip.
    const std::string szKept = "Kept_" + CMD5Util::MD5(newer).substr(0, 8) + "_GameWorld.db";
    const std::string szTip = CToldTips::Running().listTip.at(0).szText;
    EXPECT_THAT(szTip, HasSubstr(Tr(Texts::kSaveKeptAs, szKept)));
    EXPECT_THAT(szTip, testing::Not(HasSubstr(Tr(Texts::kSaveNotKept))));
    EXPECT_EQ(engine::ReadFile(CDBServer::GetDBFolderPath() + szKept), newer);
}

TEST_F(GameWorld, AWholeTemporarySaveWithoutTheSaveIsLoadedOrKeptAsideButNeverLost) {
    SaveAndExit();
    const std::string whole = engine::ReadFile(CDBServer::GetDBFilePath()).value();
    // Empties the save folder and leaves the whole temporary save, with a marker if a name is
    // given. The marker is an empty file: what it says is in its name.
    const auto LeaveOnlyTheTemporarySave = [&](const char* szMarker) {
        for (const auto& entry : fs::directory_iterator(CDBServer::GetDBFolderPath())) fs::remove(entry.path());
        game.DataFolder().Write("db_1/Temp_GameWorld.db", whole);
        if (*szMarker) game.DataFolder().Write(std::string("db_1/") + szMarker, "");
    };

    // A first save stopped before it made its marker: the world that it wrote is the save.
    LeaveOnlyTheTemporarySave("");
    Enter();
    EXPECT_THAT(CToldTips::Running().listTip, testing::IsEmpty());
    // The temporary save has become the save itself, byte for byte.
    EXPECT_EQ(engine::ReadFile(CDBServer::GetDBFilePath()), whole);
    SaveAndExit();

    // A marker that names another save: whose world it is cannot be told, so it is kept, and the player is told.
    LeaveOnlyTheTemporarySave("MD5_0123456789abcdef0123456789abcdef");
    Enter();
    const std::string szKept = "Kept_" + CMD5Util::MD5(whole).substr(0, 8) + "_GameWorld.db";
    ASSERT_EQ(CToldTips::Running().listTip.size(), 1u);
    const std::string szTip = CToldTips::Running().listTip.at(0).szText;
    EXPECT_THAT(szTip, HasSubstr(Tr(9102)));
    EXPECT_THAT(szTip, HasSubstr(Tr(Texts::kSaveKeptAs, szKept)));
    SaveAndExit();
    EXPECT_EQ(engine::ReadFile(CDBServer::GetDBFolderPath() + szKept), whole);

    // One stopped while it was written holds nothing to keep, and the game begins afresh without a word.
    LeaveOnlyTheTemporarySave("MD5_0123456789abcdef0123456789abcdef");
    // Replaces the whole temporary save with its first half; the marker stays.
    game.DataFolder().Write("db_1/Temp_GameWorld.db", whole.substr(0, whole.size() / 2));
    Enter();
    EXPECT_THAT(CToldTips::Running().listTip, testing::IsEmpty());
}

TEST_F(GameWorld, AnImageWithoutItsUserIsNotApplied) {
    SaveAndExit();
    Enter();
    TakeSteps();
    // An empty image has no user, so it must be refused before any system loads from it. The
    // player gets one tip.
    CGameSystem::Instance().OnDBLoadSucc({}, 0);

    EXPECT_EQ(TakeSteps(), "");
    EXPECT_EQ(CToldTips::Running().listTip.size(), 1u);
}

TEST_F(GameWorld, EscapeOffersToQuit) {
    Enter();
    game.Press(engine::Key::Escape);
    ASSERT_EQ(CToldTips::Running().listTip.size(), 1u);
    EXPECT_FALSE(engine::Engine::IsQuitRequested());

    CToldTips::Running().onYes({});
    EXPECT_TRUE(engine::Engine::IsQuitRequested());
}

// A game for two has no save button, so the question does not ask to save first: it says that the trip's gains are not
// kept yet.
TEST_F(GameWorld, EscapeInAGameForTwoSaysWhatQuittingLosesRatherThanToSaveFirst) {
    Enter();
    game.Press(engine::Key::Escape);
    ASSERT_EQ(CToldTips::Running().listTip.size(), 1u);
    EXPECT_EQ(CToldTips::Running().listTip.back().szText, Tr(13177));

    engine::NetworkManager& network = LanPlayers::StartHostAlone();
    // The other question is expected only once the client is connected, so the test waits for that
    // before pressing Escape.
    game.StepUntil([&] { return network.IsClientConnected(); });
    game.Press(engine::Key::Escape);
    ASSERT_EQ(CToldTips::Running().listTip.size(), 2u);
    EXPECT_EQ(CToldTips::Running().listTip.back().szText, Tr(13178));
    // If both ids gave the same text, the two checks above could not tell the questions apart.
    EXPECT_NE(Tr(13178), Tr(13177));
    network.StopHost(false);
}

// In the room before setting out the player still stands at home, where the save button is, and the trip has gained
// nothing yet: the question is the one of a game alone.
TEST_F(GameWorld, EscapeInTheRoomBeforeSettingOutAsksToSaveFirst) {
    Enter();
    engine::NetworkManager& network = LanPlayers::StartHostAlone();
    engine::Scenes::CreateEmpty("Lobby");
    // This sets the room apart from the trip of the test before: the player is connected here too,
    // but the current scene is the network's offline scene.
    network.offlineScene = "Lobby";
    game.StepUntil([&] { return network.IsClientConnected(); });
    game.Press(engine::Key::Escape);
    ASSERT_EQ(CToldTips::Running().listTip.size(), 1u);
    EXPECT_EQ(CToldTips::Running().listTip.back().szText, Tr(13177));
    network.offlineScene.clear();
    network.StopHost(false);
}

// Closing the window would lose what has not been saved: in the game world it asks as Esc does; out of it, it closes.
TEST_F(GameWorld, ClosingTheWindowInTheGameWorldAsksFirst) {
    Enter();
    engine::Engine::RequestClose();
    ASSERT_EQ(CToldTips::Running().listTip.size(), 1u);
    EXPECT_FALSE(engine::Engine::IsQuitRequested());
    CToldTips::Running().onYes({});
    EXPECT_TRUE(engine::Engine::IsQuitRequested());
}

TEST_F(GameWorld, ClosingTheWindowOutOfTheGameWorldQuitsAtOnce) {
    Enter();
    Exit();
    game.Step(2);
    engine::Engine::RequestClose();
    EXPECT_TRUE(engine::Engine::IsQuitRequested());
}

TEST_F(GameWorld, EscapeRunsTheLastWindowsActionOnlyWhileInputIsFree) {
    struct : engine::Object, BaseCore::IEventVoteSink {
        // A no to this vote means that input is blocked.
        bool OnVote(eMSG::EVENT, int, const engine::Any&) override { return bInputFree; }
        bool bInputFree = false;
    } blocker;
    Enter();
    Events::SubVote(&blocker, eMSG::Vote_NotBlockInput);
    // No window of the game world has this id, so running its action takes it off the list.
    CUIMgr::Instance().PushEscapeAction(eUIWnd::UI_Main);

    game.Press(engine::Key::Escape);
    // While input is blocked, Escape neither runs the action nor drops it.
    EXPECT_TRUE(CUIMgr::Instance().HaveEscapeAction());

    blocker.bInputFree = true;
    game.Press(engine::Key::Escape);
    EXPECT_FALSE(CUIMgr::Instance().HaveEscapeAction());
    // The press was used up by the action, so the question about quitting does not appear as well.
    EXPECT_THAT(CToldTips::Running().listTip, IsEmpty());

    blocker.bInputFree = false;
    game.Press(engine::Key::Escape);
    // With no action left, Escape asks about quitting even though input is blocked again.
    EXPECT_EQ(CToldTips::Running().listTip.size(), 1u);
}

// The scene system, tenth to be made, is saved thirteenth; eight systems are not saved at all.
TEST(SystemList, SavesItsSystemsInTheirOwnOrder) {
    std::vector<int> listOrder;
    for (const sGameSystemEntry& entry : GameSystemList()) listOrder.push_back(entry.nSaveOrder);
    // The place is the order of creation, the number the order of saving, and 0 means not saved.
    // The numbers 1 to 27 each occur once, so a system added to the list needs its place here too.
    EXPECT_THAT(listOrder, ElementsAre(0, 1, 2, 3, 4, 5, 6, 0, 7, 13, 0, 8, 9, 10, 11, 12, 0, 14, 0, 15, 16, 17, 18, 0,
                                       19, 0, 20, 21, 0, 22, 23, 24, 25, 26, 27));
}

/// A game whose host says that the player is 17.
class Minor : public testing::Test {
protected:
    // Answers for the platform with a fixed age, and with the kind of day that the test chooses.
    struct CHost : CPlatformHost {
        explicit CHost(bool bAllowed) : bHoliday(bAllowed) {}
        int GetAge() override { return 17; }
        bool IsHoliday() override { return bHoliday; }
        bool bHoliday;
    };

    // Starts a new engine at the given local time. The host and the system list are set after the
    // engine exists and before the world is entered. A second call replaces the running engine, so
    // one test can try several times of day.
    void StartAt(int nHour, int nMinute, int nSecond, bool bHoliday) {
        // The day is 9 January 2024, and -1 lets mktime work out daylight saving itself. Whether
        // the day is an allowed one comes from the host, not from this date.
        std::tm local{
            .tm_sec = nSecond, .tm_min = nMinute, .tm_hour = nHour, .tm_mday = 9, .tm_year = 124, .tm_isdst = -1};
        running.reset();
        running.emplace(engine::EngineOptions{.folders = {dataFolder.Path(), PackedContent()},
                                              .calendar = static_cast<double>(std::mktime(&local))},
                        RegisterGame);
        CPlatformUtil::SetHost(std::make_unique<CHost>(bHoliday));
        CGameSystem::SetSystemList({CToldTips::Entry()});
        CClientGlobal::Instance().EnterGameWorld();
    }
    void Pass(int nSeconds) {
        for (int i = 0; i < nSeconds * engine::kFramesPerSecond; ++i) running->Step();
    }

    // Declared before the engine, so that the folder outlives the engine that uses it.
    TempFolder dataFolder;
    std::optional<engine::Engine> running;
};

TEST_F(Minor, IsWarnedOnceFiveMinutesBeforeTheHourEnds) {
    StartAt(20, 54, 56, true);
    Pass(3);
    // Three seconds lead to 20:54:59, one short of the warning. Four more lead to 20:55:03, past
    // it.
    EXPECT_THAT(CToldTips::Running().listTip, IsEmpty());

    Pass(4);
    ASSERT_EQ(CToldTips::Running().listTip.size(), 1u);
    EXPECT_THAT(CToldTips::Running().listTip[0].szText,
                HasSubstr("管理\u00A0切实防止未成年人沉迷网络游戏的通知》\n\n"));
}

TEST_F(Minor, IsWarnedAgainOnlyAfterTheRootHasBeenDisabled) {
    StartAt(20, 55, 0, true);
    Pass(3);
    EXPECT_EQ(CToldTips::Running().listTip.size(), 1u);

    // Switching the root off and on makes it forget that it has warned; without this the count
    // would stay at 1.
    CClientGlobal::Instance().SetEnabled(false);
    CClientGlobal::Instance().SetEnabled(true);
    Pass(2);
    EXPECT_EQ(CToldTips::Running().listTip.size(), 2u);
}

TEST_F(Minor, IsAskedToQuitOutsideTheHourOfAnAllowedDay) {
    // Hour, allowed day, and whether the player is asked to quit. Only 20:10 on an allowed day
    // passes; ten past also keeps clear of the warning at 20:55.
    const std::tuple<int, bool, bool> kCases[] = {
        {19, true, true}, {20, true, false}, {21, true, true}, {20, false, true}};
    for (const auto& [nHour, bHoliday, bAsked] : kCases) {
        StartAt(nHour, 10, 0, bHoliday);
        Pass(2);
        EXPECT_EQ(IsWndVisible(eUIWnd::UI_Game_TipsSaveClose), bAsked) << nHour << " " << bHoliday;
    }
}

}  // namespace
