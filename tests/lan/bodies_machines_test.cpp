#include "engine/net/network_manager.h"
#include "engine/render/camera_follow.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "lan/player/main_character.h"
#include "player/input/input_record.h"
#include "player/main/main_character.h"
#include "support/game/game_test.h"
#include "support/game/lan_players.h"
#include "support/two_machines.h"

namespace {

using LAN::CLanEntity;
using LAN::CLanMainCharacter;

constexpr engine::Vec3 kHostAt{0, 0, 0};
constexpr engine::Vec3 kClientAt{2.5f, 0, 0};
constexpr engine::Vec2 kEast{1, 0};
constexpr engine::Vec2 kWest{-1, 0};
/// Two bodies that touch, each seen whole beside the other, less what the solver lets them sink in.
constexpr float kApart = 1.3f;

/// Each player runs into the other, who stands still: the runner is stopped by the other's body as by any other body
/// of the place, and the one who stands is not moved on its own machine, nor is its camera.
class LanBodiesOnTwoMachines : public LanAtHomeTest {
protected:
    engine::NetworkManager& Open(Game& game) const { return OpenAtHome(game, {}); }
    static CLanEntity& Own() { return LanPlayers::Own(); }
    static CLanEntity& Other() { return LanPlayers::Other(); }
    static CLanMainCharacter& Character(CLanEntity& entity) { return *entity.GetNode().Get<CLanMainCharacter>(); }
    /// The friend's tag stands over the other player's head alone, on either machine.
    static void ExpectTheFriendTagged() {
        const auto tagged = [](CLanEntity& entity) {
            const engine::Node* pTag = entity.GetNode().Find("PartnerTag");
            return pTag && pTag->IsActiveInHierarchy();
        };
        EXPECT_TRUE(tagged(Other())) << "nothing says which character is the friend's";
        EXPECT_FALSE(tagged(Own()));
    }
    /// How much of a ring's width the two rings under the players share along the line between them: under half, two
    /// players who stand together show two rings.
    static float RingsShared() {
        const auto ring = [](CLanEntity& entity, std::string_view szRing) {
            const engine::Node* pRing = entity.GetNode().Find(szRing);
            const auto* pSprite = pRing ? pRing->Get<engine::SpriteRenderer>() : nullptr;
            return pSprite ? pSprite->WorldBounds() : engine::Rect{};
        };
        const engine::Rect own = ring(Own(), "LocalPlayer");
        const engine::Rect other = ring(Other(), "NotLocalPlayer");
        const float fWidth = own.Size().x;
        if (fWidth <= 0) return 1;
        const float fShared = std::min(own.max.x, other.max.x) - std::max(own.min.x, other.min.x);
        return std::max(fShared, 0.0f) / fWidth;
    }
    /// What a character draws of itself under `szPart`, in the world: the sprites of its doll, or of its bar.
    static engine::Rect Drawn(CLanEntity& entity, std::string_view szPart) {
        engine::Rect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        if (const engine::Node* pPart = entity.GetNode().Find(szPart)) AddDrawn(*pPart, box);
        return box;
    }
    static void AddDrawn(const engine::Node& node, engine::Rect& box) {
        if (!node.IsActiveInHierarchy()) return;
        if (const auto* pSprite = node.Get<engine::SpriteRenderer>(); pSprite && pSprite->IsEnabled()) {
            const engine::Rect r = pSprite->WorldBounds();
            box = {glm::min(box.min, r.min), glm::max(box.max, r.max)};
        }
        for (const engine::Node* pChild : node.Children()) AddDrawn(*pChild, box);
    }
    /// Neither the two dolls nor the two bars over them lie on each other.
    static void ExpectSeenApart(std::string_view szMachine) {
        EXPECT_FALSE(Drawn(Own(), "Body").Overlaps(Drawn(Other(), "Body")))
            << "the two bodies are drawn on each other on the " << szMachine << "'s screen";
        EXPECT_FALSE(Drawn(Own(), "Slider_HP").Overlaps(Drawn(Other(), "Slider_HP")))
            << "the two bars run into each other on the " << szMachine << "'s screen";
    }
    static float Gap() {
        return glm::distance(engine::Vec2(Own().GetNode().Position()), engine::Vec2(Other().GetNode().Position()));
    }

