/*
 * Checks the online side from the bytes of a record up to the windows and systems that use the
 * replies. Records have fixed sizes; a request is signed and posted, and its outcome reaches the
 * handler on a later frame as success, failure or error. Tests that need a server run a loopback
 * one and point the game at it by a preference or a setting, then step the game until the reply
 * has had its effect.
 */
#include "core/client_global.h"
#include "core/md5_util.h"
#include "engine/base/preferences.h"
#include "online/network_mgr.h"
#include "online/platform_util.h"
#include "online/steam_launcher.h"
#include "online/steam_oss_system.h"
#include "save/db_game_world.h"
#include "support/game/game_server.h"
#include "support/game/game_test.h"
#include "ui/ui_mgr.h"

using namespace NetCore::Define::DNetwork;
using namespace NetCore::Util;
using testing::ElementsAre;

namespace {

TEST(Streams, RecordsHaveTheirAgreedSizes) {
    EXPECT_EQ(CStreamUtil::GetBufferSize<sNetwork_RequestExchange_Req>(), 404u);
    // The text holds 64 UTF-16 units of two bytes, after 8 bytes of numbers: 8 + 64 * 2 = 136.
    EXPECT_EQ(CStreamUtil::GetBufferSize<sNetwork_RequestExchange_Res>(), 136u);

    // The verdict leaves fewer than three of the six bytes free, so "abc" is refused whole and the
    // buffer still holds the verdict alone. Reading fails the same way: three bytes are too few
    // for a verdict, and Pop gives nothing.
    CStreamWritter writer(6);
    EXPECT_TRUE(writer.Push(sNetwork_Verdict{true}));
    EXPECT_FALSE(writer.Push("abc"));
    EXPECT_EQ(writer.GetBuffer(), LittleEndian(1));
    EXPECT_FALSE(CStreamReader("abc").Pop<sNetwork_Verdict>());
}

TEST(Streams, TextsTravelAsUtf16AndAreCutBetweenCharacters) {
    const auto roundTrip = [](const std::string& szText) {
        const std::string bytes = CStreamUtil::StructToBytes(sNetwork_RequestExchange_Res{-7, 0, szText});
        const auto record = CStreamReader(bytes).Pop<sNetwork_RequestExchange_Res>();
        EXPECT_EQ(record->nExchangeID, -7);
        return record->szSignMD5.szText;
    };
    // Low byte first: U+6728 becomes 28 67, and the flame, beyond 16 bits, becomes the surrogate
    // pair D83D DD25, written 3D D8 25 DD.
    EXPECT_TRUE(CStreamUtil::StructToBytes(sNetwork_GetQQGroup_Res{{"木🔥"}}).starts_with("\x28\x67\x3D\xD8\x25\xDD"));
    EXPECT_EQ(roundTrip("木🔥a"), "木🔥a");
    EXPECT_EQ(roundTrip(std::string(70, 'a')), std::string(64, 'a'));
    // 63 letters and a surrogate pair make 65 units, one more than fit. A cut at 64 would leave
    // half a pair, so the whole character is dropped.
    EXPECT_EQ(roundTrip(std::string(63, 'a') + "🔥"), std::string(63, 'a'));
}

// The fixture is itself the handler of its requests and notes each callback as a line of text, so
// a test can compare both what was heard and how often.
class Online : public GameTest, public engine::Object, public INetworkHandler {
protected:
    void OnHttpRequestSucc(int nCommand, std::string_view resStream, std::string_view reqStream) override {
        listHeard.push_back(fmt::format("succ {} {} {}", nCommand, reqStream, resStream));
    }
    void OnHttpRequestFail(int, std::uint32_t nErrorCode, std::string_view szMsg, std::string_view,
                           std::string_view) override {
        listHeard.push_back(fmt::format("fail {} {}", nErrorCode, szMsg));
    }
    void OnHttpRequestError(int, std::string_view, std::string_view) override { listHeard.push_back("error"); }

    // Sends the record as command 7 and returns what the handler heard. Nothing may be heard
    // inside SendRequest itself, not even the error for a request that cannot go out.
    std::vector<std::string> Send(const std::string& record) {
        CNetworkMgr::Instance().SendRequest(this, eClientRequireUrl::GameServer, 7, record);
        EXPECT_TRUE(listHeard.empty());
        game.StepUntil([&] { return !listHeard.empty(); });
        // A second answer to the same request would turn up in these extra frames and break the
        // one-element match. The exchange then empties the list, which the check at the top of the
        // next Send relies on.
        game.Step(3);
        return std::exchange(listHeard, {});
    }

