/*
 * Builds networked test creatures out of YAML text and drives them on a host that runs alone. The
 * Provide functions register prefabs for spawning, while HomeGroundLines and FoeLines return text
 * that a test joins into a scene. Open loads a scene and wakes the foes, then Wake starts the
 * creature's mind; Blow, Outer and Inner act on or read what is awake. Foes made here are of camp
 * 1, the camp that Blow strikes for.
 */
#include "support/game/lan_creatures.h"

#include <fmt/format.h>

#include "core/client_global.h"
#include "engine/canvas/text.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/machine/ai_fsm.h"
#include "lan/ai/machine/ai_state.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "support/engine_test.h"
#include "support/game/lan_players.h"

int HPOnTheLabel(const std::string& szLabel) {
    // The last bracket counts, so a name may hold brackets itself: "Boar (old) (35)" gives 35.
    // What follows that bracket must begin with a number, as stoi throws otherwise.
    const auto nOpen = szLabel.rfind('(');
    if (nOpen == std::string::npos || !szLabel.ends_with(")")) return -1;
    return std::stoi(szLabel.substr(nOpen + 1));
}

int ShownHP(engine::Node& creature) {
    const auto* pLabel = creature.Find<engine::WorldText>("Lb_Name");
    return pLabel ? HPOnTheLabel(pLabel->GetText()) : -1;
}

void ProvideLanPost(float fRadius, bool bSyncTransform) {
    // The sync line brings its own line break and twelve spaces, to land level with its neighbours
    // in the YAML; doubled braces come out of fmt as single ones.
    ProvideYaml("lan_test_post.prefab",
                fmt::format(R"(
            NetIdentity: {{}}{}
            CLanEntity: {{}}
            CLanPropertyPart: {{m_listEditorValue: [{{nKey: 1, nEditorValue: 500}}, {{nKey: 2, nEditorValue: 500}}]}}
            CLanFightObj: {{campID: 5}}
            children:
              Body: {{layer: Unit, CircleCollider: {{radius: {}, trigger: true}}, CLanFightHitTrigger: {{priority: 10}}}})",
                            bSyncTransform ? "\n            NetTransformSync: {}" : "", fRadius));
    engine::RegisterSpawnable("lan_test_post.prefab");
}

void ProvideLanFoe(const std::string& szName, int nHP) {
    ProvideYaml(szName, fmt::format(R"(
            NetIdentity: {{}}
            NetTransformSync: {{}}
            CLanEntity: {{}}
            CLanPropertyPart: {{m_listEditorValue: [{{nKey: 1, nEditorValue: {0}}}, {{nKey: 2, nEditorValue: {0}}}]}}
            CLanFightObj: {{campID: 1}}
            children:
              Body: {{layer: Unit, CircleCollider: {{radius: 0.3, trigger: true}}, CLanFightHitTrigger: {{priority: 10}}}})",
                                    nHP));
    engine::RegisterSpawnable(szName);
}

void ProvideLanCallGroup(const std::string& szName, std::initializer_list<std::string_view> listMember, float fY,
                         std::string_view szMember) {
    std::string szTargets;
    std::string szChildren;
    int nAt = 1;
    for (std::string_view szOne : listMember) {
        szTargets += fmt::format("{}{}", szTargets.empty() ? "" : ", ", szOne);
        // Members "A" and "B" with `fY` 1 become children at [1, 1] and [2, 1], under the same
        // names that the target list holds as "A, B".
        szChildren +=
            fmt::format("\n  {}: {{at: [{}, {}]{}{}}}", szOne, nAt++, fY, szMember.empty() ? "" : ", ", szMember);
    }
    ProvideYaml(szName, fmt::format("NetIdentity: {{}}\nNetworkGameObjectActive: {{m_listTargetGO: [{}]}}\nchildren:{}",
                                    szTargets, szChildren));
    engine::RegisterSpawnable(szName);
}

