/*
 * Covers the hunter's working day and the sounds of a hunting ground. The hunter system holds his
 * flags: taken on, finished for today, first day. A day event clears the finished flag, and the
 * hour shown decides whether he is out or back. In the cabin scene the display shows him
 * accordingly, opens the catch window when triggered, and on confirming moves the catch into the
 * bag and marks the day finished. The second fixture places a sounding ground on a map and counts
 * the marks it leaves for the small map.
 */
#include <gmock/gmock.h>

#include "app/game_systems.h"
#include "buildings/staff/hunt_system.h"
#include "buildings/staff/hunter_displays.h"
#include "buildings/staff/staff_notices.h"
#include "combat/entity.h"
#include "core/client_global.h"
#include "core/clock_listeners.h"
#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scenes.h"
#include "hud/input_smallmap.h"
#include "items/containers/container_system.h"
#include "save/db_game_world.h"
#include "story/fsm/fsm_part.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/told_tips.h"
#include "support/tone.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Old Pine's cabin: the hunter idle and out hunting, a rabbit (hunter row 101) and a pheasant (102) whose machines
/// end in state 2, and the player.
constexpr char kCabin[] = R"(children:
  Manager: {CGameSceneMgr: {nSceneID: 7}}
  Player: {CEntity: {nCustomID: 1}}
  Idle: {}
  Hunting: {}
  Rabbit:
    CEntity: {nCustomID: 931, nConfigID: 101}
    CFSMPart: {m_bSaveToDB: false, m_listState: [{nStateID: 1}, {nStateID: 2}]}
  Pheasant:
    CEntity: {nCustomID: 932, nConfigID: 102}
    CFSMPart: {m_bSaveToDB: false, m_listState: [{nStateID: 1}, {nStateID: 2}]}
  Cabin:
    CHunterSceneDisplay: {m_pTeamateIdle: Idle, m_pTeamateFight: Hunting, m_listFSM: [Rabbit, Pheasant]})";

class Hunter : public GameTest {
protected:
    // The recorder of told tips joins the system list before the game starts, so that Tips() finds
    // it running.
    Hunter() {
        auto listEntry = GameSystemList();
        listEntry.push_back(CToldTips::Entry());
        CGameSystem::SetSystemList(std::move(listEntry));
        game.ArriveHome();
    }

    static IHunterSystem& hunter() { return *Systems().hunterSystem; }
    static IClockSystem& clock() { return *Systems().clockSystem; }
    /// The hunter as the script takes him on: nothing to bring back on that day.
    static void TakeOn() {
        // With the finished flag set, the first day counts as done; StartDay() clears it for the
        // next.
        hunter().SetActive(true);
        hunter().SetFinish(true);
    }
    // Fires the event by hand and leaves the clock where it is, so a test picks the hour
    // separately.
    static void StartDay() { Events::Fire(eMSG::Clock_Day_Enter); }
    /// Moves the clock on to the next time that shows this hour on the dot, without a day event.
    static void ShowHour(int nHour) {
        const int nNow = clock().GetGameTimeDisplay().seconds() % kSecondsPerDay;
        // A lower offset moves the shown time forward. From 15:00 to 9 the way is (32,400 - 54,000
        // + 86,400) % 86,400 = 64,800 seconds, so the offset falls by 18 hours. The added day
        // keeps the value from going negative, and the remainder gives 0 when the hour already
        // shows.
        clock().AddGameTimeOffset(-((nHour * kSecondsPerHour - nNow + kSecondsPerDay) % kSecondsPerDay));
    }

