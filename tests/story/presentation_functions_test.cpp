/*
 * Checks story functions that show something to the player: animals moving as they die, a creature
 * turning, talk over the head, banners, kill counts, sleep, fades and cut-scenes. Each test adds a
 * function to the machine, triggers it and reads State(), where 1 means still waiting and 2 moved
 * on. Some functions finish inside Trigger; others need time, which game.Pass and game.StepUntil
 * let run. The player exists for them once Hero has registered one, so cases without a player come
 * first in a test. GotoTargetState(1) readies the machine for another try.
 */
#include "story/functions/presentation_functions.h"

#include "app/game_systems.h"
#include "combat/entity.h"
#include "combat/fight/kill_count_system.h"
#include "combat/parts/rotation_part.h"
#include "data/language_mgr.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "presentation/timeline_mgr.h"
#include "story/fsm/fsm_part.h"
#include "story/function_test.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/told_tips.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kBoarBoss = 107;  // Silver at 2 kills, gold at 5.

/// The story's machine in a scene of its own, with open ground of 20 by 20 and a short cut-scene.
class PresentationFunctions : public FunctionTest {
protected:
    PresentationFunctions() : FunctionTest(true) {
        // The manager is given a single cut-scene, nod, which lasts one second. Any other name,
        // such as dream in the last test, is unknown to it.
        Spawn(R"(
children:
  Ground: {NavigationArea: {bounds: [0, 0, 20, 20]}}
  Presentation:
    from: scene/presentation
    children:
      TimelineMgr: {CTimelineMgr: {m_listTimelineData: [{szName: nod, pPlayer: Nod}]}}
  Nod:
    CTimelinePlayer: {}
    children: {Stage: {Director: {duration: 1}}}
)");
        game.Step();
    }

    /// A creature standing at the point, facing east.
    static CEntity& Creature(engine::Vec2 v2At) {
        // Doubled braces come out of fmt::format as single ones: for {10, 10} the text begins with
        // {at: [10, 10], layer: Unit.
        return *Spawn(fmt::format("{{at: [{}, {}], layer: Unit, CEntity: {{}}, CRotationPart: {{}}}}", v2At.x, v2At.y))
                    .Get<CEntity>();
    }
    // Spawns the player and registers it as the current character. The registration is what ends
    // the playerless part of a test, so call this after those checks.
    static CEntity& Hero(engine::Vec2 v2At) {
        CEntity& hero =
            *Spawn(fmt::format("{{at: [{}, {}], layer: Player, CEntity: {{}}}}", v2At.x, v2At.y)).Get<CEntity>();
        CGameSceneMgr::SetCharacterEntity(&hero);
        return hero;
    }
    // Adds a dying-animal function and points it at its animal. The target is a pointer to a live
    // entity, so it is set here and not through the text fields; do this before Trigger.
    template <class Move>
    Move& AnimalMove(CEntity& animal, std::string_view szFields = "") {
        auto& move = Add<Move>(szFields);
        move.m_pTargetEntity = &animal;
        return move;
    }
    static engine::Vec2 Where(const CEntity& entity) {
        const engine::Vec3 v3 = entity.GetNode().Position();
        return {v3.x, v3.y};
    }
    /// Sets the displayed clock to this hour of the day, later than now.
    static void ClockTo(int nHour) {
        IClockSystem& clock = *Systems().clockSystem;
        // Works in seconds of the day, 86400 in all. From 22:00 to 6 it adds 21600 - 79200 + 86400
        // = 28800 seconds, eight hours into the next day. Adding a day before the remainder keeps
        // the result from going negative, and a clock already at the hour is not moved.
        const int nNow = clock.GetGameTimeDisplay().seconds() % 86400;
        clock.AddGameTime((nHour * 3600 - nNow + 86400) % 86400);
    }
    static int DisplayedSecondOfDay() { return Systems().clockSystem->GetGameTimeDisplay().seconds() % 86400; }
};

TEST_F(PresentationFunctions, ADeadChickFluttersToAFreeSpotAtItsDistanceAndTheMachineMovesOnWhenItLands) {
    CEntity& chick = Creature({10, 10});
    engine::Node& point = Spawn("{at: [1, 1]}");
    auto& move = AnimalMove<CFSMFunction_AI_ChickDead>(chick, ", m_fFlyDist: 3, m_fFlySpeed: 5");
    move.m_pOperatePointTransform = &point;

    move.Trigger(0);
    // The landing spot is chosen inside Trigger, so it can be read before any time has passed.
    const engine::Vec2 v2To{move.m_v3TargetPos.x, move.m_v3TargetPos.y};
    EXPECT_NEAR(glm::distance(v2To, engine::Vec2(10, 10)), 3, 1e-3f) << "with the seed of the tests it flies";
    EXPECT_EQ(move.m_v3TargetPos.z, 0);
    EXPECT_EQ(State(), 1) << "still in the air";
    // Both directions have length 1, so a dot product of 1 means that they are the same.
    EXPECT_NEAR(glm::dot(engine::Vec2(chick.rotationPart->v3CurrentDir()), glm::normalize(v2To - engine::Vec2(10, 10))),
                1, 1e-3f)
        << "it turns toward the spot at once";

    // A flight of 3 at speed 5 takes 0.6 seconds, so after 0.7 the chick has landed.
    game.Pass(0.7f);
    EXPECT_EQ(State(), 2);
    EXPECT_NEAR(glm::distance(Where(chick), v2To), 0, 1e-3f);
    EXPECT_EQ(point.Position(), move.m_v3TargetPos) << "the interaction point follows the chick";
}

