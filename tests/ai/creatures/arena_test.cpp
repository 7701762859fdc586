#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "ai/ai_fsm.h"
#include "ai/creatures/boar.h"
#include "ai/creatures/infected.h"
#include "ai/creatures/mutants.h"
#include "ai/creatures/robber.h"
#include "ai/creatures/team.h"
#include "ai/creatures/teammates.h"
#include "ai/creatures/tentacles.h"
#include "ai/states/creature_reach.h"
#include "buildings/staff/sale_system.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/buffs/buff_part.h"
#include "combat/combat_test.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/fight_unit.h"
#include "core/game_system.h"
#include "data/tables/equipment_config.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/head_talk.h"
#include "items/containers/container_system.h"
#include "support/engine_test.h"
#include "support/game/ids.h"
#include "world/game_scene_mgr.h"

namespace {

// The blight, which the townsfolk fight and flee, and the player's party may not strike.
// The raiders, whom the guards of the town fight.
constexpr int kRaiderCamp = 10;
// A blade: what every creature can be hurt by.
// Where the creature is put, and the player beside it.
constexpr engine::Vec3 kCreatureAt{15, 10, 0};
constexpr engine::Vec3 kPlayerAt{18, 10, 0};
// Where the player walks off to, and where a raider comes at her there: both inside the creature's territory.
constexpr engine::Vec3 kPlayerWalksTo{21, 12, 0};
constexpr engine::Vec3 kRaiderComesTo{23.5f, 12, 0};
// What a raider's fight object leaves on a teammate that it knocks down.
constexpr int kKnockedDown = 504;

class Arena;

/// What marks a kind, seen from outside: true once the creature has shown it.
using Mark = std::function<bool(const Arena&)>;

/// One machine class, from its real template, and what it must be seen to do once the player has struck it lightly.
struct sArenaRow {
    std::string szName;      ///< The test's name: the machine class.
    std::string szTemplate;  ///< The template it is made from.
    Mark marks;
    std::string szDoes;  ///< What the mark is, for the failure message.
    /// More fields of its fight object and its tuning, in flow form ("campID: 5"), and more components of its node
    /// ("CNoiseListener: none").
    std::string szFight = {};
    std::string szData = {};
    std::string szNode = {};
    /// Further children of the arena.
    std::string szScene = {};
    /// Its kind may be killed; one that may not must outlive the killing blow.
    bool bDies = true;
    /// The player's camp: one that the creature takes for an enemy, for a creature that spares the player.
    int nPlayerCamp = kPlayerCamp;
    /// The camp of the killing blow, when not the player's: the blight, for a person whom the player may not strike.
    int nKillerCamp = 0;
    /// What is done before the arena is laid out: workers taken on and armed, ammunition put in the bag, goods put up
    /// for sale.
    std::function<void()> prepare = {};
    /// What sets it going once it has settled; without it the player strikes it lightly.
    std::function<void(Arena&)> provoke = {};
    /// It is of the player's side, so the blows that hurt it are the arena's raider's ("Raider" among its children).
    bool bAlly = false;
    /// Struck down, it is on its feet again at once with full hit points and the killer's mark, and fights no more.
    bool bRises = false;
};

void PrintTo(const sArenaRow& row, std::ostream* os) {
    *os << row.szTemplate;
}

/// Open ground with a territory and a patrol area around the creature's place, and the player beside it.
class Arena : public CombatTest, public testing::WithParamInterface<sArenaRow> {
public:
    engine::Node& Creature() const { return Named("Creature"); }
    engine::Node& PlayerNode() const { return Named("Player"); }
    CAIFSM& Machine() const { return *Creature().Get<CAIFSM>(); }
    /// A person of a set piece may say its line without a machine of states.
    bool HasMachine() const { return Creature().Get<CAIFSM>() != nullptr; }
    IFightObj& CreatureFight() const { return *Creature().Get<CEntity>()->fightObj; }
    IFightObj& PlayerFight() const { return *PlayerNode().Get<CEntity>()->fightObj; }
    std::string Playing() const {
        const auto* pBehaviors = Creature().Get<CBehaviorPart>();
        return pBehaviors ? pBehaviors->GetCurrentBehaviorName() : "";
    }
    float DistanceToPlayer() const { return PlanarDistance(Creature().Position(), PlayerNode().Position()); }
    engine::Node& Raider() const { return Named("Raider"); }
    /// Another of the arena's children, by name.
    engine::Node& Child(std::string_view szName) const { return Named(szName); }
    IFightObj& RaiderFight() const { return *Raider().Get<CEntity>()->fightObj; }

    /// The player walks off, and one of her side must follow her; then a raider comes at her there and she turns on
    /// it, so that those beside her have a foe.
    void WalkOffAndMeetARaider() {
        PlayerNode().SetPosition(kPlayerWalksTo);
        EXPECT_NO_THROW(game.StepUntil([this] { return DistanceToPlayer() < 3.5f; }, 15))
            << GetParam().szName << " did not follow the player";
        Raider().SetPosition(kRaiderComesTo);
        RaiderFight().Create();
        RaiderFight().Active();
        RaiderFight().SetCurTargetStraightly(PlayerNode().Get<CEntity>());
        PlayerFight().SetCurTargetStraightly(Raider().Get<CEntity>());
    }
    /// Nothing sets it going: it goes about its own business.
    void LetBe() {}

