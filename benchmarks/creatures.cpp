#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "combat/entity.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/fight_unit.h"
#include "core/client_global.h"
#include "engine/base/strings.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "figure.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"

namespace {

/// Each creature has this much ground of its own, whatever the size of the crowd.
constexpr float kSpacing = 4;
constexpr int kSmallCrowd = 50;
constexpr int kLargeCrowd = 500;
static_assert(kLargeCrowd % kSmallCrowd == 0, "the large crowd repeats the small one whole");
constexpr int kFighters = 100;
constexpr int kLargeBattle = 200;
constexpr int kFramesPerRun = 10;
/// A crowd is timed once it has settled into its patrols, for at least this long in each of its turns.
constexpr float kCrowdSettleSeconds = 20;
constexpr float kCrowdTimedSeconds = 10;
/// Half the height of a player's view of a field, in world units, as the game's places have it.
constexpr float kPlayersViewSize = 5.5f;
constexpr float kBattleSeconds = 120;
/// Hit points that last the whole battle.
constexpr int kEnduringHP = 1'000'000;

/// The kinds that make up a crowd, in turn: wildlife, the blight, robbers, townsfolk and the player's allies.
constexpr std::string_view kRoamers[] = {
    "wild_boar",     "goat",        "mutated_deer", "hunting_dog",    "small_spider", "shore_crab", "pheasant",
    "beetle",        "grey_beetle", "greyling",     "vine_walker",    "spitter",      "avenger",    "robber",
    "robber_archer", "townsperson", "guard_spear",  "teammate_spear", "hire_club",
};
/// The kinds on the side of the blight in a battle, and on the side of the valley.
constexpr std::string_view kRaiders[] = {"wild_boar",   "beetle",  "grey_beetle", "greyling", "avenger",
                                         "vine_walker", "spitter", "hunting_dog", "robber",   "mad_bull"};
constexpr std::string_view kDefenders[] = {"guard_spear", "teammate_spear", "teammate_club", "hire_club",
                                           "teammate_machete"};

/// The template of a kind, whichever folder it lies in.
std::string TemplateOf(std::string_view szKind) {
    const bool bAlly = szKind.starts_with("teammate_") || szKind.starts_with("hire_");
    return fmt::format("combat/{}/{}", bAlly ? "allies" : "creatures", szKind);
}

/// A creature of the kind given, roaming a den of its own around its place, on the side of the camp given.
std::string Creature(std::string_view szKind, std::string_view szName, engine::Vec2 v2At, int nCampID) {
    return fmt::format(
        "{0}Den: {{at: [{1}, {2}], CTerritory: {{fRadius: 3}}}}\n"
        "{0}Area: {{at: [{1}, {2}], PolygonCollider: {{points: [[-1.5, -1.5], [1.5, -1.5], [1.5, 1.5], [-1.5, 1.5]], "
        "trigger: true}}}}\n"
        "{0}:\n"
        "  from: {5}\n"
        "  at: [{1}, {2}]\n"
        "  CFightObj: {{pTerritory: {0}Den, campID: {3}, target_searchR: 8, watching_searchR: 8}}\n"
        "  CPropertyPart: {{values: {{1: {4}, 2: {4}}}}}\n"
        "  CAIData: {{Partrol_eType: Area, Partrol_pArea: {0}Area}}\n",
        szName, v2At.x, v2At.y, nCampID, kEnduringHP, TemplateOf(szKind));
}

/// The columns of a square grid that holds so many.
int ColumnsOf(int nCount) {
    return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(nCount))));
}

/// The places of a crowd on a grid of so many columns, kSpacing apart, from the corner given.
std::vector<engine::Vec2> Grid(int nCount, engine::Vec2 v2Corner, int nColumns) {
    std::vector<engine::Vec2> listAt;
    for (int i = 0; i < nCount; ++i) {
        listAt.push_back(v2Corner + engine::Vec2{(i % nColumns + 0.5f) * kSpacing, (i / nColumns + 0.5f) * kSpacing});
    }
    return listAt;
}

/// The game world entered, and a scene of open ground with these children provided under this name.
void ProvideField(const std::string& szName, const std::string& szChildren, float fWidth, float fHeight) {
    std::string szScene = "children:\n  Manager: {CGameSceneMgr: {nSceneID: 7}}\n";
    szScene += fmt::format("  Ground: {{NavigationArea: {{bounds: [0, 0, {}, {}]}}}}\n", fWidth, fHeight);
    for (const auto& szLine : engine::Split(szChildren, '\n')) szScene += fmt::format("  {}\n", szLine);
    ProvideYaml(szName + ".scene", szScene);
}

