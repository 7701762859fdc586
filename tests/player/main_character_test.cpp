/*
 * Plays the main character in a small scene and checks how input, hits, stuns, death, weapons and
 * operations move it between its states. The base fixture loads the scene, finds the hero and
 * feeds input straight into his callbacks, so no control on the screen is needed. Derived fixtures
 * pass a function that registers scripted behaviours before the scene loads, which lets a test
 * make an attack or an operation refuse. Results are read from the state number, the position, the
 * properties, the events and the journal of the scripted behaviours.
 */
#include <gmock/gmock.h>

#include <functional>

#include "ai/noise.h"
#include "character_test.h"
#include "combat/buffs/buff_part.h"
#include "combat/combat_test.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/fight_obj.h"
#include "combat/properties/life_part.h"
#include "combat/properties/property_part.h"
#include "core/events.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "hud/aim/aim_indicators.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "player/behaviors/basic_behaviors.h"
#include "player/character_system.h"
#include "player/input/input_record.h"
#include "player/input/operate_request.h"
#include "player/main/main_character.h"
#include "presentation/time_scale_mgr.h"
#include "support/game/event_log.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "ui/tips/floating_tips.h"

namespace {

using State = eCharacterState_MainCharacter;
using Input = sUIInputData::eInputType;
using Joystick = eMainCharacterJoystickID;

/// Says no to input for as long as it is told to.
class CInputBlocker final : public engine::Object, public BaseCore::IEventVoteSink {
public:
    // Takes part in the vote from its construction on, so input sent before a test creates it
    // still gets through.
    CInputBlocker() { Events::SubVote(this, eMSG::Vote_NotBlockInput); }
    bool bBlock = true;

private:
    // A false answer is a no, so input is blocked while bBlock is true.
    bool OnVote(eMSG::EVENT, int, const engine::Any&) override { return !bBlock; }
};

class MainCharacter : public CombatTest {
protected:
    /// `beforeLoad` lists the behaviours that the test puts in place of the game's.
    explicit MainCharacter(const std::function<void()>& beforeLoad = {}) {
        // Has to run before the scene loads: the hero gets his behaviours as he is created, and
        // one registered later would not be the one he holds.
        if (beforeLoad) beforeLoad();
        // In the shelter's row, so that kills count.
        ProvideYaml("yard.scene", R"(
children:
  Manager: {CGameSceneMgr: {nSceneID: 101}}
  Presentation: {from: scene/presentation}
  Hero: {from: characters/player, at: [5, 5]})");
        EXPECT_TRUE(engine::Scenes::Load("yard"));
        // The hero is looked up only after the scene has been stepped, so that he is fully
        // launched when a test begins.
        game.Step(2);
        hero = &PartOf<CMainCharacter>("Hero");
    }

    int State() const { return hero->GetStateID(); }
    void Send(Joystick eJoystick, Input eInput, engine::Vec2 v2Dir = {1, 0}) {
        hero->OnInputCallback({.nJoystickID = static_cast<int>(eJoystick), .eInput = eInput, .v2Dir = v2Dir});
    }
    /// Drags the move joystick for that many frames.
    void Run(int nFrames, engine::Vec2 v2Dir = {1, 0}) {
        Send(Joystick::Move, Input::PointerDown, v2Dir);
        for (int n = 0; n < nFrames; ++n) {
            Send(Joystick::Move, Input::PointerUpdate, v2Dir);
            game.Step();
        }
    }
    engine::Vec3 Position() const { return hero->GetNode().Position(); }
    CLifePart& Life() const { return *hero->entity()->lifePart; }
    CPropertyPart& Properties() const { return *hero->entity()->propertyPart; }
    /// A raider's blow that no one survives.
    void Kill() const {
        // The blow goes through the fight object, so he dies as he would in a fight and not by a
        // forced state. An attack of 100000 stands against the 100 health points of his row.
        hero->entity()->fightObj->Hit({.eStrength = eFightStrength::Heavy, .nCampID = 10, .nATK = 100000});
    }
    // Reports a hit to the character alone, without a blow on his fight object, so only his
    // reaction to the strength is tested.
    void Hit(eFightStrength eStrength) { hero->OnHitSuccCallback({.eStrength = eStrength}, {}); }

