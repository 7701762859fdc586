#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "ai/ai_fsm.h"
#include "ai/ai_interfaces.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/combat_test.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/fight_obj.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "support/game/ids.h"
#include "world/game_scene_mgr.h"

/// Open ground with a territory about (10, 10), two spawn points, the creatures that the blight brings out registered
/// in the scene, and the player, hard to kill, at (12, 10). A test adds the creature, named "Creature".
class BlightArena : public CombatTest {
protected:
    void Load(std::string_view szCreature) {
        LoadArena(fmt::format(R"(Ground: {{NavigationArea: {{bounds: [0, 0, 30, 20]}}}}
Home: {{at: [10, 10], CTerritory: {{fRadius: 12}}}}
HomeArea: {{at: [10, 10], PolygonCollider: {{points: [[-2, -2], [2, -2], [2, 2], [-2, 2]], trigger: true}}}}
PointA: {{at: [6, 4]}}
PointB: {{at: [14, 4], angle: 90}}
Templates:
  CPrefabTemplatePool:
    listPrefabTemplateInfo:
      - {{szTemplateName: nest_beetle, pTemplateGO: NestBeetle}}
      - {{szTemplateName: brood, pTemplateGO: Brood}}
      - {{szTemplateName: bursting_beetle, pTemplateGO: BurstingBeetle}}
  children:
    NestBeetle: {{from: combat/creatures/nest_beetle}}
    Brood: {{from: combat/creatures/beetle_brood}}
    BurstingBeetle: {{from: combat/creatures/bursting_beetle}}
{}
Player:
  from: combat/brawler
  at: [12, 10]
  CEntity: {{nCustomID: 1}}
  CFightObj: {{campID: 1}}
  CMovementPart: {{}}
  CPropertyPart: {{values: {{1: 100000, 2: 999999}}}})",
                              szCreature));
        game.Step();
        Player().Get<CFightObj>()->Create();
        Player().Get<CFightObj>()->Active();
        CGameSceneMgr::SetCharacterEntity(Player().Get<CEntity>());
        game.Step();
    }
    ~BlightArena() override {
        if (CEntity* pPlayer = Player().Get<CEntity>()) CGameSceneMgr::RemoveCharacterEntity(pPlayer);
    }

public:
    static engine::Node& Creature() { return Named("Creature"); }
    static engine::Node& Player() { return Named("Player"); }
    static IFightObj& FightOf(engine::Node& node) { return *node.Get<CEntity>()->fightObj; }
    static IFightObj& CreatureFight() { return FightOf(Creature()); }
    static std::string Playing(engine::Node& node = Creature()) {
        return node.Get<CBehaviorPart>()->GetCurrentBehaviorName();
    }
    /// The state the machine is in at its own level; -1 for none.
    static int State() {
        const IAIState* pCur = Creature().Get<CAIFSM>()->GetCurState();
        return pCur ? pCur->GetStateID() : -1;
    }
    /// The state inside the hierarchical state that the machine is in; -1 for none.
    static int SubState() {
        const auto* pHierarchy = dynamic_cast<const IAIFSM*>(Creature().Get<CAIFSM>()->GetCurState());
        const IAIState* pCur = pHierarchy ? pHierarchy->GetCurState() : nullptr;
        return pCur ? pCur->GetStateID() : -1;
    }
    template <class E>
    static bool In(E eState) {
        return State() == static_cast<int>(eState) || SubState() == static_cast<int>(eState);
    }

    /// The player hits the creature (or another fighter) for `nATK`, from where the player stands, with an edge: it
    /// hurts every creature of the blight, where the vines' hide turns fists and clubs.
    static void Strike(int nATK, engine::Node& node = Creature()) {
        const engine::Vec3 v3Player = Player().Position();
        FightOf(node).Hit(sFightData{.nAttackEnum = kEdge,
                                     .UID = Player().Get<CEntity>()->UID,
                                     .nCampID = 1,
                                     .nATK = nATK,
                                     .v3AttackPos = {v3Player.x, v3Player.y}});
    }

    /// The living creatures of a machine class in the scene, the registered templates left out.
    template <class TMachine>
    static std::vector<TMachine*> Living() {
        std::vector<TMachine*> list = engine::Scenes::FindAll<TMachine>();
        std::erase_if(list, [](const TMachine* pMachine) { return pMachine->entity()->fightObj->IsDead(); });
        return list;
    }
};