void LoadField(const std::string& szName) {
    if (!engine::Scenes::Load(szName)) throw std::runtime_error(fmt::format("the field {} does not load", szName));
}

/// The side of a square that holds a crowd on its grid.
float SideOf(int nCount) {
    return static_cast<float>(ColumnsOf(nCount)) * kSpacing;
}

/// Fields of roaming creatures of every kind, each crowd alone in a scene of its own.
class CRoamingFields {
public:
    CRoamingFields() {
        CClientGlobal::Instance().EnterGameWorld();
        for (const int nCount : {kSmallCrowd, kLargeCrowd}) {
            ProvideField(Name(nCount), Camera(SideOf(nCount)) + Crowd(nCount), SideOf(nCount), SideOf(nCount));
        }
    }

    /// Loads the field of this crowd, and lets the crowd settle into its patrols: the first seconds of a field are
    /// its creatures setting out from where they were placed, not the crowd that a player walks among.
    void Enter(int nCount) {
        LoadField(Name(nCount));
        game_.Pass(kCrowdSettleSeconds);
    }
    void Run() {
        for (int i = 0; i < kFramesPerRun; ++i) game_.Step();
    }

private:
    static std::string Name(int nCount) { return fmt::format("roamers{}", nCount); }
    /// The player's view of the field from its middle, as every place of the game has one: a player walks among a crowd
    /// and sees only those about her.
    static std::string Camera(float fSide) {
        return fmt::format("Camera: {{at: [{0}, {0}, -10], Camera: {{size: {1}}}}}\n", fSide / 2, kPlayersViewSize);
    }
    static std::string Crowd(int nCount) {
        std::string szCrowd;
        const auto listAt = Grid(nCount, {0, 0}, ColumnsOf(nCount));
        for (std::size_t i = 0; i < listAt.size(); ++i) {
            // The large crowd is the small one's kinds again and again, so that both crowds hold one mix and the
            // figure weighs what a creature costs among many, not how the kinds fall in each. One camp, so that the
            // crowd roams rather than fights.
            const std::string_view szKind = kRoamers[i % kSmallCrowd % std::size(kRoamers)];
            szCrowd += Creature(szKind, fmt::format("Roamer{}", i), listAt[i], 4);
        }
        return szCrowd;
    }

    Game game_;
};

/// Five hundred roaming creatures cost at most so much more than fifty: each frame visits a creature's own
/// neighbourhood, never the whole crowd for each creature. Each crowd has its scene to itself, loaded afresh for each
/// of its turns, so that neither pays for the other, and is timed from 20 seconds in for ten seconds of its patrols,
/// so that their re-pathing and searches weigh in as they do for a player.
double CrowdGrowth() {
    CRoamingFields fields;
    const int nRuns = static_cast<int>(std::ceil(kCrowdTimedSeconds / engine::kFrameSeconds / kFramesPerRun));
    return RatioOfMedians({[&] { fields.Run(); }, [&] { fields.Enter(kLargeCrowd); }},
                          {[&] { fields.Run(); }, [&] { fields.Enter(kSmallCrowd); }},
                          {.turns = 3, .runsPerTurn = nRuns, .timing = Timing::ThreadCpu});
}

/// Raiders of many kinds against the valley's guards and allies, side by side on one field, fighting without end.
class CBattle {
public:
    CBattle() { CClientGlobal::Instance().EnterGameWorld(); }

    /// Provides a field of this many fighters, to be begun by its count.
    static void Provide(int nFighters) {
        std::string szChildren;
        // An even number of columns, so that each column is one side's and every fighter has its foes about it as in
        // a battle of any other size: with an odd number the sides would lie as a checkerboard, where the fighters
        // search, aim and chase otherwise, and the battle's growth would weigh the lie of the field rather than its
        // number of fighters.
        const int nColumns = (ColumnsOf(nFighters) + 1) / 2 * 2;
        const int nRows = (nFighters + nColumns - 1) / nColumns;
        const auto listAt = Grid(nFighters, {0, 0}, nColumns);
        for (int i = 0; i < nFighters; ++i) {
            const int nPair = i / 2;
            szChildren += i % 2 == 0
                              ? Creature(kRaiders[nPair % std::size(kRaiders)], Raider(i), listAt[i], kBlight)
                              : Creature(kDefenders[nPair % std::size(kDefenders)], Defender(i), listAt[i], kValley);
        }
        ProvideField(Name(nFighters), szChildren, static_cast<float>(nColumns) * kSpacing,
                     static_cast<float>(nRows) * kSpacing);
    }