    int nPlayerStartHP = 0;
    float fStartDistance = 0;

protected:
    void SetUp() override {
        const sArenaRow& row = GetParam();
        if (row.prepare) row.prepare();
        LoadArena(fmt::format(R"(Ground: {{NavigationArea: {{bounds: [0, 0, 40, 24]}}}}
Home: {{at: [{0}, {1}], CTerritory: {{fRadius: 10}}}}
HomeArea: {{at: [{0}, {1}], PolygonCollider: {{points: [[-2, -2], [2, -2], [2, 2], [-2, 2]], trigger: true}}}}
Creature:
  from: {2}
  at: [{0}, {1}]
  CFightObj: {{pTerritory: Home{8}}}
  CAIData: {{Partrol_pArea: HomeArea{9}}}
{3}
Player:
  from: combat/brawler
  at: [{4}, {5}]
  CEntity: {{nCustomID: 1}}
  CFightObj: {{campID: {6}}}
  CMovementPart: {{}}
  # Its body, which the trigger areas of set pieces feel.
  Body: {{kinematic: true}}
  CircleCollider: {{radius: 0.3}}
  CPropertyPart: {{values: {{1: 100000, 2: 999999}}}}
# The camera's eye, without which creatures sleep.
Lens: {{at: [{4}, {5}], CObserver: {{m_eBelongEnum: 32}}}}
{7})",
                              kCreatureAt.x, kCreatureAt.y, row.szTemplate, row.szNode.empty() ? "" : "  " + row.szNode,
                              kPlayerAt.x, kPlayerAt.y, row.nPlayerCamp, row.szScene,
                              row.szFight.empty() ? "" : ", " + row.szFight,
                              row.szData.empty() ? "" : ", " + row.szData));
        // The player is the character before the first step, so that the areas it stands in know it.
        CGameSceneMgr::SetCharacterEntity(PlayerNode().Get<CEntity>());
        game.Step();
        PlayerFight().Create();
        PlayerFight().Active();
        game.Step();
    }
    void TearDown() override {
        if (CEntity* pPlayer = PlayerNode().Get<CEntity>()) CGameSceneMgr::RemoveCharacterEntity(pPlayer);
    }

    /// The player strikes the creature from where the player stands.
    void Strike(int nATK) const { StrikeFrom(PlayerNode(), GetParam().nPlayerCamp, nATK); }
    /// Someone of that camp strikes the creature with an edge, from behind it, where no claw or shell guards it and
    /// every creature can be cut.
    void StrikeFrom(const engine::Node& attacker, int nCampID, int nATK) const {
        const engine::Vec3 v3Creature = Creature().Position();
        const engine::Vec3 v3From = v3Creature - Creature().Right();
        const sFightData data{.nAttackEnum = kEdge,
                              .UID = attacker.Get<CEntity>()->UID,
                              .nCampID = nCampID,
                              .nATK = nATK,
                              .v3AttackPos = {v3From.x, v3From.y}};
        CFightUnit::AttackWithCircle({v3Creature.x, v3Creature.y}, 0.5f, data, false, 1);
    }
};

/// It strikes the player hard enough to hurt.
bool HurtsThePlayer(const Arena& arena) {
    return arena.PlayerFight().GetCurHP() < arena.nPlayerStartHP;
}

/// It puts distance between itself and the player.
bool RunsOff(const Arena& arena) {
    return arena.DistanceToPlayer() > arena.fStartDistance + 2;
}

/// It hurts the raider who came at the player.
bool HurtsTheRaider(const Arena& arena) {
    return arena.RaiderFight().GetCurHP() < arena.RaiderFight().GetMaxHP();
}

/// The ammunition of the weapon in its hand, as its worker record has it; 0 without one.
int AmmunitionInHand(const Arena& arena) {
    IEquipmentSystem& equipments = *Systems().equipmentSystem;
    CEquipment* pWeapon = equipments.GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut,
                                                        arena.Creature().Get<CEntity>()->nCustomID);
    return pWeapon && pWeapon->pEquipmentConfig() ? pWeapon->pEquipmentConfig()->nAmmo : 0;
}

// What the player's bag holds of the ammunition of a teammate's weapon when it sets out.
constexpr int kAmmunition = 5;

/// It shoots the raider, and the shots come out of the player's bag.
bool ShootsTheRaiderWithThePlayersAmmunition(const Arena& arena) {
    const int nAmmo = AmmunitionInHand(arena);
    return nAmmo != 0 && HeldByAhe(nAmmo) < kAmmunition && HurtsTheRaider(arena);
}

/// It plays a behaviour of that name.
Mark Plays(std::string szBehaviour) {
    return [szBehaviour = std::move(szBehaviour)](const Arena& arena) { return arena.Playing() == szBehaviour; };
}

