#include <limits>
#include <string>

#include "core/asset_mgr.h"
#include "core/client_global.h"
#include "engine/animation/animator.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "lan/combat/ammo.h"
#include "lan/combat/fight_obj.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/lan_creatures.h"
#include "support/two_machines.h"

namespace {

using LAN::CLanAmmo;
using LAN::CLanFightObj;

/// Fighters off the network all have id 0; the shooter is someone else.
constexpr engine::Uid kShooter{99};

/// Off the network, as on a client: the shot finds its hit where it flies, and would report it.
class LanAmmoFlight : public GameTest {
public:
    LanAmmoFlight() {
        CClientGlobal::Instance().EnterGameWorld();
        Spawn("{NavigationArea: {bounds: [0, 0, 20, 10]}}");
        Spawn("{at: [12, 5], BoxCollider: {size: [1, 10]}}");
    }

    static CLanFightObj& Post(engine::Vec3 v3At) {
        engine::Node& node = Spawn(R"({
            NetIdentity: {},
            CLanEntity: {},
            CLanPropertyPart: {m_listEditorValue: [{nKey: 1, nEditorValue: 50}, {nKey: 2, nEditorValue: 50}]},
            CLanFightObj: {campID: 5},
            children: {Body: {layer: Unit, CircleCollider: {radius: 0.3, trigger: true},
                              CLanFightHitTrigger: {priority: 10}}}})");
        node.SetPosition(v3At);
        CLanFightObj& fightObj = *node.Get<CLanFightObj>();
        fightObj.Active();
        return fightObj;
    }

    /// A pebble as a player looses it, flying east.
    static engine::Node& Fire(engine::Vec3 v3From, float fSpeed, float fDist) {
        const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>("lan_ammo_pebble.prefab");
        engine::Node& shot = pTemplate->Root().CloneAt(v3From, {});
        auto* pAmmo = shot.Get<CLanAmmo>();
        EXPECT_TRUE(pAmmo->Create({.UID = kShooter, .nCampID = 1, .nATK = 20}, fSpeed, fDist, 0.1f));
        pAmmo->Active();
        return shot;
    }
    static std::string_view Animation(engine::Node& shot) {
        return shot.FindChild("Body")->Get<engine::Animator>()->StateName();
    }
};

TEST_F(LanAmmoFlight, AShotEndsAtTheFirstFighterAtAWallOrAtTheEndOfItsRange) {
    Post({6, 2, 0});
    engine::Node& hit = Fire({2, 2, 0}, 18, 10);
    engine::Node& wall = Fire({2, 8, 0}, 18, 15);
    engine::Node& spent = Fire({2, 5, 0}, 18, 3);
    game.Pass(1);

    EXPECT_EQ(Animation(hit), "stuck");
    EXPECT_LT(hit.Position().x, 6.5f) << "it stops at the post";
    EXPECT_EQ(Animation(wall), "stuck");
    EXPECT_LT(wall.Position().x, 11.6f);
    EXPECT_EQ(Animation(spent), "drop");
    EXPECT_NEAR(spent.Position().x, 5, 1e-4);
}

// The speed comes from the shooter's gear and its machine: at 0 the flight would never end, and the shot would stay.
TEST_F(LanAmmoFlight, AShotWithoutSpeedEndsAtOnceWhereItWasLoosed) {
    engine::Node& shot = Fire({2, 2, 0}, 0, 10);
    engine::Ref<engine::Node> pShot = &shot;
    game.Pass(0.2f);
    EXPECT_EQ(Animation(shot), "drop");
    EXPECT_NEAR(shot.Position().x, 2, 1e-4);
    game.Pass(5);
    EXPECT_FALSE(pShot) << "and goes as any spent shot does";
}

// On the host the hit lands at once, and a shot strikes one fighter however many its step passes.
class LanAmmoOnTheHost : public TwoMachines {
protected:
    engine::NetworkManager& Open() {
        CClientGlobal::Instance().EnterGameWorld();
        Spawn("{NavigationArea: {bounds: [0, 0, 20, 10]}}");
        ProvideLanPost(0.3f, false);
        return OpenNetwork();
    }
    static CLanFightObj& Post(engine::Vec3 v3At) {
        CLanFightObj& fightObj = *engine::NetSpawn("lan_test_post.prefab", v3At)->template Get<CLanFightObj>();
        fightObj.Active();
        return fightObj;
    }
};

TEST_F(LanAmmoOnTheHost, AShotThatPassesTwoFightersInOneStepStrikesOnlyOne) {
    Game host(Seed());
    engine::NetworkManager& manager = Open();
    manager.StartHost();
    host.StepUntil([&] { return manager.Connections().size() == 1; });
    CLanFightObj& first = Post({6, 2, 0});
    CLanFightObj& second = Post({6.5f, 2, 0});
    host.Step();

    // Fast enough to cover both in the step after it leaves.
    LanAmmoFlight::Fire({5, 2, 0}, 120, 5);
    host.Pass(1);
    const int nStruck = (first.GetCurHP() < 500 ? 1 : 0) + (second.GetCurHP() < 500 ? 1 : 0);
    EXPECT_EQ(nStruck, 1);
}

// The values of a blow are the sender's: one below nothing gives back what it would take, even the least that an int
// holds, whose change does not fit one.
TEST_F(LanAmmoOnTheHost, ABlowBelowNothingGivesBackWhatItWouldTakeEvenAtTheLeastAnIntHolds) {
    Game host(Seed());
    engine::NetworkManager& manager = Open();
    manager.StartHost();
    host.StepUntil([&] { return manager.Connections().size() == 1; });
    CLanFightObj& post = Post({6, 2, 0});
    host.Step();
    const auto Blow = [](int nATK) { return LAN::sLanFightData{.UID = kShooter, .nCampID = 1, .nATK = nATK}; };

    post.Hit(Blow(300));
    host.Step(2);
    ASSERT_EQ(post.GetCurHP(), 200);
    post.Hit(Blow(-100));
    host.Step(2);
    EXPECT_EQ(post.GetCurHP(), 300);
    post.Hit(Blow(std::numeric_limits<int>::min()));
    host.Step(2);
    EXPECT_EQ(post.GetCurHP(), 500) << "healed to the full, not struck down";
}

}  // namespace
