/*
 * Builds the table loaders, runs them through their start-up and hands them out by slot. Create
 * works in passes over the whole array, because a loader may reach for another one through its
 * owner while it reads or links its rows. Release destroys the loaders, after which each lookup
 * gives null until the next Create.
 */
#include "data/game_data_center.h"

#include "data/tables/avatar_config.h"
#include "data/tables/buff_config.h"
#include "data/tables/building_config.h"
#include "data/tables/camp_config.h"
#include "data/tables/crafting_config.h"
#include "data/tables/dialogue_config.h"
#include "data/tables/drop_config.h"
#include "data/tables/equipment_config.h"
#include "data/tables/material_config.h"
#include "data/tables/production_config.h"
#include "data/tables/scene_config.h"
#include "data/tables/talent_config.h"
#include "data/tables/task_config.h"
#include "data/tables/trade_config.h"
#include "data/tables/unit_config.h"

namespace {

// The index comes from each loader's own kSlot, so the order of the type list has no effect on the
// load order. Of two loaders with one kSlot the later would replace the earlier, and a slot that
// none claims stays null.
template <class... TLoaders, class TSlots>
void FillSlots(TSlots& slots) {
    ((slots[static_cast<std::size_t>(TLoaders::kSlot)] = std::make_unique<TLoaders>()), ...);
}

}  // namespace

// Defined here and not in the header, where CConfigLoaderBase is only declared: destroying a
// unique_ptr needs the complete class.
CGameDataCenter::CGameDataCenter() = default;
CGameDataCenter::~CGameDataCenter() = default;

bool CGameDataCenter::Create() {
    FillSlots<CMaterialConfigLoader, CEquipmentConfigLoader, CAnimalConfigLoader, CConditionConfigLoader,
              CActionConfigLoader, CBuffConfigLoader, CEffectConfigLoader, CDropConfigLoader, CDropRandomConfigLoader,
              CExchangeConfigLoader, CUnitConfigLoader, CSceneConfigLoader, CReplyConfigLoader, CMakeConfigLoader,
              CMakeOverrideConfigLoader, CFarmlandConfigLoader, CFertilizerConfigLoader, CSceneEventConfigLoader,
              CTaskConfigLoader, CTaskTriggerConfigLoader, CCharacterConfigLoader, CTalkConfigLoader,
              CWorkerConfigLoader, CToolConfigLoader, CProduceConfigLoader, CArmyConfigLoader, CAvatarConfigLoader,
              CAvatarResourceConfigLoader, CCampConfigLoader, CDefaultWeaponConfigLoader, CHireConfigLoader,
              CLetterConfigLoader, CTalentConfigLoader, CBaitConfigLoader, CInformationConfigLoader,
              CBuildingSaleConfigLoader, CSaleConfigLoader, CBoxingConfigLoader, CPersonLibraryConfigLoader,
              CRecoveryConfigLoader, CFurnaceConfigLoader, CDismantleConfigLoader, CMountConfigLoader,
              CBuildingConfigLoader, CPayDiamondConfigLoader, CSceneManualConfigLoader, CRefitConfigLoader,
              CRentConfigLoader, CFurnitureConfigLoader, CBuildingUpgradeConfigLoader, CInformationTalkConfigLoader,
              CLanConfigLoader, CHunterConfigLoader, CTalentLimitConfigLoader, CChallegeCountConfigLoader>(
        m_arrayConfigLoaders);

    // All owners are set before the first load, since a CFillingConfigLoader asks its owner for
    // another loader while it reads.
    for (const auto& pLoader : m_arrayConfigLoaders) {
        if (pLoader) pLoader->Create(this);
    }
    // Slot order matters: rows of slot 22 can complete records made by slot 10, but in the
    // opposite order those records would not exist yet and the rows would be skipped.
    for (const auto& pLoader : m_arrayConfigLoaders) {
        if (pLoader) pLoader->LoadConfig();
    }
    for (const auto& pLoader : m_arrayConfigLoaders) {
        if (pLoader) pLoader->OrganizeConnectConfig();
    }
    return true;
}

void CGameDataCenter::Release() {
    for (auto& pLoader : m_arrayConfigLoaders) {
        // Records that game code still holds survive this, as they are shared.
        if (pLoader) pLoader->Release();
        pLoader.reset();
    }
}

CConfigLoaderBase* CGameDataCenter::GetConfigLoader(eGameConfigType eType) const {
    // Throws std::out_of_range from End (57) upwards, whereas an unfilled slot below it gives
    // null.
    return m_arrayConfigLoaders.at(static_cast<std::size_t>(eType)).get();
}
