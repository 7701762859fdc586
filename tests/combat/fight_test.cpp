/*
 * Plays out fights in small arenas written as YAML and checks how targets, hatred, blocking,
 * buffs, death, healing and ground warnings behave. The Duel fixture builds two fighters, makes
 * them ready and steps once, after which its helpers look up parts by node name and strike with
 * hand-made fight data. Time moves on when a test calls Step or Pass, so what is checked straight
 * after a strike is what the strike did in the call itself. Later arenas are loaded on top of the
 * fixture's own, and one test compares two registries of its own over many frames.
 */
#include "combat/behaviours/behavior_part.h"
#include "combat/buffs/buff_part.h"
#include "combat/fight/fight_hit_trigger.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/fight_system.h"
#include "combat/fight/fight_unit.h"
#include "combat/fight/indicators.h"
#include "combat/properties/property_part.h"
#include "combat/talents/talent_system.h"
#include "combat_test.h"
#include "core/game_system.h"
#include "core/messages.h"
#include "engine/scene/node.h"
#include "story/fsm/fsm_part.h"
#include "support/game/event_log.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"

namespace {

using enum eFightResultEnum;
using testing::ElementsAre;
using testing::IsEmpty;

/// A wanderer of the player's camp and a robber who attacks on sight, three units apart on common ground. The robber
/// wears a shield on its back.
class Duel : public CombatTest {
protected:
    Duel() {
        // The wanderer stands at x = 2 and the robber at x = 5, both inside the common ground of
        // radius 8 around x = 4. The shield hangs 0.6 to the right of the robber, on the side away
        // from the wanderer, so a blow from the wanderer's place does not cross it.
        LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 20, 10]}}
Common: {at: [4, 2], CTerritory: {fRadius: 8}}
Hero: {from: combat/brawler, at: [2, 2], CFightObj: {campID: 1, pTerritory: Common}}
Robber:
  from: combat/brawler
  at: [5, 2]
  CFightObj: {campID: 10, pTerritory: Common}
  children:
    Shield:
      at: [0.6, 0]
      layer: Unit
      CircleCollider: {radius: 0.15, trigger: true}
      CFightHitTrigger: {isCollider: true, priority: 20})");
        // The parts are brought up by hand, Create before Active for each fighter, and the
        // wanderer goes first. The step after the loop gives both a frame together before a test
        // looks at them.
        for (const char* szName : {"Hero", "Robber"}) {
            FightOf(szName).Create();
            FightOf(szName).Active();
        }
        game.Step();
    }
    static CFightObj& FightOf(std::string_view szName) { return PartOf<CFightObj>(szName); }
    static CEntity& EntityOf(std::string_view szName) { return PartOf<CEntity>(szName); }
    static engine::Vec2 Where(std::string_view szName) { return engine::Vec2(Named(szName).Position()); }

    /// The wanderer's blow, struck from where the wanderer stands.
    static sFightData Blow(int nATK) {
        // The id and the place are read when the blow is made, so a blow built after the fighters
        // have walked starts from where the wanderer is by then.
        return {.UID = EntityOf("Hero").UID, .nCampID = 1, .nATK = nATK, .v3AttackPos = Where("Hero")};
    }
    /// The same, from behind the robber.
    static sFightData BlowFromBehind(int nATK) {
        sFightData data = Blow(nATK);
        // With the robber at x = 5 the blow starts at x = 7, and the shield at about x = 5.6 lies
        // between it and the body.
        data.v3AttackPos = Where("Robber") + engine::Vec2(2, 0);
        return data;
    }
    static CFightUnit::Results Strike(const sFightData& data) {
        // The circle is centred on the robber wherever it stands, so the blow lands even after
        // some walking. The side it comes from is told by the attack position in the data, not by
        // the circle.
        return CFightUnit::AttackWithCircle(Where("Robber"), 0.5f, data, true, 1);
    }
    static int HatredOfRobberFor(std::string_view szName) {
        // A foe missing from the table and a foe with no hatred left both give 0, so a test that
        // cares about the difference asks the table itself with contains.
        const auto& dicTarget = FightOf("Robber").dicTarget();
        const auto it = dicTarget.find(EntityOf(szName).UID);
        return it == dicTarget.end() ? 0 : it->second.nHeatred;
    }
    static CFightUnit::Results StrikeTheBody(const sFightData& data, bool& bReached) {
        // The result is handed back even when the blow is refused, and then it says nothing of a
        // hit. bReached carries what ExecuteAttack returned and has to be looked at first.
        sFightResultData result;
        CFightHitTrigger* pBody = Named("Robber").FindChild("HitTrigger")->Get<CFightHitTrigger>();
        // The body is the one trigger offered as struck, so a block has to come from ExecuteAttack
        // finding the shield on the way and not from the shield being chosen.
        std::vector<CFightHitTrigger*> listTrigger{pBody};
        bReached = CFightUnit::ExecuteAttack(data.v3AttackPos, data, &FightOf("Robber"), listTrigger, true, result);
        return {result};
    }
};

