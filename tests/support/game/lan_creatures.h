#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/scene/node.h"
#include "support/game/game_test.h"

namespace engine {
class NetworkManager;
}

namespace LAN {
class CLanAIFSM;
class CLanEntity;
}  // namespace LAN

/// The hit points that a creature's name label shows, or -1 before the host has sent any. The other machine keeps no
/// hit points of a creature that the host runs: its label is what it shows of them.
int HPOnTheLabel(const std::string& szLabel);
/// The same, read off the creature's own label "Lb_Name".
int ShownHP(engine::Node& creature);

/// Provides "lan_test_post.prefab" and lets it be spawned over the network: a target of camp 5 with 500 hit points,
/// its body a circle of that radius. Without the transform sync it stays on the other machine where it came.
void ProvideLanPost(float fRadius, bool bSyncTransform = true);

/// Provides `szName` and lets it be spawned over the network: a foe of camp 1 with that many hit points, moved by
/// whoever owns it, its body a circle of 0.3 that blows land on.
void ProvideLanFoe(const std::string& szName, int nHP);

/// Provides `szName` and lets it be spawned over the network: a call group whose members, of those names, stand in a
/// row at (1, `fY`), (2, `fY`)..., switched on and off on both machines by its object activation. `szMember` is what
/// each member holds besides, as the inside of a flow map ("SpriteRenderer: {...}").
void ProvideLanCallGroup(const std::string& szName, std::initializer_list<std::string_view> listMember, float fY = 1,
                         std::string_view szMember = "");

/// A host alone, in the game world with no one yet come, and creatures of the shared places in a scene of the test's
/// own that it opens on the host. Their foes are networked entities of camp 1.
class LanCreatureTest : public GameTest {
protected:
    LanCreatureTest();

    /// The first children of a scene for one creature of the shared places: the scene's keeper, ground from (0, 0) to
    /// `v2Ground`, `szBetween`, the creature's territory "Home" of `fHomeRadius` about (10, 10), and its round "Round",
    /// a square of half side `fRoundHalf` about that point. What follows is more children.
    static std::string HomeGroundLines(engine::Vec2 v2Ground, float fHomeRadius, float fRoundHalf,
                                       std::string_view szBetween = "");
    /// A foe's lines among the scene's children: a networked entity of camp 1 at that point with that many hit points.
    static std::string FoeLines(std::string_view szName, engine::Vec2 v2At, int nHP);
    /// Opens the scene on the host until its node `szCreature` is there, and wakes the fight objects of the foes of
    /// those names; the creature's node.
    engine::Node& Open(std::string_view szScene, std::string_view szCreature,
                       std::initializer_list<std::string_view> listFoes = {"Foe"});
    /// Wakes the creature's fight object and its mind, and lets it settle its hit points for half a second.
    void Wake(LAN::CLanAIFSM& mind);
    /// Both: the creature's mind of that kind, awake and settled.
    template <class Mind>
    Mind& OpenAndWake(std::string_view szScene, std::string_view szCreature,
                      std::initializer_list<std::string_view> listFoes = {"Foe"}) {
        auto& mind = *Open(szScene, szCreature, listFoes).template Get<Mind>();
        Wake(mind);
        return mind;
    }

    /// A blow of the foe's, of that attack and a buff's when `bByBuff`, on what stands within half a unit of the
    /// target; how many it struck.
    static std::size_t Blow(LAN::CLanEntity& foe, const engine::Node& target, int nATK = 1, bool bByBuff = false);
    /// The state that the mind is in, and the state within it when that is a group; -1 for none.
    static int Outer(const LAN::CLanAIFSM& mind);
    static int Inner(const LAN::CLanAIFSM& mind);

    engine::NetworkManager* manager = nullptr;
};
