#pragma once

#include "core/inte.h"
#include "data/config_loader.h"
#include "data/tables/equipment_config.h"
#include "engine/base/uid.h"
#include "save/game_system_data_base.h"

/// One stack of one item: a log pile, a worn rifle, a blueprint. The material system owns every instance.
class CMaterial : public CGameSystemDataBase {
public:
    /// Takes the row, which must not be null, and the two ids; the durability starts full and the count stays 0. Always
    /// true.
    bool Create(ConfigPtr<sMaterialConfig> pConfig, engine::Uid UID, std::uint64_t DBID);
    void Release() {}
    /// The values of a saved row, taken as they stand.
    void SetDBData(int nNum, int nEndurance);
    /// Fires `Material_ChangeNum` only for a real change from a count other than 0. A listener may destroy the item.
    void SetNum(int nNum, bool bFireEvent);
    /// Clamped to 0 and the full durability; the event fires whenever it is asked for.
    void SetEndurance(int nEndurance, bool bFireEvent);
    /// Spends a unit when the row says so, then runs the row's effects. The item may be gone when this returns.
    void Use(engine::Uid nTriggerUID);

    /// Its id in this run of the game, and the id that its saved row keeps across runs.
    engine::Uid UID() const { return m_UID; }
    std::uint64_t DBID() const { return m_DBID; }
    /// Its row, which every created item has, and its count and durability as they stand.
    int nConfigID() const { return m_pConfig->nID; }
    const ConfigPtr<sMaterialConfig>& pConfig() const { return m_pConfig; }
    int nNumber() const { return m_nNumber; }
    int nEndurance() const { return m_nEndurance; }
    /// The row has a durability: such items never stack.
    bool HasEndurance() const { return m_pConfig->nEndurance != 0; }
    /// A tool that can still do its work: one without durability, or one with some left.
    bool IsUsableTool() const { return !HasEndurance() || m_nEndurance > 0; }
    /// Each unit is an instance of its own.
    bool IsSingleUnit() const { return m_pConfig->bCannotCombine || HasEndurance(); }

private:
    engine::Uid m_UID{};
    std::uint64_t m_DBID = 0;
    ConfigPtr<sMaterialConfig> m_pConfig;
    inte m_nNumber;
    inte m_nEndurance;
};

/// The instance made for a row of class Equipment or Tool, worn or not.
class CEquipment final : public CMaterial {
public:
    /// The row as an equipment record; null when the table has it only as a plain item.
    const sEquipmentConfig* pEquipmentConfig() const { return pConfig()->As<sEquipmentConfig>(); }
    /// The part it is worn on; Null without an equipment record.
    sEquipmentConfig::eEquipPart ePart() const {
        const auto* pEquip = pEquipmentConfig();
        return pEquip ? pEquip->ePart : sEquipmentConfig::eEquipPart::Null;
    }
};

/// The item as an equipment instance, or null.
inline CEquipment* AsEquipment(CMaterial* pMaterial) {
    return dynamic_cast<CEquipment*>(pMaterial);
}