    CMainCharacter* hero = nullptr;
};

TEST_F(MainCharacter, TakesItsPropertiesFromItsCharacterRow) {
    EXPECT_EQ(State(), static_cast<int>(State::Idle));
    // Speeds are held in thousandths: 3600 here is the 3.6 units a second of the walking tests,
    // and the 5600 below is the 5.6 of the fast run. The 280 is the energy that each frame of fast
    // running costs.
    EXPECT_EQ(Properties().GetFinal(101), 3600);
    EXPECT_EQ(Properties().GetFinal(108), 5600);
    EXPECT_EQ(Properties().GetFinal(406), 280);
    EXPECT_EQ(Properties().GetFinal(52), 1);
    EXPECT_EQ(hero->entity()->fightObj->GetCurHP(), 100);
    EXPECT_EQ(CGameSceneMgr::GetCurrentCharacterEntity(), hero->entity());
}

TEST_F(MainCharacter, WalksAtItsSpeedWhileTheMoveJoystickIsDraggedAndStandsWhenReleased) {
    const engine::Vec3 v3Start = Position();

    Run(60);

    EXPECT_EQ(State(), static_cast<int>(State::Run));
    // Sixty frames make one second, so he covers his full 3.6 units.
    EXPECT_NEAR(Position().x - v3Start.x, 3.6f, 0.1f);
    EXPECT_NEAR(Position().y, v3Start.y, 1e-4f);
    Send(Joystick::Move, Input::PointerUp);
    EXPECT_EQ(State(), static_cast<int>(State::Idle));
}

TEST_F(MainCharacter, OnlyDraggingMoves) {
    const engine::Vec3 v3Start = Position();
    Send(Joystick::Move, Input::PointerDown);
    // PointerUpdate is the one left out on purpose: it is what moves him in Run. The position is
    // compared exactly, so even a tiny drift would fail.
    for (const Input eInput : {Input::PointerDown, Input::StartLongPress, Input::PointerUp, Input::Cancel}) {
        Send(Joystick::Move, eInput);
        game.Step();
    }
    EXPECT_EQ(Position(), v3Start);
}

TEST_F(MainCharacter, FastRunsWhileEnergyLastsPayingForEveryStep) {
    Send(Joystick::FastRun, Input::PointerDown);
    const int nEnergy = Life().GetCurEnergy();
    const engine::Vec3 v3Start = Position();

    Run(30);

    // Thirty frames are half a second, which gives 2.8 units, paid for with 30 times 280, or 8400
    // energy.
    EXPECT_NEAR(Position().x - v3Start.x, 5.6f / 2, 0.1f);
    EXPECT_EQ(Life().GetCurEnergy(), nEnergy - 30 * 280);

    // Takes all the energy that is left. The fast run control is still held, yet he falls back to
    // walking speed and covers 1.8 units.
    Life().ReduceCurEnergy(Life().GetCurEnergy());
    const engine::Vec3 v3Tired = Position();
    Run(30);
    EXPECT_NEAR(Position().x - v3Tired.x, 3.6f / 2, 0.1f);
}

TEST_F(MainCharacter, FastRunningFollowsChangesOfTheWalkingSpeed) {
    Send(Joystick::FastRun, Input::PointerDown);
    // Only the walking speed, property 101, is raised. The fast run has to grow by the same
    // factor: 5.6 times 1.5 over half a second is 4.2 units.
    Properties().ChangeValue(ePropValueType::Percent, 101, 50);
    const engine::Vec3 v3Start = Position();

    Run(30);

    EXPECT_NEAR(Position().x - v3Start.x, 5.6f * 1.5f / 2, 0.1f);
}

TEST_F(MainCharacter, DropsInputWhileItIsBlockedKeepingTheHeldFlags) {
    Send(Joystick::Move, Input::PointerDown);
    CInputBlocker blocker;

    // The release is lost while input is blocked, so the hero still counts as moving. Nothing
    // makes up for it later, and the release has to be sent again once the block is lifted.
    Send(Joystick::Move, Input::PointerUp);
    EXPECT_TRUE(hero->IsInputMove());
    EXPECT_EQ(State(), static_cast<int>(State::Run));

    blocker.bBlock = false;
    Send(Joystick::Move, Input::PointerUp);
    EXPECT_FALSE(hero->IsInputMove());
}

TEST_F(MainCharacter, FlinchesFromIdleButRunsOnThroughAHit) {
    Hit(eFightStrength::Normal);
    EXPECT_EQ(State(), static_cast<int>(State::Idle));

    Run(2);
    // The move joystick is still held from the run above, and even a heavy hit does not take him
    // out of the Run state.
    Hit(eFightStrength::Heavy);
    EXPECT_EQ(State(), static_cast<int>(State::Run));
}

TEST_F(MainCharacter, AStunHoldsItUntilItLetsGoButNeverRaisesTheDead) {
    hero->SetStunned(true);
    EXPECT_EQ(State(), static_cast<int>(State::Dizzy));
    Run(2);
    EXPECT_EQ(State(), static_cast<int>(State::Dizzy));
    hero->SetStunned(false);
    // He goes to Idle although the joystick was pressed during the stun and not released.
    EXPECT_EQ(State(), static_cast<int>(State::Idle));

    Kill();
    EXPECT_EQ(State(), static_cast<int>(State::Dead));
    // Both calls matter: the first must not turn Dead into Dizzy, and the second must not stand
    // him up in Idle.
    hero->SetStunned(true);
    hero->SetStunned(false);
    EXPECT_EQ(State(), static_cast<int>(State::Dead));
}

TEST_F(MainCharacter, AnswersWhetherTheShortcutMayChange) {
    EXPECT_TRUE(Events::Vote(eMSG::Vote_ChangeShortcut));
    Run(1);
    EXPECT_TRUE(Events::Vote(eMSG::Vote_ChangeShortcut));
    hero->SetStunned(true);
    EXPECT_FALSE(Events::Vote(eMSG::Vote_ChangeShortcut));
    // A stun forbids changing the shortcut but not clicking to operate; that second vote is
    // refused only once he is dead, as the next test shows.
    EXPECT_TRUE(Events::Vote(eMSG::Vote_ClickOperate));
}

TEST_F(MainCharacter, DyingStopsTheGameForThreeRealSecondsThenAnnouncesTheDeath) {
    CEventLog log({eMSG::Character_ExecuteDead});

    Kill();

    EXPECT_EQ(State(), static_cast<int>(State::Dead));
    EXPECT_EQ(CTimeScaleMgr::Instance().targetTimeScale(), 0);
    EXPECT_FALSE(Events::Vote(eMSG::Vote_ClickOperate));
    EXPECT_TRUE(hero->entity()->buffPart->GetBuff(100));
    // Game time stands still here, so the delay before the announcement has to run on real time.
    // The limit of 5 leaves room for its three seconds.
    game.StepUntil([&] { return !log.listEvent.empty(); }, 5);
    EXPECT_EQ(log.listEvent.size(), 1u);
    EXPECT_EQ(CTimeScaleMgr::Instance().targetTimeScale(), 1);
    // Time runs again after the announcement, but input still cannot move him out of Dead.
    Run(2);
    EXPECT_EQ(State(), static_cast<int>(State::Dead));
}

TEST_F(MainCharacter, LeavingDeathEarlyGivesTheTimeBackOnceAndAnnouncesNothing) {
    CEventLog log({eMSG::Character_ExecuteDead});
    // Holds the time still a second time under the same id that the death uses. Leaving death must
    // give back one hold only, so the target stays at 0; if it gave back two, it would be 1
    // already.
    CTimeScaleMgr::Instance().AddTimeScaleNode(CTimeScaleMgr::CONST_ID_PlayerDead, eTimeScaleReasonEnum::PlayerDie);
    Kill();

    // Forced, because a dead character does not leave his state otherwise.
    hero->SetState(static_cast<int>(State::Idle), {}, true);
    // Longer than the three seconds of the death, so an announcement that was still pending would
    // have come by now.
    game.Pass(4);

    EXPECT_TRUE(log.listEvent.empty());
    EXPECT_EQ(CTimeScaleMgr::Instance().targetTimeScale(), 0);
    CTimeScaleMgr::Instance().RemoveTimeScaleNode(CTimeScaleMgr::CONST_ID_PlayerDead);
    EXPECT_EQ(CTimeScaleMgr::Instance().targetTimeScale(), 1);
}

TEST_F(MainCharacter, MakesANoiseEveryThirdFootprint) {
    int nNoises = 0;
    CNoiseSource::onNoisePlay().Add(hero, [&](engine::Node*, float fRadius) {
        ++nNoises;
        EXPECT_EQ(fRadius, 2);
    });

    for (int n = 0; n < 7; ++n) hero->OnFootprintCreate();

    // Of seven prints the third and the sixth make a noise; the seventh only begins the next
    // three.
    EXPECT_EQ(nNoises, 2);
}

}  // namespace

