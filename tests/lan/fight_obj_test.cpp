#include <limits>

#include "core/client_global.h"
#include "engine/net/wire.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/combat/fight_obj.h"
#include "lan/scene/fsm_part.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/lan_creatures.h"

namespace {

using LAN::CLanFightHitTrigger;
using LAN::CLanFightObj;
using LAN::CLanFightUnit;
using LAN::sLanFightData;
using LAN::sLanFightResultData;

/// Fighters off the network all have id 0; the attacker is someone else.
constexpr engine::Uid kAttacker{99};

/// Fighters that no network has taken up: a hit resolves on them as on a picture of the host's, with every outcome
/// reported and nothing sent.
class LanFightObj : public GameTest {
protected:
    LanFightObj() { CClientGlobal::Instance().EnterGameWorld(); }

    static CLanFightObj& Fighter(std::string_view szFight = "{campID: 5}", engine::Vec3 v3At = {},
                                 std::string_view szMore = "") {
        engine::Node& node = Spawn(fmt::format(R"({{
            NetIdentity: {{}},{}
            CLanEntity: {{}},
            CLanPropertyPart: {{m_listEditorValue: [{{nKey: 1, nEditorValue: 50}}, {{nKey: 2, nEditorValue: 50}}]}},
            CLanFightObj: {},
            children: {{
              Front: {{at: [-0.3, 0], layer: Unit, CircleCollider: {{radius: 0.1, trigger: true}},
                       CLanFightHitTrigger: {{priority: 10}}}},
              Shield: {{at: [0.2, 0], layer: Unit, CircleCollider: {{radius: 0.1, trigger: true}},
                        CLanFightHitTrigger: {{isCollider: true, priority: 20}}}},
              Back: {{at: [0.5, 0], layer: Unit, CircleCollider: {{radius: 0.1, trigger: true}},
                      CLanFightHitTrigger: {{priority: 5, isWeakness: true}}}}
            }}
        }})",
                                               szMore, szFight));
        node.SetPosition(v3At);
        return *node.Get<CLanFightObj>();
    }
    static CLanFightHitTrigger* Trigger(CLanFightObj& fightObj, std::string_view szName) {
        return fightObj.GetNode().Find<CLanFightHitTrigger>(szName);
    }
    static sLanFightData Blow(int nATK, int nGain = 0, int nAttackEnum = 0, engine::Vec2 v2From = {-2, 0}) {
        return {.nAttackEnum = nAttackEnum,
                .UID = kAttacker,
                .nCampID = 1,
                .nATK = nATK,
                .nDamageGain = nGain,
                .v3AttackPos = v2From};
    }
};

TEST_F(LanFightObj, TheDamageOfAHitFollowsItsGainTheDefencesOfItsKindAndTheKindsThatHurt) {
    struct sCase {
        const char* szWhat;
        std::string_view szFight;
        sLanFightData data;
        eFightResultEnum eResult;
        int nDamage;
    };
    const int nMost = std::numeric_limits<int>::max();
    const sCase listCase[] = {
        {"plain", "{campID: 5}", Blow(10), eFightResultEnum::Attack_Normal, 10},
        {"gain, then the defence of its kind", "{campID: 5, m_listDefenseEnum: [{nAttackEnum: 3, nPercentValue: -50}]}",
         Blow(10, 25, 3), eFightResultEnum::Attack_Normal, 7},
        {"a defence that cancels", "{campID: 5, m_listDefenseEnum: [{nAttackEnum: 3, nPercentValue: -100}]}",
         Blow(10, 0, 3), eFightResultEnum::Attack_Normal, 0},
        {"a defence of another kind", "{campID: 5, m_listDefenseEnum: [{nAttackEnum: 3, nPercentValue: -50}]}",
         Blow(10, 0, 4), eFightResultEnum::Attack_Normal, 10},
        {"kind 0 passes every defence", "{campID: 5, m_listDefenseEnum: [{nAttackEnum: 0, nPercentValue: -50}]}",
         Blow(10), eFightResultEnum::Attack_Normal, 10},
        {"a gain below -100 deals nothing", "{campID: 5}", Blow(10, -150), eFightResultEnum::Attack_Normal, 0},
        {"a kind that does not hurt it", "{campID: 5, m_arrayAttackValidEnum: [3]}", Blow(10, 0, 5),
         eFightResultEnum::MianYi, 0},
        {"the kind that hurts it", "{campID: 5, m_arrayAttackValidEnum: [3]}", Blow(10, 0, 3),
         eFightResultEnum::Attack_Normal, 10},
        {"more than an int holds", "{campID: 5}", Blow(nMost, 100), eFightResultEnum::Attack_Normal, nMost},
    };
    for (const sCase& c : listCase) {
        CLanFightObj& fightObj = Fighter(c.szFight);
        const sLanFightResultData r = fightObj.Hit(c.data);
        EXPECT_TRUE(r.bSucc) << c.szWhat;
        EXPECT_EQ(r.eResult, c.eResult) << c.szWhat;
        EXPECT_EQ(r.nDamageValue, c.nDamage) << c.szWhat;
        EXPECT_EQ(r.UID_Hit, fightObj.UID()) << c.szWhat;
    }
}