LanCreatureTest::LanCreatureTest() {
    CClientGlobal::Instance().EnterGameWorld();
    manager = &LanPlayers::StartHostAlone();
}

std::string LanCreatureTest::HomeGroundLines(engine::Vec2 v2Ground, float fHomeRadius, float fRoundHalf,
                                             std::string_view szBetween) {
    // A half side of 3 gives corners from 7 to 13, about the territory's centre at (10, 10).
    const float fLow = 10 - fRoundHalf;
    const float fHigh = 10 + fRoundHalf;
    // `szBetween` follows two spaces that are already there, so its first line needs no indent but
    // further lines do.
    return fmt::format(R"(
children:
  Keeper: {{CGameSceneMgr: {{nSceneID: 180}}}}
  Ground: {{NavigationArea: {{bounds: [0, 0, {}, {}]}}}}
  {}
  Home: {{at: [10, 10], CTerritory: {{fRadius: {}}}}}
  Round: {{PolygonCollider: {{trigger: true, points: [[{}, {}], [{}, {}], [{}, {}], [{}, {}]]}}}})",
                       v2Ground.x, v2Ground.y, szBetween, fHomeRadius, fLow, fLow, fHigh, fLow, fHigh, fHigh, fLow,
                       fHigh);
}

std::string LanCreatureTest::FoeLines(std::string_view szName, engine::Vec2 v2At, int nHP) {
    // The text opens with a line break and ends without one, so it can be appended straight after
    // HomeGroundLines or another foe.
    return fmt::format(R"(
  {}:
    at: [{}, {}]
    NetIdentity: {{}}
    CLanEntity: {{nConfigID: 0}}
    CLanPropertyPart: {{m_listEditorValue: [{{nKey: 1, nEditorValue: {}}}, {{nKey: 2, nEditorValue: {}}}]}}
    CLanFightObj: {{campID: 1}})",
                       szName, v2At.x, v2At.y, nHP, nHP);
}

engine::Node& LanCreatureTest::Open(std::string_view szScene, std::string_view szCreature,
                                    std::initializer_list<std::string_view> listFoes) {
    manager->ServerChangeScene(std::string(szScene));
    // Frames run until the creature's node can be found, because the foes and the creature are
    // looked up in the new scene below.
    game.StepUntil([szCreature] { return engine::Scenes::FindNode(szCreature) != nullptr; });
    game.Step();
    for (std::string_view szFoe : listFoes) LanPlayers::InThePlace(szFoe).Get<LAN::CLanFightObj>()->Active();
    return LanPlayers::InThePlace(szCreature);
}

void LanCreatureTest::Wake(LAN::CLanAIFSM& mind) {
    mind.entity()->fightObj->Active();
    mind.Active();
    game.Pass(0.5f);
}

std::size_t LanCreatureTest::Blow(LAN::CLanEntity& foe, const engine::Node& target, int nATK, bool bByBuff) {
    // The circle lies about the target, not the foe, whose position goes in only as where the
    // attack comes from.
    LAN::sLanFightData blow{.UID = foe.UID(), .nCampID = 1, .nATK = nATK};
    blow.eStrength = eFightStrength::Normal;
    blow.bAttackByBuff = bByBuff;
    blow.v3AttackPos = engine::Vec2(foe.GetNode().Position());
    return LAN::CLanFightUnit::AttackWithCircle(engine::Vec2(target.Position()), 0.5f, blow, false, 1).size();
}

int LanCreatureTest::Outer(const LAN::CLanAIFSM& mind) {
    return LanPlayers::State(mind);
}

int LanCreatureTest::Inner(const LAN::CLanAIFSM& mind) {
    // The cast gives null both for a mind with no state and for a state that is not a group;
    // either ends in -1, as does a group with no inner state.
    const auto* pGroup = dynamic_cast<const LAN::CLanAIHState*>(mind.GetCurState());
    return pGroup && pGroup->GetCurState() ? pGroup->GetCurState()->GetStateID() : -1;
}