    void EnterCabin() {
        // The old scene goes first, so that the names looked up later belong to the cabin. The
        // step after the player is set lets the display run with him present.
        CGameSceneMgr::DestroyScene();
        ProvideYaml("hunter_cabin.scene", kCabin);
        ASSERT_TRUE(engine::Scenes::Load("hunter_cabin"));
        game.Step();
        CGameSceneMgr::SetCharacterEntity(Named("Player").Get<CEntity>());
        game.Step();
    }
    static engine::Node& Named(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
    static CHunterSceneDisplay& Cabin() { return *Named("Cabin").Get<CHunterSceneDisplay>(); }
    static CFSMPart& Prey(std::string_view szName) { return *Named(szName).Get<CFSMPart>(); }
    static int InBag(int nMaterialID) {
        // Container owner 1 is the nCustomID that the scene gives the player.
        return Systems().containerSystem->GetMaterialNumInContainer(1, eContainerTypeEnum::Bag, nMaterialID);
    }
    static std::vector<std::string> Tips() {
        std::vector<std::string> listText;
        for (const auto& tip : CToldTips::Running().listTip) listText.push_back(tip.szText);
        return listText;
    }
    static std::vector<eMSG::sNotify_Add> HunterNotices(const CEventLog& log) {
        // Picked by icon, so that notices from other systems do not disturb the counts.
        return NoticesWithIcon(log, "ui_tongzhi_lierenxiaowu.png");
    }
    static std::string HandedOver(int nMaterialID, int nCount) {
        return Tr(5093, FindConfig<sMaterialConfig>(nMaterialID)->szStringName, nCount);
    }
};

TEST_F(Hunter, BringsNothingOnTheDayHeIsTakenOn) {
    const CEventLog log({eMSG::Notify_Add});
    TakeOn();
    ShowHour(9);
    EnterCabin();

    EXPECT_TRUE(Named("Idle").IsActiveSelf());
    EXPECT_FALSE(Named("Hunting").IsActiveSelf());
    // At nine he is at home, but the window shows its empty panel, and confirming it gives
    // nothing.
    Cabin().Trigger();
    game.Step(2);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_HunterOutput));
    EXPECT_TRUE(game.IsShown("Panel_Empty"));
    game.Click("UI_Game_HunterOutput/Bt_Confirm");
    EXPECT_EQ(InBag(kRawMeat), 0);
    EXPECT_THAT(HunterNotices(log), IsEmpty());
}

TEST_F(Hunter, IsOutWithThePreyAwakeDuringTheHuntingHoursAndHasNothingYet) {
    TakeOn();
    StartDay();
    ShowHour(7);
    EnterCabin();

    EXPECT_FALSE(Named("Idle").IsActiveSelf());
    EXPECT_TRUE(Named("Hunting").IsActiveSelf());
    EXPECT_TRUE(Named("Rabbit").IsActiveSelf());
    EXPECT_TRUE(Named("Pheasant").IsActiveSelf());
    Cabin().Trigger();
    game.Step(2);
    EXPECT_TRUE(game.IsShown("Panel_Empty"));
    game.Click("UI_Game_HunterOutput/Bt_Confirm");
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_HunterOutput));
    EXPECT_EQ(InBag(kRawMeat), 0);
    // Confirming an empty window during the hunt must not use up the day, or the catch would be
    // lost when he returns. The prey stays in its first state for the same reason.
    EXPECT_FALSE(hunter().IsFinish());
    EXPECT_EQ(Prey("Rabbit").GetCurrentStateID(), 1);
}