TEST_F(Duel, TheFightersFindEachOtherAndTheHitOneHatesItsAttackerLessAsTimeGoesBy) {
    game.Pass(1.5f);
    EXPECT_EQ(FightOf("Hero").GetCurTarget(), &EntityOf("Robber"));
    EXPECT_EQ(FightOf("Robber").GetCurTarget(), &EntityOf("Hero"));
    EXPECT_EQ(FightOf("Robber").GetState(), IFightObj::eFightObjState::Fight);

    const auto results = Strike(Blow(30));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].eResult, Attack_Normal);
    // The robber starts with 100 hit points, and a blow of 30 takes its full amount.
    EXPECT_EQ(FightOf("Robber").GetCurHP(), 70);
    const int nProvoked = HatredOfRobberFor("Hero");
    // A lower bound, because becoming the robber's target can have added hatred before the blow
    // did.
    EXPECT_GE(nProvoked, DHatred::HEATRED_ADD_ONHIT);

    game.Pass(3);
    EXPECT_LT(HatredOfRobberFor("Hero"), nProvoked);
}

TEST_F(Duel, AHatredTableKeepsOneNodeForEachFoeByAscendingIdWhateverTheOrderOfMeeting) {
    CEntity& hero = EntityOf("Hero");
    CEntity& robber = EntityOf("Robber");
    // The ids are handed out at run time, so the two are sorted here and the expected order holds
    // whichever fighter got the lower one.
    CEntity& first = hero.UID < robber.UID ? hero : robber;
    CEntity& second = &first == &hero ? robber : hero;
    CHatredTable<CEntity> table;
    // The foe with the higher id goes in first. A table that kept the order of meeting would list
    // it first and fail the comparison below.
    table.OnTargetSet(second, true);
    table.OnHitBy(first);
    table.OnHitBy(second);
    // Entering a foe that is already there must leave its node alone: first ends with the hatred
    // of its one hit and nothing more.
    table.Enter(first);

    std::vector<std::pair<engine::Uid, int>> listHatred;
    for (const auto& [UID, node] : table) listHatred.emplace_back(UID, node.nHeatred);
    EXPECT_THAT(listHatred,
                ElementsAre(std::pair(first.UID, DHatred::HEATRED_ADD_ONHIT),
                            std::pair(second.UID, DHatred::HEATRED_SET_FIRST_TARGET + DHatred::HEATRED_ADD_ONHIT)));
    // Twenty rounds are enough to take the lower grudge to zero, where it stays, while the higher
    // one still loses its full step in each round.
    for (int i = 0; i < 20; ++i) table.Decay();
    EXPECT_EQ(table.at(first.UID).nHeatred, 0) << "a grudge never falls below nothing";
    EXPECT_EQ(table.at(second.UID).nHeatred,
              DHatred::HEATRED_SET_FIRST_TARGET + DHatred::HEATRED_ADD_ONHIT - 20 * DHatred::HEATRED_REDUCE_CYCLE);

    // The free erase_if reports how many nodes went. The erasures by key after it give 0 for an id
    // that is already gone and 1 for one that was there.
    EXPECT_EQ(erase_if(table, [&](const auto& entry) { return entry.first == first.UID; }), 1u);
    EXPECT_FALSE(table.contains(first.UID));
    EXPECT_EQ(table.erase(first.UID), 0u);
    EXPECT_EQ(table.erase(second.UID), 1u);
    EXPECT_TRUE(table.empty());
}

