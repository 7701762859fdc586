/*
 * Runs guards through simulated frames in a small arena and checks which state their machine is
 * in, where they stand and when a speech bubble appears over them. The base fixture loads the
 * arena and wakes the raider; each test then triggers a change by playing a noise or by moving the
 * raider, and steps the game until the expected state or position comes up. The derived fixture
 * adds a second guard and counts bubbles frame by frame. Positions in the arena text and in the
 * tests depend on each other, so change them together.
 */
#include "ai/creatures/army.h"
#include "ai/noise.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/combat_test.h"
#include "combat/fight/fight_obj.h"
#include "engine/scene/node.h"
#include "hud/head_talk.h"
#include "world/territory.h"

namespace {

using eState = eArmyAIState;

/// A guard walking his beat, a wall to hide behind, and a raider kept out of sight until a test sends it in.
class Soldier : public CombatTest {
protected:
    Soldier() {
        // Distances from Post matter here: its radius is 12, Stone lies about 8.5 away and the
        // raider's corner about 21.5. The spot at (17, 16) used later is about 10.8 away, still
        // inside.
        LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 30, 20]}}
Post: {at: [8, 10], CTerritory: {fRadius: 12}}
BeatWest: {at: [6, 10]}
BeatEast: {at: [10, 10]}
Guard:
  from: combat/creatures/guard_spear
  at: [6, 10]
  CFightObj: {pTerritory: Post}
  CAIData: {Partrol_listPoint: [BeatWest, BeatEast], Partrol_fPauseTime: 0.5}
Raider: {from: combat/creatures/raider, at: [28, 2], CFightObj: {campID: 10}, CPropertyPart: {values: {1: 5000}}}
Stone: {at: [14, 16], CNoiseSource: {}})");
        game.Step();
        Named("Raider").Get<CFightObj>()->Create();
        Named("Raider").Get<CFightObj>()->Active();
        game.Step();
    }

    static engine::Node& Guard() { return Named("Guard"); }
    static CAIFSM& Machine() { return *Guard().Get<CAIFSM>(); }
    static int State() {
        // With no current state this gives -1 instead of dereferencing null, so a wait simply goes
        // on stepping.
        const IAIState* pCur = Machine().GetCurState();
        return pCur ? pCur->GetStateID() : -1;
    }
    void StepUntilState(eState eID, float fSeconds = 10) {
        game.StepUntil([eID] { return State() == static_cast<int>(eID); }, fSeconds);
    }
    static void MakeANoise() { Named("Stone").Get<CNoiseSource>()->PlayOneShot(12); }
};

TEST_F(Soldier, GoesToLookWhereHeHeardANoiseAndBackToHisBeat) {
    game.Pass(1);
    ASSERT_EQ(State(), static_cast<int>(eState::Partrol));
    MakeANoise();
    // No frame is stepped after the noise, so the switch has to happen inside the PlayOneShot call
    // itself.
    EXPECT_EQ(State(), static_cast<int>(eState::CheckNoise));
    game.StepUntil([] { return PlanarDistance(Guard().Position(), {14, 16, 0}) < 0.2f; }, 10);
    StepUntilState(eState::Partrol, 5);
    game.StepUntil(
        [] {
            // Either end of the beat will do, since the test does not fix which point he heads for
            // first.
            return PlanarDistance(Guard().Position(), {10, 10, 0}) < 0.3f ||
                   PlanarDistance(Guard().Position(), {6, 10, 0}) < 0.3f;
        },
        15);
}

TEST_F(Soldier, FightsAnEnemyUndistractedByNoiseThenWalksBackToWhereHeLeftHisBeat) {
    game.Pass(1);
    // The offset is taken from where he stands now, so the raider appears 4 units away wherever he
    // is on the beat.
    Named("Raider").SetPosition(Guard().Position() + engine::Vec3{4, 0, 0});
    StepUntilState(eState::H_Attack, 3);
    // Read as soon as the attack state is seen, because the return point is compared with it
    // exactly below.
    const engine::Vec3 v3LeftBeat = Guard().Position();
    MakeANoise();
    EXPECT_EQ(State(), static_cast<int>(eState::H_Attack));

    Named("Raider").SetPosition({28, 2, 0});
    StepUntilState(eState::QuitFight, 15);
    EXPECT_EQ(Machine().GetData()->QuitFight_v3TargetPos, v3LeftBeat);
    StepUntilState(eState::Partrol, 10);
    EXPECT_LT(PlanarDistance(Guard().Position(), v3LeftBeat), 1.5f);
}

