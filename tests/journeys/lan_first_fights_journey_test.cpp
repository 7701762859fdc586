#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "ai/ai_data.h"
#include "ai/patrol/patrol_area.h"
#include "core/math_util.h"
#include "core/timers.h"
#include "engine/base/object.h"
#include "engine/base/plane.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/shapes.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "hud/world/label_stacking.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/network_lobby_manager.h"
#include "lan/player/main_character.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_lobby.h"
#include "support/game/lan_players.h"
#include "support/game/marker_checks.h"
#include "support/game/walking.h"
#include "support/two_machines.h"

namespace {

using LanPlayers::Own;

/// The first creature that two players meet as they come into a shared place: the one that strikes nearest the way in.
struct sFirstFight {
    const char* szPlace;
    LanLobby::sPlace place;
    /// The creature, by its name in the place.
    const char* szFoe;
    /// A marker of a point of work by the way in, by its path in the place, which the creature's name must never sit
    /// under nor over; none where no point stands near the fight.
    const char* szMarkerNearBy = nullptr;
};

void PrintTo(const sFirstFight& row, std::ostream* pOut) {
    *pOut << row.szPlace;
}

const sFirstFight kFirstFights[] = {
    {"Orchard", {LanLobby::kOrchard, kSharedPlace, kSharedPlaceScene}, "LieGou"},
    {"BoarWood", {LanLobby::kBoarWood, 191, "scene_boar_wood"}, "HaoZhu"},
    {"SpiderCave", {LanLobby::kSpiderCave, 192, "scene_spider_cave"}, "Xiaozhizhu_West"},
    {"ScorpionWaste", {LanLobby::kScorpionWaste, 193, "scene_scorpion_waste"}, "XiangWeiXie_East"},
    {"Workshop", {LanLobby::kWorkshop, 194, "scene_workshop"}, "ShanDianQuan"},
    {"SulphurPit", {LanLobby::kSulphurPit, 195, "scene_sulphur_pit"}, "HuoYan"},
    {"FlowerMarsh", {LanLobby::kFlowerMarsh, 196, "scene_flower_marsh"}, "Kaishu", "Signpost/WayHome/Marker"},
};

/// A first fight of two friends, played on both machines.
class LanFirstFightTest : public LanTripTest {
protected:
    /// The friend plays on its machine and the host on this one. The friend's leaving ends the trip under the host,
    /// and either machine may run behind the other, so the friend stays on until the host has played its part to the
    /// end.
    void OnBothMachines(const std::function<void(Game&, bool)>& play) {
        limitSeconds = 300;
        Client([&] {
            Game client(Seed());
            play(client, false);
            StepUntilTheHostHasDone(client);
            LAN::CNetworkLobbyManager::Instance()->StopClient(false);
            client.Step(5);
        });
        Game host(Seed());
        play(host, true);
        StepUntilTheClientEnds(host);
    }
};

/// Two friends on their first day, bare-handed, who set out for a shared place and go together at the first creature
/// that they meet there.
class LanFirstFights : public LanFirstFightTest, public testing::WithParamInterface<sFirstFight> {
protected:
    static engine::Node& Foe() { return LanPlayers::InThePlace(GetParam().szFoe); }
    /// Its bar, which the host sends to both machines, is empty.
    static bool FoeDown() {
        const auto* pFight = Foe().Get<LAN::CLanFightObj>();
        return pFight && pFight->GetCurHPPercent() <= 0;
    }
    static bool Fallen() { return Own().GetNode().Get<LAN::CLanMainCharacter>()->IsDead(); }
    /// Up to the foe and at it with bare fists by the attack stick, until it is down or this player has fallen.
    static void FightIt(Game& game, const std::string& szMidFight) {
        for (int nTry = 0; nTry < 150 && !FoeDown() && !Fallen(); ++nTry) {
            WalkUpToWithKeys(game, Own().GetNode(), Foe(), 1.0f, [] { return FoeDown() || Fallen(); });
            if (!FoeDown() && !Fallen()) StrikeWithStick(game, Own().GetNode(), Foe(), 0.2f);
            if (nTry == 1) game.Screenshot(szMidFight);
        }
        game.StepUntil([] { return FoeDown() || Fallen(); }, 10);
    }
    static float Apart() { return engine::PlanarDistance(Own().GetNode().Position(), Foe().Position()); }
    /// The foe where this player sees it now, on the ground.
    static engine::Vec2 Glance() { return engine::Vec2(Foe().Position()); }
    /// As a newcomer fights, bare-handed and a moment behind what the foe does: along the way that the ground leads
    /// until the foe is a few steps off, then with the arrow keys to where it was seen, and there a press of the attack
    /// stick toward where it is seen then, held as a newcomer holds it; after each blow a moment to see what it did.
    /// The fight is given up once it has gone on for longer than a newcomer would bear. The host runs the foe, so its
    /// clock is the fight's: the friend's machine, which may run ahead of the host's or behind it, fights on until the
    /// foe is down, the friend has fallen or the host has done.
    static void FightAsNewcomers(Game& game, bool bHost, const std::string& szMidFight) {
        const auto over = [] { return FoeDown() || Fallen(); };
        const float fFrom = engine::Time::Now();
        const auto bearable = [&] { return bHost ? engine::Time::Now() - fFrom < kPatience : !HostHasDone(); };
        for (int nTry = 0; !over() && bearable(); ++nTry) {
            if (Apart() > kInSight) WalkUpToWithKeys(game, Own().GetNode(), Foe(), kInSight, over);
            if (Apart() > kBlowReach) StepToward(game, Glance(), over);
            if (over()) break;
            const engine::Vec2 v2Seen = Glance();
            game.Pass(kReaction);
            StrikeTowardWithStick(game, Own().GetNode(), v2Seen, kNewcomersHold);
            game.Pass(kReaction);
            if (nTry == 1) game.Screenshot(szMidFight);
        }
        for (int nFrame = 0; nFrame < engine::kFramesPerSecond && !over(); ++nFrame) game.Step();
    }
    /// Holds the arrow key that points most nearly at the spot until this player is there, something stops it, or a
    /// newcomer would look again.
    static void StepToward(Game& game, engine::Vec2 v2Spot, const std::function<bool()>& stop) {
        const auto left = [&] { return v2Spot - engine::Vec2(Own().GetNode().Position()); };
        const engine::Vec2 v2Left = left();
        const bool bAcross = std::abs(v2Left.x) > std::abs(v2Left.y);
        const engine::Key key = bAcross ? (v2Left.x > 0 ? engine::Key::D : engine::Key::A)
                                        : (v2Left.y > 0 ? engine::Key::W : engine::Key::S);
        game.Hold(key);
        for (int nFrame = 0; nFrame < engine::RoundToInt(kLooksAgain * engine::kFramesPerSecond); ++nFrame) {
            const float fLeft = bAcross ? left().x : left().y;
            if (stop() || glm::length(left()) < kBlowReach / 2 || (fLeft > 0) != ((bAcross ? v2Left.x : v2Left.y) > 0))
                break;
            game.Step();
        }
        game.Release(key);
    }
    /// Seconds of a fight that a newcomer bears before going home.
    static constexpr float kPatience = 60;
    /// Nearer than this a newcomer goes straight at the foe rather than along the way.
    static constexpr float kInSight = 3;
    /// Nearer than this a newcomer strikes where it stands.
    static constexpr float kBlowReach = 1;
    /// Seconds that a newcomer holds the attack stick, and takes to see what has happened and act on it.
    static constexpr float kNewcomersHold = 0.5f;
    static constexpr float kReaction = 1.0f;
    /// Seconds that a newcomer walks on before looking where the foe has gone.
    static constexpr float kLooksAgain = 1;
    /// Looks at each frame as drawn, once the names have taken their places, at whether the marker and the creature's
    /// name are both up, and whether one sits on the other.
    struct sMarkerWatch {
        engine::Node* pMarker = nullptr;
        engine::Node* pName = nullptr;
        int nBothUp = 0;
        int nOnEachOther = 0;
        void Look() {
            if (!pMarker || !pName) return;
            const auto marker = LabelsOf(*pMarker);
            const auto name = LabelsOf(*pName);
            if (!marker || !name) return;
            ++nBothUp;
            if (marker->Overlaps(*name)) ++nOnEachOther;
        }
    };
    /// Looks at every plate over a creature and at the friend's tag once the frame's places are final, as drawn: a
    /// creature's name and its bar stand as one plate, by its own body and off both players' bodies, and the tag stands
    /// just over the friend or just under the feet.
    struct sPlateWatch {
        bool bOn = false;
        int nFrames = 0;
        int nBarApart = 0;
        int nFarFromItsBody = 0;
        int nOnAPlayer = 0;
        int nTagOff = 0;
        /// Frames in which the foe's plate was up, and of those the frames in which it faded off a player.
        int nFoeUp = 0;
        int nFoeFaded = 0;
        std::string szFirst;
        /// World units over or under its owner's body that a creature's plate stays within.
        static constexpr float kShortReach = 2.0f;
        void Note(int& nCount, const std::string& szWhat) {
            if (nCount++ == 0) szFirst += szWhat + "; ";
        }
        static std::optional<engine::Rect> BodyOf(engine::Node& owner) {
            const engine::Node* pBody = owner.FindChild("Body");
            std::optional<engine::Rect> box;
            (pBody ? *pBody : owner).VisitInChildren<engine::Renderer>([&](const engine::Renderer& part) {
                if (!part.GetNode().IsActiveInHierarchy() || !part.IsEnabled()) return;
                const engine::Rect rect = part.WorldBounds();
                box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
            });
            return box;
        }
        static std::string Shown(const engine::Rect& box) {
            return "(" + std::to_string(box.min.x) + " " + std::to_string(box.min.y) + ")-(" +
                   std::to_string(box.max.x) + " " + std::to_string(box.max.y) + ")";
        }
        void Look() {
            if (!bOn) return;
            ++nFrames;
            std::vector<engine::Rect> listBodies;
            for (const engine::Ref<LAN::CLanEntity>& pPlayer : LAN::CLanMainCharacter::listPlayers()) {
                if (!pPlayer || !pPlayer->GetNode().IsActiveInHierarchy()) continue;
                if (const auto body = BodyOf(pPlayer->GetNode())) listBodies.push_back(*body);
            }
            for (CStackedWorldLabel* pLabel : engine::EnabledOfKind<CStackedWorldLabel>()) {
                engine::Node& label = pLabel->GetNode();
                if (!label.IsActiveInHierarchy()) continue;
                if (pLabel->m_bAlwaysShown) {
                    if (!pLabel->faded()) LookAtTheTag(label);
                    continue;
                }
                auto* pOwner = label.GetInParents<LAN::CLanFightObj>();
                if (!pOwner || pLabel->m_listCarried.empty()) continue;
                if (pOwner->GetNode().Name() == GetParam().szFoe) ++nFoeUp;
                if (pLabel->faded()) {
                    if (pOwner->GetNode().Name() == GetParam().szFoe) ++nFoeFaded;
                    continue;
                }
                const engine::Vec3 v3Name = label.Position();
                const std::string szWho = pOwner->GetNode().Name();
                for (const engine::Ref<engine::Node>& pBar : pLabel->m_listCarried) {
                    if (!pBar || !pBar->IsActiveInHierarchy()) continue;
                    const engine::Vec3 v3Apart = pBar->Position() - v3Name;
                    // Under its own name, as the plate is made.
                    if (std::abs(v3Apart.x) > 0.03f || v3Apart.y > -0.2f || v3Apart.y < -0.5f)
                        Note(nBarApart, szWho + "'s bar stands " + std::to_string(v3Apart.x) + ", " +
                                            std::to_string(v3Apart.y) + " from its name");
                }
                // The plate spans its owner's body from side to side, and stands no higher over it than a short reach.
                const engine::Rect plate = pLabel->Box();
                const std::optional<engine::Rect> own = BodyOf(pOwner->GetNode());
                const bool bSpans = own && plate.min.x <= own->max.x && plate.max.x >= own->min.x;
                const bool bNear =
                    own && plate.min.y - own->max.y < kShortReach && own->min.y - plate.max.y < kShortReach;
                if (!bSpans || !bNear)
                    Note(nFarFromItsBody,
                         szWho + "'s plate stands off its body: plate " + Shown(plate) + ", lift " +
                             std::to_string(pLabel->lift()) + ", body " + (own ? Shown(*own) : std::string("none")) +
                             ", name at " + std::to_string(v3Name.x) + " " + std::to_string(v3Name.y) + ", owner at " +
                             std::to_string(pOwner->GetNode().Position().x) + " " +
                             std::to_string(pOwner->GetNode().Position().y) + ", frame " + std::to_string(nFrames));
                for (const engine::Rect& body : listBodies) {
                    if (plate.Overlaps(body))
                        Note(nOnAPlayer, szWho + "'s plate lies on a player: plate " + Shown(plate) + ", lift " +
                                             std::to_string(pLabel->lift()) + ", aside " +
                                             std::to_string(pLabel->aside()) + ", body " + Shown(body) + ", frame " +
                                             std::to_string(nFrames));
                }
            }
        }
        void LookAtTheTag(const engine::Node& label) {
            const auto* pFriend = label.GetInParents<LAN::CLanEntity>();
            if (!pFriend) return;
            // Up and aside in the world, whichever way the friend turns, in the friend's own size.
            const float fSize = glm::length(pFriend->GetNode().LocalToWorld().Vector({1, 0, 0}));
            const engine::Vec3 v3From = (label.Position() - pFriend->GetNode().Position()) / std::max(fSize, 1e-4f);
            // Over the head it may rise over the friend's own bars when more of them are up, no further. Where it
            // reaches under a control it steps off it as a name does: aside no further than its plate still spans the
            // friend, up or down no further than its own height.
            constexpr float kOver = 1.04f, kMostOver = 1.4f, kUnder = -0.9f, kNear = 0.1f;
            constexpr float kHalfPlate = 0.45f, kPlateHigh = 0.3f;
            const bool bOver = v3From.y > kOver - kPlateHigh - kNear && v3From.y < kMostOver + kPlateHigh;
            const bool bOverOrUnder = bOver || std::abs(v3From.y - kUnder) < kPlateHigh + kNear;
            if (std::abs(v3From.x) > kHalfPlate + kNear || !bOverOrUnder)
                Note(nTagOff, "the friend's tag stands " + std::to_string(v3From.x) + ", " + std::to_string(v3From.y) +
                                  " from the friend");
        }
    };
    static sPlateWatch& Plates() {
        static sPlateWatch watch;
        return watch;
    }
    static sMarkerWatch& Marker() {
        static sMarkerWatch watch;
        return watch;
    }
    /// Fights the place's first creature, by the stick at it or as newcomers do, and looks at every plate meanwhile.
    void Play(Game& game, bool bHost, bool bAsNewcomers = false) {
        const sFirstFight& row = GetParam();
        engine::Registry::Shared().AddStep(engine::Phase::Draw, [] {
            Plates().Look();
            Marker().Look();
        });
        if (bHost) {
            SetOutAsHost(game, row.place);
        } else {
            SetOutAsFriend(game, row.place);
        }
        Marker() = {};
        if (row.szMarkerNearBy) {
            Marker().pMarker = &LanPlayers::InThePlace(row.szMarkerNearBy);
            Marker().pName = Foe().Find("Lb_Name");
        }
        Plates() = {};
        Plates().bOn = true;
        const std::string szShot = std::string("lan/first_fights/") + row.szPlace + (bAsNewcomers ? "_plates" : "");
        if (bAsNewcomers) {
            FightAsNewcomers(game, bHost, szShot + "_mid_fight");
        } else {
            FightIt(game, szShot + "_mid_fight");
        }
        game.Pass(0.5f);
        Plates().bOn = false;
        const sMarkerWatch watch = std::exchange(Marker(), {});
        game.Screenshot(szShot);
        if (row.szMarkerNearBy) {
            EXPECT_EQ(watch.nOnEachOther, 0) << "frames, of " << watch.nBothUp << " with both up, where the marker "
                                             << "and the creature's name sat on each other";
        }
        const sPlateWatch& plates = Plates();
        EXPECT_GT(plates.nFrames, 0) << "no frame of the fight was looked at";
        EXPECT_EQ(plates.nBarApart, 0) << "times, in " << plates.nFrames
                                       << " frames, that a creature's bar stood apart from its name";
        EXPECT_EQ(plates.nFarFromItsBody, 0) << "times that a creature's name stood off its own body";
        EXPECT_EQ(plates.nOnAPlayer, 0) << "times that a creature's plate lay on a player's body";
        EXPECT_EQ(plates.nTagOff, 0) << "frames where the friend's tag stood off the friend";
        // Faded it tells nothing: it fades only for the moments that the two stand on it over and under.
        EXPECT_GT(plates.nFoeUp, 0) << "the foe's plate was never up in the fight";
        EXPECT_LE(plates.nFoeFaded * 10, plates.nFoeUp)
            << "frames, of " << plates.nFoeUp << " with the foe's plate up, in which it was faded";
        std::printf("%s: the foe's plate faded in %d of %d frames\n", row.szPlace, plates.nFoeFaded, plates.nFoeUp);
        EXPECT_EQ(plates.szFirst, "") << "the first fault of each kind";
        EXPECT_TRUE(FoeDown()) << "the first creature of the place still stands";
        EXPECT_FALSE(Fallen()) << "this machine's player fell in the first fight of the place";
    }
    /// The two fight as newcomers do, and are done within a newcomer's patience.
    void PlayAsNewcomers(Game& game, bool bHost) {
        const sFirstFight& row = GetParam();
        if (bHost) {
            SetOutAsHost(game, row.place);
        } else {
            SetOutAsFriend(game, row.place);
        }
        const float fFrom = engine::Time::Now();
        FightAsNewcomers(game, bHost, std::string("lan/first_fights/") + row.szPlace + "_newcomers_mid_fight");
        const float fFought = engine::Time::Now() - fFrom;
        game.Pass(0.5f);
        game.Screenshot(std::string("lan/first_fights/") + row.szPlace + "_newcomers");
        std::printf("%s: the newcomers' fight took %.1f seconds\n", row.szPlace, fFought);
        EXPECT_TRUE(FoeDown()) << "the first creature of the place still stands after " << fFought
                               << " seconds of a newcomers' fight, its bar at "
                               << Foe().Get<LAN::CLanFightObj>()->GetCurHPPercent();
        EXPECT_FALSE(Fallen()) << "this machine's player fell in the first fight of the place";
    }
};

// Both players come in bare-handed on their first day and go for the place's first creature together: it goes down,
// and both still stand.
TEST_P(LanFirstFights, TwoBareHandedFriendsWinTheFirstFightOfThePlace) {
    OnBothMachines([&](Game& game, bool bHost) { Play(game, bHost); });
}

// Two newcomers who walk at the foe and press attack toward where they saw it crowd round it from every side: its name
// and bar still stand as one plate by its own body and off both of them, and off the marker by the way in.
TEST_P(LanFirstFights, PlatesStayByTheirBodiesAsNewcomersFight) {
    OnBothMachines([&](Game& game, bool bHost) { Play(game, bHost, true); });
}

// Two newcomers, a moment behind what the foe does, who walk at it and press attack toward where they saw it: the
// spark hound of the workshop kept out of their reach behind its pipe, and the tree rat of the marsh stood off as
// fast as they came. At every shared place they finish their first fight within a newcomer's patience.
TEST_P(LanFirstFights, TwoBareHandedNewcomersFinishTheFirstFightOfThePlaceInTime) {
    OnBothMachines([&](Game& game, bool bHost) { PlayAsNewcomers(game, bHost); });
}

INSTANTIATE_TEST_SUITE_P(AtEachPlace, LanFirstFights, testing::ValuesIn(kFirstFights),
                         [](const testing::TestParamInfo<sFirstFight>& info) { return info.param.szPlace; });

/// A place whose path leads two newcomers to their first fight, past its great creatures, who keep to their own ground.
struct sWayIn {
    const char* szPlace;
    LanLobby::sPlace place;
    /// The creature at the path's end, by its name in the place.
    const char* szFoe;
    /// Those who must not come out to the two meanwhile.
    std::vector<const char*> listKeepers;
    /// How long after coming in the two stay on where they won, choosing where to go next, with the keepers still
    /// away; 0 is not at all. Where they stand, each keeper that wanders an area keeps out of reach of them wherever
    /// in it it goes, so that a short stay stands for as long as they look about.
    float fChoosingUntil = 0;
    /// How long the two stand and look once their blows have brought the foe below half, as newcomers stop to see
    /// what they did, before they go at it again; 0 is not at all.
    float fStopsToLook = 0;
};

void PrintTo(const sWayIn& row, std::ostream* pOut) {
    *pOut << row.szPlace;
}

const sWayIn kWaysIn[] = {
    // Once badly hurt, the porcupine charges through the two and stands off; it is still theirs to finish.
    {"BoarWood", {LanLobby::kBoarWood, 191, "scene_boar_wood"}, "EastWood/HaoZhu", {"HaoZhuWang"}, 0, 3},
    {"SpiderCave",
     {LanLobby::kSpiderCave, 192, "scene_spider_cave"},
     "Xiaozhizhu_West",
     {"Mother/Muzhizhu", "Duzhizhu_East", "Great/DaZhiZhu", "King/ZhiZhuWang"}},
    // The flame at the vents is the first that comes to two who walk in; the stone ape sits on in its hollow.
    {"SulphurPit", {LanLobby::kSulphurPit, 195, "scene_sulphur_pit"}, "VentField/HuoYan", {"Hollow/ShiYuan"}},
    // The hound of the east yard is the first; the egg bird keeps to its nest in the west. It roams on as it is struck,
    // and a wound stays with it while the two catch up.
    {"Workshop", {LanLobby::kWorkshop, 194, "scene_workshop"}, "EastYard/ShanDianQuan", {"WestYard/YeDan"}, 0, 3},
    // The moth and the ghost feed and drift well away from the rat by the way in, for as long as two newcomers stand
    // there and look about.
    {"FlowerMarsh",
     {LanLobby::kFlowerMarsh, 196, "scene_flower_marsh"},
     "Roots/Kaishu",
     {"Butterfly/BianYi_HuDie", "EastPool/EGui"},
     15},
};

/// What the friend's machine tells the host once it has stayed on as long as the row says.
constexpr std::string_view kLookedAbout = "looked about";

/// How far the point lies from the polygon; 0 within it.
float FromPolygon(engine::Vec2 v2Point, const std::vector<engine::Vec2>& listCorner) {
    if (CMathUtil::IsPointInPolygon(v2Point, listCorner)) return 0;
    float fNearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < listCorner.size(); ++i) {
        const engine::Vec2 v2A = listCorner[i];
        const engine::Vec2 v2Side = listCorner[(i + 1) % listCorner.size()] - v2A;
        const float fAlong = std::clamp(glm::dot(v2Point - v2A, v2Side) / glm::dot(v2Side, v2Side), 0.0f, 1.0f);
        fNearest = std::min(fNearest, glm::distance(v2Point, v2A + fAlong * v2Side));
    }
    return fNearest;
}