TEST_F(Duel, AFoeTakenOutOfTheSceneIsForgottenAndTheFightEnds) {
    game.Pass(1.5f);
    // Without a fight under way the Idle at the end would prove nothing.
    ASSERT_EQ(FightOf("Hero").GetState(), IFightObj::eFightObjState::Fight);
    // The node is hidden and not destroyed, so the robber's id can still be read below to look it
    // up in the wanderer's table.
    Named("Robber").SetActive(false);
    game.Pass(3);
    EXPECT_FALSE(FightOf("Hero").dicTarget().contains(EntityOf("Robber").UID));
    EXPECT_EQ(FightOf("Hero").GetState(), IFightObj::eFightObjState::Idle);
}

// What can be struck is gathered once the robber is active; putting it away and back later still counts.
TEST_F(Duel, AFighterWithEveryHitAreaPutAwayCannotBeChosenUntilOneIsShownAgain) {
    // The body's trigger comes with the brawler template and the shield from the arena, and these
    // two are the hit areas that the test puts away one after the other.
    engine::Node& body = *Named("Robber").FindChild("HitTrigger");
    engine::Node& shield = *Named("Robber").FindChild("Shield");
    EXPECT_FALSE(FightOf("Robber").IsHiding());
    body.SetActive(false);
    EXPECT_FALSE(FightOf("Robber").IsHiding()) << "the shield can still be struck";
    shield.SetActive(false);
    EXPECT_TRUE(FightOf("Robber").IsHiding());
    // The same 1.5 s is enough for the wanderer to find the robber in the first test, so a missing
    // target here comes from the hiding and not from too short a wait.
    game.Pass(1.5f);
    EXPECT_EQ(FightOf("Hero").GetCurTarget(), nullptr);

    body.SetActive(true);
    EXPECT_FALSE(FightOf("Robber").IsHiding());
    game.Pass(1.5f);
    EXPECT_EQ(FightOf("Hero").GetCurTarget(), &EntityOf("Robber"));
}

TEST_F(Duel, AShieldInTheWayBlocksTheBlowYetTheBlowStillProvokes) {
    bool bReached = false;
    const auto results = StrikeTheBody(BlowFromBehind(30), bReached);
    // A blocked blow still counts as one that reached the robber. The block shows in the result
    // and in the untouched hit points.
    EXPECT_TRUE(bReached);
    EXPECT_EQ(results[0].eResult, GeDang);
    EXPECT_FALSE(results[0].bSucc);
    EXPECT_EQ(FightOf("Robber").GetCurHP(), 100);
    EXPECT_GE(HatredOfRobberFor("Hero"), DHatred::HEATRED_ADD_ONHIT);
}

TEST_F(Duel, ARefusedBlowLeavesNoHitTriggerForTheNextHitThatHasNoChoice) {
    FightOf("Robber").ShutDown();
    // Set to true beforehand, so the false checked below must have been written by the call.
    bool bReached = true;
    StrikeTheBody(BlowFromBehind(30), bReached);
    EXPECT_FALSE(bReached);

    FightOf("Robber").Active();
    // A buff's tick goes straight to Hit without a trigger being chosen for it. It has to be
    // counted as a buff's hit for its full 10, from 100 to 90, whatever the refused blow before it
    // had picked.
    sFightData tick = Blow(10);
    tick.bAttackByBuff = true;
    const sFightResultData result = FightOf("Robber").Hit(tick);
    EXPECT_EQ(result.eResult, Attack_Buff);
    EXPECT_EQ(FightOf("Robber").GetCurHP(), 90);
}

TEST_F(Duel, AStunningBlowHoldsTheRobberInItsStunUntilTheBuffEnds) {
    sFightData data = Blow(5);
    // Blow names no buffs, so the table of chances is made here before an entry is written. The
    // entry of 100 makes the buff certain, which the checks right after the strike depend on.
    data.dicBuff = std::make_shared<BuffChances>();
    (*data.dicBuff)[kBuffStunned] = 100;
    Strike(data);
    EXPECT_TRUE(EntityOf("Robber").buffPart->HaveBuff(kBuffStunned));
    // No step lies between the strike and this check: the stun takes over the robber's behaviour
    // within the blow itself.
    EXPECT_EQ(EntityOf("Robber").behaviorPart->GetCurrentBehaviorName(), "buff_xuanyun");

    // Taking the buff away by hand ends it at once, and the behaviour has to go with it in the
    // same call, leaving no name behind.
    EntityOf("Robber").buffPart->RemoveBuff(kBuffStunned);
    EXPECT_EQ(EntityOf("Robber").behaviorPart->GetCurrentBehaviorName(), "");
}