/// It takes the blow where it stands, in its first state.
bool TakesTheBlowInPlace(const Arena& arena) {
    const IAIState* pCur = arena.Machine().GetCurState();
    return arena.CreatureFight().GetCurHP() < arena.CreatureFight().GetMaxHP() && pCur && pCur->GetStateID() == 0;
}

/// It has brought out a creature of another machine class, which the registered templates (inactive) are not.
template <class TMachine>
bool BringsOut(const Arena& /*arena*/) {
    return !engine::Scenes::FindAll<TMachine>().empty();
}

/// It has paid the player for goods.
bool Pays(const Arena& /*arena*/) {
    return Systems().containerSystem->GetZCoinNum(kPlayer) > 0;
}

/// It has come to the place of that name and stands there.
Mark StaysAt(std::string szPlace) {
    return [szPlace = std::move(szPlace)](const Arena& arena) {
        const engine::Vec3 v3Place = engine::Scenes::FindNode(szPlace)->Position();
        return PlanarDistance(arena.Creature().Position(), v3Place) < 0.6f && arena.Playing() == "stand";
    };
}

/// It says a line over its head.
bool Speaks(const Arena& arena) {
    for (CUIHeadTalk* pBubble : engine::Scenes::FindAll<CUIHeadTalk>()) {
        if (pBubble->IsWorking() && pBubble->GetTargetTransform() == &arena.Creature()) return true;
    }
    return false;
}

/// It does either.
Mark Either(Mark first, Mark second) {
    return [first = std::move(first), second = std::move(second)](const Arena& arena) {
        return first(arena) || second(arena);
    };
}

// What the blight's nests, hives and callers bring out, as a scene where they live registers it.
constexpr const char* kBroughtOut = "Calls: {from: scene/creature_calls}";

// A raider of a band, kept far off until the player meets it, whose blows leave a teammate knocked down.
const std::string kRaider = fmt::format(R"(Raider:
  from: combat/creatures/raider
  at: [38, 22]
  CFightObj: {{campID: {0}, groupID: {0}, killingBuff: {1}}}
  CPropertyPart: {{values: {{1: 5000}}}})",
                                        kRaiderCamp, kKnockedDown);