TEST_F(PresentationFunctions, AnAnimalWithNoFreeSpotOrNoAngleBetweenSpotsStaysAndTheMachineMovesOnAtOnce) {
    struct sCase {
        const char* szWhy;
        engine::Vec2 v2At;
        float fGapAngle;
    };
    // Walls a metre and a half away on every side.
    Spawn(R"(
children:
  North: {at: [4, 5.5], BoxCollider: {size: [4, 0.2]}}
  South: {at: [4, 2.5], BoxCollider: {size: [4, 0.2]}}
  East: {at: [5.5, 4], BoxCollider: {size: [0.2, 4]}}
  West: {at: [2.5, 4], BoxCollider: {size: [0.2, 4]}})");
    // The first case has directions to try, 30 degrees apart, but walls block them. The other two
    // stand on open ground with a gap of 0 or -30, with which no search can step around the
    // circle; they must end at once and not loop.
    for (const sCase& c :
         {sCase{"walled in", {4, 4}, 30}, sCase{"no angle", {14, 14}, 0}, sCase{"a negative angle", {14, 14}, -30}}) {
        machine->GotoTargetState(1);
        CEntity& chick = Creature(c.v2At);
        // The boar stands half a metre north of the chick, still inside the walls in the first
        // case. No player is placed in this test, yet its function moves the machine on; in the
        // next test, with free spots but no player, the machine stays in 1.
        CEntity& boar = Creature(c.v2At + engine::Vec2(0, 0.5f));
        AnimalMove<CFSMFunction_AI_ChickDead>(chick, fmt::format(", m_fGapAngle: {}", c.fGapAngle)).Trigger(0);
        EXPECT_EQ(State(), 2) << c.szWhy;
        machine->GotoTargetState(1);
        AnimalMove<CFSMFunction_AI_YeZhuDead>(boar, fmt::format(", m_fGapAngle: {}", c.fGapAngle)).Trigger(0);
        EXPECT_EQ(State(), 2) << c.szWhy;
        // A second passes so that a movement started by mistake would show in the positions.
        game.Pass(1);
        EXPECT_EQ(Where(chick), c.v2At) << c.szWhy;
        EXPECT_EQ(Where(boar), c.v2At + engine::Vec2(0, 0.5f)) << c.szWhy;
    }
}

TEST_F(PresentationFunctions, ADeadBoarSlidesAwayFromThePlayerAndStaysPutWithoutOne) {
    CEntity& boar = Creature({10, 10});
    auto& move = AnimalMove<CFSMFunction_AI_YeZhuDead>(boar, ", m_fMoveDist: 3, m_fMoveSpeed: 6");
    move.Trigger(0);
    game.Pass(1);
    EXPECT_EQ(Where(boar), engine::Vec2(10, 10)) << "no player, so nothing happens";
    EXPECT_EQ(State(), 1);

    // The player stands to the east, so away means west. Within 15 degrees of west, a slide of 3
    // covers at least 3 * cos 15° = 2.90 westward, which puts the target's x at 7.10 or less.
    Hero({16, 10});
    move.Trigger(0);
    // Of directions 30 degrees apart, one lies within 15 degrees of west.
    EXPECT_LT(move.m_v3TargetPos.x, 10 - 3 * std::cos(15.f / 180 * 3.14159265f) + 1e-3f);
    // A slide of 3 at speed 6 takes half a second.
    game.Pass(0.6f);
    EXPECT_EQ(State(), 2);
    EXPECT_NEAR(glm::distance(Where(boar), engine::Vec2(move.m_v3TargetPos)), 0, 1e-3f);
}

TEST_F(PresentationFunctions, ACreatureTurnsToThePlayerAtOnceAndTheMachineStays) {
    CEntity& guard = Creature({10, 10});
    auto& turn = Add<CFSMFunction_AI_Rotate2Character>();
    turn.m_pRotationPart = guard.rotationPart;
    turn.Trigger(0);
    // Creatures are spawned facing east, so x is still 1 if nothing turned it.
    EXPECT_EQ(guard.rotationPart->v3CurrentDir().x, 1) << "no player, no turn";

    Hero({10, 14});
    turn.Trigger(0);
    // The player is straight north, so the direction becomes (0, 1). No frame passes between the
    // trigger and this check.
    EXPECT_NEAR(guard.rotationPart->v3CurrentDir().y, 1, 1e-4f);
    EXPECT_EQ(State(), 1);
}