namespace {

constexpr int kBoarRow = 106;
constexpr int kBoarExperience = 10;

class ArmedCharacter : public MainCharacter {
protected:
    // Fists use behaviour 3 and the slingshot 4, and both are replaced by scripted ones that
    // report their id although it is below 100. Tests need that id to tell which weapon the attack
    // state is armed with.
    ArmedCharacter()
        : MainCharacter([] {
              g_script = {};
              CCharacterBehaviorFactory::Register<CScriptedBehavior<3, true>>(eCharacterBehaviorEnum(3));
              CCharacterBehaviorFactory::Register<CScriptedBehavior<4, true>>(eCharacterBehaviorEnum(4));
          }) {}

    CCharacterStateBase& Attack() const { return *hero->GetState(static_cast<int>(State::Attack)); }
    void Equip(int nConfigID) const {
        auto& containers = *Systems().containerSystem;
        containers.AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nConfigID, 1, false);
        // The item is put into the bag first because back() needs a list that is not empty.
        const CMaterial* pItem = containers.GetMaterielByConfigID(kPlayer, eContainerTypeEnum::Bag, nConfigID).back();
        Systems().equipmentSystem->EquipEquipment(pItem->UID(), kPlayer, kPlayer);
    }
    // Experience is an item like others, number 9999, kept in a container of its own for each
    // owner, so a teammate's share can be read in the same way as the player's.
    int Experience(int nOwner) const {
        return Systems().containerSystem->GetMaterialNumInContainer(nOwner, eContainerTypeEnum::EXP, 9999);
    }
};

