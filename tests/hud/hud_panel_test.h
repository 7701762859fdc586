#pragma once

#include "combat/entity.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "world/game_scene_mgr.h"

/// The shelter with a stand-in for the player's character (custom id 1), and a screen canvas to hold a panel of the
/// play screen.
class HudPanelTest : public GameTest {
protected:
    HudPanelTest() {
        game.ArriveHome();
        character = &Spawn("CEntity: {nCustomID: 1, nConfigID: 1}\nCPropertyPart: {}\nCEquipmentPart: {}");
        game.Step();
        CGameSceneMgr::SetCharacterEntity(character->Get<CEntity>());
    }
    /// The panel of that template, on a canvas of its own over the screen.
    static engine::Node& ShowPanel(std::string_view szTemplate, std::string_view szPlace = "at: [0, 0]") {
        engine::Node& screen =
            Spawn(fmt::format("from: ui/window\nchildren: {{Panel: {{from: {}, {}}}}}", szTemplate, szPlace));
        return *screen.FindChild("Panel");
    }
    /// Puts units into the Bag and hands back the last item of that row there.
    static CMaterial* Give(int nConfigID, int nNum = 1, int nOwner = kPlayer) {
        Systems().containerSystem->AddMaterialToContainer(nOwner, eContainerTypeEnum::Bag, nConfigID, nNum, true);
        const auto list = Systems().containerSystem->GetMaterielByConfigID(nOwner, eContainerTypeEnum::Bag, nConfigID);
        return list.empty() ? nullptr : list.back();
    }
    static CMaterial* Equip(int nConfigID, int nNum = 1) {
        CMaterial* pItem = Give(nConfigID, nNum);
        Systems().equipmentSystem->EquipEquipment(pItem->UID(), kPlayer, kPlayer);
        return pItem;
    }

    engine::Node* character = nullptr;
};
