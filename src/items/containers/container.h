#pragma once

#include <vector>

#include "core/events.h"
#include "engine/base/uid.h"
#include "items/containers/container_kind.h"
#include "save/game_system_data_base.h"

class CMaterial;

/// An ordered list of item ids. The order matters: removal by row takes from the front, stacks merge into the first,
/// and units split off an item go to the end. It drops items whose count falls below 1.
class CContainer final : public CGameSystemDataBase, public BaseCore::IEventExecuteSink {
public:
    ~CContainer() override;

    bool Create(int nOwnerCustomID);
    void Release();

    /// False when it is listed already or there is no such item.
    bool AddMaterial(engine::Uid UID, bool bRefresh);
    /// The item stays in the material system.
    bool RemoveMaterial(engine::Uid UID, bool bRefresh);

    std::vector<engine::Uid> GetMaterialList() const { return m_listUIDs; }
    bool Contain(engine::Uid UID) const;
    /// Saturates rather than wraps.
    int GetMaterialNumber(int nConfigID) const;
    std::vector<CMaterial*> GetMaterialByConfigID(int nConfigID) const;
    /// Merges stacks, splits what does not stack, and destroys what is spent or worn out.
    void RefreshContainer();

    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    int m_nOwnerCustomID = 0;
    std::vector<engine::Uid> m_listUIDs;
    bool m_bListening = false;
};

/// Makes containers; every kind is the same class.
struct CContainerFactory {
    static engine::Owned<CContainer> Create(eContainerTypeEnum eType, int nOwnerCustomID);
};