// Every machine class with a template has a row; a kind that several classes share has one for each class.
const sArenaRow kRows[] = {
    {.szName = "CAIFSM_YeZhu",
     .szTemplate = "combat/creatures/wild_boar",
     .marks = HurtsThePlayer,
     .szDoes = "gore the player"},
    {.szName = "CAIFSM_BianYiFeng",
     .szTemplate = "combat/creatures/mutated_wasp",
     .marks = HurtsThePlayer,
     .szDoes = "sting the player"},
    {.szName = "CAIFSM_YeZhuWang",
     .szTemplate = "combat/creatures/boar_king",
     .marks = HurtsThePlayer,
     .szDoes = "gore the player"},
    {.szName = "CAIFSM_LieGou",
     .szTemplate = "combat/creatures/hunting_dog",
     .marks = HurtsThePlayer,
     .szDoes = "bite the player"},
    {.szName = "CAIFSM_XiaoZhiZhu",
     .szTemplate = "combat/creatures/small_spider",
     .marks = HurtsThePlayer,
     .szDoes = "bite the player"},
    {.szName = "CAIFSM_PangXie",
     .szTemplate = "combat/creatures/shore_crab",
     .marks = HurtsThePlayer,
     .szDoes = "nip the player"},
    {.szName = "CAIFSM_ShanYang", .szTemplate = "combat/creatures/goat", .marks = RunsOff, .szDoes = "run off"},
    {.szName = "CAIFSM_MianYang", .szTemplate = "combat/creatures/sheep", .marks = RunsOff, .szDoes = "run off"},
    {.szName = "CAIFSM_BianYiLu", .szTemplate = "combat/creatures/mutated_deer", .marks = RunsOff, .szDoes = "run off"},
    {.szName = "CAIFSM_YeJi",
     .szTemplate = "combat/creatures/pheasant",
     .marks = Plays("run"),
     .szDoes = "run from the blow"},
    {.szName = "CAIFSM_TuZi",
     .szTemplate = "combat/creatures/rabbit",
     .marks = Plays("hide"),
     .szDoes = "hide in its burrow",
     .szData = "Custom_Flee_listTransform: [Burrow]",
     .szScene = "Burrow: {at: [8, 14]}"},
    {.szName = "CAIFSM_XiaoYeZhu",
     .szTemplate = "combat/creatures/piglet",
     .marks = RunsOff,
     .szDoes = "run to its refuge",
     .szData = "Custom_Flee_pTransform: Refuge",
     .szScene = "Refuge: {at: [6, 6]}"},
    {.szName = "CAIFSM_TangLang",
     .szTemplate = "combat/creatures/mantis",
     .marks = HurtsThePlayer,
     .szDoes = "slash the player"},
    {.szName = "CAIFSM_XiangWeiShe",
     .szTemplate = "combat/creatures/rattlesnake",
     .marks = HurtsThePlayer,
     .szDoes = "bite the player"},
    {.szName = "CAIFSM_Meiqiguan",
     .szTemplate = "combat/creatures/gas_canister",
     .marks = HurtsThePlayer,
     .szDoes = "blow up in the player's face"},
    {.szName = "CAIFSM_LuoShi",
     .szTemplate = "combat/creatures/falling_rocks",
     .marks = HurtsThePlayer,
     .szDoes = "fall on the player"},
    {.szName = "CAIFSM_BaZi",
     .szTemplate = "combat/creatures/target_dummy",
     .marks = TakesTheBlowInPlace,
     .szDoes = "take the blow"},
    {.szName = "CAIFSM_Ganran_Chaoxue",
     .szTemplate = "combat/creatures/canker",
     .marks = BringsOut<CAIFSM_Ganran_Jiachong>,
     .szDoes = "bring a grey beetle out beside the player",
     .szData = "Custom_Fight_Gap: 2",
     .szScene = kBroughtOut},
    {.szName = "CAIFSM_Jiachongchaoxue",
     .szTemplate = "combat/creatures/beetle_nest",
     .marks = Plays("hide_keep"),
     .szDoes = "hide while its brood lives",
     .szScene = kBroughtOut},
    {.szName = "CAIFSM_FengChao",
     .szTemplate = "combat/creatures/hive",
     .marks = BringsOut<CAIFSM_BianYiFeng>,
     .szDoes = "let a wasp out at the blow",
     .szScene = kBroughtOut},
    {.szName = "CAIFSM_Zibaochongmu",
     .szTemplate = "combat/creatures/rotmother",
     .marks = HurtsThePlayer,
     .szDoes = "bite the player",
     .szScene = kBroughtOut},
    {.szName = "CAIFSM_Jiachong",
     .szTemplate = "combat/creatures/beetle",
     .marks = HurtsThePlayer,
     .szDoes = "bite the player"},
    {.szName = "CAIFSM_Baozhajiachong",
     .szTemplate = "combat/creatures/bursting_beetle",
     .marks = HurtsThePlayer,
     .szDoes = "bite the player"},
    {.szName = "CAIFSM_Jiachong_Shichao",
     .szTemplate = "combat/creatures/nest_beetle",
     .marks = HurtsThePlayer,
     .szDoes = "bite the player"},
    {.szName = "CAIFSM_Ganran_Jiachong",
     .szTemplate = "combat/creatures/grey_beetle",
     .marks = HurtsThePlayer,
     .szDoes = "bite the player"},
    {.szName = "CAIFSM_Ganranzhe",
     .szTemplate = "combat/creatures/greyling",
     .marks = HurtsThePlayer,
     .szDoes = "spear the player"},
    {.szName = "CAIFSM_Chushou",
     .szTemplate = "combat/creatures/vine",
     .marks = Plays("attack"),
     .szDoes = "lash at the player",
     .szData = "Custom_Fight_AttackDist: 3.5"},
    {.szName = "CAIFSM_Chushouguai",
     .szTemplate = "combat/creatures/vine_walker",
     .marks = HurtsThePlayer,
     .szDoes = "lash the player"},
    {.szName = "CAIFSM_Chushouguai_atk",
     .szTemplate = "combat/creatures/thorned_vine_walker",
     .marks = HurtsThePlayer,
     .szDoes = "lash the player"},
    {.szName = "CAIFSM_Chushouguai_def",
     .szTemplate = "combat/creatures/shelled_vine_walker",
     .marks = HurtsThePlayer,
     .szDoes = "lash the player"},
};

TEST_P(Arena, ShowsWhatMarksItsKindWhenStruckAndStopsWhenItDies) {
    const sArenaRow& row = GetParam();
    if (HasMachine()) {
        ASSERT_TRUE(Machine().IsActive()) << row.szTemplate << " does not start its mind";
        EXPECT_THAT(Machine().MissingBehaviours(), testing::IsEmpty());
    }
    game.Pass(1);

    nPlayerStartHP = PlayerFight().GetCurHP();
    fStartDistance = DistanceToPlayer();
    if (row.provoke) {
        row.provoke(*this);
    } else {
        Strike(1);
    }
    EXPECT_NO_THROW(game.StepUntil([this, &row] { return row.marks(*this); }, 20))
        << row.szName << " did not " << row.szDoes;

    if (row.bAlly) {
        StrikeFrom(Raider(), kRaiderCamp, 1000000);
    } else if (row.nKillerCamp != 0) {
        StrikeFrom(PlayerNode(), row.nKillerCamp, 1000000);
    } else {
        Strike(1000000);
    }
    if (row.bRises) {
        EXPECT_FALSE(CreatureFight().IsDead());
        EXPECT_EQ(CreatureFight().GetCurHP(), CreatureFight().GetMaxHP());
        EXPECT_NE(Creature().Get<CEntity>()->buffPart->GetBuff(kKnockedDown), nullptr);
        const int nRaiderHP = RaiderFight().GetCurHP();
        game.Pass(3);
        EXPECT_NE(CreatureFight().GetState(), IFightObj::eFightObjState::Fight) << "fights on";
        EXPECT_EQ(RaiderFight().GetCurHP(), nRaiderHP) << "strikes on";
        EXPECT_FALSE(Machine().IsActive());
        return;
    }
    if (!row.bDies) {
        EXPECT_FALSE(CreatureFight().IsDead());
        EXPECT_TRUE(!HasMachine() || Machine().IsActive());
        return;
    }
    EXPECT_TRUE(CreatureFight().IsDead());
    EXPECT_FALSE(Machine().IsActive());
    const engine::Vec3 v3Fell = Creature().Position();
    game.Pass(2);
    EXPECT_EQ(Creature().Position(), v3Fell);
    EXPECT_EQ(Playing(), "");
}