TEST_F(ArmedCharacter, ArmsTheAttackStateWithTheShortcutWeaponsBehaviour) {
    const CCharacterBehaviorBase* pFists = Attack().behavior();
    EXPECT_EQ(Attack().GetBehaviorID(), 3);

    Events::Fire(eMSG::Equipment_Change, eMSG::sEquipment_Change{kPlayer});
    // Compares the pointers and not the ids: a change of equipment that leaves the weapon as it
    // was must keep the very same behaviour, not swap in a fresh one of the same kind.
    EXPECT_EQ(Attack().behavior(), pFists);

    Equip(kSlingshot);
    EXPECT_EQ(Attack().GetBehaviorID(), 4);
}

TEST_F(ArmedCharacter, AttacksWhileTheAttackControlIsHeldAndStopsWhenTheWeaponChanges) {
    Send(Joystick::Attack, Input::PointerDown);
    EXPECT_EQ(State(), static_cast<int>(State::Attack));

    // The attack control is still held, so it is the change of weapon alone that ends the attack.
    Equip(kSlingshot);

    EXPECT_EQ(State(), static_cast<int>(State::Idle));
}

TEST_F(ArmedCharacter, ShowsWhyTheAttackCannotStartAndRunsInstead) {
    g_script.dicRule[3] = {.bRefuse = true, .szReason = "no arrows"};
    // Pressed before the attack, so he has a movement to fall back on when the attack is refused;
    // the result is Run and not Idle.
    Send(Joystick::Move, Input::PointerDown);

    Send(Joystick::Attack, Input::PointerDown);

    EXPECT_EQ(State(), static_cast<int>(State::Run));
    const auto* pGroup = hero->GetNode().GetInChildren<CUITipsGroup>(engine::Inactive::Include);
    ASSERT_TRUE(pGroup);
    // One refusal gives exactly one tip, even though the control stays held.
    ASSERT_EQ(pGroup->Items().size(), 1u);
    game.Step(2);
    EXPECT_TRUE(game.Sees("no arrows"));
    game.Screenshot("player/refused_attack");
}

TEST_F(ArmedCharacter, ItsSideSharesTheExperienceOfAKillWithItsTeammates) {
    Systems().characterSystem->AddCharacterSytemData(kPlayer)->AddTemateNormal(kMiner);
    // Built from the raider's template but given config id 106, so that it counts as a boar, whose
    // kill is worth 10.
    engine::Node& boar = Spawn("from: combat/creatures/raider\nCEntity: {nConfigID: 106}");
    game.Step();
    const eMSG::sFight_Dead kill{
        .UID_Dead = boar.Get<CEntity>()->UID, .UID_Attacker = hero->entity()->UID, .ConfigID_Dead = kBoarRow};

    // The death is announced directly without a fight. The player and the miner each receive the
    // full 10; the amount is not divided between them.
    Events::Fire(eMSG::Fight_Dead, kill);
    EXPECT_EQ(Experience(kPlayer), kBoarExperience);
    EXPECT_EQ(Experience(kMiner), kBoarExperience);

    // The roles are reversed: the boar kills the hero, and the player's side gains nothing from
    // that.
    Events::Fire(eMSG::Fight_Dead, eMSG::sFight_Dead{.UID_Dead = hero->entity()->UID, .UID_Attacker = kill.UID_Dead});
    EXPECT_EQ(Experience(kPlayer), kBoarExperience);
}

}  // namespace