TEST_F(Duel, ABuffWhoseFirstHitKillsAnnouncesTheDeathOnce) {
    // The buff row names the effect row through its EffectID, so both are added before the strike
    // that applies the buff.
    AddTableRows(eGameConfigType::Effect,
                 R"(Id,Operation,TimeType,CycleTime,NumPercent,ActivePrarm,CyclePrarm,ShutDownPrarm
        9101,101,0,,,500=0,,)");
    AddTableRows(eGameConfigType::Buff, R"(Id,Icon,Name_Text,Desc_Text,BuffJudge,TimeType,KeepTime,EffectID,Show
        9101,icon_buff_bleeding.png,,,-1,3,5,9101,1)");
    CEventLog log({eMSG::Fight_Dead});
    int nDeaths = 0;
    FightOf("Robber").onDead.Add(&Named("Hero"), [&](const sFightData&, const sFightResultData&) { ++nDeaths; });

    // The blow takes 10 of 100 hit points and cannot kill, so the death has to come from the buff
    // that it brings. That puts the buff's killing hit inside the blow's own handling, where a
    // death could be announced a second time.
    sFightData data = Blow(10);
    data.dicBuff = std::make_shared<BuffChances>();
    (*data.dicBuff)[9101] = 100;
    Strike(data);
    EXPECT_TRUE(FightOf("Robber").IsDead());
    EXPECT_EQ(nDeaths, 1);
    EXPECT_EQ(log.listEvent.size(), 1u);

    // Striking the dead robber again must not call the handler a second time.
    Strike(Blow(10));
    EXPECT_EQ(nDeaths, 1);
}

TEST_F(Duel, OnlyAHitAnnouncesADeath) {
    CEventLog log({eMSG::Fight_Dead});
    // Taking 200 from 100 hit points kills without any blow, so no attacker is known and no
    // message goes out.
    FightOf("Robber").AddHP(-200, true);
    EXPECT_TRUE(FightOf("Robber").IsDead());
    EXPECT_TRUE(log.listEvent.empty());
}

TEST_F(Duel, AFighterWhoseStoryHasReachedItsDeadStateIsDeadWithHitPointsLeft) {
    // Parameter 1 leads from story state 1 to state 2, and state 2 is the one that nDeadStateID
    // names.
    LoadArena(R"(Guard:
  from: combat/brawler
  CFightObj: {nDeadStateID: 2}
  CFSMPart: {m_listState: [{nStateID: 1, listNextState: [{nNextStateID: 2, nParam: 1}]}, {nStateID: 2}]})");
    CFightObj& guard = FightOf("Guard");
    guard.Create();
    guard.Active();
    EXPECT_FALSE(guard.IsDead());
    Named("Guard").Get<CFSMPart>()->Trigger(1);
    EXPECT_TRUE(guard.IsDead());
    // The hit points are untouched, so IsDead must have answered from the story's state.
    EXPECT_GT(guard.GetCurHP(), 0);
}

TEST_F(Duel, ASearchNearAPlaceFindsTheCampsAskedForInTheRegistrysOrder) {
    IFightObjSystem* pRegistry = FindFightObjSystem();
    ASSERT_NE(pRegistry, nullptr);
    const IFightObj* pHero = &FightOf("Hero");
    const IFightObj* pRobber = &FightOf("Robber");
    // Camp 10 is asked for first and the robber stands at the very centre of the search, yet the
    // wanderer comes first in the result. Neither the order of camps nor the distance decides, but
    // the order in which the fighters were registered.
    const std::vector<int> listBoth{10, 1};
    const std::vector<int> listRobbers{10};
    const std::vector<int> listAbsent{3};
    EXPECT_THAT(pRegistry->GetNear(Where("Robber"), 4, &listBoth), ElementsAre(pHero, pRobber));
    EXPECT_THAT(pRegistry->GetNear(Where("Robber"), 4, &listRobbers), ElementsAre(pRobber));
    EXPECT_THAT(pRegistry->GetNear(Where("Robber"), 4, &listAbsent), IsEmpty());
    // Without a list of camps, fighters of any camp are found.
    EXPECT_THAT(pRegistry->GetNear(Where("Robber"), 4), ElementsAre(pHero, pRobber));
    // The robber, the nearer of the two, is still more than 11 units away from this point.
    EXPECT_THAT(pRegistry->GetNear({15, 8}, 4, &listBoth), IsEmpty());
}