std::string RowName(const testing::TestParamInfo<sArenaRow>& info) {
    return info.param.szName;
}

INSTANTIATE_TEST_SUITE_P(EveryCreature, Arena, testing::ValuesIn(kRows), RowName);

/// A soldier, who fights the raiders: the player is one here.
sArenaRow Soldier(std::string szName, std::string szTemplate, std::string szDoes) {
    return {.szName = std::move(szName),
            .szTemplate = "combat/creatures/" + std::move(szTemplate),
            .marks = HurtsThePlayer,
            .szDoes = std::move(szDoes),
            .nPlayerCamp = kRaiderCamp};
}

const sArenaRow kSoldiers[] = {
    Soldier("CAIFSM_Army_ChangMao", "guard_spear", "spear the player"),
    Soldier("CAIFSM_Army_BuQiang", "guard_rifle", "shoot the player"),
    Soldier("CAIFSM_Army_HuoQiang", "guard_musket", "shoot the player"),
    Soldier("CAIFSM_Army_MuGong", "guard_bow", "shoot an arrow into the player"),
    Soldier("CAIFSM_Army_TieNu", "guard_crossbow", "shoot a bolt into the player"),
    Soldier("CAIFSM_Army_MuGun", "guard_club", "club the player"),
    Soldier("CAIFSM_Army_TieDao", "guard_blade", "cut the player"),
    Soldier("CAIFSM_Army_JiTianChui", "guard_hammer", "hammer the player"),
};

INSTANTIATE_TEST_SUITE_P(Soldiers, Arena, testing::ValuesIn(kSoldiers), RowName);

// The fighter whom the teammates' rows take on, as the entity's ids say.
constexpr const char* kFighterIDs = "CEntity: {nCustomID: 1007, nConfigID: 1007}";

/// The fighter is taken on with this weapon in his hand and, for one that shoots, the player's bag holds some of its
/// ammunition.
std::function<void()> Armed(int nWeapon, int nAmmunition = 0) {
    return [nWeapon, nAmmunition] {
        TakeOnWorker(kBrawler);
        ArmWorker(kBrawler, nWeapon);
        if (nAmmunition != 0)
            Systems().containerSystem->AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nAmmunition,
                                                              kAmmunition, false);
    };
}

/// A teammate with this weapon, from its template, who follows the player and fights her foe.
sArenaRow Teammate(std::string szName, std::string szTemplate, int nWeapon, int nAmmunition = 0) {
    const bool bShoots = nAmmunition != 0;
    return {.szName = std::move(szName),
            .szTemplate = "combat/allies/" + std::move(szTemplate),
            .marks = bShoots ? ShootsTheRaiderWithThePlayersAmmunition : HurtsTheRaider,
            .szDoes = bShoots ? "follow the player and shoot her foe with her ammunition"
                              : "follow the player and strike her foe",
            .szNode = kFighterIDs,
            .szScene = kRaider,
            .prepare = Armed(nWeapon, nAmmunition),
            .provoke = &Arena::WalkOffAndMeetARaider,
            .bAlly = true,
            .bRises = true};
}

/// A seat at home that draws whoever has nothing to do.
constexpr const char* kSeat =
    "Bench: {at: [11, 13], CNPCAttract_Point: {nLimitUpper: 1, listPoint: [Seat]}, children: {Seat: {}}}\n";

/// It goes to the seat and stays there.
bool StaysAtTheSeat(const Arena& arena) {
    const IAIState* pCur = arena.Machine().GetCurState();
    return pCur && pCur->GetStateID() == static_cast<int>(eTeamateHomeAIState::Attract) &&
           PlanarDistance(arena.Creature().Position(), arena.Child("Seat").Position()) < 0.5f;
}

