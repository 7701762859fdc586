/*
 * Covers the local and cloud save windows, the note that accompanies a save, and the rows of the
 * notice board. Saves run over several frames behind an input block, so the tests wait for the
 * database lock or the block to clear before they look at the result. Failing disks are put in
 * through CDBServer::SetDisk, and outcomes are read from events, recorded tips and the texts on
 * screen. An accepted upload is played by setting the account's data and firing the event by hand.
 */
#include <system_error>

#include "core/game_config.h"
#include "data/language_mgr.h"
#include "dialog_test.h"
#include "engine/base/preferences.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "online/account_mgr.h"
#include "save/db_server.h"
#include "save/save_disk.h"
#include "support/game/event_log.h"
#include "ui/dialogs/service_notices.h"
#include "ui/palette.h"
#include "world/clock/clock_system.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr eUIWnd kSave = eUIWnd::UI_Game_Save;
constexpr eUIWnd kCloud = eUIWnd::UI_Game_SaveCloud;
// Ticks are the unit of sDateTime::nTicks, so hours have to be scaled before they are subtracted
// from a date.
constexpr std::int64_t kTicksPerHour = 3600 * sDateTime::kTicksPerSecond;

/// A disk that takes no writing.
class CFullDisk final : public CSaveDisk {
    void Write(const Path&, std::string_view) override { throw std::runtime_error("the disk is full"); }
};

/// A save folder on a file system that is mounted read-only.
class CReadOnlyDisk final : public CSaveDisk {
    void Write(const Path& file, std::string_view) override {
        // The generic category makes the error equal to std::errc::read_only_file_system, which
        // lets a handler tell it from a plain failure such as the one CFullDisk throws.
        throw std::system_error(EROFS, std::generic_category(), file.string());
    }
};

class SaveWindows : public DialogTest {
protected:
    void Open(eUIWnd eWnd) {
        ShowWnd(eWnd);
        game.Pass(0.5f);
    }
    std::string TextOf(std::string_view szNode) { return game.Shown(szNode).Get<engine::Text>()->GetText(); }
    // Waits for a save that is still running, then gives the windows two frames to react. Tests
    // that delete the save or swap the disk call this first, so that a running save does not mix
    // with what they set up.
    void WaitForTheSave() {
        game.StepUntil([] { return !CDBServer::Instance().IsDBLocked(); });
        game.Step(2);
    }
};

TEST_F(SaveWindows, TheLocalWindowSavesBehindTheBlockAndShowsTheNewSave) {
    WaitForTheSave();
    CDBServer::Instance().DeleteDB();
    Open(kSave);
    EXPECT_EQ(TextOf("Lb_GameTime"), sGameTime::FormatString(0));
    EXPECT_EQ(TextOf("Lb_FileTime"), sDateTime{}.ToString()) << "no save has the smallest date";

    game.Click("Bt_SaveLocal");
    // Input is blocked in the same call as the click, and the block's end is the sign that the
    // save is done.
    EXPECT_FALSE(IsInputFree());
    game.StepUntil(IsInputFree);
    EXPECT_TRUE(CDBServer::IsDBExist());
    EXPECT_EQ(TextOf("Lb_FileTime"), CDBServer::GetFileTime().ToString());
    EXPECT_TRUE(IsPaused());

    game.Press(engine::Key::Escape);
    game.Step(2);
    EXPECT_FALSE(IsPaused());
}

TEST_F(SaveWindows, TheAutomaticHomeSaveIsStoredAtOnceAndShownAsStored) {
    Open(kSave);
    game.Click("Toggle_AutoSave");
    // The click turns the setting off and stores 0 at once. The restart then shows that the window
    // reads its toggle from the stored value.
    EXPECT_EQ(engine::Preferences::Shared().GetInt(DPlayerPrefs::SAVE_AUTO_HOME), 0);
    game.Restart();
    Arrive();
    Open(kSave);
    EXPECT_FALSE(game.Shown("Toggle_AutoSave").Get<engine::Toggle>()->IsOn());
}