TEST_F(LanFightObj, TheReachableTriggerOfLowestPriorityTakesTheHitAndAShieldBlocksWhatLiesBehindIt) {
    CLanFightObj& fightObj = Fighter();
    // The weak point of priority 5 lies behind the shield; the front of priority 10 takes the blow from the left.
    fightObj.PushHitTrigger(Trigger(fightObj, "Back"));
    fightObj.PushHitTrigger(Trigger(fightObj, "Front"));
    sLanFightResultData r = fightObj.Hit(Blow(10, 0, 0, {-2, 0}));
    EXPECT_EQ(r.szTrigger, "Front");
    EXPECT_EQ(r.eResult, eFightResultEnum::Attack_Normal);

    // From the right the weak point is open: it changes the kind of the hit, not its damage.
    fightObj.PushHitTrigger(Trigger(fightObj, "Back"));
    fightObj.PushHitTrigger(Trigger(fightObj, "Front"));
    r = fightObj.Hit(Blow(10, 0, 0, {2, 0}));
    EXPECT_EQ(r.szTrigger, "Back");
    EXPECT_EQ(r.eResult, eFightResultEnum::Attack_Weakness);
    EXPECT_EQ(r.nDamageValue, 10);

    // With only what the shield covers, the hit is blocked.
    fightObj.PushHitTrigger(Trigger(fightObj, "Back"));
    r = fightObj.Hit(Blow(10, 0, 0, {-2, 0}));
    EXPECT_FALSE(r.bSucc);
    EXPECT_EQ(r.eResult, eFightResultEnum::GeDang);
    EXPECT_EQ(r.nDamageValue, 0);
}

TEST_F(LanFightObj, AnAttackHitsEachFighterOnceSparesItsCampAndFriendsAndTakesACapOf0As1) {
    CLanFightObj& near = Fighter("{campID: 5}", {0, 0, 0});
    CLanFightObj& far = Fighter("{campID: 5, m_arrayAttackValidEnum: [3]}", {1.5f, 0, 0});
    CLanFightObj& own = Fighter("{campID: 1}", {0, 1, 0});
    CLanFightObj& friendly = Fighter("{campID: 2}", {0, -1, 0});  // a friend of camp 1 in the camp table
    // Every collider of the four, as a shape that covers them all would find them.
    std::vector<engine::Collider*> listCollider;
    for (CLanFightObj* pFightObj : {&own, &near, &friendly, &far}) {
        for (engine::Collider* pCollider : pFightObj->GetNode().GetAllInChildren<engine::Collider>()) {
            listCollider.push_back(pCollider);
        }
    }

    const auto listAll = CLanFightUnit::ExecuteAttack({0, 0}, listCollider, Blow(5), false, CLanFightUnit::kNoCap);
    ASSERT_EQ(listAll.size(), 2U) << "three triggers of each, one hit each";
    // The far one is told apart by what hurts it.
    EXPECT_EQ(listAll[0].eResult, eFightResultEnum::Attack_Normal);
    EXPECT_EQ(listAll[1].eResult, eFightResultEnum::MianYi);
    EXPECT_EQ(listAll[0].szTrigger, "Front");
    const auto listOne = CLanFightUnit::ExecuteAttack({0, 0}, listCollider, Blow(5), false, 0);
    ASSERT_EQ(listOne.size(), 1U);
    EXPECT_EQ(listOne[0].eResult, eFightResultEnum::Attack_Normal);
    EXPECT_TRUE(CLanFightUnit::AttackWithCircle({0, 0}, 0, Blow(5), false, CLanFightUnit::kNoCap).empty());
}

TEST_F(LanFightObj, ADeadFighterTakesNoHitAndKeepsItsPushedTriggersForTheNext) {
    // Without any state yet, its state machine stands at the first dead state.
    CLanFightObj& fightObj = Fighter("{campID: 5}", {}, "CLanFSMPart: {},");
    fightObj.PushHitTrigger(Trigger(fightObj, "Front"));
    ASSERT_TRUE(fightObj.IsDead()) << "it reads the state machine, not its hit points";
    const sLanFightResultData r = fightObj.Hit(Blow(10));
    EXPECT_FALSE(r.bSucc);
    EXPECT_EQ(r.nDamageValue, 0);
    EXPECT_EQ(fightObj.ClientCheckHitValid(Blow(10)).bSucc, false);
}

TEST_F(LanFightObj, NoGraceOutsideTheTerritoryLeavesNoProgress) {
    CLanFightObj& fightObj = Fighter("{campID: 5, blockQuitFightTime: 0}");
    EXPECT_EQ(fightObj.GetQuitFightProgress(), 0);
    fightObj.blockQuitFightTime = 4;
    EXPECT_EQ(fightObj.GetQuitFightProgress(), 1);
}