const sArenaRow kTeammates[] = {
    Teammate("CAIFSM_Teamate_MuGong", "teammate_bow", 1102, 1202),
    Teammate("CAIFSM_Teamate_FanQuGong", "teammate_recurve_bow", 1103, 1202),
    Teammate("CAIFSM_Teamate_TieNu", "teammate_crossbow", 1104, 1203),
    Teammate("CAIFSM_Teamate_ShiZiNu", "teammate_triple_crossbow", 1105, 1203),
    Teammate("CAIFSM_Teamate_HuoQiang", "teammate_flintlock", 1106, 1204),
    Teammate("CAIFSM_Teamate_BuQiang", "teammate_rifle", 1108, 1204),
    Teammate("CAIFSM_Teamate_MuGun", "teammate_club", 1001),
    Teammate("CAIFSM_Teamate_ChangMao", "teammate_spear", 1002),
    Teammate("CAIFSM_Teamate_TieDao", "teammate_machete", 1003),
    Teammate("CAIFSM_Teamate_LangYaBang", "teammate_spiked_club", 1004),
    Teammate("CAIFSM_Teamate_JingGun", "teammate_baton", 1005),
    Teammate("CAIFSM_Teamate_XiaoFangFu", "teammate_fire_axe", 1006),
    Teammate("CAIFSM_Teamate_GangChui", "teammate_hammer", 1007),
    // A worker at home has nothing to fight with, and dies as anyone does.
    {.szName = "CAIFSM_Teamate_Home",
     .szTemplate = "combat/allies/teammate_home",
     .marks = StaysAtTheSeat,
     .szDoes = "go to the seat and stay there",
     .szNode = kFighterIDs,
     .szScene = kSeat + kRaider,
     .prepare = [] { TakeOnWorker(kBrawler); },
     .provoke = &Arena::LetBe,
     .bAlly = true},
};

INSTANTIATE_TEST_SUITE_P(Teammates, Arena, testing::ValuesIn(kTeammates), RowName);

/// A mercenary, who fights the player's foe with what he brings and dies as any creature does.
sArenaRow Mercenary(std::string szName, std::string szTemplate) {
    return {.szName = std::move(szName),
            .szTemplate = "combat/allies/" + std::move(szTemplate),
            .marks = HurtsTheRaider,
            .szDoes = "follow the player and fight her foe without her ammunition",
            .szScene = kRaider,
            .provoke = &Arena::WalkOffAndMeetARaider,
            .bAlly = true};
}

const sArenaRow kHiredTeammates[] = {
    Mercenary("CAIFSM_HireTeamate_BuQiang", "hire_rifle"),
    Mercenary("CAIFSM_HireTeamate_MuGong", "hire_bow"),
    Mercenary("CAIFSM_HireTeamate_TieNu", "hire_crossbow"),
    Mercenary("CAIFSM_HireTeamate_XianDanQiang", "hire_scattergun"),
    Mercenary("CAIFSM_HireTemate_MuGun", "hire_club"),
};

INSTANTIATE_TEST_SUITE_P(HiredTeammates, Arena, testing::ValuesIn(kHiredTeammates), RowName);

// Put up for sale at 11 coins.

// A resting place of the yard that anyone may use, the woodpile that work is carried to and the door of a hut to run
// to.
constexpr const char* kYard =
    R"(Bench: {at: [10, 14], CNPCAttract_Point: {nLimitUpper: 2, listPoint: [Seat], fStayRandomTime_Min: 4, fStayRandomTime_Max: 4}, children: {Seat: {at: [0, 0]}}}
Woodpile: {at: [22, 16]}
HutDoor: {at: [4, 4]})";

// The people of the valley buy, work, follow, hide, greet and run; the player's party may not strike them, the blight
// may kill them.
const sArenaRow kTownsfolkRows[] = {
    {.szName = "CAIFSM_BusinessBuyer",
     .szTemplate = "combat/creatures/customer",
     .marks = Pays,
     .szDoes = "buy the meat on offer",
     .szData = "Custom_arrayExitPoint: [Lane]",
     .szScene = "Lane: {at: [38, 22]}",
     .nKillerCamp = kBlightCamp,
     .prepare =
         [] {
             Systems().containerSystem->AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kHoney, 4, false);
             Systems().saleSystem->AddItem(kHoney, 4);
         }},
    {.szName = "CAIFSM_Worker",
     .szTemplate = "combat/creatures/worker_home",
     .marks = StaysAt("Bench"),
     .szDoes = "go and rest on the bench",
     .szScene = kYard,
     .nKillerCamp = kBlightCamp},
    {.szName = "CAIFSM_WorkerProduce",
     .szTemplate = "combat/creatures/worker_hands",
     .marks = Plays("playanim_doing"),
     .szDoes = "work at its place",
     .szData = "pWarehouseTransform: Woodpile, Flee_pTargetPoint: HutDoor",
     .szScene = kYard,
     .nKillerCamp = kBlightCamp},
    {.szName = "CAIFSM_Dog_Hide",
     .szTemplate = "combat/creatures/dog_hide",
     .marks = StaysAt("Den"),
     .szDoes = "hide by its den",
     .szData = "Custom_pFleePoint: Den",
     .szScene = "Den: {at: [6, 16]}",
     .nKillerCamp = kBlightCamp},
    {.szName = "CAIFSM_GuYong_Dog_Home",
     .szTemplate = "combat/creatures/hire_dog_home",
     .marks = Plays("yaoweiba"),
     .szDoes = "come to the player's heels, wagging",
     .szData = "Custom_pColliderTrigger: Fence",
     .szScene = "Fence: {at: [16, 10], CircleCollider: {radius: 6, trigger: true}, CColliderTrigger: {}}",
     .nKillerCamp = kBlightCamp},
    {.szName = "CAIFSM_GuYong_Dog_Out",
     .szTemplate = "combat/creatures/hire_dog",
     .marks = Plays("collect"),
     .szDoes = "fetch the loot by the player",
     .szScene = "Loot: {at: [21, 12], COperatePoint: {Tag_eSceneObj: 1, Tag_fTriggerKeepDist: 0.6, "
                "fTagObjPlayAnimationTime: 2, onClickVantorEvent: [{hide: Loot}]}}",
     .nKillerCamp = kBlightCamp},
    {.szName = "CAIFSM_NPCAttractable",
     .szTemplate = "combat/creatures/townsperson",
     .marks = Either(RunsOff, HurtsThePlayer),
     .szDoes = "run from the blight or hit back",
     .nPlayerCamp = kBlightCamp},
    {.szName = "CAIFSM_NPC_DaZhaoHu",
     .szTemplate = "combat/creatures/aunt_gui",
     .marks = Plays("dazhaohu"),
     .szDoes = "wave the player over",
     .nKillerCamp = kBlightCamp},
    {.szName = "CAIFSM_Run2Point",
     .szTemplate = "combat/creatures/town_runner",
     .marks = Plays("run"),
     .szDoes = "run off to its point",
     .szData = "Flee_pTargetPoint: FarCorner",
     .szScene = "FarCorner: {at: [38, 22]}",
     .nKillerCamp = kBlightCamp},
    {.szName = "CAIFSM_YinHu",
     .szTemplate = "combat/creatures/little_bean",
     .marks = RunsOff,
     .szDoes = "keep the well between himself and the player",
     .szData = "Custom_pAroundPos: Well",
     .szScene = "Well: {at: [13, 10]}"},
};

