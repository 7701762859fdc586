#include <vector>

#include <glm/geometric.hpp>

#include "core/game_system.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "lan/ai/creatures/spiders.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "support/game/bag.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_creatures.h"
#include "support/game/lan_lobby.h"
#include "support/game/lan_players.h"
#include "support/game/walking.h"
#include "support/two_machines.h"

namespace {

using LanPlayers::InThePlace;
using LanPlayers::Other;
using LanPlayers::Own;

/// The spider cave, its mother and the brood hidden about her web, as this machine shows them.
struct sCave {
    static constexpr LanLobby::sPlace kPlace{LanLobby::kSpiderCave, 192, "scene_spider_cave"};
    /// Where the host's player watches from and where the friend goes in, both within her reach; where both go home.
    static constexpr engine::Vec2 kHostWatch{15.4f, 7.6f};
    static constexpr engine::Vec2 kClientIn{17.8f, 7.4f};
    static constexpr engine::Vec2 kHostDone{13.2f, 2.6f};
    static constexpr engine::Vec2 kClientDone{14.8f, 2.6f};

    static engine::Node& Mother() { return InThePlace("Mother/Muzhizhu"); }
    static int BroodOut() {
        int nOut = 0;
        for (const engine::Node* pYoung : InThePlace("Mother/Brood").Children()) nOut += pYoung->IsActiveSelf() ? 1 : 0;
        return nOut;
    }
    static void RunTo(Game& game, engine::Vec2 v2To) {
        WalkRoundWithKeys(game, Own().GetNode(), v2To, {.fReach = 0.3f});
    }
    /// The item, put in the bag, is taken from there into the hand through the bag window.
    static void Hand(Game& game, int nItemID) {
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nItemID, 1, true);
        TakeInHandFromTheBag(game, kPlayer, nItemID);
        ASSERT_EQ(HeldInHand(kPlayer), nItemID) << "in the hand";
    }
    /// Steps up to her with the arrow keys, a few steps at a time, and swings the club at her with the attack stick.
    static void CloseInAndSwing(Game& game) {
        const engine::Node& me = Own().GetNode();
        const engine::Vec2 v2Her(Mother().Position());
        const engine::Vec2 v2Me(me.Position());
        if (glm::distance(v2Me, v2Her) > 1.2f) {
            int nSteps = 0;
            const engine::Vec2 v2To = v2Her + glm::normalize(v2Me - v2Her) * 0.9f;
            WalkRoundWithKeys(game, me, v2To, {.fReach = 0.3f, .stop = [&] { return ++nSteps > 8; }});
        }
        StrikeWithStick(game, me, Mother(), 0.2f);
    }
};

class LanSpiderCave : public LanTripTest {};

// Two friends set out for the spider cave and walk up the path to the spider mother's web, her brood hidden about it.
// The friend swings a club at her: the blow hurts her on the host, whose label shows it on both screens. She goes for
// them, and calls her four young out at the corners of her web; both screens see them come out where the host put
// them, and on the host they wake to fight with their own hit points. Then both go back down to the way in.
TEST_F(LanSpiderCave, TheSpiderMotherCallsHerYoungOutOnBothScreensAndTheFriendsBlowHurtsHerOnTheHost) {
    limitSeconds = 360;
    Game& host = SetOutTogether(sCave::kPlace, [&](Game& client) {
        EXPECT_EQ(sCave::Mother().Get<LAN::CLanAIFSM_Muzhizhu>()->GetCurState(), nullptr)
            << "her mind runs on the host alone";
        client.StepUntil([] { return sCave::BroodOut() == 0; }, 10);
        sCave::Hand(client, kClub);
        sCave::RunTo(client, {14.8f, 5.2f});
        sCave::RunTo(client, sCave::kClientIn);
        engine::Node& mother = sCave::Mother();
        client.StepUntil([&] { return ShownHP(mother) > 0; }, 10);
        const int nShownBefore = ShownHP(mother);
        for (int nTry = 0; nTry < 12 && ShownHP(mother) >= nShownBefore; ++nTry) {
            sCave::CloseInAndSwing(client);
            client.Pass(0.3f);
        }
        EXPECT_LT(ShownHP(mother), nShownBefore) << "the host took the blow";
        client.Screenshot("lan/spider_cave/blow");
        // Her young come out here as the host's mother calls them, at the corners of her web.
        client.StepUntil([] { return sCave::BroodOut() == 4; }, 30);
        client.Step(20);
        client.Screenshot("lan/spider_cave/brood");
        sCave::RunTo(client, {14.8f, 5.2f});
        sCave::RunTo(client, sCave::kClientDone);
        client.StepUntil(
            [] { return glm::distance(engine::Vec2(Other().GetNode().Position()), sCave::kHostDone) < 0.5f; }, 60);
        client.Pass(1);
    });
    auto& mind = *sCave::Mother().Get<LAN::CLanAIFSM_Muzhizhu>();
    LAN::CLanFightObj& mother = *mind.entity()->fightObj;
    host.StepUntil([&] { return mind.IsActive(); }, 20);
    EXPECT_EQ(sCave::BroodOut(), 0) << "her brood keeps hidden until she calls";
    host.Screenshot("lan/spider_cave/web");

    sCave::RunTo(host, {13.2f, 5.2f});
    sCave::RunTo(host, sCave::kHostWatch);
    // The friend's club, the only blows she takes, lands on her here.
    host.StepUntil([&] { return mother.GetCurHP() < mother.GetMaxHP(); }, 120);
    host.Pass(0.3f);
    host.Screenshot("lan/spider_cave/blow");
    host.StepUntil([] { return sCave::BroodOut() > 0; }, 30);
    // One call brings the whole brood out, one at each corner.
    EXPECT_EQ(sCave::BroodOut(), 4);
    std::vector<engine::Vec2> listAt;
    for (const engine::Node* pYoung : InThePlace("Mother/Brood").Children()) listAt.emplace_back(pYoung->Position());
    for (std::size_t i = 0; i < listAt.size(); ++i) {
        for (std::size_t j = i + 1; j < listAt.size(); ++j) EXPECT_GT(glm::distance(listAt[i], listAt[j]), 1.0f);
    }
    host.Step(20);
    for (engine::Node* pYoung : InThePlace("Mother/Brood").Children()) {
        const auto* pMind = pYoung->Get<LAN::CLanAIFSM_Xiaozhizhu>();
        const LAN::CLanFightObj* pFight = pMind ? pMind->entity()->fightObj.Get() : nullptr;
        ASSERT_NE(pFight, nullptr);
        EXPECT_TRUE(pMind->IsActive()) << pYoung->Name() << " came out to fight";
        EXPECT_LE(pFight->GetCurHP(), pFight->GetMaxHP()) << pYoung->Name() << " woke with its own hit points";
    }
    host.Screenshot("lan/spider_cave/brood");
    sCave::RunTo(host, {13.2f, 5.2f});
    sCave::RunTo(host, sCave::kHostDone);
    StepUntilTheClientEnds(host);
}

}  // namespace