/// Two friends on their first day, bare-handed, who come into a place and do what a newcomer does: walk the path from
/// the way in to its end, and go at the first creature that they meet there. The place's great creatures keep to
/// their ground the while: they are met only by going to them.
class LanPathToTheFirstFight : public LanFirstFightTest, public testing::WithParamInterface<sWayIn> {
protected:
    static engine::Node& Foe() { return LanPlayers::InThePlace(GetParam().szFoe); }
    static bool FoeDown() {
        const auto* pFight = Foe().Get<LAN::CLanFightObj>();
        return pFight && pFight->GetCurHPPercent() <= 0;
    }
    static bool Fallen() { return Own().GetNode().Get<LAN::CLanMainCharacter>()->IsDead(); }
    /// The path's bends beyond where this player came in, to its end, as the ground draws it.
    static std::vector<engine::Vec2> ThePath() {
        const float fArrivedAt = Own().GetNode().Position().y;
        std::vector<engine::Vec2> list;
        for (const engine::Vec2& v2Bend : LanPlayers::InThePlace("Way").Get<engine::LineRenderer>()->Points()) {
            if (v2Bend.y > fArrivedAt) list.push_back(v2Bend);
        }
        return list;
    }
    /// Looks each frame at how near the keepers come to this machine's player, and on the host, which runs their
    /// minds, whether any of them goes into a fight.
    struct sKeeperWatch : engine::Object, BaseCore::IFrameHandler {
        std::vector<engine::Node*> listKeeper;
        float fNearest = std::numeric_limits<float>::max();
        std::string szFought;
        /// Since the two came in.
        float fSeconds = 0;
        /// The foe's bar as this machine last showed it, and how often it has risen since it was first struck.
        float fFoeBar = 1;
        int nFoeMended = 0;
        void OnFrameCallback(float fDt) override {
            fSeconds += fDt;
            if (const auto* pFoe = Foe().Get<LAN::CLanFightObj>()) {
                const float fBar = pFoe->GetCurHPPercent();
                if (fBar > fFoeBar && !pFoe->IsDead()) ++nFoeMended;
                fFoeBar = fBar;
            }
            for (engine::Node* pKeeper : listKeeper) {
                fNearest = std::min(fNearest, engine::PlanarDistance(pKeeper->Position(), Own().GetNode().Position()));
                const auto* pFight = pKeeper->Get<LAN::CLanFightObj>();
                if (szFought.empty() && pFight && pFight->IsFighting()) szFought = pKeeper->Name();
            }
        }
    };
    void Play(Game& game, bool bHost) {
        const sWayIn& row = GetParam();
        if (bHost) {
            SetOutAsHost(game, row.place);
        } else {
            SetOutAsFriend(game, row.place);
        }
        sKeeperWatch watch;
        for (const char* szKeeper : row.listKeepers) watch.listKeeper.push_back(&LanPlayers::InThePlace(szKeeper));
        Frames::Sub(&watch);
        const auto stop = [] { return FoeDown() || Fallen(); };
        for (const engine::Vec2& v2Bend : ThePath()) {
            WalkRoundWithKeys(game, Own().GetNode(), v2Bend, {.fReach = 0.5f, .stop = stop});
        }
        bool bLooked = row.fStopsToLook <= 0;
        const auto toLook = [&] { return !bLooked && Foe().Get<LAN::CLanFightObj>()->GetCurHPPercent() < 0.5f; };
        for (int nTry = 0; nTry < 150 && !stop(); ++nTry) {
            WalkUpToWithKeys(game, Own().GetNode(), Foe(), 1.0f, [&] { return stop() || toLook(); });
            if (!stop() && !toLook()) StrikeWithStick(game, Own().GetNode(), Foe(), 0.2f);
            if (!stop() && toLook()) {
                bLooked = true;
                game.Pass(row.fStopsToLook);
            }
        }
        game.StepUntil(stop, 10);
        game.Pass(0.5f);
        EXPECT_TRUE(bLooked) << "the two never brought the foe below half";
        const bool bStays = row.fChoosingUntil > 0 && FoeDown() && !Fallen();
        if (bStays) {
            game.StepUntil([&] { return Fallen() || watch.fSeconds >= row.fChoosingUntil; }, row.fChoosingUntil + 10);
            ExpectTheKeepersRoundsOutOfReach(watch.listKeeper);
        }
        // Each machine counts its own frames, and one that keeps up with the clock counts faster than one that falls
        // behind, while the friend's leaving would end the trip under the host: so the friend, its stay over, says so
        // and waits, and the host, which runs the keepers' minds, looks on until it has heard and then walks on.
        std::optional<engine::Vec2> v2HostStood;
        if (row.fChoosingUntil > 0 && !bHost) {
            if (bStays) v2HostStood = engine::Vec2(LanPlayers::Other().GetNode().Position());
            TellTheHost(kLookedAbout);
        }
        if (bStays && bHost) game.StepUntil([] { return Fallen() || HostHeard(kLookedAbout); }, 60);
        Frames::UnSub(&watch);
        game.Screenshot(std::string("lan/first_fights/") + row.szPlace + "AlongThePath");
        EXPECT_TRUE(FoeDown()) << "the creature at the end of the path still stands";
        EXPECT_FALSE(Fallen()) << "this machine's player fell on the way to the first fight of the place";
        EXPECT_GT(watch.fNearest, kKeepersReach) << "a great creature of the place came out to this machine's player";
        EXPECT_EQ(watch.nFoeMended, 0) << "times that the foe's bar rose again while the two went at it";
        if (bHost) EXPECT_EQ(watch.szFought, "") << "went into a fight";
        if (bStays && bHost) game.HoldFor(engine::Key::W, 0.5f);
        if (v2HostStood) {
            game.StepUntil(
                [&] {
                    return glm::distance(engine::Vec2(LanPlayers::Other().GetNode().Position()), *v2HostStood) > 0.3f;
                },
                60);
        }
    }
    /// Nearer than this, a great creature's blows reach.
    static constexpr float kKeepersReach = 5;
    /// Wherever a keeper that wanders an area goes in it, this machine's player, where it stands, is out of reach.
    static void ExpectTheKeepersRoundsOutOfReach(const std::vector<engine::Node*>& listKeeper) {
        const engine::Vec2 v2Me(Own().GetNode().Position());
        for (const engine::Node* pKeeper : listKeeper) {
            const auto* pData = pKeeper->Get<CAIData>();
            if (!pData || pData->Partrol_eType != eAIPartrolType::Area) continue;
            sPartrolAreaShape round;
            round.ReadArea(pData);
            ASSERT_TRUE(round.HasArea()) << pKeeper->Name() << " wanders an area that it has not got";
            EXPECT_GT(FromPolygon(v2Me, round.vertices), kKeepersReach)
                << pKeeper->Name() << "'s round comes within reach of where this machine's player stays on";
        }
    }
};

TEST_P(LanPathToTheFirstFight, TwoBareHandedFriendsWalkThePathAndWinTheirFirstFightWithoutMeetingTheGreatCreatures) {
    OnBothMachines([&](Game& game, bool bHost) { Play(game, bHost); });
}

INSTANTIATE_TEST_SUITE_P(AtEachPlace, LanPathToTheFirstFight, testing::ValuesIn(kWaysIn),
                         [](const testing::TestParamInfo<sWayIn>& info) { return info.param.szPlace; });

}  // namespace
