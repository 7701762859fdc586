#include <string>
#include <string_view>

#include <glm/geometric.hpp>

#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/head_talk.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/bian_yi_hu_die.h"
#include "lan/ai/creatures/kai_shu.h"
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

/// What each player's own character says once the butterfly has gone.
constexpr int kWhereDidItGo = 190005;

/// The flower marsh, its tree rat by the way in and its moth in the south-east corner, as this machine shows them.
struct sMarsh {
    static constexpr LanLobby::sPlace kPlace{LanLobby::kFlowerMarsh, 196, "scene_flower_marsh"};
    /// Where each player comes up to the rat from, and to the butterfly, on either side of it: at the rat, south and
    /// north of it, so that both close in with room for the two bodies, by a bend east of its ground.
    static constexpr engine::Vec2 kHostByTheRat{12.6f, 1.5f};
    static constexpr engine::Vec2 kHostAtRat{10.2f, 1.5f};
    static constexpr engine::Vec2 kClientByTheRat{12.6f, 4.6f};
    static constexpr engine::Vec2 kClientAtRat{10.2f, 4.6f};
    /// At the butterfly, both come round to its corner side, east of it, south and north of it, by ways that pass
    /// south and north of it: it turns on them there and the fight keeps to its corner. Drawn west across the meadow
    /// after friends who strike from the west, it would fold away where its far hiding place is no farther than it
    /// looks for one, and stay where it was.
    static constexpr engine::Vec2 kHostPastButterfly{25.6f, 0.9f};
    static constexpr engine::Vec2 kHostAtButterfly{26.9f, 1.5f};
    static constexpr engine::Vec2 kClientPastButterfly{25.6f, 4.4f};
    static constexpr engine::Vec2 kClientAtButterfly{26.9f, 3.4f};
    /// Where the host walks once it has seen the butterfly go: back along the way that it came, short of the rat's
    /// ground, where it stands still at no other time.
    static constexpr engine::Vec2 kHostDone{19.6f, 1.8f};
    /// The butterfly's hiding place, at the far side of the marsh from where it feeds.
    static constexpr engine::Vec2 kFarHide{0.8f, 19.2f};

    static engine::Node& Rat() { return InThePlace("Roots/Kaishu"); }
    static engine::Node& Butterfly() { return InThePlace("Butterfly/BianYi_HuDie"); }
    static void RunTo(Game& game, engine::Vec2 v2To) {
        WalkRoundWithKeys(game, Own().GetNode(), v2To, {.fReach = 0.3f});
    }
    /// The club, put in the bag, is taken from there into the hand through the bag window.
    static void HandTheClub(Game& game) {
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kClub, 1, true);
        TakeInHandFromTheBag(game, kPlayer, kClub);
        ASSERT_EQ(HeldInHand(kPlayer), kClub) << "the club is in the hand";
    }
    /// Steps up to the creature with the arrow keys, a few steps at a time, and swings the club at it with the attack
    /// stick.
    static void CloseInAndSwing(Game& game, const engine::Node& creature) {
        const engine::Node& me = Own().GetNode();
        const engine::Vec2 v2It(creature.Position());
        const engine::Vec2 v2Me(me.Position());
        if (glm::distance(v2Me, v2It) > 1.0f) {
            int nSteps = 0;
            const engine::Vec2 v2To = v2It + glm::normalize(v2Me - v2It) * 0.7f;
            try {
                WalkRoundWithKeys(game, me, v2To, {.fReach = 0.3f, .stop = [&] { return ++nSteps > 6; }});
            } catch (const std::exception&) {
                // It ran on while this player walked: the next swing closes in again.
            }
        }
        StrikeWithStick(game, me, creature, 0.2f);
    }
    static float Apart(const engine::Node& a, engine::Vec2 v2B) {
        return glm::distance(engine::Vec2(a.Position()), v2B);
    }
    /// Whether the rat is curled up, as this machine's animation of it shows.
    static bool CurledUp() {
        const std::string_view szState = Rat().Get<engine::Animator>()->StateName();
        return szState == "hide" || szState == "hide_keep";
    }
    static bool OnScreen(Game& game, engine::Node& node) {
        const engine::Vec2 v2At = game.PositionOf(node);
        return v2At.x > 60 && v2At.x < 1220 && v2At.y > 60 && v2At.y < 660;
    }
    /// Follows the fleeing rat with the arrow keys, a few steps at a time, until this machine shows it curled up in
    /// view; it keeps hidden while a foe stands near.
    static void WatchTheRatCurlUp(Game& game) {
        engine::Node& rat = Rat();
        const engine::Node& me = Own().GetNode();
        for (int nTry = 0; nTry < 200 && !(CurledUp() && OnScreen(game, rat)); ++nTry) {
            const engine::Vec2 v2It(rat.Position());
            const engine::Vec2 v2Me(me.Position());
            if (glm::distance(v2Me, v2It) > 2.6f) {
                int nSteps = 0;
                try {
                    WalkRoundWithKeys(game, me, v2It + glm::normalize(v2Me - v2It) * 2.0f,
                                      {.fReach = 0.4f, .stop = [&] { return ++nSteps > 4 || CurledUp(); }});
                } catch (const std::exception&) {
                    // It ran on while this player walked: the next try follows it again.
                }
            }
            game.Pass(0.1f);
        }
        game.StepUntil([&] { return CurledUp() && OnScreen(game, rat); }, 10);
    }
    /// Whether the butterfly folds its wings away, or is gone and opening them, as this machine's animation of it
    /// shows: a player who sees it fold strikes no more, as a blow that reached it at its hiding place would bring it
    /// back into the fight.
    static bool FoldsAway() {
        const std::string_view szState = Butterfly().Get<engine::Animator>()->StateName();
        return szState == "hide" || szState == "hide_end";
    }
    /// The line shows in a bubble over this machine's own player's character, and over no one else's.
    static void ExpectTheLineOverOwnCharacter(Game& game) {
        EXPECT_TRUE(game.Sees(Tr(kWhereDidItGo)));
        int nOverOwn = 0;
        for (const CUIHeadTalk* pBubble : engine::Scenes::FindAll<CUIHeadTalk>()) {
            if (!pBubble->IsWorking()) continue;
            EXPECT_NE(pBubble->GetTargetTransform(), &Other().GetNode()) << "nothing said over the friend here";
            nOverOwn += pBubble->GetTargetTransform() == &Own().GetNode() ? 1 : 0;
        }
        EXPECT_EQ(nOverOwn, 1);
    }
};

