#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "combat/displays/lightning.h"
#include "combat/fight/indicators.h"
#include "engine/animation/animator.h"
#include "engine/base/object.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/machine/ai_fsm.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/scene/fsm_part.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_lobby.h"
#include "support/game/lan_players.h"
#include "support/game/walking.h"
#include "support/two_machines.h"

namespace {

using LanPlayers::Own;

/// The state of a creature's scene machine once it has fallen.
constexpr int kFallen = 2;
/// How far from a creature a warning of its strike may show: a flash or a slam is foretold where it will land.
constexpr float kWarningReach = 4;
/// What the friend's machine tells the host once its screen has shown the creature strike.
constexpr std::string_view kSawTheStrike = "saw it strike";

/// One creature kind, fought where the shared places put it.
struct sFightRow {
    const char* szKind;
    LanLobby::sPlace place;
    /// What the players go up to: the creature itself, or the one that calls it up.
    const char* szLure;
    /// The creature of that kind to fight: the first of these that is out.
    std::vector<const char*> listFought;
    /// Whether the kind strikes at all: the stone spider and the blighted deer never do.
    bool bStrikes = true;
    /// Where the host's player goes first, on a way that keeps clear of the place's other creatures.
    std::vector<engine::Vec2> listVia = {};
};

void PrintTo(const sFightRow& row, std::ostream* pOut) {
    *pOut << row.szKind;
}

/// From the orchard's yard east of the house, past the woodpile, to the pasture's corner.
const std::vector<engine::Vec2> kRoundTheHouse = {{22.6f, 15}, {22.6f, 20.6f}};

const sFightRow kRows[] = {
    {"DaYeZhu", {LanLobby::kBoarWood, 191, "scene_boar_wood"}, "DaYeZhu", {"DaYeZhu"}},
    {"HaoZhu", {LanLobby::kBoarWood, 191, "scene_boar_wood"}, "HaoZhu", {"HaoZhu"}},
    {"CiQiu", {LanLobby::kFlowerMarsh, 196, "scene_flower_marsh"}, "CiQiu", {"CiQiu"}},
    {"DaHua", {LanLobby::kFlowerMarsh, 196, "scene_flower_marsh"}, "DaHua", {"DaHua"}},
    {"XiaoHua", {LanLobby::kFlowerMarsh, 196, "scene_flower_marsh"}, "DaHua", {"Buds/Bud1", "Buds/Bud2", "Buds/Bud3"}},
    {"EGui", {LanLobby::kFlowerMarsh, 196, "scene_flower_marsh"}, "EGui", {"EGui"}},
    {"JuWen", {LanLobby::kFlowerMarsh, 196, "scene_flower_marsh"}, "JuWen", {"JuWen"}},
    {"Lu_BianYi", {LanLobby::kFlowerMarsh, 196, "scene_flower_marsh"}, "Lu_BianYi", {"Lu_BianYi"}, false},
    // The pasture lies behind the house: a walk straight at a creature there ends in the nook along the house's front,
    // shut between a barrel and the woodpile, so the way there goes round the woodpile's far side.
    {"BianYiNiu",
     {LanLobby::kOrchard, kSharedPlace, kSharedPlaceScene},
     "BianYiNiu",
     {"BianYiNiu"},
     true,
     kRoundTheHouse},
    {"DuJiaoShou",
     {LanLobby::kOrchard, kSharedPlace, kSharedPlaceScene},
     "DuJiaoShou",
     {"DuJiaoShou"},
     true,
     kRoundTheHouse},
    {"Xiaozhizhu", {LanLobby::kSpiderCave, 192, "scene_spider_cave"}, "Xiaozhizhu_West", {"Xiaozhizhu_West"}},
    {"Duzhizhu",
     {LanLobby::kSpiderCave, 192, "scene_spider_cave"},
     "Duzhizhu_East",
     {"Duzhizhu_East"},
     true,
     {{21, 3}}},
    {"DaZhiZhu", {LanLobby::kSpiderCave, 192, "scene_spider_cave"}, "DaZhiZhu", {"DaZhiZhu"}},
    {"ZhiZhuWang", {LanLobby::kSpiderCave, 192, "scene_spider_cave"}, "ZhiZhuWang", {"ZhiZhuWang"}},
    {"ShiZhu", {LanLobby::kSpiderCave, 192, "scene_spider_cave"}, "ShiZhu", {"ShiZhu"}, false},
    {"HuoYan", {LanLobby::kSulphurPit, 195, "scene_sulphur_pit"}, "HuoYan", {"HuoYan"}},
    {"LiuHuangChong",
     {LanLobby::kSulphurPit, 195, "scene_sulphur_pit"},
     "ShiYuan",
     {"Worms/Worm1", "Worms/Worm2", "Worms/Worm3"}},
    {"YeDan", {LanLobby::kWorkshop, 194, "scene_workshop"}, "YeDan", {"YeDan"}},
    {"ShanDianQuan", {LanLobby::kWorkshop, 194, "scene_workshop"}, "ShanDianQuan", {"ShanDianQuan"}},
    {"Kaishu", {LanLobby::kFlowerMarsh, 196, "scene_flower_marsh"}, "Kaishu", {"Kaishu"}},
    {"BianYi_HuDie", {LanLobby::kFlowerMarsh, 196, "scene_flower_marsh"}, "BianYi_HuDie", {"BianYi_HuDie"}},
    {"LieGou", {LanLobby::kOrchard, kSharedPlace, kSharedPlaceScene}, "LieGou", {"LieGou"}},
    {"YeJi", {LanLobby::kOrchard, kSharedPlace, kSharedPlaceScene}, "YeJi", {"YeJi"}, false},
    {"BianYi_FengChao",
     {LanLobby::kOrchard, kSharedPlace, kSharedPlaceScene},
     "BianYi_FengChao",
     {"BianYi_FengChao"},
     false},
    {"BianYi_DuFeng", {LanLobby::kOrchard, kSharedPlace, kSharedPlaceScene}, "BianYi_DuFeng", {"BianYi_DuFeng"}},
    {"HaoZhuWang", {LanLobby::kBoarWood, 191, "scene_boar_wood"}, "HaoZhuWang", {"HaoZhuWang"}},
    {"Muzhizhu", {LanLobby::kSpiderCave, 192, "scene_spider_cave"}, "Muzhizhu", {"Muzhizhu"}},
    {"ShiYuan", {LanLobby::kSulphurPit, 195, "scene_sulphur_pit"}, "ShiYuan", {"ShiYuan"}},
    {"XiangWeiXie", {LanLobby::kScorpionWaste, 193, "scene_scorpion_waste"}, "XiangWeiXie_East", {"XiangWeiXie_East"}},
    {"XiangWeiXie_Boss",
     {LanLobby::kScorpionWaste, 193, "scene_scorpion_waste"},
     "XiangWeiXie_Boss",
     {"XiangWeiXie_Boss"}},
};

/// A creature of the row as this machine shows it, and whether it has shown it striking.
class CFought {
public:
    explicit CFought(const sFightRow& row) : m_row(row) {}

