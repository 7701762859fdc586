#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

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
constexpr int kFighters = 100;
/// Far enough apart that the two crowds never see each other, and near enough for one navigation mesh.
constexpr float kSecondCrowdX = 60;
constexpr int kFramesPerRun = 10;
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

/// The places of a crowd on a square grid, kSpacing apart, from the corner given.
std::vector<engine::Vec2> Grid(int nCount, engine::Vec2 v2Corner) {
    const int nSide = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(nCount))));
    std::vector<engine::Vec2> listAt;
    for (int i = 0; i < nCount; ++i) {
        listAt.push_back(v2Corner + engine::Vec2{(i % nSide + 0.5f) * kSpacing, (i / nSide + 0.5f) * kSpacing});
    }
    return listAt;
}

/// The game world entered, in a scene of open ground with these children, launched.
void LoadField(const std::string& szChildren, float fWidth, float fHeight) {
    CClientGlobal::Instance().EnterGameWorld();
    std::string szScene = "children:\n  Manager: {CGameSceneMgr: {nSceneID: 7}}\n";
    szScene += fmt::format("  Ground: {{NavigationArea: {{bounds: [0, 0, {}, {}]}}}}\n", fWidth, fHeight);
    for (const auto& szLine : engine::Split(szChildren, '\n')) szScene += fmt::format("  {}\n", szLine);
    ProvideYaml("field.scene", szScene);
    if (!engine::Scenes::Load("field")) throw std::runtime_error("the field does not load");
}

/// Two crowds of roaming creatures of every kind, far apart, one of them awake at a time.
class CTwoCrowds {
public:
    CTwoCrowds() {
        std::string szChildren = Crowd("Small", kSmallCrowd, {0, 0}) + Crowd("Large", kLargeCrowd, {kSecondCrowdX, 0});
        const float fSide = std::ceil(std::sqrt(static_cast<float>(kLargeCrowd))) * kSpacing;
        LoadField(szChildren, kSecondCrowdX + fSide, fSide);
        game_.Pass(2);
    }

    /// Wakes one crowd and puts the other to sleep, then lets the woken one settle into its roaming.
    void Wake(std::string_view szCrowd) {
        for (const char* szName : {"Small", "Large"}) engine::Scenes::FindNode(szName)->SetActive(szName == szCrowd);
        game_.Pass(1);
    }
    void Run() {
        for (int i = 0; i < kFramesPerRun; ++i) game_.Step();
    }

private:
    static std::string Crowd(std::string_view szName, int nCount, engine::Vec2 v2Corner) {
        std::string szCrowd = fmt::format("{}:\n  children:\n", szName);
        const auto listAt = Grid(nCount, v2Corner);
        for (std::size_t i = 0; i < listAt.size(); ++i) {
            const std::string_view szKind = kRoamers[i % std::size(kRoamers)];
            // One camp, so that the crowd roams rather than fights.
            for (const auto& szLine :
                 engine::Split(Creature(szKind, fmt::format("{}{}", szName, i), listAt[i], 4), '\n')) {
                if (!szLine.empty()) szCrowd += fmt::format("    {}\n", szLine);
            }
        }
        return szCrowd;
    }

    Game game_;
};

/// Five hundred roaming creatures cost at most so much more than fifty: each frame visits a creature's own
/// neighbourhood, never the whole crowd for each creature.
double CrowdGrowth() {
    CTwoCrowds crowds;
    return RatioOfMedians({[&] { crowds.Run(); }, [&] { crowds.Wake("Large"); }},
                          {[&] { crowds.Run(); }, [&] { crowds.Wake("Small"); }}, {.turns = 8, .runsPerTurn = 6});
}

/// Raiders of many kinds against the valley's guards and allies, side by side on one field, fighting without end.
class CBattle {
public:
    CBattle() {
        std::string szChildren;
        const auto listAt = Grid(kFighters, {0, 0});
        for (int i = 0; i < kFighters; ++i) {
            const int nPair = i / 2;
            szChildren += i % 2 == 0
                              ? Creature(kRaiders[nPair % std::size(kRaiders)], Raider(i), listAt[i], kBlight)
                              : Creature(kDefenders[nPair % std::size(kDefenders)], Defender(i), listAt[i], kValley);
        }
        const float fSide = std::ceil(std::sqrt(static_cast<float>(kFighters))) * kSpacing;
        LoadField(szChildren, fSide, fSide);
        // Neither kind picks a fight on sight, so each pair trades a first blow.
        game_.Pass(1);
        for (int i = 0; i + 1 < kFighters; i += 2) {
            FirstBlow(Defender(i + 1), Raider(i));
            FirstBlow(Raider(i), Defender(i + 1));
        }
        // Until they have met their enemies. A field where most stand idle would measure no battle at all.
        game_.Pass(10);
        if (Fighting() < kFighters * 3 / 4) throw std::runtime_error(fmt::format("only {} fight", Fighting()));
    }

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

    void Step() { game_.Step(); }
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
    CBarePhysics bare(CBattle::Bodies());
    return RatioOfMedians({[&] { battle.Step(); }}, {[&] { bare.Step(); }}, {.turns = 20, .runsPerTurn = 30});
}

/// The slowest frames of a two-minute battle against its usual frame: no creature does a heavy piece of work all at
/// once.
double WorstFrame() {
    CBattle battle;
    std::vector<double> listSeconds;
    const int nFrames = static_cast<int>(kBattleSeconds / engine::kFrameSeconds);
    listSeconds.reserve(nFrames);
    for (int i = 0; i < nFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        battle.Step();
        listSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(listSeconds);
    const double fMedian = listSeconds[listSeconds.size() / 2];
    const double fWorst = listSeconds[static_cast<std::size_t>(static_cast<double>(listSeconds.size()) * 0.999)];
    return fWorst / fMedian;
}

}  // namespace

std::vector<Figure> CreatureFigures() {
    return {
        {"crowd_growth", 15, CrowdGrowth}, {"battle_vs_physics", 20, BattleVsPhysics}, {"worst_frame", 4, WorstFrame}};
}