// The map of places that a search keeps from frame to frame, moving only those who left their square, answers each
// search as one made afresh in the same frame: the same fighters, in the same order. Fighters walk, stand and leap
// across squares and either side of zero, one ends and one leaves the registry on the way.
TEST_F(CombatTest, ASearchOfAMapKeptUpToDateFindsWhatOneMadeAfreshFinds) {
    constexpr int kFighters = 12;
    std::string szArena;
    for (int i = 0; i < kFighters; ++i) {
        // They start at x from -18 to 15 and y from -5 to 5. Numbers 0, 3, 6 and 9 belong to camp
        // 10 and the rest to camp 1.
        szArena += fmt::format("F{}: {{from: combat/brawler, at: [{}, {}], CFightObj: {{campID: {}}}}}\n", i,
                               i * 3 - 18, (i * 7) % 11 - 5, i % 3 == 0 ? 10 : 1);
    }
    LoadArena(szArena);
    CFightObjSystem kept;
    // This registry belongs to the test and is filled by hand. It lives through all the frames,
    // while the one it is compared with is built anew in each.
    for (int i = 0; i < kFighters; ++i) kept.AddFightObj(&PartOf<CFightObj>(fmt::format("F{}", i)));
    const std::vector<int> listBoth{1, 10};
    const std::vector<int> listRobbers{10};
    const std::vector<const std::vector<int>*> listCamps{nullptr, &listBoth, &listRobbers};
    int nFound = 0;
    for (int nFrame = 0; nFrame < 60; ++nFrame) {
        if (nFrame == 20) Named("F4").Destroy();
        // Unlike F4, which is destroyed, F7 stays in the scene and goes on walking. A search must
        // leave it out although its node is still near.
        if (nFrame == 35) kept.RemoveFightObj(&PartOf<CFightObj>("F7"));
        for (int i = 0; i < kFighters; ++i) {
            // Looked up by name in each frame, since F4's node is gone from frame 20 on. Numbers
            // 1, 5 and 9 are the ones that stand still.
            engine::Node* pNode = engine::Scenes::FindNode(fmt::format("F{}", i));
            if (!pNode || i % 4 == 1) continue;
            // Most walk a little each frame; every seventh frame some leap further than a square.
            const float fStep = (nFrame + i) % 7 == 0 ? 9.5f : 0.45f;
            engine::Vec3 v3At = pNode->Position();
            v3At.x += i % 2 == 0 ? fStep : -fStep;
            // The drift changes every five frames and cancels out over fifteen: five steps of
            // -0.8, five of 0 and five of 0.8 for F0. The fighters so stay near the rows that are
            // searched.
            v3At.y += ((nFrame / 5 + i) % 3 - 1) * 0.8f;
            // Whoever passes 24 comes back in at the other side, which is one more leap across
            // many squares.
            if (v3At.x > 24) v3At.x -= 48;
            if (v3At.x < -24) v3At.x += 48;
            pNode->SetPosition(v3At);
        }
        // A new frame has to begin before the searches, so that the kept map must catch up with
        // the moves just made.
        game.Step();
        CFightObjSystem afresh;
        // Filled in the order of the kept registry, because results follow that order and the
        // lists are compared entry by entry.
        for (IFightObj* pFightObj : kept.GetAll()) afresh.AddFightObj(pFightObj);
        // The grid reaches 28, past the 24 at which walkers turn over, so places at the empty rim
        // are searched too. Each frame makes 15 * 5 * 3 * 3 = 675 comparisons.
        for (int nX = -28; nX <= 28; nX += 4) {
            for (int nY = -8; nY <= 8; nY += 4) {
                for (const float fRadius : {1.5f, 6.0f, 13.0f}) {
                    for (const auto* pCamps : listCamps) {
                        const engine::Vec2 v2At(static_cast<float>(nX), static_cast<float>(nY));
                        const auto list = kept.GetNear(v2At, fRadius, pCamps);
                        ASSERT_EQ(list, afresh.GetNear(v2At, fRadius, pCamps))
                            << "frame " << nFrame << " at " << nX << ", " << nY << " within " << fRadius;
                        nFound += static_cast<int>(list.size());
                    }
                }
            }
        }
    }
    // Two empty lists are equal as well, so this makes sure that the searches found fighters at
    // all.
    EXPECT_GT(nFound, 1000);
    EXPECT_EQ(engine::Scenes::FindNode("F4"), nullptr);
}