    engine::Node& Lure() const { return LanPlayers::InThePlace(m_row.szLure); }
    /// The first of the row's creatures that is out, or none while none is.
    engine::Node* Out() const {
        for (const char* szPath : m_row.listFought) {
            engine::Node* pCreature = Here(szPath);
            if (pCreature && pCreature->IsActiveInHierarchy()) return pCreature;
        }
        return nullptr;
    }
    bool Fallen() const {
        return std::ranges::any_of(m_row.listFought, [](const char* szPath) {
            const engine::Node* pCreature = Here(szPath);
            const auto* pStates = pCreature ? pCreature->Get<LAN::CLanFSMPart>() : nullptr;
            return pStates && pStates->GetCurStateID() == kFallen;
        });
    }
    /// Looks whether one of the row's creatures that are out plays one of its attacks' clips, as the synchronised
    /// animator shows it on this machine, or has a warning or a bolt of the host's shown about it; once it has, it
    /// stays seen.
    bool Watch() {
        for (const char* szPath : m_row.listFought) {
            engine::Node* pCreature = Here(szPath);
            if (!pCreature || !pCreature->IsActiveInHierarchy()) continue;
            engine::Node& creature = *pCreature;
            if (const auto* pAnimator = creature.Get<engine::Animator>()) {
                const std::string szPlaying(pAnimator->StateName());
                if (AttackClips(creature).contains(szPlaying)) m_szSeen = szPlaying;
            }
            if (WarningNear(creature)) m_szSeen = "its warning";
            // The lightning hound's current leaps without a clip or a warning: a bolt from it to whoever it strikes.
            if (std::ranges::any_of(engine::Scenes::FindAll<CUVChainLightning>(),
                                    [&](const CUVChainLightning* pBolt) { return pBolt->start.Get() == &creature; })) {
                m_szSeen = "its lightning";
            }
        }
        return !m_szSeen.empty();
    }
    const std::string& Seen() const { return m_szSeen; }

private:
    /// The node of the place by its path, or none once it has gone.
    static engine::Node* Here(std::string_view szPath) {
        try {
            return &LanPlayers::InThePlace(szPath);
        } catch (const std::runtime_error&) {
            return nullptr;
        }
    }
    /// A warning indicator within reach of the creature: its strikes foretell themselves so on every machine.
    static bool WarningNear(const engine::Node& creature) {
        const engine::Vec2 v2It(creature.Position());
        const auto Near = [&](const auto& listIndicator) {
            return std::ranges::any_of(listIndicator, [&](const CIndicatorBase* pIndicator) {
                return glm::distance(engine::Vec2(pIndicator->GetNode().Position()), v2It) < kWarningReach;
            });
        };
        return Near(engine::Scenes::FindAll<CIndicatorCircle>()) || Near(engine::Scenes::FindAll<CIndicatorBox>()) ||
               Near(engine::Scenes::FindAll<CIndicatorSector>());
    }
    /// The clips of every attack that the kind's behaviours name: their wind-ups, flights and strikes.
    static std::set<std::string> AttackClips(const engine::Node& creature) {
        std::set<std::string> setClips;
        const auto* pPart = creature.Get<LAN::CLanBehaviorPart>();
        for (const auto& pConfig : pPart ? pPart->m_listConfigBehavior : decltype(pPart->m_listConfigBehavior){}) {
            if (pConfig->eBehavior == eBehaviorEnum::Move || pConfig->eBehavior == eBehaviorEnum::PlayAnimation ||
                pConfig->eBehavior == eBehaviorEnum::Null) {
                continue;
            }
            for (const auto* pList :
                 {&pConfig->Attack_listAnimationConfig_Prepare, &pConfig->Attack_listAnimationConfig_Fly,
                  &pConfig->Attack_listAnimationConfig_Do}) {
                for (const auto& entry : *pList) setClips.insert(entry.szAnimationName);
            }
        }
        return setClips;
    }

