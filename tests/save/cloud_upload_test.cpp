/*
 * Uploads a save to a server on the same machine and checks both what is sent and how the game
 * reacts to the answers. An upload takes two requests: command 9 asks whether it may go ahead, and
 * command 10 brings the zipped save. The fixture enters the world and saves once; Serve then sets
 * the two answers, and Upload runs until input is free. A failure has to show one tip and leave
 * the account's recorded save time untouched.
 */
#include "core/client_global.h"
#include "core/md5_util.h"
#include "core/zip_util.h"
#include "data/language_mgr.h"
#include "engine/base/preferences.h"
#include "online/account_mgr.h"
#include "save/save_fixture.h"
#include "support/game/event_log.h"
#include "support/game/game_server.h"
#include "support/game/told_tips.h"
#include "ui/ui_mgr.h"

using testing::ElementsAre;

namespace {

using Reply = LoopbackServer::Reply;

// A body of 1 is a yes; 0 or an empty body counts as a refusal.
const Reply kMayUpload = ServerReply(9, LittleEndian(1));
const Reply kStored = ServerReply(10, LittleEndian(1));

class CloudUpload : public SaveTest {
protected:
    CloudUpload() { Enter(); }

    // The tips have to be in the system list before the world is entered, and both are needed
    // again after each restart.
    static void Enter() {
        CGameSystem::SetSystemList({CToldTips::Entry()});
        CClientGlobal::Instance().EnterGameWorld();
        EXPECT_TRUE(Save(WorldAt(1000)));
    }
    void Serve(const Reply& first, const Reply& second) {
        // A new server takes the place of the last one, so the address is set anew each time.
        server.emplace([=](const auto& request) { return CommandOf(request) == 9 ? first : second; });
        engine::Settings::Shared().Override("server.db", server->Url());
    }
    /// Uploads as the cloud-save window does, until input is free again.
    void Upload() {
        // The finish event lifts the block, whether the upload went well or not, so an upload that
        // never reported would leave input blocked.
        CEventLog log({eMSG::SaveCloudFinish});
        log.onEvent = [] { CUIMgr::Instance().UnSubNetworkBlock(); };
        CDBServer::Instance().UploadDBToServer();
        CUIMgr::Instance().SubNetworkBlock("");
        ASSERT_FALSE(Events::Vote(eMSG::Vote_NotBlockInput));
        game.StepUntil([] { return Events::Vote(eMSG::Vote_NotBlockInput); });
    }
    void ExpectFailure(const std::string& szTip) {
        Upload();
        // A missing text would otherwise compare equal to an empty tip and let the test pass.
        ASSERT_FALSE(szTip.empty());
        EXPECT_THAT(CToldTips::Running().listTip, ElementsAre(CToldTips::sTip{eTipsUrgentType::Error, szTip}));
        EXPECT_EQ(CAccountMgr::Instance().GetDbGameTime(), 0);
        // Restarting gives the next case an empty list of tips and a fresh save.
        game.Restart();
        Enter();
    }

    std::optional<LoopbackServer> server;
};

TEST_F(CloudUpload, WaitsForARunningSaveAndSendsItZipped) {
    Serve(kMayUpload, kStored);
    // This save is still running when the upload starts, so the time 2000, not 1000, in the
    // requests proves that the upload waited.
    CDBServer::Instance().SaveGameWorldDB(nullptr, WorldAt(2000), 0);

    Upload();

    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string userAndTime = LittleEndian(1, 8) + LittleEndian(2000);
    // The zip follows 8 bytes of user, 4 of time and 128 of MD5 text: 140 in all.
    const std::string zip = RecordOf(requests[1]).substr(140);
    EXPECT_EQ(RecordOf(requests[0]), userAndTime);
    EXPECT_EQ(RecordOf(requests[1]), userAndTime + WideText(CMD5Util::MD5(zip)) + zip);
    for (const auto& request : requests) {
        EXPECT_EQ(request.body.substr(0, 8), LittleEndian(CommandOf(request)) + LittleEndian(RecordOf(request).size()));
    }

    const TempFolder cloud;
    CZipUtil::UnZip(zip, cloud.Path());
    EXPECT_EQ(engine::ReadFile(cloud.Path() / "GameWorld.db"), SaveBytes());
    EXPECT_FALSE(Files().contains("DBZip"));
    EXPECT_EQ(CAccountMgr::Instance().GetDbGameTime(), 2000);
    EXPECT_NEAR(sDateTime::Now().SecondsSince(CAccountMgr::Instance().GetDbUploadTime()), 0, 1);
    EXPECT_THAT(CToldTips::Running().listTip, testing::IsEmpty());
}

TEST_F(CloudUpload, EveryAnswerThatIsNotAYesLiftsTheBlockWithATip) {
    const std::string szRefused = Tr(9106), szUnreachable = Tr(9111), szGibberish = Tr(9112);
    for (const int nCommand : {9, 10}) {
        const std::pair<Reply, std::string> kCases[] = {
            {ServerReply(nCommand, LittleEndian(0)), szRefused},
            {ServerReply(nCommand, ""), szRefused},
            {ServerReply(nCommand, WideText("too often", 256), 17), "too often"},
            {Reply{.status = 500}, szUnreachable},
            {Reply{.body = "<html>"}, szGibberish},
        };
        for (const auto& [reply, szTip] : kCases) {
            SCOPED_TRACE(fmt::format("{} {}", nCommand, szTip));
            // A bad answer to command 9 ends the upload there; to test command 10, the first
            // answer has to be a yes.
            Serve(nCommand == 9 ? reply : kMayUpload, reply);
            ExpectFailure(szTip);
        }
    }
}

TEST_F(CloudUpload, SoDoAMissingAddressAVanishedSaveAndAZipThatCannotBeMade) {
    // Serve has not been called yet, so there is no address to upload to.
    ExpectFailure(Tr(9110));

    Serve(kMayUpload, kStored);
    CDBServer::Instance().DeleteDB();
    ExpectFailure(Tr(9107));

    Serve(kMayUpload, kStored);
    // A file inside a folder of the zip's name keeps the zip from being made.
    game.DataFolder().Write("db_1/DBZip/in the way", "");
    ExpectFailure(Tr(9107));
}

}  // namespace