TEST_F(SaveWindows, TheCloudButtonOfTheLocalWindowOnlySaysItIsNotOpen) {
    Open(kSave);
    game.Click("Bt_SaveCloud");
    EXPECT_THAT(Tips().listTip, ElementsAre(CToldTips::sTip{eTipsUrgentType::Error, "此功能未开放"}));
    EXPECT_FALSE(IsWndVisible(kSave));

    // In English it says plainly where the saves are kept.
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    Open(kSave);
    game.Click("Bt_SaveCloud");
    // The tip from the first click is still in the list, so the English one is the second.
    ASSERT_EQ(Tips().listTip.size(), 2u);
    EXPECT_THAT(Tips().listTip.back().szText, testing::HasSubstr("your saves stay on this machine"));
}

TEST_F(SaveWindows, AnUploadThatTheServerRefusesGivesTheBlockBackWithOneTip) {
    WaitForTheSave();
    Open(kCloud);
    game.Click("Bt_SaveCloud");
    // Both conditions are needed: the click saves locally under the database lock and uploads
    // under the input block, and either may end first.
    game.StepUntil([] { return Events::Vote(eMSG::Vote_NotBlockInput) && !CDBServer::Instance().IsDBLocked(); });
    // Leaves time for a second tip to turn up, which the size check would catch.
    game.Pass(1);
    EXPECT_TRUE(IsInputFree());
    ASSERT_EQ(Tips().listTip.size(), 1);
    EXPECT_EQ(Tips().listTip[0].eType, eTipsUrgentType::Error);
}

TEST_F(SaveWindows, ASaveThatFailsIsNotUploaded) {
    WaitForTheSave();
    CDBServer::Instance().SetDisk(std::make_shared<CFullDisk>());
    // Listens for the end of an upload as well as for the error, so an upload that went on after
    // the failed save would show as a second event.
    CEventLog log({eMSG::GameWorldSave_Error, eMSG::SaveCloudFinish});
    Open(kCloud);
    game.Click("Bt_SaveCloud");
    game.StepUntil([&] { return !log.listEvent.empty(); });
    game.Pass(1);
    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::GameWorldSave_Error));
    EXPECT_THAT(Tips().listTip, IsEmpty()) << "nothing was sent, so nothing was refused";
    EXPECT_TRUE(IsInputFree());
}

TEST_F(SaveWindows, AnAcceptedUploadCoolsDownForTwelveHoursOfGameTime) {
    Open(kCloud);
    CAccountMgr& account = CAccountMgr::Instance();
    // The account's data has to be in place before SaveCloudFinish is fired, because the window
    // takes its times from there when the event comes.
    account.SetDbGameTime(3600);
    account.SetDbUploadTimeSecond(sDateTime::Now().nTicks);
    CUIMgr::Instance().SubNetworkBlock("");
    Events::Fire(eMSG::SaveCloudFinish);

    EXPECT_TRUE(IsInputFree());
    EXPECT_THAT(Tips().listTip, ElementsAre(CToldTips::sTip{eTipsUrgentType::Normal, "存档成功"}));
    EXPECT_TRUE(game.IsShown("Img_SaveCold"));
    EXPECT_EQ(TextOf("Lb_Time"), "12:00:00");
    EXPECT_EQ(TextOf("Lb_GameTime"), sGameTime::FormatString(3600));
    game.Screenshot("dialogs/save_cloud_cooling");
    // Click throws when something else lies over the button, which is how the cover is shown to
    // work.
    EXPECT_THROW(game.Click("Bt_SaveCloud"), std::runtime_error) << "the cover takes the click";
    game.Pass(2);
    // Two seconds of play take the countdown from 12:00:00 to 11:59:58.
    EXPECT_EQ(TextOf("Lb_Time"), "11:59:58");
}

TEST_F(SaveWindows, ThirteenHoursAfterAnUploadThereIsNoCoverAndWithoutOneNothingIsShown) {
    CAccountMgr& account = CAccountMgr::Instance();
    account.SetDbGameTime(7200);
    // Thirteen hours is past the twelve of the cooldown, so the upload's date is shown without the
    // cover.
    account.SetDbUploadTimeSecond(sDateTime::Now().nTicks - 13 * kTicksPerHour);
    Open(kCloud);
    EXPECT_FALSE(game.IsShown("Img_SaveCold"));
    EXPECT_EQ(TextOf("Lb_FileTime"), account.GetDbUploadTime().ToString());
    game.Click("Bt_Close");

    // A saved game time of 0 stands for no upload: both labels stay empty, although the upload
    // date set above is still there. The window was closed so that opening it reads the account
    // again.
    account.SetDbGameTime(0);
    Open(kCloud);
    EXPECT_EQ(TextOf("Lb_GameTime"), "");
    EXPECT_EQ(TextOf("Lb_FileTime"), "");
}