    /// Runs this machine's own character that way for so long under the move joystick, and returns the least gap
    /// between the two bodies seen meanwhile.
    static float RunInto(Player& player, engine::Vec2 v2Dir, float fSeconds = 2) {
        CLanMainCharacter& own = Character(Own());
        own.SetInput({.nJoystickID = 0, .eInput = sUIInputData::eInputType::PointerDown, .v2Dir = v2Dir});
        own.SetState(static_cast<int>(eCharacterState_MainCharacter::Run));
        float fLeast = Gap();
        for (int nFrame = 0; nFrame < fSeconds * engine::kFramesPerSecond; ++nFrame) {
            own.SetInput({.nJoystickID = 0, .eInput = sUIInputData::eInputType::PointerUpdate, .v2Dir = v2Dir * 40.f});
            player.Step();
            fLeast = std::min(fLeast, Gap());
        }
        own.SetState(static_cast<int>(eCharacterState_MainCharacter::Idle));
        return fLeast;
    }
    /// Stands still while the other player runs into this one and stops; returns how far this machine's own character
    /// and the camera were moved meanwhile, at the most.
    static std::pair<float, float> StandWhileTheOtherComes(Player& player, engine::Vec2 v2OtherFrom) {
        const engine::Vec2 v2Here(Own().GetNode().Position());
        const engine::CameraFollow* pLens = engine::CameraFollow::Current();
        const engine::Node* pCamera = pLens ? &pLens->GetNode() : nullptr;
        const engine::Vec2 v2Lens = pCamera ? engine::Vec2(pCamera->Position()) : engine::Vec2{};
        float fMoved = 0, fLensMoved = 0;
        const auto watch = [&] {
            fMoved = std::max(fMoved, glm::distance(engine::Vec2(Own().GetNode().Position()), v2Here));
            if (pCamera) fLensMoved = std::max(fLensMoved, glm::distance(engine::Vec2(pCamera->Position()), v2Lens));
        };
        player.StepUntil([&] {
            watch();
            return glm::distance(engine::Vec2(Other().GetNode().Position()), v2OtherFrom) > 0.5f;
        });
        LanPlayers::StepUntilItStandsStill(player, Other(), [&](engine::Vec2) {
            watch();
            return true;
        });
        return {fMoved, fLensMoved};
    }
};

TEST_F(LanBodiesOnTwoMachines, APlayerWhoRunsIntoTheOtherStopsAtTheirBodyAndNeverPushesItOnItsOwnMachine) {
    limitSeconds = 120;
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        LanPlayers::StepUntilBothAwake(client);
        client.Pass(0.5f);
        ExpectTheFriendTagged();

        EXPECT_GT(RunInto(client, kWest), kApart) << "the client's player ran into the host's";
        client.Pass(0.5f);
        client.Screenshot("bodies_client_ran");
        EXPECT_LT(Gap(), kApart + 0.3f) << "it ran up to the other";
        ExpectSeenApart("client");
        // Back a few steps, so that the host's player has room to run into this one.
        RunInto(client, kEast, 0.8f);
        client.Pass(0.5f);

        const engine::Vec2 v2Own(Own().GetNode().Position());
        const auto [fMoved, fLensMoved] = StandWhileTheOtherComes(client, engine::Vec2(Other().GetNode().Position()));
        client.Screenshot("bodies_host_ran");
        EXPECT_LT(fMoved, 0.01f) << "the host's player pushed the client's on the client's machine";
        EXPECT_LT(fLensMoved, 0.01f);
        EXPECT_LT(glm::distance(engine::Vec2(Own().GetNode().Position()), v2Own), 0.01f);
        client.Pass(1);
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(host);
    LanPlayers::HostWithPlayers(host, manager, kHostAt, kClientAt);
    LanPlayers::StepUntilBothAwake(host);
    ExpectTheFriendTagged();

    const auto [fMoved, fLensMoved] = StandWhileTheOtherComes(host, engine::Vec2(kClientAt));
    host.Screenshot("bodies_client_ran");
    EXPECT_LT(fMoved, 0.01f) << "the client's player pushed the host's on the host's machine";
    EXPECT_LT(fLensMoved, 0.01f) << "and the host's camera with it";
    EXPECT_GT(Gap(), kApart) << "the two bodies are one on the host's screen";
    ExpectSeenApart("host");

    // Now the other way: the client steps back east and stands, and the host's player runs into it.
    LanPlayers::StepUntilItStandsStill(host, Other(), [](engine::Vec2 v2At) { return v2At.x > 1.5f; });
    EXPECT_GT(RunInto(host, kEast), kApart) << "the host's player ran into the client's";
    host.Screenshot("bodies_host_ran");
    StepUntilTheClientEnds(host);
}

// Each copy trails its player by a report or two, so that each runner stops short of where the other was, not where
// it is: both stand inside each other until each gives way.
TEST_F(LanBodiesOnTwoMachines, TwoPlayersWhoRunIntoEachOtherAtOnceStandApartOnBothMachines) {
    limitSeconds = 120;
    const auto runAtTheOther = [](Player& player, engine::Vec2 v2Dir, std::string_view szMachine) {
        LanPlayers::StepUntilBothAwake(player);
        player.Pass(0.5f);
        RunInto(player, v2Dir);
        player.Pass(1.5f);
        player.Screenshot("bodies_both_ran");
        EXPECT_GT(Gap(), kApart) << "the two bodies stand inside each other on the " << szMachine << "'s screen";
        EXPECT_LT(Gap(), kApart + 0.4f) << "they sprang apart rather than stood at each other's side";
        ExpectSeenApart(szMachine);
        EXPECT_LT(RingsShared(), 0.5f) << "the rings under the two on the " << szMachine << "'s screen read as one";
    };
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        runAtTheOther(client, kWest, "client");
        client.Pass(1);
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(host);
    LanPlayers::HostWithPlayers(host, manager, kHostAt, kClientAt);
    runAtTheOther(host, kEast, "host");
    StepUntilTheClientEnds(host);
}

// As two players come into a place, side by side, and each walks into the other with the keys at once, then lets go.
TEST_F(LanBodiesOnTwoMachines, TwoPlayersWhoWalkIntoEachOtherWithTheKeysFromSideBySideStandApartOnBothMachines) {
    limitSeconds = 120;
    const auto walkAtTheOther = [](Player& player, engine::Key key, std::string_view szMachine) {
        LanPlayers::StepUntilBothAwake(player);
        player.Pass(0.5f);
        player.HoldFor(key, 1.2f);
        player.Pass(2);
        player.Screenshot("bodies_both_walked");
        EXPECT_GT(Gap(), kApart) << "the two bodies stand inside each other on the " << szMachine << "'s screen";
        ExpectSeenApart(szMachine);
    };
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        walkAtTheOther(client, engine::Key::A, "client");
        client.Pass(1);
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(host);
    LanPlayers::HostWithPlayers(host, manager, kHostAt, {1.6f, 0, 0});
    walkAtTheOther(host, engine::Key::D, "host");
    StepUntilTheClientEnds(host);
}

}  // namespace