INSTANTIATE_TEST_SUITE_P(Townsfolk, Arena, testing::ValuesIn(kTownsfolkRows),
                         [](const testing::TestParamInfo<sArenaRow>& info) { return info.param.szName; });

// Chief Crow's men, under the name his tuning calls them by.
constexpr const char* kCrowsMen = R"(Men:
  CPrefabTemplatePool: {listPrefabTemplateInfo: [{szTemplateName: robber, pTemplateGO: Robber}]}
  children: {Robber: {from: combat/creatures/robber, active: false}})";

// The robbers and the blight's great ones fight, call and raise the alarm; the people of set pieces answer the player.
const sArenaRow kHostileRows[] = {
    {.szName = "CAIFSM_BianYiHuangChongLaoDa",
     .szTemplate = "combat/creatures/locust_king",
     .marks = BringsOut<CAIFSM_Bianyi_Fuchouzhe>,
     .szDoes = "call its swarm beside the player",
     .szData = "Custom_fTimeToCall: 3",
     .szScene = kBroughtOut},
    {.szName = "CAIFSM_BianYiNiu",
     .szTemplate = "combat/creatures/mad_bull",
     .marks = HurtsThePlayer,
     .szDoes = "gore the player"},
    {.szName = "CAIFSM_Bianyi_Fuchouzhe",
     .szTemplate = "combat/creatures/avenger",
     .marks = HurtsThePlayer,
     .szDoes = "maul the player"},
    {.szName = "CAIFSM_BossHuangSiHai",
     .szTemplate = "combat/creatures/chief_crow",
     .marks = BringsOut<CAIFSM_JieFei>,
     .szDoes = "call one of his men to his side",
     .szData = "Custom_AttackCall_fTimeCount: 2",
     .szScene = kCrowsMen},
    {.szName = "CAIFSM_Gugong",
     .szTemplate = "combat/creatures/vine_caller",
     .marks = BringsOut<CAIFSM_Chushou>,
     .szDoes = "call a vine out of the ground",
     .szScene = kBroughtOut},
    {.szName = "CAIFSM_JianJiaoZhe",
     .szTemplate = "combat/creatures/screamer",
     .marks = BringsOut<CAIFSM_Ganranzhe>,
     .szDoes = "scream greylings out of the ground",
     .szScene = kBroughtOut},
    {.szName = "CAIFSM_JieFei",
     .szTemplate = "combat/creatures/robber",
     .marks = HurtsThePlayer,
     .szDoes = "cudgel the player who struck him"},
    {.szName = "CAIFSM_JingBaoRen",
     .szTemplate = "combat/creatures/lookout",
     .marks = Plays("operate"),
     .szDoes = "run to his gong and beat the alarm",
     .szData = "Custom_pFleePoint: Gong",
     .szScene = "Gong: {at: [6, 16]}"},
    {.szName = "CAIFSM_JuXingTanKe",
     .szTemplate = "combat/creatures/shellback",
     .marks = HurtsThePlayer,
     .szDoes = "gore the player"},
    {.szName = "CAIFSM_LaoJunRen",
     .szTemplate = "combat/creatures/sergeant",
     .marks = Speaks,
     .szDoes = "say his line",
     .bDies = false},
    {.szName = "CAIFSM_LaoLiehu",
     .szTemplate = "combat/creatures/old_pine",
     .marks = Plays("fangdiepian"),
     .szDoes = "put his record on",
     .szData = "FangDiePian_pStayTransform: Gramophone",
     .szScene = "Gramophone: {at: [12, 14]}",
     .nKillerCamp = kBlightCamp},
    {.szName = "CAIFSM_NewGuideBoss",
     .szTemplate = "combat/creatures/greymane",
     .marks = HurtsThePlayer,
     .szDoes = "gore the player"},
    {.szName = "CAIFSM_Outuzhe",
     .szTemplate = "combat/creatures/spitter",
     .marks = HurtsThePlayer,
     .szDoes = "spit at the player"},
    {.szName = "CAIFSM_Paotashou",
     .szTemplate = "combat/creatures/turret_gunner",
     .marks = HurtsThePlayer,
     .szDoes = "shoot the player"},
    {.szName = "CAIFSM_TuiCheGuai",
     .szTemplate = "combat/creatures/cart_pusher",
     .marks = Plays("run"),
     .szDoes = "run off along its road",
     .szData = "Custom_listPath: [RoadBend, RoadEnd]",
     .szScene = "RoadBend: {at: [30, 18]}\nRoadEnd: {at: [38, 4]}"},
    {.szName = "CAIFSM_Wuqizhuanjia_Zhatang",
     .szTemplate = "combat/creatures/uncle_tie",
     .marks = Plays("kaiqiang"),
     .szDoes = "fire his gun into the air",
     .szData = "Custom_pColliderTrigger: Stall",
     .szScene = "Stall: {at: [22, 10], CircleCollider: {radius: 1.5, trigger: true}, CColliderTrigger: {}}",
     .nKillerCamp = kBlightCamp,
     .provoke = [](Arena& arena) { arena.PlayerNode().SetPosition({22, 10, 0}); }},
};