    /// Loads the field of this many fighters and steps until they have met their enemies.
    void Begin(int nFighters) {
        LoadField(Name(nFighters));
        // Neither kind picks a fight on sight, so each pair trades a first blow.
        game_.Pass(1);
        for (int i = 0; i + 1 < nFighters; i += 2) {
            FirstBlow(Defender(i + 1), Raider(i));
            FirstBlow(Raider(i), Defender(i + 1));
        }
        // A field where most stand idle would measure no battle at all.
        game_.Pass(10);
        if (Fighting() < nFighters * 3 / 4) throw std::runtime_error(fmt::format("only {} fight", Fighting()));
    }

    static std::string Name(int nFighters) { return fmt::format("battle{}", nFighters); }
    static std::string Raider(int i) { return fmt::format("Raider{}", i); }
    static std::string Defender(int i) { return fmt::format("Defender{}", i); }

    static void FirstBlow(const std::string& szFrom, const std::string& szTo) {
        const CEntity* pFrom = engine::Scenes::FindNode(szFrom)->Get<CEntity>();
        const engine::Vec3 v3From = pFrom->GetNode().Position();
        const engine::Vec3 v3To = engine::Scenes::FindNode(szTo)->Position();
        const sFightData data{
            .UID = pFrom->UID, .nCampID = pFrom->fightObj->CampID(), .nATK = 1, .v3AttackPos = {v3From.x, v3From.y}};
        CFightUnit::AttackWithCircle({v3To.x, v3To.y}, 0.5f, data, false, 1);
    }

    static int Fighting() {
        int nFighting = 0;
        for (const CEntity* pEntity : engine::Scenes::FindAll<CEntity>()) {
            const IFightObj* pFight = pEntity->fightObj.Get();
            if (pFight && !pFight->IsDead() && pFight->GetState() == IFightObj::eFightObjState::Fight) ++nFighting;
        }
        return nFighting;
    }

    /// The fighters still alive, and where each of them stands, summed into one number that two plays of one battle
    /// share.
    static int Standing() {
        int nStanding = 0;
        for (const CEntity* pEntity : engine::Scenes::FindAll<CEntity>()) {
            const IFightObj* pFight = pEntity->fightObj.Get();
            if (!pFight || pFight->IsDead()) continue;
            const engine::Vec3 v3At = pEntity->GetNode().Position();
            nStanding +=
                1 + static_cast<int>(std::lround(v3At.x * 10)) * 7 + static_cast<int>(std::lround(v3At.y * 10)) * 13;
        }
        return nStanding;
    }

    void Step() { game_.Step(); }
    void Run() {
        for (int i = 0; i < kFramesPerRun; ++i) game_.Step();
    }
    /// Where the bodies stand and how fast they go, for the bare physics to step the same.
    static std::vector<std::pair<engine::Vec2, engine::Vec2>> Bodies() {
        std::vector<std::pair<engine::Vec2, engine::Vec2>> listBody;
        for (const CEntity* pEntity : engine::Scenes::FindAll<CEntity>()) {
            const engine::Node& node = pEntity->GetNode();
            listBody.emplace_back(engine::Vec2(node.Position()), engine::Vec2{1, 0});
        }
        return listBody;
    }

private:
    static constexpr int kBlight = 5;
    static constexpr int kValley = 2;
    Game game_;
};

/// The same bodies in the physics library alone: circles on open ground, moving, with no game around them.
class CBarePhysics {
public:
    explicit CBarePhysics(const std::vector<std::pair<engine::Vec2, engine::Vec2>>& listBody) : world_({0, 0}) {
        b2CircleShape circle;
        circle.m_radius = 0.4f;
        for (const auto& [v2At, v2Velocity] : listBody) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = {v2At.x, v2At.y};
            def.linearVelocity = {v2Velocity.x, v2Velocity.y};
            def.linearDamping = 0;
            b2Body* pBody = world_.CreateBody(&def);
            pBody->CreateFixture(&circle, 1);
        }
    }
    void Step() { world_.Step(engine::kFrameSeconds, 8, 3); }

private:
    b2World world_;
};

/// A frame of a hundred creatures in a fight, against a step of the physics of their bodies alone.
double BattleVsPhysics() {
    CBattle battle;
    CBattle::Provide(kFighters);
    battle.Begin(kFighters);
    CBarePhysics bare(CBattle::Bodies());
    return RatioOfMedians({[&] { battle.Step(); }}, {[&] { bare.Step(); }}, {.turns = 20, .runsPerTurn = 30});
}