namespace {

TEST(Shelter, PutsThePlayersCharacterAtItsArrivalWithTheCameraOnHim) {
    Game game;
    game.ArriveHome();

    const CEntity* pHero = CGameSceneMgr::GetCurrentCharacterEntity();
    ASSERT_TRUE(pHero);
    EXPECT_EQ(pHero->nCustomID, 1);
    EXPECT_NEAR(pHero->GetNode().Position().x, 20, 1e-3f);
    EXPECT_NEAR(pHero->GetNode().Position().y, 10.5f, 1e-3f);
    // The position is in pixels, and 960 by 540 is the middle of a 1920 by 1080 screen, so the
    // camera is centred on him. The cast is there because PositionOf takes a node that is not
    // const.
    const engine::Vec2 v2OnScreen = game.PositionOf(const_cast<engine::Node&>(pHero->GetNode()));
    EXPECT_NEAR(v2OnScreen.x, 960, 2);
    EXPECT_NEAR(v2OnScreen.y, 540, 2);
    game.Screenshot("player/home_arrival");
}

}  // namespace

namespace {

TEST_F(MainCharacter, AWalkingSpeedOfNoneInTheRowLeavesTheFastRunAsItIs) {
    // Row 2 has a walking speed of 0 and a fast run of 4000. The fast run normally scales with
    // changes of the walking speed, and at 0 there is nothing to scale by, so it must stay at 4.0
    // and give 2 units in half a second.
    AddTableRows(
        eGameConfigType::Character,
        "Id,Name_Text,HP_Max,MoveSpeed_Normal,MoveSpeed_Run,FastRun_EnergyReduce,Energy\n2,木头人,100,0,4000,1,1000");
    engine::Node& node = Spawn("from: characters/player\nat: [10, 5]\nCEntity: {nCustomID: 2, nConfigID: 2}");
    game.Step(2);
    // The fixture's pointer is turned to the new character, so that Send, Run and Position work on
    // him from here on.
    hero = node.Get<CMainCharacter>();
    Send(Joystick::FastRun, Input::PointerDown);
    const engine::Vec3 v3Start = Position();

    Run(30);

    EXPECT_NEAR(Position().x - v3Start.x, 4.0f / 2, 0.1f);
}

TEST_F(MainCharacter, LightsTheLampOfItsHeadEquipment) {
    const engine::Node* pSpot = hero->GetNode().Find("NightDisplayMask_spot");
    const engine::Node* pPoint = hero->GetNode().Find("NightDisplayMask_point");

    // The test puts on no equipment itself, so it checks the lamps as they are after loading: the
    // point light is on and the spot is off.
    EXPECT_FALSE(pSpot->IsActiveSelf());
    EXPECT_TRUE(pPoint->IsActiveSelf());
}

}  // namespace

namespace {

class OperatingCharacter : public MainCharacter {
protected:
    // The three kinds of operation get scripted behaviours that report their ids, so a test can
    // see which one was put into the operate state and can make it refuse.
    OperatingCharacter()
        : MainCharacter([] {
              g_script = {};
              CCharacterBehaviorFactory::Register<CScriptedBehavior<5, true>>(eCharacterBehaviorEnum(5));
              CCharacterBehaviorFactory::Register<CScriptedBehavior<503, true>>(eCharacterBehaviorEnum(503));
              CCharacterBehaviorFactory::Register<CScriptedBehavior<504, true>>(eCharacterBehaviorEnum(504));
          }) {}