    const sFightRow& m_row;
    std::string m_szSeen;
};

class LanCreatureFights : public LanTripTest, public testing::WithParamInterface<sFightRow> {
protected:
    /// Steps for that long, looking at `watch` each frame.
    static void WatchFor(Game& game, float fSeconds, const std::function<void()>& watch) {
        for (int nFrame = 0; nFrame < static_cast<int>(fSeconds * 60); ++nFrame) {
            game.Step();
            watch();
        }
    }
    static float Apart(const engine::Node& a, const engine::Node& b) {
        return glm::distance(engine::Vec2(a.Position()), engine::Vec2(b.Position()));
    }
    /// Walks this machine's player with the arrow keys along the way that the place's ground leads to the creature,
    /// until it is within `fNear` of it; `watch` is looked at between the steps. The creature moves on while the
    /// player walks, so that the way is found again after each bend. Both are held by handles, and the walk ends once
    /// either has gone, as when the trip has ended beneath it.
    static void WalkUpTo(Game& game, const engine::Ref<engine::Node>& creature, float fNear,
                         const std::function<void()>& watch) {
        const engine::Ref<engine::Node> me(&Own().GetNode());
        const auto Gone = [&] { return !me || !creature; };
        const auto Near = [&] {
            if (Gone()) return true;
            watch();
            return Apart(*me, *creature) < fNear;
        };
        for (int nLeg = 0; nLeg < 30 && !Near(); ++nLeg) {
            const engine::Vec2 v2It(creature->Position());
            const engine::Vec2 v2Me(me->Position());
            const engine::Path way =
                engine::Navigation::FindPath(v2Me, engine::Navigation::NearestPoint(v2It, 2).value_or(v2It));
            // The next bend that is a step away: the first corners may lie where the player stands.
            const auto pBend = std::ranges::find_if(
                way.corners, [&](engine::Vec2 v2Corner) { return glm::distance(v2Corner, v2Me) > 0.5f; });
            const engine::Vec2 v2Bend = pBend != way.corners.end() ? *pBend : v2It;
            // A leg is a few steps long: a bend that the creature has left behind, or that a body stands on, is not
            // walked at for the two minutes that a walk may take.
            int nSteps = 0;
            try {
                WalkRoundWithKeys(game, *me, v2Bend, {.fReach = 0.3f, .stop = [&] { return ++nSteps > 40 || Near(); }});
            } catch (const std::exception&) {
                // Something stood in the way, or the creature came at the player: the next leg is found afresh.
                if (Gone()) return;
                game.Pass(0.3f);
            }
        }
    }
};

// Two friends set out for the place where the content puts the creature, and walk up to it. The host's player goes
// for it with its fists by the attack stick; it strikes back, and the friend's screen shows it strike; then one
// heavy blow of the host's player fells it, and both screens show it fallen.
TEST_P(LanCreatureFights, TheCreatureFightsWhereItLivesItsStrikeShowsOnTheFriendsScreenAndItsFallOnBoth) {
    const sFightRow& row = GetParam();
    limitSeconds = 300;
    const std::string szShots = std::string("lan/creature_fights/") + row.szKind;
    Game& host = SetOutTogether(row.place, [&](Game& client) {
        CFought fought(row);
        const auto Watch = [&] {
            if (!fought.Seen().empty() || !fought.Watch()) return;
            TellTheHost(kSawTheStrike);
            client.Screenshot(szShots + "_strike");
        };
        WalkUpTo(client, &fought.Lure(), 3.5f, Watch);
        client.StepUntil(
            [&] {
                Watch();
                return fought.Fallen();
            },
            150);
        if (row.bStrikes) EXPECT_FALSE(fought.Seen().empty()) << "the friend saw it strike";
        client.Pass(0.5f);
        client.Screenshot(szShots + "_fallen");
        // The host's screen shows the fall as well before the friend leaves.
        client.Pass(2);
    });
    CFought fought(row);
    // The stone spider's mind builds nothing, and never counts as awake.
    if (auto* pMind = fought.Lure().Get<LAN::CLanAIFSM>(); pMind && row.bStrikes) {
        host.StepUntil([&] { return pMind->IsActive(); }, 10);
    }
    const auto Watch = [&] { fought.Watch(); };
    for (const engine::Vec2& v2Via : row.listVia) WalkRoundWithKeys(host, Own().GetNode(), v2Via, {.fReach = 0.4f});
    WalkUpTo(host, &fought.Lure(), 2.5f, Watch);
    // Two blows of the fists, which need to be close, and then the player keeps by it until it has struck back.
    constexpr int kBlows = 2;
    for (int nTurn = 0; nTurn < 60; ++nTurn) {
        engine::Node* pOut = fought.Out();
        if (pOut && nTurn >= kBlows && (!row.bStrikes || !fought.Seen().empty())) break;
        const engine::Ref<engine::Node> creature(pOut ? pOut : &fought.Lure());
        WalkUpTo(host, creature, 0.9f, Watch);
        if (!creature) break;
        if (nTurn < kBlows || !pOut) StrikeWithStick(host, Own().GetNode(), *creature, 0.1f);
        WatchFor(host, 0.4f, Watch);
    }
    host.Screenshot(szShots + "_strike");
    if (row.bStrikes) ASSERT_FALSE(fought.Seen().empty()) << "it never struck";
    // The host's player keeps by it, and it keeps striking, until the friend's screen has shown a strike too: a
    // machine that has fallen behind may take a whole strike in one frame, and see the next.
    if (row.bStrikes) {
        host.StepUntil(
            [&] {
                if (engine::Node* pOut = fought.Out(); pOut && Apart(Own().GetNode(), *pOut) > 1.2f) {
                    WalkUpTo(host, pOut, 0.9f, Watch);
                }
                return HostHeard(kSawTheStrike) || !fought.Out();
            },
            90 * Slowness());
    }
    ASSERT_NE(fought.Out(), nullptr) << "it left before it fell";
    engine::Node& creature = *fought.Out();
    LAN::CLanFightObj& fightObj = *creature.Get<LAN::CLanFightObj>();
    for (int nBlow = 0; nBlow < 10 && !fought.Fallen(); ++nBlow) {
        if (!fightObj.IsDead()) LanPlayers::Strike(creature.Position(), 99999, 0.6f);
        for (int nFrame = 0; nFrame < 30 && !fought.Fallen(); ++nFrame) host.Step();
    }
    EXPECT_TRUE(fought.Fallen()) << "it fell on the host";
    host.Screenshot(szShots + "_fallen");
    StepUntilTheClientEnds(host);
}

INSTANTIATE_TEST_SUITE_P(InTheirPlaces, LanCreatureFights, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<sFightRow>& info) { return info.param.szKind; });

}  // namespace