class LanMarsh : public LanTripTest {};

// Two friends set out for the flower marsh from the board at home and walk in by the way from the south, clubs in
// hand. They beat the tree rat by the old log until, badly hurt, it runs from them and curls up out of reach: both
// screens see it go. Then they cross the meadow to the butterfly in its corner and strike it until it folds away and
// is gone to the far side of the marsh; each machine shows the line over its own player's character.
TEST_F(LanMarsh, TheHurtTreeRatFleesAndHidesAndTheButterflyFoldsAwayWithTheLineOverEachOwnCharacter) {
    limitSeconds = 360;
    Game& host = SetOutTogether(sMarsh::kPlace, [&](Game& client) {
        engine::Node& rat = sMarsh::Rat();
        EXPECT_EQ(rat.Get<LAN::CLanAIFSM_Kaishu>()->GetCurState(), nullptr) << "its mind runs on the host alone";
        sMarsh::HandTheClub(client);
        sMarsh::RunTo(client, sMarsh::kClientByTheRat);
        sMarsh::RunTo(client, sMarsh::kClientAtRat);
        client.StepUntil([&] { return ShownHP(rat) > 0; }, 10);
        const int nFull = ShownHP(rat);
        // The friend's first blows wear it down; the host's take it under two fifths of its hit points, where it is
        // badly hurt, so that no late blow of either kills it.
        for (int nTry = 0; nTry < 16 && ShownHP(rat) * 5 >= nFull * 4; ++nTry) {
            sMarsh::CloseInAndSwing(client, rat);
            client.Pass(0.2f);
        }
        client.StepUntil([&] { return ShownHP(rat) * 5 < nFull * 2; }, 60);
        EXPECT_GT(ShownHP(rat), 0) << "hurt, not killed";
        sMarsh::WatchTheRatCurlUp(client);
        client.Screenshot("lan/marsh/rat_hides");

        engine::Node& butterfly = sMarsh::Butterfly();
        sMarsh::RunTo(client, {14.0f, 3.6f});
        sMarsh::RunTo(client, {22.0f, 4.4f});
        sMarsh::RunTo(client, sMarsh::kClientPastButterfly);
        sMarsh::RunTo(client, sMarsh::kClientAtButterfly);
        bool bFolded = false;
        for (int nTry = 0; nTry < 40 && !client.Sees(Tr(kWhereDidItGo)); ++nTry) {
            bFolded = bFolded || sMarsh::FoldsAway();
            if (!bFolded && sMarsh::Apart(butterfly, engine::Vec2(Own().GetNode().Position())) < 5.0f) {
                sMarsh::CloseInAndSwing(client, butterfly);
            }
            client.Pass(0.3f);
        }
        client.StepUntil([&] { return client.Sees(Tr(kWhereDidItGo)); }, 20);
        EXPECT_LT(sMarsh::Apart(butterfly, sMarsh::kFarHide), 0.5f) << "gone to the far side here too";
        sMarsh::ExpectTheLineOverOwnCharacter(client);
        client.Screenshot("lan/marsh/butterfly_gone");
        // The friend leaves only once the host has seen it go too, and walked off: a friend that left first would end
        // the host's game while the host still looked.
        LanPlayers::StepUntilItStandsAt(client, Other(), sMarsh::kHostDone);
    });
    using eRat = LAN::CLanAIFSM_Kaishu::eAIState;
    using eButterfly = LAN::CLanAIFSM_BianYi_HuDie::eAIState;
    auto& ratMind = *sMarsh::Rat().Get<LAN::CLanAIFSM_Kaishu>();
    auto& butterflyMind = *sMarsh::Butterfly().Get<LAN::CLanAIFSM_BianYi_HuDie>();
    const auto State = [](const LAN::CLanAIFSM& mind) {
        return mind.GetCurState() ? mind.GetCurState()->GetStateID() : -1;
    };
    host.StepUntil([&] { return ratMind.IsActive() && butterflyMind.IsActive(); }, 20);
    host.Screenshot("lan/marsh/way_in");
    sMarsh::HandTheClub(host);
    sMarsh::RunTo(host, sMarsh::kHostByTheRat);
    sMarsh::RunTo(host, sMarsh::kHostAtRat);
    LAN::CLanFightObj& ratFight = *ratMind.entity()->fightObj;
    const auto BadlyHurt = [&] { return ratFight.GetCurHP() * 5 < ratFight.GetMaxHP() * 2; };
    for (int nTry = 0; nTry < 20 && !BadlyHurt(); ++nTry) {
        sMarsh::CloseInAndSwing(host, sMarsh::Rat());
        // Until the swing's blow has landed, and the friend's late ones with it: a swing more than it takes would
        // kill it, and it would never run.
        host.Pass(0.6f);
    }
    host.StepUntil([&] { return State(ratMind) == static_cast<int>(eRat::Flee); }, 5);
    sMarsh::WatchTheRatCurlUp(host);
    const std::string szDoing = ratMind.entity()->behaviorPart->GetCurrentBehaviorName();
    EXPECT_TRUE(szDoing == "hide" || szDoing == "hide_keep") << szDoing;
    EXPECT_EQ(State(ratMind), static_cast<int>(eRat::Flee));
    EXPECT_GT(ratFight.GetCurHP(), 0);
    host.Screenshot("lan/marsh/rat_hides");

    engine::Node& butterfly = sMarsh::Butterfly();
    // This player stays by the rat, keeping it in the fight, until the friend has seen it curl up too and sets off
    // across the meadow.
    host.StepUntil([] { return Other().GetNode().Position().x > 13; }, 90);
    sMarsh::RunTo(host, {14.0f, 0.9f});
    sMarsh::RunTo(host, sMarsh::kHostPastButterfly);
    sMarsh::RunTo(host, sMarsh::kHostAtButterfly);
    bool bHid = false;
    for (int nTry = 0; nTry < 40 && !host.Sees(Tr(kWhereDidItGo)); ++nTry) {
        bHid = bHid || State(butterflyMind) == static_cast<int>(eButterfly::FightHide);
        // Once it has gone there is nothing near to strike: this player only looks about.
        const bool bNear = sMarsh::Apart(butterfly, engine::Vec2(Own().GetNode().Position())) < 5.0f;
        if (!bHid && bNear) sMarsh::CloseInAndSwing(host, butterfly);
        host.Pass(0.3f);
    }
    host.StepUntil([&] { return host.Sees(Tr(kWhereDidItGo)); }, 20);
    EXPECT_LT(sMarsh::Apart(butterfly, sMarsh::kFarHide), 0.5f) << "gone to the far side of the marsh";
    EXPECT_NE(butterflyMind.entity()->fightObj->GetState(), LAN::CLanFightObj::eFightObjState::Fight);
    EXPECT_LT(butterflyMind.entity()->fightObj->GetCurHP(), butterflyMind.entity()->fightObj->GetMaxHP())
        << "the friends' clubs struck it";
    sMarsh::ExpectTheLineOverOwnCharacter(host);
    host.Screenshot("lan/marsh/butterfly_gone");
    sMarsh::RunTo(host, sMarsh::kHostDone);
    StepUntilTheClientEnds(host);
}

}  // namespace