// A fighter at peace and at full health has nothing to do from frame to frame, until its hit points change however
// they change: a blow, a change of its properties, or a buff that lowers its maximum.
TEST_F(Duel, AWandererAtPeaceHealsAndKeepsToALoweredMaximumWhateverChangedItsHitPoints) {
    LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 20, 10]}}
Wanderer: {from: combat/brawler, at: [2, 2], CFightObj: {campID: 1}})");
    CFightObj& wanderer = FightOf("Wanderer");
    wanderer.Create();
    wanderer.Active();
    game.Pass(1);
    const int nMaxHP = wanderer.GetMaxHP();
    ASSERT_EQ(wanderer.GetCurHP(), nMaxHP);
    ASSERT_EQ(wanderer.GetState(), IFightObj::eFightObjState::Idle);
    CPropertyPart& properties = PartOf<CPropertyPart>("Wanderer");

    // The hit points are written straight into the properties and not through AddHP, so the
    // wanderer has to notice a change that no hit or heal told it of.
    properties.SetValue(ePropValueType::Original, DPropertyKey::hp_dangqian, nMaxHP / 2);
    game.Pass(CRegeneration::TIME_START_ADD + 1);
    EXPECT_GT(wanderer.GetCurHP(), nMaxHP / 2);

    game.Pass(10);
    ASSERT_EQ(wanderer.GetCurHP(), nMaxHP);
    // Half of the maximum is taken away while the wanderer is full and at rest. With a maximum of
    // 100, one step must bring both the maximum and the current value to 50.
    properties.SetValue(ePropValueType::Percent, DPropertyKey::hp_shangxian, -50);
    game.Step();
    EXPECT_EQ(wanderer.GetMaxHP(), nMaxHP / 2);
    EXPECT_EQ(wanderer.GetCurHP(), nMaxHP / 2);

    // Healing after the loss has to end at the lowered maximum: from 40 back to 50 in that
    // example, and not on towards 100.
    wanderer.AddHP(-10, false);
    game.Pass(CRegeneration::TIME_START_ADD + 3);
    EXPECT_EQ(wanderer.GetCurHP(), nMaxHP / 2);
}