    std::vector<std::string> listHeard;
};

TEST_F(Online, ARequestIsSignedWithTheSettingAndAnsweredOnce) {
    const LoopbackServer server([](const auto& request) {
        if (RecordOf(request) == "buy") return ServerReply(7, "sold");
        // "steal" is refused with code 3 and a message; any other record gets a reply marked 8
        // instead of the 7 that was asked, which the handler must hear as an error.
        return RecordOf(request) == "steal" ? ServerReply(7, WideText("no", 256), 3) : ServerReply(8, "sold");
    });
    // No server has been named yet, so this request never reaches the loopback one, and the first
    // request recorded there is the signed "buy" further down.
    EXPECT_THAT(Send("buy"), ElementsAre("error"));

    engine::Preferences::Shared().SetText("GameServer", server.Url());
    engine::Settings::Shared().Override("key.signing", "hush");
    EXPECT_THAT(Send("buy"), ElementsAre("succ 7 buy sold"));
    EXPECT_THAT(Send("steal"), ElementsAre("fail 3 no"));
    EXPECT_THAT(Send("mumble"), ElementsAre("error"));

    const auto request = server.Requests().at(0);
    // The signature is the MD5 of the command in digits, the MD5 of the record and the key, joined
    // in that order. The key itself is not in the body, and must not turn up in the log either.
    const std::string szSign = CMD5Util::MD5("7" + CMD5Util::MD5("buy") + "hush");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, LittleEndian(7) + LittleEndian(3) + WideText(szSign) + "buy");
    EXPECT_EQ(request.headers.at("version"), "1.0.0");
    EXPECT_EQ(engine::Preferences::Shared().GetText("GameServer"), "");
    EXPECT_EQ(CountLogLines("hush"), 0);
}

TEST_F(Online, AServerUnderMaintenanceShowsItsNoticeAndTheHandlerHearsTheFailure) {
    const LoopbackServer server(
        [](const auto&) { return ServerReply(7, WideText("Back at six", 256), kErrorMaintenance); });
    engine::Preferences::Shared().SetText("GameServer", server.Url());
    CClientGlobal::Instance().EnterGameWorld();

    // The notice window comes on top of the callback, not in its place: the handler still gets the
    // code, 1004, and the server's text.
    EXPECT_THAT(Send("buy"), ElementsAre("fail 1004 Back at six"));
    game.Screenshot("maintenance_notice");
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_TipsIsMaintain));
    EXPECT_TRUE(game.Sees("Back at six"));
}

TEST_F(Online, PendingMilestonesAreReportedAfterASaveUntilTheyAreAccepted) {
    const LoopbackServer server([](const auto&) { return ServerReply(101, LittleEndian(1)); });
    engine::Settings::Shared().Override("server.desktop", server.Url());
    CClientGlobal::Instance().EnterGameWorld();
    sDBGameWorld world;
    // Milestone 1 is already finished, so only the pending 2 with its 200 may appear in the
    // request.
    world.list_SteamOSS = {{1, 100, true}, {2, 200, false}};
    Systems().steamOSSSystem->LoadFromDB(world);

    CGameSystem::Instance().SaveToDB(nullptr, false);
    // The world is only a copy of the system's state, so it has to be written anew on each turn to
    // show the accepted milestone. These writes must not report again: one request is expected in
    // all.
    game.StepUntil([&] {
        Systems().steamOSSSystem->SaveToDB(world);
        return world.list_SteamOSS[1].bFinish;
    });

    EXPECT_TRUE(world.list_SteamOSS[1].bFinish);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(RecordOf(server.Requests()[0]), LittleEndian(1, 8) + LittleEndian(2) + LittleEndian(200));
}

TEST_F(Online, TheLauncherLearnsTheChatGroup) {
    const LoopbackServer server([](const auto&) { return ServerReply(102, WideText("12345")); });
    engine::Settings::Shared().Override("server.desktop", server.Url());
    // Starting the launcher is enough to make it ask for the group; the getter stays empty until
    // the reply has come.
    CSteamLauncher::Start();
    game.StepUntil([] { return !CSteamLauncher::Instace()->GetQQGroup().empty(); });

    EXPECT_EQ(CSteamLauncher::Instace()->GetQQGroup(), "12345");
}

TEST_F(Online, TheDesktopPlayerIsAnAdultButAHostThatFailsGivesAgeZero) {
    struct CBrokenHost : CPlatformHost {
        int GetAge() override { throw std::runtime_error("gone"); }
        std::string GetBuildVersionName() override { throw std::runtime_error("gone"); }
    };
    EXPECT_GT(CPlatformUtil::GetAge(), 17);

    // The new host replaces the desktop one, so the adult age has to be checked before this. Its
    // exceptions must not reach the caller: the age falls back to 0 and the version to a fixed
    // text.
    CPlatformUtil::SetHost(std::make_unique<CBrokenHost>());
    EXPECT_EQ(CPlatformUtil::GetAge(), 0);
    EXPECT_EQ(CPlatformUtil::GetBuildVersionName(), "1.0.0");
}

}  // namespace