    void Ask(eOperatePointEnum eOperate) {
        hero->OnOperateCallback({.nJoystickID = static_cast<int>(Joystick::Operate), .eInput = Input::PointerDown},
                                {.eOperate = eOperate});
    }
    int OperateBehavior() const { return hero->GetState(static_cast<int>(State::Operate))->GetBehaviorID(); }
};

TEST_F(OperatingCharacter, WorksAPointWithTheBehaviourOfItsKind) {
    const std::pair<eOperatePointEnum, int> kCases[] = {
        {eOperatePointEnum::Tool, 504}, {eOperatePointEnum::DiaoYu, 503}, {eOperatePointEnum::Normal, 5}};
    for (const auto& [eOperate, nBehavior] : kCases) {
        // Each case starts from Idle by force, since the operation of the case before is still
        // going on. Normal comes last, so its behaviour 5 has to replace 503 and cannot simply be
        // left over.
        hero->SetState(static_cast<int>(State::Idle), {}, true);
        Ask(eOperate);
        EXPECT_EQ(State(), static_cast<int>(State::Operate));
        EXPECT_EQ(OperateBehavior(), nBehavior);
    }
}

TEST_F(OperatingCharacter, KeepsOperatingWhenTheControlsAreLetGoButRunsOffWhenMoved) {
    Ask(eOperatePointEnum::Normal);

    // Letting go of the joystick would bring a running hero to Idle, but it must not interrupt
    // work at a point.
    Send(Joystick::Move, Input::PointerUp);
    EXPECT_EQ(State(), static_cast<int>(State::Operate));

    Run(1);
    EXPECT_EQ(State(), static_cast<int>(State::Run));
    // The journal shows that the operation was broken off and did not just come to its own end.
    EXPECT_THAT(g_script.journal, testing::Contains("5.breakoff"));
}

TEST_F(OperatingCharacter, SaysOverItsHeadWhyItCannotWorkThePoint) {
    // Only the tool behaviour refuses. The reason it gives is the text that must appear on the
    // screen, while he stays in Idle.
    g_script.dicRule[504] = {.bRefuse = true, .szReason = "no axe"};

    Ask(eOperatePointEnum::Tool);
    game.Step(2);

    EXPECT_EQ(State(), static_cast<int>(State::Idle));
    EXPECT_TRUE(game.Sees("no axe"));
}

TEST_F(OperatingCharacter, GoesHomeThroughAPlainOperation) {
    // Going home needs no operate point; it uses the operate state with behaviour 5, the same as a
    // normal point.
    hero->OnClickHomeCallback({});

    EXPECT_EQ(State(), static_cast<int>(State::Operate));
    EXPECT_EQ(OperateBehavior(), 5);
}

TEST_F(MainCharacter, BringsInTheFightMusicWhileSomethingHostileWatchesAndFadesItAfterwards) {
    const auto* pMusic = hero->m_pAudioSource_Fight.Get();
    ASSERT_TRUE(pMusic);
    EXPECT_EQ(pMusic->volume, 0);

    // The first number says who is being watched, the second by how many. Two watchers on 1 bring
    // the music up to full volume within the 3.2 seconds that follow.
    hero->OnObserverChangeCallback(1, 2);
    game.Pass(3.2f);
    EXPECT_EQ(pMusic->volume, 1);

    // A report of no watchers for 7 concerns someone else, so the hero's music plays on; only the
    // same report for 1 fades it.
    hero->OnObserverChangeCallback(7, 0);
    game.Pass(3.2f);
    EXPECT_EQ(pMusic->volume, 1);
    hero->OnObserverChangeCallback(1, 0);
    game.Pass(3.2f);
    EXPECT_EQ(pMusic->volume, 0);
}

}  // namespace

namespace {

TEST_F(MainCharacter, StrikesWithItsFistsShowingTheAimAndStandsAgainWhenTheBlowEnds) {
    // The game's own fist behaviour is at work here, not a scripted one. Holding the control shows
    // the aim, and the attack state lasts until the blow that follows the release is over.
    Send(Joystick::Attack, Input::PointerDown);
    game.Step(10);
    EXPECT_EQ(State(), static_cast<int>(State::Attack));
    EXPECT_TRUE(hero->GetNode().Find("Aim_Near")->IsActiveInHierarchy());
    game.Screenshot("player/aiming_fists");

    Send(Joystick::Attack, Input::PointerUp);
    game.StepUntil([&] { return State() == static_cast<int>(State::Idle); }, 3);
}

}  // namespace

namespace {

TEST_F(MainCharacter, AStunningBlowHoldsItDazedForAsLongAsTheBuffLasts) {
    // The test never calls SetStunned: adding the buff must be enough to daze him, and removing it
    // enough to let him go.
    hero->entity()->buffPart->AddBuff(kBuffStunned, static_cast<CEntity*>(nullptr));
    EXPECT_EQ(State(), static_cast<int>(State::Dizzy));

    hero->entity()->buffPart->RemoveBuff(kBuffStunned);
    EXPECT_EQ(State(), static_cast<int>(State::Idle));
}

}  // namespace
