#include "yard_building.h"
#include "support/game/ids.h"

#include <fmt/format.h>

#include "buildings/building_system.h"
#include "combat/entity.h"
#include "support/game/game_test.h"
#include "support/game/walking.h"
#include "world/game_scene_mgr.h"

namespace {}  // namespace

int BuildInTheYard(int nConfigID, int nPointID) {
    IBuildingSystem& buildings = *Systems().buildingSystem;
    const int nID = buildings.CreateBuilding(nConfigID);
    buildings.BindBuilding(nID, kHome, nPointID);
    ShowTheYardPoint(nConfigID, nPointID);
    return nID;
}

void ShowTheYardPoint(int nConfigID, int nPointID) {
    Spawn(fmt::format(R"(
at: [11, 15]
CFSMSpecialFunction_Building: {{m_nPointID: {}, m_listConfigID: [{}], m_pEmptyRoot: Plot, m_pSpawnTransformParent: .}}
children:
  Plot: {{}}
)",
                      nPointID, nConfigID));
}

void OperateTheYardBuilding(Game& game) {
    WalkWithKeys(game, CGameSceneMgr::GetCurrentCharacterEntity()->GetNode(), {11, 14}, {.bAcrossFirst = false});
    game.Step(3);
    game.Click("Joystick_Operate");
    game.Step(3);
}
