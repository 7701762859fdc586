#pragma once

#include <string_view>

#include "combat/entity.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/fight_obj.h"
#include "combat/parts/movement_part.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "support/game/game_test.h"
#include "world/game_scene_mgr.h"

/// The game's own world from the moment Ahe is home, with the few ways in that the story's tests take: a node by name,
/// Ahe and her bag, a blow that fells, and a point operated where it stands.
class StoryWorldTest : public GameTest {
protected:
    StoryWorldTest() { game.ArriveHome(); }

    static engine::Node& Named(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
    static CEntity& Hero() { return *CGameSceneMgr::GetCurrentCharacterEntity(); }
    static int InBag(int nConfigID) {
        return Systems().containerSystem->GetMaterialNumInContainer(Hero().nCustomID, eContainerTypeEnum::Bag,
                                                                    nConfigID);
    }
    /// Ahe deals it one blow that it does not get up from.
    static void Fell(engine::Node& creature) {
        const engine::Vec3 v3Hero = Hero().GetNode().Position();
        creature.Get<CEntity>()->fightObj->Hit(
            sFightData{.UID = Hero().UID, .nCampID = 1, .nATK = 100000, .v3AttackPos = {v3Hero.x, v3Hero.y}});
    }
    /// Ahe stands at the point and operates it.
    void Operate(const engine::Node& point) {
        const engine::Vec3 v3At = point.Position();
        Hero().movementPart->SetPositionForce({v3At.x, v3At.y - 0.5f, 0});
        game.Pass(0.5f);
        game.Click("Joystick_Operate");
        game.Pass(3);
    }
};