/// Twice the fighters cost at most a little more than twice as much: a fighter looks for enemies near it, not among
/// all of them. Each battle has its field to itself, loaded afresh for each of its turns.
double BattleGrowth() {
    CBattle battle;
    CBattle::Provide(kLargeBattle);
    CBattle::Provide(kFighters);
    return RatioOfMedians({[&] { battle.Run(); }, [&] { battle.Begin(kLargeBattle); }},
                          {[&] { battle.Run(); }, [&] { battle.Begin(kFighters); }},
                          {.turns = 5, .runsPerTurn = 16, .timing = Timing::ThreadCpu});
}

/// The 90th percentile step of a battle of 200 against its median step: the fighters spread their searches and
/// re-pathing over the frames rather than doing them all in one. Each step counts alone, in the game thread's time,
/// over ten seconds of the battle in each of two fields loaded afresh.
double BattleP90() {
    constexpr int kFields = 2;
    constexpr float kTimedSeconds = 10;
    const int nSteps = static_cast<int>(kTimedSeconds / engine::kFrameSeconds);
    CBattle battle;
    CBattle::Provide(kLargeBattle);
    std::vector<double> listSeconds;
    for (int nField = 0; nField < kFields; ++nField) {
        battle.Begin(kLargeBattle);
        for (int i = 0; i < nSteps; ++i) {
            const double start = Now(Timing::ThreadCpu);
            battle.Step();
            listSeconds.push_back(Now(Timing::ThreadCpu) - start);
        }
    }
    std::ranges::sort(listSeconds);
    const double fMedian = listSeconds[listSeconds.size() / 2];
    const double fP90 = listSeconds[listSeconds.size() * 9 / 10];
    return fP90 / fMedian;
}

/// The slowest frames of a two-minute battle against its usual frame: no creature does a heavy piece of work all at
/// once. Frames are timed in the game thread's own time, so that another program taking the processor away for a
/// moment does not count as a slow frame.
/// The battle is played twice, each time in a new game with the same seed, so that both plays meet the same events in
/// the same frames; each frame counts its lower time of the two. A frame that the game makes slow is slow in both,
/// while another program that takes the processor or its cache for a stretch of frames seldom does so at the same
/// frames twice.
double WorstFrame() {
    constexpr int kPlays = 2;
    constexpr int kFramesPerCheck = 600;
    const int nFrames = static_cast<int>(kBattleSeconds / engine::kFrameSeconds);
    std::vector<double> listSeconds(static_cast<std::size_t>(nFrames), std::numeric_limits<double>::infinity());
    std::vector<int> listStanding;
    for (int nPlay = 0; nPlay < kPlays; ++nPlay) {
        CBattle battle;
        CBattle::Provide(kFighters);
        battle.Begin(kFighters);
        // Only the first play is written out, the one that a `perf record` of the run lines up with.
        std::optional<CFrameLog> log;
        if (nPlay == 0) log.emplace();
        for (int i = 0; i < nFrames; ++i) {
            if (log) log->Begin();
            const double start = Now(Timing::ThreadCpu);
            battle.Step();
            const double fSeconds = Now(Timing::ThreadCpu) - start;
            if (log) log->End(fSeconds);
            listSeconds[static_cast<std::size_t>(i)] = std::min(listSeconds[static_cast<std::size_t>(i)], fSeconds);
            if (i % kFramesPerCheck != kFramesPerCheck - 1) continue;
            // The plays must be one battle, frame by frame, or the lower of two times would mix two different frames.
            const int nStanding = CBattle::Standing();
            if (nPlay == 0) {
                listStanding.push_back(nStanding);
            } else if (listStanding[static_cast<std::size_t>(i / kFramesPerCheck)] != nStanding) {
                throw std::runtime_error(fmt::format("the two plays of the battle went apart by frame {}", i + 1));
            }
        }
    }
    std::ranges::sort(listSeconds);
    const double fMedian = listSeconds[listSeconds.size() / 2];
    const double fWorst = listSeconds[static_cast<std::size_t>(static_cast<double>(listSeconds.size()) * 0.999)];
    return fWorst / fMedian;
}

}  // namespace

std::vector<Figure> CreatureFigures() {
    return {{"crowd_growth", 11, CrowdGrowth},
            {"battle_growth", 2.3, BattleGrowth},
            {"battle_p90", 2, BattleP90},
            {"battle_vs_physics", 20, BattleVsPhysics},
            {"worst_frame", 3, WorstFrame}};
}