TEST_F(Hunter, HandsOverTheMostThatEachPreyLeftCanDropOnceADay) {
    TakeOn();
    StartDay();
    ShowHour(9);
    EnterCabin();
    // The rabbit is already in its end state before the window opens, so the catch comes from the
    // pheasant alone: one meat, five feathers and one egg.
    Prey("Rabbit").GotoEndState();

    EXPECT_TRUE(Named("Idle").IsActiveSelf());
    EXPECT_FALSE(Named("Hunting").IsActiveSelf());
    EXPECT_FALSE(Named("Pheasant").IsActiveSelf());
    Cabin().Trigger();
    game.Step(2);
    EXPECT_FALSE(game.IsShown("Panel_Empty"));
    EXPECT_TRUE(game.Sees("+5"));
    game.Screenshot("buildings/hunter_catch");
    game.Click("UI_Game_HunterOutput/Bt_Confirm");

    EXPECT_EQ(InBag(kRawMeat), 1);
    EXPECT_EQ(InBag(kFeather), 5);
    EXPECT_EQ(InBag(kEgg), 1);
    EXPECT_EQ(InBag(kHide), 0);
    EXPECT_THAT(Tips(), ElementsAre(HandedOver(kRawMeat, 1), HandedOver(kFeather, 5), HandedOver(kEgg, 1)));
    // Handing over also sends the pheasant to its end state, so it cannot be caught a second time.
    EXPECT_TRUE(Prey("Pheasant").IsEndState());
    EXPECT_TRUE(hunter().IsFinish());

    // Neither again today, nor after the next morning while the player stays.
    Prey("Pheasant").GotoDefaultState();
    // The pheasant is back in its first state and the new day clears the finished flag, yet the
    // cabin offers nothing while the same scene stays loaded.
    StartDay();
    Cabin().Trigger();
    game.Step(2);
    EXPECT_TRUE(game.IsShown("Panel_Empty"));
    // Calls the confirm step directly, past the window, to show that it adds no second catch
    // either.
    Cabin().OnConfirmCallback();
    EXPECT_EQ(InBag(kFeather), 5);
}

TEST_F(Hunter, AClosedWindowLeavesTheCatchWithHim) {
    TakeOn();
    StartDay();
    ShowHour(10);
    EnterCabin();

    Cabin().Trigger();
    game.Step(2);
    // Escape closes the window without the confirm step, so neither the flag nor the bag changes.
    game.Press(engine::Key::Escape);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_HunterOutput));
    EXPECT_FALSE(hunter().IsFinish());
    EXPECT_EQ(InBag(kRawMeat), 0);
}

// The return is judged by the hour that the player sees, which a story time jump moves away from the counter's.
TEST_F(Hunter, AnnouncesHisReturnOnceADayAtTheFirstChangeFromEightOnTheClockShown) {
    const CEventLog log({eMSG::Notify_Add});
    ShowHour(9);
    clock().AddGameTime(60);
    EXPECT_THAT(HunterNotices(log), IsEmpty()) << "not taken on";

    TakeOn();
    StartDay();
    ShowHour(7);
    // Lowers the offset by 59 minutes, which moves the shown time from 07:00 to 07:59.
    clock().AddGameTimeOffset(-kSecondsPerHour + 60);
    EXPECT_THAT(HunterNotices(log), IsEmpty()) << "still out at 07:59";
    clock().AddGameTime(60);
    // The first minute reaches 08:00 and brings the notice; the second, to 08:01, must not repeat
    // it.
    clock().AddGameTime(60);
    const auto listNotice = HunterNotices(log);
    ASSERT_EQ(listNotice.size(), 1u);
    EXPECT_EQ(listNotice[0].szName, Tr(4357));
    EXPECT_EQ(listNotice[0].szTitle, Tr(4358));
    EXPECT_EQ(listNotice[0].szDesc, Tr(4359));

    StartDay();
    ShowHour(7);
    // Raising the offset sets the shown time back from 07:00 to 05:00, so the minute that follows
    // brings no second notice, although a new day has begun.
    clock().AddGameTimeOffset(2 * kSecondsPerHour);
    clock().AddGameTime(60);
    EXPECT_EQ(HunterNotices(log).size(), 1u) << "the counter reads 09:01, the clock 05:01";
}

TEST_F(Hunter, KeepsHisFlagsThroughASave) {
    TakeOn();
    StartDay();
    sDBGameWorld world;
    hunter().SaveToDB(world);

    // Leaving and entering the world resets the system, as the inactive flag shows, so the values
    // read after loading can only come from the saved data.
    CClientGlobal::Instance().ExitGameWorld();
    CClientGlobal::Instance().EnterGameWorld();
    EXPECT_FALSE(hunter().IsActive());
    hunter().LoadFromDB(world);

    EXPECT_TRUE(hunter().IsActive());
    EXPECT_FALSE(hunter().IsFinish());
    EXPECT_FALSE(hunter().IsFirstDay());
}