// A playtest saw a fleeing boar and Ahe heal fast once left alone. They heal at the pace they should: nothing while
// they fight, then a tenth of their maximum 2.5 s after the fight and a tenth every half second after that.
TEST_F(Duel, AFighterHealsATenthEveryHalfSecondFromTwoAndAHalfSecondsAfterItsFight) {
    struct Case {
        const char* szWho;
        int nMaxHP, nHP;
    } cases[] = {{"Ahe", 100, 60}, {"the young boar by the yard", 40, 8}, {"the Part's fighter", 100, 50}};
    CFightObj& hero = FightOf("Hero");
    CPropertyPart& properties = PartOf<CPropertyPart>("Hero");
    for (const auto& [szWho, nMaxHP, nHP] : cases) {
        SCOPED_TRACE(szWho);
        properties.SetValue(ePropValueType::Original, DPropertyKey::hp_shangxian, nMaxHP);
        properties.SetValue(ePropValueType::Original, DPropertyKey::hp_dangqian, nHP);
        // The round before ended with the robber shut down, so it is made active again for the
        // next case.
        FightOf("Robber").Active();
        hero.SetCurTargetStraightly(&EntityOf("Robber"));
        ASSERT_TRUE(hero.IsFighting());
        // Five seconds is twice the wait before healing, so any healing during the fight would
        // show.
        game.Pass(5);
        EXPECT_EQ(hero.GetCurHP(), nHP) << "no healing in a fight";

        // The robber gives up and goes quiet, so that nothing draws the hero back in.
        FightOf("Robber").ShutDown();
        hero.ForceQuitFight();
        game.Step();
        ASSERT_FALSE(hero.IsFighting());
        // Sampled a quarter second either side of each share, so that a frame's length cannot blur the pace.
        std::vector<int> listSeen;
        float fAt = 0;
        // The shares fall at 2.5, 3.0, 3.5 and 4.0 s, so the first sample sees none of them and
        // each later one sees one more. Pass takes a length of time, hence the difference to the
        // sample before.
        for (float fSample : {2.25f, 2.75f, 3.25f, 3.75f, 4.25f}) {
            game.Pass(fSample - fAt);
            fAt = fSample;
            listSeen.push_back(hero.GetCurHP());
        }
        const int nShare = nMaxHP / 10;
        std::vector<int> listExpected;
        // For the boar, with 40 at most and 8 left, a share is 4 and the samples read 8, 12, 16,
        // 20 and 24. Ahe goes from 60 to 100 in tens.
        for (int n = 0; n < 5; ++n) listExpected.push_back(std::min(nMaxHP, nHP + n * nShare));
        EXPECT_EQ(listSeen, listExpected);

        hero.AddHP(-1, false);
        const int nHurt = hero.GetCurHP();
        game.Pass(1.9f);
        EXPECT_EQ(hero.GetCurHP(), nHurt) << "a blow restarts the wait";
        // Long enough for the slowest case: the boar at 23 needs five shares to reach 40. Ahe at
        // 99 needs one, which must stop at 100.
        game.Pass(10);
        EXPECT_EQ(hero.GetCurHP(), nMaxHP);
    }
}

TEST_F(Duel, WithoutAQuitTimeThereIsNoProgressToShow) {
    FightOf("Hero").blockQuitFightTime = 0;
    EXPECT_EQ(FightOf("Hero").GetQuitFightProgress(), 0);
}

TEST_F(Duel, AWarningWithoutFadeInIsShownAtOnce) {
    IIndicatorSystem* pIndicators = Systems().fightSystem->indicatorSystem();
    ASSERT_NE(pIndicators, nullptr);
    const CIndicatorHandle handle = pIndicators->PlayCircle(nullptr, {5, 2, 0}, 1, 0, 1);
    ASSERT_TRUE(handle);
    game.Step();
    EXPECT_TRUE(handle.Get()->GetNode().IsActiveInHierarchy());
    game.Pass(2);
    // Once its time is up the handle may give nothing, or a node that is merely hidden, and both
    // count as gone. The check of Get comes first so that nothing is read through an empty handle.
    EXPECT_FALSE(handle.Get() && handle.Get()->GetNode().IsActiveInHierarchy());
}

}  // namespace

namespace {

using Talents = CombatTest;

TEST_F(Talents, ATalentGivesItsAmountOnceHoweverOftenItsOwnerIsHiddenAndShown) {
    // The level is raised for id 1 before the arena is loaded, so the hero with nCustomID 1 finds
    // its talent waiting when it appears. At level 2 it is worth 30 on top of 100.
    Systems().talentSystem->UpgradeToLevel(1, kTalentHealth, 2);
    LoadArena("Hero: {from: combat/persistent_fighter, CEntity: {nCustomID: 1}}");
    auto& properties = PartOf<CPropertyPart>("Hero");
    EXPECT_EQ(properties.GetFinal(DPropertyKey::hp_shangxian), 130);

    Named("Hero").SetActive(false);
    EXPECT_EQ(properties.GetFinal(DPropertyKey::hp_shangxian), 100);
    // Shown, hidden and shown again: an amount added on each showing without being taken back in
    // between would give 160 or more here.
    Named("Hero").SetActive(true);
    Named("Hero").SetActive(false);
    Named("Hero").SetActive(true);
    EXPECT_EQ(properties.GetFinal(DPropertyKey::hp_shangxian), 130);
}

}  // namespace