/// A host alone with a beast of camp 4, which watches camp 1, at home in the middle of its ground of radius 3, and two
/// networked entities of camp 1 inside the ground: one a unit away, one two.
class LanFightersOnTheHost : public LanCreatureTest {
protected:
    CLanFightObj& Place() {
        ProvideYaml("ground.scene", HomeGroundLines({20, 20}, 3, 1) + R"(
  Beast:
    at: [10, 10]
    NetIdentity: {}
    CLanEntity: {}
    CLanPropertyPart: {m_listEditorValue: [{nKey: 1, nEditorValue: 60}, {nKey: 2, nEditorValue: 60}]}
    CLanFightObj: {campID: 4, pTerritory: Home, watching_searchR: 6, target_searchR: 0.5, target_searchR_Fight: 1.5}
    children:
      Body: {layer: Unit, CircleCollider: {radius: 0.3, trigger: true}, CLanFightHitTrigger: {priority: 10}})" +
                                        FoeLines("Near", {11, 10}, 60) + FoeLines("Far", {12, 10}, 60) + "\n");
        CLanFightObj& beast = *Open("ground", "Beast", {"Near", "Far"}).Get<CLanFightObj>();
        beast.Active();
        return beast;
    }
    static LAN::CLanEntity& Entity(std::string_view szName) {
        return *engine::Scenes::FindNode(szName)->Get<LAN::CLanEntity>();
    }
};

// Unlike the single-player beast, which keeps its eye on an intruder until the watch ends, the networked one turns
// to whoever is now the nearest intruder inside its ground, and to nobody once none is left there.
TEST_F(LanFightersOnTheHost, AWatchTurnsToTheNearestIntruderInTheGroundAndToNobodyOnceNoneIsLeft) {
    CLanFightObj& beast = Place();
    beast.TickFindWatching();
    ASSERT_EQ(beast.GetCurWatching(), &Entity("Near"));
    EXPECT_EQ(beast.GetState(), CLanFightObj::eFightObjState::Watching);
    EXPECT_GT(beast.GetWatchingProgress(), 0);

    // Outside the ground, yet still within the watch's reach.
    Entity("Near").GetNode().SetPosition({14.5f, 10, 0});
    beast.TickFindWatching();
    EXPECT_EQ(beast.GetCurWatching(), &Entity("Far"));
    EXPECT_EQ(Entity("Near").fightObj->GetObserverCount(), 0);

    int nToNobody = 0;
    beast.onWatchingFirstSet.Add(&beast, [&](LAN::CLanEntity* pEntity) { nToNobody += pEntity ? 0 : 1; });
    Entity("Far").GetNode().SetPosition({14, 11, 0});
    beast.TickFindWatching();
    EXPECT_EQ(beast.GetCurWatching(), nullptr);
    EXPECT_EQ(nToNobody, 1);
}

// The hit gives the attacker 50 hatred, and becoming the first target sets it to 100 rather than adding to it; the
// attacker, which has it as its target in return, is its observer.
TEST_F(LanFightersOnTheHost, AFirstTargetStartsAtAHundredHatredWhateverTheBlowGaveIt) {
    CLanFightObj& beast = Place();
    ASSERT_EQ(Blow(Entity("Near"), beast.GetNode()), 1u);
    ASSERT_EQ(beast.GetCurTarget(), &Entity("Near"));
    EXPECT_EQ(beast.dicTarget().at(Entity("Near").UID()).nHeatred, DHatred::HEATRED_SET_FIRST_TARGET);
    EXPECT_FALSE(beast.dicTarget().contains(Entity("Far").UID())) << "beyond the reach of a search in a fight";
    EXPECT_EQ(beast.GetObserverList(), std::vector<engine::Uid>{Entity("Near").UID()});
    EXPECT_EQ(beast.GetState(), CLanFightObj::eFightObjState::Fight);
}

TEST(LanFightRecords, TravelUnchanged) {
    const sLanFightData data{.nAttackEnum = 3,
                             .UID = engine::Uid{0x1234567890ULL},
                             .eStrength = eFightStrength::Heavy,
                             .nCampID = -2,
                             .nATK = 77,
                             .szBuffString = "",
                             .nDamageGain = -40,
                             .fChargePercent = 0.5f,
                             .bAttackByBuff = true,
                             .v3AttackPos = {1.5f, -2},
                             .v3AttackDir = {1, 0, -1}};
    const sLanFightResultData result{.UID = engine::Uid{7},
                                     .UID_Hit = engine::Uid{0xFFFFFFFFFFULL},
                                     .nCampID = 5,
                                     .bSucc = true,
                                     .eResult = eFightResultEnum::MianYi,
                                     .nDamageValue = 12,
                                     .szTrigger = "Claws",
                                     .v3AttackPos = {3, 4},
                                     .v3AttackDir = {0, 1, 0}};
    engine::WireWriter writer;
    writer.Put(data);
    writer.Put(result);
    engine::WireReader reader(writer.Data());
    sLanFightData dataRead;
    sLanFightResultData resultRead;
    ASSERT_TRUE(reader.Get(dataRead));
    ASSERT_TRUE(reader.Get(resultRead));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(dataRead, data);
    EXPECT_EQ(resultRead, result);
}

}  // namespace