class SaveNotice : public DialogTest {
protected:
    // Looked up through the window on each call, which works while the panel is hidden too.
    engine::Node& Panel() { return *FindWnd(eUIWnd::UI_Common_SaveTips)->GetRootNode()->Find("Panel_Tips"); }
    engine::Text& Words() { return *Panel().Find<engine::Text>("Lb_Text"); }
};

TEST_F(SaveNotice, ItComesWithTheSaveAndGoesWithItsEnd) {
    // A note may still be up from arriving home, so the test starts once it has gone.
    game.StepUntil([&] { return !Panel().IsActiveSelf(); });
    Events::Fire(eMSG::GameWorldSave_Start);
    EXPECT_TRUE(Panel().IsActiveSelf());
    EXPECT_EQ(Words().GetText(), Tr(1053));

    Events::Fire(eMSG::GameWorldSave_Error);
    EXPECT_EQ(Words().GetText(), Tr(1055));
    EXPECT_EQ(Words().GetColor(), CUIDefine::sTextProp::redColor_BlackBG);
    // The error note closes by itself and has to do so within 3 seconds.
    game.StepUntil([&] { return !Panel().IsActiveSelf(); }, 3);

    Events::Fire(eMSG::GameWorldSave_Finish);
    game.Pass(2);
    EXPECT_FALSE(Panel().IsActiveSelf()) << "a save that was not announced leaves the note away";
}

TEST_F(SaveWindows, ASaveIntoAFolderThatCannotBeWrittenToSaysSoOnItsNotice) {
    WaitForTheSave();
    CDBServer::Instance().SetDisk(std::make_shared<CReadOnlyDisk>());
    Open(kSave);

    game.Click("Bt_SaveLocal");
    game.StepUntil(IsInputFree);

    const auto* pNotice = FindWnd(eUIWnd::UI_Common_SaveTips)->GetRootNode()->Find<engine::Text>("Lb_Text");
    // The read-only error gets its own text, 9190, in place of the general failure text 1055 that
    // SaveNotice expects.
    EXPECT_EQ(pNotice->GetText(), Tr(9190));
}

class NoticeBoard : public DialogTest {};

TEST_F(NoticeBoard, ANoticeNameKeepsItsWordsTogetherAndAClickShowsItsBody) {
    // The board supplies the canvas on which the row can be clicked, and a text for the body,
    // which the test hands to the row as Lb_Dec.
    engine::Node& board =
        Spawn("{size: [1600, 900], Canvas: {}, children: {Lb_Body: {at: [0, -300], size: [600, 100], Text: {}}}}");
    engine::Node& row = Spawn("from: notice_item", &board);
    auto& item = *row.Get<CUINoticeItem>();
    item.Lb_Dec = board.Find<engine::Text>("Lb_Body");
    auto pData = std::make_shared<CUINoticeItem::sItemData>();
    pData->szName = "更新 公告<CR>!<CEND>";
    pData->szDec = "明天 维护";
    item.Refresh(std::shared_ptr<CScrollListItem::sBaseData>(pData));
    game.Step();

    const std::string szName = item.Lb_Name->GetText();
    // The space becomes a no-break space, so a line cannot be broken between the two words, and
    // the colour codes become markup with a closing tag. The body stays empty until the row is
    // clicked, then gets the same treatment of its space.
    EXPECT_NE(szName.find("更新\u00A0公告"), std::string::npos);
    EXPECT_NE(szName.find("</color>"), std::string::npos);
    EXPECT_TRUE(item.Lb_Dec->GetText().empty());
    game.Click(row);
    EXPECT_EQ(item.Lb_Dec->GetText(), "明天\u00A0维护");
}

}  // namespace