TEST_F(Soldier, WalksBackToHisBeatNotToTheNoiseWhereTheFightFoundHim) {
    game.Pass(1);
    const engine::Vec3 v3LeftBeat = Guard().Position();
    MakeANoise();
    game.StepUntil([] { return PlanarDistance(Guard().Position(), {14, 16, 0}) < 0.2f; }, 10);
    // He must still be looking into the noise when the raider arrives; otherwise the fight would
    // not begin away from the beat, which is the case under test.
    ASSERT_EQ(State(), static_cast<int>(eState::CheckNoise));
    Named("Raider").SetPosition({17, 16, 0});
    StepUntilState(eState::H_Attack, 3);

    Named("Raider").SetPosition({28, 2, 0});
    StepUntilState(eState::QuitFight, 15);
    // The return point is the spot he held before the noise, not the one near (14, 16) where the
    // fight began.
    EXPECT_EQ(Machine().GetData()->QuitFight_v3TargetPos, v3LeftBeat);
    StepUntilState(eState::Partrol, 15);
    EXPECT_LT(PlanarDistance(Guard().Position(), v3LeftBeat), 1.5f);
}

/// The hammer man beside the spear guard, made to shout every five seconds while he fights.
class HammerGuard : public Soldier {
protected:
    HammerGuard()
        : hammer(Spawn(R"(from: combat/creatures/guard_hammer
at: [6, 4]
CAIData: {Custom_pRandomHeadTalkTimeGap: {Min: 5, Max: 5}})")) {
        // Post already exists here, as the base constructor has loaded the arena.
        hammer.Get<CFightObj>()->SetTerritory(Named("Post").Get<CTerritory>());
        game.Step(2);
    }
    /// How many times a bubble has come up over him since the last look.
    int NewShouts() {
        bool bShowing = false;
        for (CUIHeadTalk* pBubble : engine::Scenes::FindAll<CUIHeadTalk>())
            bShowing = bShowing || (pBubble->IsWorking() && pBubble->GetTargetTransform() == &hammer);
        // Counts only the change from hidden to showing, so a bubble that stays up for many frames
        // counts once. The flag outlives the call, so one still up from an earlier count is not
        // counted again.
        const bool bNew = bShowing && !bWasShowing;
        bWasShowing = bShowing;
        return bNew ? 1 : 0;
    }
    int ShoutsOver(float fSeconds) {
        int nShouts = 0;
        for (float fPassed = 0; fPassed < fSeconds; fPassed += engine::kFrameSeconds) {
            game.Step();
            // Looks after every frame, so a short gap between two bubbles is not missed.
            nShouts += NewShouts();
        }
        return nShouts;
    }

    engine::Node& hammer;
    bool bWasShowing = false;
};

TEST_F(HammerGuard, ShoutsWhileHeFightsAndNotOnHisBeat) {
    // Twelve seconds spans two gaps of 5, long enough for a shout on the beat to show up.
    EXPECT_EQ(ShoutsOver(12), 0);
    Named("Raider").SetPosition({8, 4, 0});
    // StepUntilState watches the spear guard, so the hammer guard's machine is read directly.
    game.StepUntil([this] {
        const IAIState* pCur = hammer.Get<CAIFSM>()->GetCurState();
        return pCur && pCur->GetStateID() == static_cast<int>(eState::H_Attack);
    });
    // A line lasts about as long as the gap between shouts, so one may be dropped while the last still shows.
    EXPECT_EQ(ShoutsOver(5.5f), 1);
    EXPECT_GE(ShoutsOver(11), 1);
}

}  // namespace