TEST_F(PresentationFunctions, HeadTalkNeedsThePlayerAndARandomOneSaysOnlyTextsThatExist) {
    auto& talk = Add<CFSMFunction_HeadTalk>(", m_nTalkID: 4100");
    talk.Trigger(0);
    EXPECT_EQ(State(), 1) << "no player";
    EXPECT_THAT(Tips().listHeadTalk, IsEmpty());

    Hero({5, 5});
    talk.Trigger(0);
    EXPECT_THAT(Tips().listHeadTalk, ElementsAre(4100));
    EXPECT_EQ(State(), 2);

    // 4003 and 4004 have no text.
    machine->GotoTargetState(1);
    auto& random = Add<CFSMFunction_HeadTalk_RandomID>(", m_pRandomIntWithoutGap: {Min: 4000, Max: 4004}");
    // The first trigger already takes the machine to 2, and the others still speak: a function can
    // be triggered whatever state the machine is in.
    for (int i = 0; i < 6; ++i) random.Trigger(0);
    const auto& language = CLanguageMgr::Instance();
    // Six triggers give six lines although two of the five numbers have no text, so a number
    // without one never costs a line.
    EXPECT_EQ(Tips().listHeadLine.size(), 6);
    for (const std::string& szLine : Tips().listHeadLine)
        EXPECT_THAT(szLine, AnyOf(language.GetString(4000), language.GetString(4001), language.GetString(4002)));
    EXPECT_EQ(State(), 2);

    machine->GotoTargetState(1);
    // Here the whole range is without text: the count of lines stays at 6, but the machine must
    // not get stuck.
    Add<CFSMFunction_HeadTalk_RandomID>(", m_pRandomIntWithoutGap: {Min: 4003, Max: 4003}").Trigger(0);
    EXPECT_EQ(Tips().listHeadLine.size(), 6);
    EXPECT_EQ(State(), 2) << "no text to say, and still on";
}

TEST_F(PresentationFunctions, BannersContinueEvenForASceneEventThatDoesNotExist) {
    const std::initializer_list<CFSMFunction_Base*> listBanner{
        &Add<CFSMFunction_ImportantTip>(", m_szTipIcon: icon_letter.png, m_nTitleID: 4100, m_nDescId: 4102"),
        &Add<CFSMFunction_ImpotantTips_EventShow>(", m_nEventID: 1101"),
        &Add<CFSMFunction_ImpotantTips_EventFinish>(", m_nEventID: 1101"),
        &Add<CFSMFunction_ImpotantTips_EventShow>(", m_nEventID: 9"),
        &Add<CFSMFunction_ImpotantTips_EventFinish>(", m_nEventID: 9")};
    for (CFSMFunction_Base* pBanner : listBanner) {
        machine->GotoTargetState(1);
        pBanner->Trigger(0);
        EXPECT_EQ(State(), 2);
    }
    // Five triggers leave three banners. The two for event 9 show nothing, yet moved the machine
    // on like the rest.
    EXPECT_THAT(Tips().listImportant, ElementsAre("icon_letter.png 没有弹药了，到背包里换件兵器 体力不足",
                                                  "shown 林中之王", "finished 林中之王"));
}

TEST_F(PresentationFunctions, ABossKillCountsTowardSilverThenGoldWithATrophyAtEach) {
    CEventLog log{eMSG::Boss_Killed};
    auto& kill = Add<CFSMFunction_KillCount>(fmt::format(", m_nBossID: {}", kBoarBoss));
    // The number after the slash is the next goal: 2 until silver is reached, then 5. The trophy
    // appears on the kill that meets a goal, the 2nd and the 5th. The count runs on past gold, to
    // 6/5, without another trophy.
    const std::pair<const char*, bool> listKill[] = {{"老獠牙：1/2", false}, {"老獠牙：2/2", true},
                                                     {"老獠牙：3/5", false}, {"老獠牙：4/5", false},
                                                     {"老獠牙：5/5", true},  {"老獠牙：6/5", false}};
    for (const auto& [szText, bTrophy] : listKill) {
        machine->GotoTargetState(1);
        kill.Trigger(0);
        game.Step(2);
        EXPECT_TRUE(game.Sees(szText)) << szText;
        EXPECT_EQ(IsWndVisible(eUIWnd::UI_Common_GetChallege), bTrophy) << szText;
        EXPECT_EQ(State(), 2);
        // The trophy is put away before the next round, or the rounds that expect none would still
        // see it.
        HideWnd(eUIWnd::UI_Common_GetChallege);
        game.Pass(3);
    }
    // Each trigger also announced the kill as an event, and the kill count system holds the same
    // total as the banners.
    EXPECT_EQ(log.listEvent.size(), 6);
    EXPECT_EQ(Systems().killCountSystem->GetDictionaryByID(kBoarBoss), 6);
}

