#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>

#include "engine/base/math.h"
#include "engine/scene/scenes.h"
#include "support/two_machines.h"

class Game;
class Player;
namespace engine {
class NetworkManager;
class Node;
}  // namespace engine

namespace LAN {
class CLanAIFSM;
class CLanEntity;
}  // namespace LAN

/// The players of a game for two as this machine holds them, and what else is there.
namespace LanPlayers {

/// The state of a player's scene machine once the player has fallen.
inline constexpr int kDeadState = 2;

/// This machine's player's character.
LAN::CLanEntity& Own();
/// The other player's character on this machine; throws while it is not there.
LAN::CLanEntity& Other();
/// The first networked entity that is no player's character, or none.
LAN::CLanEntity* FirstCreature();
/// Both players' characters are here, and this machine plays one of them.
bool BothHere();
/// Steps until both players' characters are here and have woken, so that each stands, moves and can be struck.
void StepUntilBothAwake(Player& player);
/// Steps until the character stands still near the place for half a second: its walk there is over, and it is not
/// merely passing by on the way (a machine that ends on the first sight of it cuts the other's walk short).
void StepUntilItStandsAt(Player& player, const LAN::CLanEntity& entity, engine::Vec2 v2At);
/// The same wherever it stands when `there` is left out, else where `there` holds.
void StepUntilItStandsStill(Player& player, const LAN::CLanEntity& entity,
                            const std::function<bool(engine::Vec2)>& there = {});
/// Spawns the host's character and the client's, each owned by its connection, the host's first.
void Spawn(engine::NetworkManager& manager, engine::Vec3 v3HostAt, engine::Vec3 v3ClientAt);
/// Starts a host on a free port of this machine, with no one yet come.
engine::NetworkManager& StartHostAlone();
/// Starts the host, steps until the client has come, and spawns both characters.
void HostWithPlayers(Player& host, engine::NetworkManager& manager, engine::Vec3 v3HostAt, engine::Vec3 v3ClientAt);

/// The first component of the kind in the open scenes, or none.
template <class T>
T* First() {
    const auto listFound = engine::Scenes::FindAll<T>();
    return listFound.empty() ? nullptr : listFound.front();
}
/// A node of the shared place by its name, or by "parent/child" below a node of that name; throws while it is not
/// there.
engine::Node& InThePlace(std::string_view szPath);
/// Walks this machine's player along the way with the arrow keys to the operate point of the place at `szPoint`, and
/// works it with the operate button once the hand has taken that point: the hand takes the nearest point a few times
/// a second, so that the button may still stand for a point passed on the way when the last step ends.
void Work(Game& game, std::initializer_list<engine::Vec2> listWay, std::string_view szPoint);

/// This machine's player stands its ground until `fallen` holds, or 150 rounds have gone by. Hit points grow back once
/// a fight is over, so whenever nothing has cost it hit points for six seconds, `goAt` goes at the foe again and tells
/// whether it struck; then it steps up to ten seconds more for the fall.
void StandUntilFallen(Game& game, const std::function<bool()>& goAt, const std::function<bool()>& fallen);

/// Whether the creature's bar, which the host sends to both machines, is empty.
bool IsDown(const engine::Node& creature);
/// This machine's player goes up to the creature and at it with bare fists by the attack stick, until it is down or
/// `fallen` holds, or 150 rounds have gone by; then it steps up to ten seconds more for either.
void FightWithFists(Game& game, const engine::Node& creature, const std::function<bool()>& fallen);

/// A blow of this machine's own player, of that attack, on whatever stands within `fRadius` of the point.
void Strike(engine::Vec3 v3At, int nATK, float fRadius);
/// The id of the state that the mind is in, or -1 in none.
int State(const LAN::CLanAIFSM& mind);
/// Takes away the yard's edge bounds. The tests of two machines at home play on open ground about the home scene's
/// origin, the yard's south-west corner, where the bounds that keep a player on the map stand.
void OpenTheYardsCorner();
/// Steps the host until `find` gives a mind, wakes it if it sleeps and lets it settle for half a second.
LAN::CLanAIFSM& WakeFirst(Player& host, const std::function<LAN::CLanAIFSM*()>& find);
/// The first mind of the kind on the host, awake and settled.
template <class T>
T& Woken(Player& host) {
    return static_cast<T&>(WakeFirst(host, [] { return static_cast<LAN::CLanAIFSM*>(First<T>()); }));
}

}  // namespace LanPlayers

/// A test of two machines that each start at home, with the players' character and the test's templates spawnable.
class LanAtHomeTest : public TwoMachines {
protected:
    /// Arrives at home as a player who has seen the tutorials (a first thing in the hand would stop the game for its
    /// hint), puts the single-player character away with its controls (a shared place has none), lets
    /// "lan_player.prefab" and those templates be spawned over the network, runs `provide` (the test's own templates,
    /// made once the game is at home) where given, and opens this test's network.
    engine::NetworkManager& OpenAtHome(Game& game, std::initializer_list<const char*> listSpawnable,
                                       const std::function<void()>& provide = {}) const;
};
