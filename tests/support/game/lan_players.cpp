/*
 * Finds, waits for and drives the characters of a network game for two, as one machine holds them.
 * Own and Other look the players up afresh on each call and throw when one is missing, so
 * StepUntilBothAwake asks BothHere before it uses them. The fights build on these lookups and end
 * on a condition the test passes in, or after 150 rounds and a last wait. A host starts, waits for
 * its client and only then spawns, since Spawn picks the owners by their place among the
 * connections.
 */
#include "support/game/lan_players.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "combat/entity.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/machine/ai_fsm.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/player/main_character.h"
#include "lan/scene/operate_point.h"
#include "support/game/game_test.h"
#include "support/game/tutorials.h"
#include "support/game/walking.h"
#include "support/player.h"
#include "world/game_scene_mgr.h"

namespace LanPlayers {

LAN::CLanEntity& Own() {
    LAN::CLanEntity* pOwn = LAN::CLanMainCharacter::localPlayer();
    if (!pOwn) throw std::runtime_error("no player of this machine");
    return *pOwn;
}

LAN::CLanEntity& Other() {
    // While there is no local player, the first entry that is not empty passes for the other one,
    // so the answer means something only once Own would succeed.
    for (const auto& pPlayer : LAN::CLanMainCharacter::listPlayers()) {
        if (pPlayer && pPlayer.Get() != LAN::CLanMainCharacter::localPlayer()) return *pPlayer;
    }
    throw std::runtime_error("no other player");
}

void StepUntilItStandsAt(Player& player, const LAN::CLanEntity& entity, engine::Vec2 v2At) {
    // Anywhere within 0.6 units will do: for a goal of (3, 0), a character at rest at (3.5, 0) has
    // arrived and one at (3.7, 0) has not.
    StepUntilItStandsStill(player, entity, [&](engine::Vec2 v2Now) { return glm::distance(v2Now, v2At) < 0.6f; });
}

void StepUntilItStandsStill(Player& player, const LAN::CLanEntity& entity,
                            const std::function<bool(engine::Vec2)>& there) {
    // Found again at each step by its id: a machine that leaves meanwhile takes its character along.
    const std::uint32_t nNetId = entity.NetId();
    engine::Vec2 v2Last(entity.GetNode().Position());
    int nStill = 0;
    player.StepUntil(
        [&] {
            const LAN::CLanEntity* pNow = LAN::CLanEntity::Find(nNetId);
            if (!pNow) throw std::runtime_error("the character waited for has gone with its machine");
            const engine::Vec2 v2Now(pNow->GetNode().Position());
            // A move under 0.001 units since the last step counts as still, and a larger one sets
            // the count back to 0, so one twitch after 29 still steps starts the wait over.
            nStill = glm::distance(v2Now, v2Last) < 1e-3f ? nStill + 1 : 0;
            v2Last = v2Now;
            // An empty `there` has to be tested before it is called, as calling an empty
            // std::function throws.
            return nStill >= 30 && (!there || there(v2Now));
        },
        120);
}

LAN::CLanEntity* FirstCreature() {
    for (LAN::CLanEntity* pEntity : engine::Scenes::FindAll<LAN::CLanEntity>()) {
        if (!pEntity->GetNode().Get<LAN::CLanMainCharacter>()) return pEntity;
    }
    return nullptr;
}

bool BothHere() {
    return LAN::CLanMainCharacter::listPlayers().size() == 2 && LAN::CLanMainCharacter::localPlayer();
}

void StepUntilBothAwake(Player& player) {
    const auto Awake = [](LAN::CLanEntity& entity) {
        return entity.GetNode().Get<LAN::CLanMainCharacter>()->IsActive();
    };
    // BothHere comes first because Own and Other throw while a character is missing, which would
    // end the wait instead of prolonging it.
    player.StepUntil([&] { return BothHere() && Awake(Own()) && Awake(Other()); });
}

void OpenTheYardsCorner() {
    engine::Node* pBounds = engine::Scenes::FindNode("Bounds");
    if (!pBounds) throw std::runtime_error("the home scene has no Bounds");
    pBounds->SetActive(false);
}

void Spawn(engine::NetworkManager& manager, engine::Vec3 v3HostAt, engine::Vec3 v3ClientAt) {
    // Connection 0 is taken for the host's and 1 for the client's, so both must be there before
    // this runs.
    engine::NetSpawn("lan_player.prefab", v3HostAt, {}, manager.Connections().at(0).id, true);
    engine::NetSpawn("lan_player.prefab", v3ClientAt, {}, manager.Connections().at(1).id, true);
}

void HostWithPlayers(Player& host, engine::NetworkManager& manager, engine::Vec3 v3HostAt, engine::Vec3 v3ClientAt) {
    manager.StartHost();
    // The host's own connection is one of the two, so a count of 2 means that one client has come.
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    Spawn(manager, v3HostAt, v3ClientAt);
}

engine::NetworkManager& StartHostAlone() {
    engine::Node& node = engine::Node::Create("Network");
    // Port 0 leaves the choice of a free port to the system, and has to be set before the host
    // starts.
    node.Add<engine::EnetTransport>([](engine::EnetTransport& transport) { transport.port = 0; });
    auto& manager = node.Add<engine::NetworkManager>();
    manager.StartHost();
    return manager;
}

void StandUntilFallen(Game& game, const std::function<bool()>& goAt, const std::function<bool()>& fallen) {
    const LAN::CLanFightObj& me = *LAN::CLanMainCharacter::localPlayer()->fightObj;
    int nLastHP = me.GetCurHP();
    // A start of 5 or more sends the first round straight to `goAt` instead of waiting out a quiet
    // spell first.
    int nQuiet = 99;
    for (int nTry = 0; nTry < 150 && !fallen(); ++nTry) {
        const int nHP = me.GetCurHP();
        nQuiet = nHP < nLastHP ? 0 : nQuiet + 1;
        nLastHP = nHP;
        // A loss sets the count to 0, and the rounds that count 0 to 5 pass a second each, so
        // `goAt` comes six seconds after the loss is seen. After a strike the next round already
        // counts 1, so five seconds pass.
        if (nQuiet < 6) {
            game.Pass(1);
            continue;
        }
        // When `goAt` tells of no strike, the count stays at 6 or more and the next round tries
        // again at once, unless hit points have fallen. Nothing is passed on this path, so `goAt`
        // has to step the game itself or the 150 rounds run out in no time.
        if (goAt()) nQuiet = 0;
    }
    game.StepUntil(fallen, 10);
}

bool IsDown(const engine::Node& creature) {
    // A node without a fight object is never down.
    const auto* pFight = creature.Get<LAN::CLanFightObj>();
    return pFight && pFight->GetCurHPPercent() <= 0;
}

void FightWithFists(Game& game, const engine::Node& creature, const std::function<bool()>& fallen) {
    const auto Over = [&] { return IsDown(creature) || fallen(); };
    const engine::Node& me = Own().GetNode();
    for (int nTry = 0; nTry < 150 && !Over(); ++nTry) {
        // The walk is given Over as well, and it is asked again afterwards, so that no blow is
        // struck once the fight has ended on the way.
        WalkUpToWithKeys(game, me, creature, 1.0f, Over);
        if (!Over()) StrikeWithStick(game, me, creature, 0.2f);
    }
    game.StepUntil(Over, 10);
}

void Strike(engine::Vec3 v3At, int nATK, float fRadius) {
    LAN::CLanEntity& me = Own();
    // The blow carries this player's UID and camp, and its attack position is where the player
    // stands, while the circle it strikes in lies round `v3At`. The z of both points is dropped.
    LAN::sLanFightData blow{.UID = me.UID(), .nCampID = me.fightObj->campID, .nATK = nATK};
    blow.eStrength = eFightStrength::Normal;
    blow.v3AttackPos = engine::Vec2(me.GetNode().Position());
    LAN::CLanFightUnit::AttackWithCircle(engine::Vec2(v3At), fRadius, blow, false, 1);
}

int State(const LAN::CLanAIFSM& mind) {
    return mind.GetCurState() ? mind.GetCurState()->GetStateID() : -1;
}

LAN::CLanAIFSM& WakeFirst(Player& host, const std::function<LAN::CLanAIFSM*()>& find) {
    host.StepUntil([&] { return find() != nullptr; });
    LAN::CLanAIFSM* pMind = find();
    if (!pMind) throw std::runtime_error("no such mind on the host");
    // Two steps go by before the mind is asked, so one that has woken by itself in the meantime is
    // not activated a second time.
    host.Step(2);
    if (!pMind->IsActive()) pMind->Active();
    host.Pass(0.5f);
    return *pMind;
}

engine::Node& InThePlace(std::string_view szPath) {
    // Only the first slash splits the path: "A/B/C" looks for A in the scenes and hands "B/C"
    // whole to FindChild. Without a slash, substr takes the whole name and the second lookup is
    // skipped.
    const auto slash = szPath.find('/');
    engine::Node* pNode = engine::Scenes::FindNode(szPath.substr(0, slash));
    if (pNode && slash != szPath.npos) pNode = pNode->FindChild(szPath.substr(slash + 1));
    if (!pNode) throw std::runtime_error("no node " + std::string(szPath));
    return *pNode;
}

void Work(Game& game, std::initializer_list<engine::Vec2> listWay, std::string_view szPoint) {
    const engine::Node& me = Own().GetNode();
    for (const engine::Vec2& v2To : listWay) WalkRoundWithKeys(game, me, v2To, {.fReach = 0.3f});
    const engine::Node& point = InThePlace(szPoint);
    game.StepUntil(
        [&] {
            // The button does not tell which point it would work, so the point in hand is compared
            // with the wanted node by address.
            const LAN::CLanOperatePoint* pPoint = LAN::CLanOperatePointManager::CurPoint();
            return game.IsShown("Joystick_Operate") && pPoint && &pPoint->GetNode() == &point;
        },
        3);
    // Once it has popped up.
    game.Pass(0.5f);
    game.Click("Joystick_Operate");
}

}  // namespace LanPlayers

engine::NetworkManager& LanAtHomeTest::OpenAtHome(Game& game, std::initializer_list<const char*> listSpawnable,
                                                  const std::function<void()>& provide) const {
    // Home must be loaded before the character and the Bounds can be looked up. The network opens
    // last, so that the templates are registered and `provide` has run before it is up.
    game.ArriveHome();
    // A shared place has no single-player character: the game unloads home, and the character with it, before it
    // loads the place. Put away here, it takes its controls and panels off the screen as it goes.
    CEntity* pAlone = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pAlone) throw std::runtime_error("no player's character at home");
    pAlone->GetNode().SetActive(false);
    LanPlayers::OpenTheYardsCorner();
    SkipTutorials();
    engine::RegisterSpawnable("lan_player.prefab");
    for (const char* szTemplate : listSpawnable) engine::RegisterSpawnable(szTemplate);
    if (provide) provide();
    return OpenNetwork();
}