INSTANTIATE_TEST_SUITE_P(Hostiles, Arena, testing::ValuesIn(kHostileRows),
                         [](const testing::TestParamInfo<sArenaRow>& info) { return info.param.szName; });

}  // namespace

namespace {

class CreatureContentCheck : public GameTest {};

TEST_F(CreatureContentCheck, RefusesABodyThatLacksABehaviourItsMindAsksFor) {
    ProvideYaml("broken_boar.prefab", R"(from: combat/creatures/wild_boar
CBehaviorPart:
  m_listConfigBehavior:
    - {szBehaviorName: stand, eBehavior: PlayAnimation}
    - {szBehaviorName: walk, eBehavior: Move}
    - {szBehaviorName: run, eBehavior: Move})");
    engine::Node& boar = *engine::LoadTemplate("broken_boar.prefab");
    std::vector<std::string> listFault;
    boar.Get<CAIFSM>()->FindFaults(listFault);
    EXPECT_THAT(listFault,
                testing::Contains(R"(the creature's mind asks for the behaviour "warning", which it lacks)"));
    EXPECT_THAT(listFault, testing::Not(testing::Contains(testing::HasSubstr("\"walk\""))));
    // Asking twice finds the same, from a graph built afresh.
    std::vector<std::string> listAgain;
    boar.Get<CAIFSM>()->FindFaults(listAgain);
    EXPECT_EQ(listAgain, listFault);
}

TEST_F(CreatureContentCheck, LeavesAMindWithoutItsWeaponToTheTemplatesBuiltOnIt) {
    const std::string szTemplate = R"(from: combat/creatures/wild_boar
CBehaviorPart:
  m_listConfigBehavior:
    - {szBehaviorName: stand, eBehavior: PlayAnimation})";
    ProvideYaml("tusker_mind.prefab", szTemplate);
    ProvideYaml("tusker.prefab", szTemplate);
    std::vector<std::string> listMindFault;
    engine::LoadTemplate("tusker_mind.prefab")->Get<CAIFSM>()->FindFaults(listMindFault);
    EXPECT_THAT(listMindFault, testing::IsEmpty());
    std::vector<std::string> listFault;
    engine::LoadTemplate("tusker.prefab")->Get<CAIFSM>()->FindFaults(listFault);
    EXPECT_THAT(listFault, testing::Not(testing::IsEmpty()));
}

TEST_F(CreatureContentCheck, PassesEveryCreatureOfTheArena) {
    using Rows = std::span<const sArenaRow>;
    for (const Rows listRow : {Rows(kRows), Rows(kSoldiers), Rows(kTeammates), Rows(kHiredTeammates),
                               Rows(kTownsfolkRows), Rows(kHostileRows)}) {
        for (const sArenaRow& row : listRow) {
            const std::string szKey = std::filesystem::path(row.szTemplate).filename().string() + ".prefab";
            const auto* pMachine = engine::LoadTemplate(szKey)->Get<CAIFSM>();
            if (!pMachine) continue;
            std::vector<std::string> listFault;
            pMachine->FindFaults(listFault);
            EXPECT_THAT(listFault, testing::IsEmpty()) << row.szTemplate;
        }
    }
}

}  // namespace