TEST_F(PresentationFunctions, SleepingMovesTheClockBehindABlackScreen) {
    CEventLog log{eMSG::Life_StartSleep, eMSG::Life_EndSleep};
    const IClockSystem& clock = *Systems().clockSystem;
    ClockTo(22);
    Add<CFSMFunction_SleepHours>(", m_nHours: 8").Trigger(0);
    EXPECT_THAT(log.listEvent, IsEmpty()) << "the screen is not black yet";
    game.StepUntil([&] { return State() == 2; });
    // From 22:00, eight hours lead to 06:00. Comparing whole hours leaves room for the time that
    // passes during the fades.
    EXPECT_EQ(DisplayedSecondOfDay() / 3600, 6);
    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Life_StartSleep, eMSG::Life_EndSleep));
    // The next sleep has to begin with a clear screen, so the fade is waited out.
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_ScreenFader); });

    machine->GotoTargetState(1);
    auto& tomorrow = Add<CFSMFunction_Sleep2Tomorrow>();
    // The fade takes two seconds, so a sleep begun at 06:00 starts just after it.
    for (const auto [nHour, nDays] : {std::pair{22, 1}, std::pair{3, 0}, std::pair{6, 1}}) {
        ClockTo(nHour);
        const int nDay = clock.GetGameTimeDisplay().days();
        const std::size_t nEvents = log.listEvent.size();
        tomorrow.Trigger(0);
        // The log still holds the events of earlier sleeps, so the wait is for two more, the start
        // and the end. It stops on the frame in which the sleep ends, while the clock reads
        // 06:00:00 to the second.
        game.StepUntil([&] { return log.listEvent.size() == nEvents + 2; });
        EXPECT_EQ(clock.GetGameTimeDisplay().days(), nDay + nDays) << nHour;
        EXPECT_EQ(DisplayedSecondOfDay(), 6 * 3600) << nHour;
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_ScreenFader); });
    }
    EXPECT_EQ(State(), 1) << "the bed can be used again";
}

TEST_F(PresentationFunctions, AFadeMovesTheMachineOnOnceTheScreenIsCovered) {
    // With no time to fade in, the screen is covered inside Trigger and the machine moves on
    // without a frame passing.
    Add<CFSMFunction_ScreenFader>(", m_fTime_FadeIn: 0").Trigger(0);
    EXPECT_EQ(State(), 2) << "covered at once";
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_ScreenFader); });

    machine->GotoTargetState(1);
    Add<CFSMFunction_ScreenFader>(", m_fTime_FadeIn: 1, m_fTime_FadeOut: 1").Trigger(0);
    game.Pass(0.5f);
    EXPECT_EQ(State(), 1);
    // StepUntil returns how long it waited. Half a second has gone by already, so another half
    // completes the fade-in of one second. The machine does not wait for the fade-out.
    EXPECT_NEAR(game.StepUntil([&] { return State() == 2; }), 0.5f, 0.1f);
}

TEST_F(PresentationFunctions, ACutSceneCallsItsListsAndMovesTheMachineOnWhenItEnds) {
    std::vector<std::string> listCall;
    auto& unknown = Add<CFSMFunction_PlayTimeline>(", m_szTimelineName: dream");
    unknown.m_onPlayVantorEvent.Add([&] { listCall.push_back("dream starts"); });
    unknown.Trigger(0);
    // Longer than the one cut-scene there is, so a wrongly started one would have begun, ended and
    // left its mark in the list.
    game.Pass(1.5f);
    EXPECT_THAT(listCall, IsEmpty());
    EXPECT_EQ(State(), 1);

    auto& nod = Add<CFSMFunction_PlayTimeline>(", m_szTimelineName: nod");
    nod.m_onPlayVantorEvent.Add([&] { listCall.push_back("starts"); });
    // Records the state at the time of the call: the finish list runs while the machine is still
    // in 1, and the move to 2 comes after it.
    nod.m_onFinishVantorEvent.Add([&] { listCall.push_back(fmt::format("ends in state {}", State())); });
    nod.Trigger(0);
    game.StepUntil([&] { return !listCall.empty(); });
    EXPECT_EQ(State(), 1);
    nod.Trigger(0);  // dropped while it plays
    game.StepUntil([&] { return State() == 2; });
    // One start and one end for two triggers: the second neither restarted the scene nor queued
    // another.
    EXPECT_THAT(listCall, ElementsAre("starts", "ends in state 1"));
}

}  // namespace