/// A hunting ground that is heard within 5 units and sounds on every eleventh check.
class HuntingSounds : public GameTest {
protected:
    HuntingSounds() { CClientGlobal::Instance().EnterGameWorld(); }

    // The ground lies at x = 20 and is heard within 5 units, while the player starts at the
    // origin, out of hearing. Equal Min and Max fix the random wait at 10, so the tests can tell
    // when the sound comes.
    void EnterGround(float fClipSeconds) {
        ProvideTone("hunt_call.ogg", fClipSeconds);
        ProvideYaml("hunting_ground.scene", R"(children:
  Manager: {CGameSceneMgr: {nSceneID: 7}}
  Player: {CEntity: {nCustomID: 1}}
  Mark: {active: false}
  Ground:
    at: [20, 0]
    AudioSource: {maxDistance: 5}
    CHuntingDisplay: {m_pAudioSource: ., m_pRandomNum: {Min: 10, Max: 10, Gap: 1}, m_arrayAudioClip: [hunt_call.ogg], m_pSmallmapPrefab: Mark})");
        ASSERT_TRUE(engine::Scenes::Load("hunting_ground"));
        game.Step();
        CGameSceneMgr::SetCharacterEntity(Named("Player").Get<CEntity>());
    }
    static engine::Node& Named(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
    static CHuntingDisplay& Ground() { return *Named("Ground").Get<CHuntingDisplay>(); }
    // Marks from earlier cases may still be pending, so callers compare with a count taken before.
    static std::size_t Marks() { return CUIInputSmallmap::PendingMarks().size(); }
};

TEST_F(HuntingSounds, AreSilentAndDoNotCountWhileThePlayerIsOutOfHearing) {
    EnterGround(3);
    game.Pass(6);
    EXPECT_EQ(Ground().m_fTimeCount, 0);
    EXPECT_EQ(Marks(), 0u);
}

TEST_F(HuntingSounds, MarkEachSoundEveryTwoSecondsForHalfItsLengthAndOnceMore) {
    // Half the lengths are 1.5, 2.5 and 3.5. The expected counts fit rounding a tie to the even
    // number, 2, 2 and 4, with one mark more: 3, 3 and 5.
    for (const auto& [fClip, nMarks] : {std::pair{3.0f, 3u}, {5.0f, 3u}, {7.0f, 5u}}) {
        SCOPED_TRACE(fClip);
        EnterGround(fClip);
        // Two units from the ground, so within hearing.
        Named("Player").SetPosition({18, 0, 0});
        const std::size_t nBefore = Marks();
        // Waits for the count to reach 10, then allows a little over a second for the eleventh
        // check, which sounds, leaves the first mark and sets the count back to 0.
        game.StepUntil([] { return Ground().m_fTimeCount == 10; }, 12);
        game.StepUntil([&] { return Marks() > nBefore; }, 1.1f);
        EXPECT_EQ(Marks() - nBefore, 1u);
        EXPECT_EQ(Ground().m_fTimeCount, 0);
        EXPECT_TRUE(Named("Ground").Get<engine::AudioSource>()->IsPlaying());
        // The marks come two seconds apart, so this leaves two seconds beyond the last one to
        // catch a mark too many. At 10 seconds or less, it also ends before the next sound is due.
        game.Pass(2.f * static_cast<float>(nMarks));
        EXPECT_EQ(Marks() - nBefore, nMarks);
        // The scene is taken down so that the next case loads its ground with a clip of another
        // length.
        CGameSceneMgr::DestroyScene();
        game.Step();
    }
}

}  // namespace
