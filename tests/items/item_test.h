#pragma once

#include <gmock/gmock.h>

#include "core/client_global.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material_system.h"
#include "items/refits/refit_system.h"
#include "save/db_game_world.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"

// Rows of the game's own tables that the item tests lean on.
inline constexpr int kBareHead = 2000;  ///< The player's default on the head.
inline constexpr int kBlueprint = 8001;
inline constexpr int kMap = 8101;

/// The game world entered, with the item systems running.
class ItemTest : public GameTest {
protected:
    ItemTest() { CClientGlobal::Instance().EnterGameWorld(); }

    static IMaterialSystem& materials() { return *Systems().materialSystem; }
    static IContainerSystem& containers() { return *Systems().containerSystem; }
    static IEquipmentSystem& equipment() { return *Systems().equipmentSystem; }
    static IRefitSystem& refits() { return *Systems().refitSystem; }

    /// The items of a container as (row, count) pairs, in list order.
    static std::vector<std::pair<int, int>> Stacks(eContainerTypeEnum eKind, int nOwner = kPlayer) {
        std::vector<std::pair<int, int>> list;
        for (const engine::Uid UID : containers().GetContainerMaterialList(nOwner, eKind)) {
            if (const CMaterial* pItem = materials().GetMaterialByUID(UID))
                list.emplace_back(pItem->nConfigID(), pItem->nNumber());
        }
        return list;
    }
    static std::vector<std::pair<int, int>> Bag(int nOwner = kPlayer) {
        return Stacks(eContainerTypeEnum::Bag, nOwner);
    }
    /// Puts units into the player's Bag and hands back the first item of that row there.
    static CMaterial* Give(int nConfigID, int nNum = 1) {
        containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nConfigID, nNum, false);
        const auto list = containers().GetMaterielByConfigID(kPlayer, eContainerTypeEnum::Bag, nConfigID);
        return list.empty() ? nullptr : list.back();
    }

    /// Saves every item system into an image, leaves the game world and enters it again from that image.
    static void SaveAndReload() {
        sDBGameWorld world;
        materials().SaveToDB(world);
        containers().SaveToDB(world);
        refits().SaveToDB(world);
        CClientGlobal::Instance().ExitGameWorld();
        CClientGlobal::Instance().EnterGameWorld();
        materials().LoadFromDB(world);
        containers().LoadFromDB(world);
        refits().LoadFromDB(world);
    }
};
