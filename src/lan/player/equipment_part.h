#pragma once

#include <vector>

#include "combat/properties/prop_value.h"
#include "core/events.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/routine.h"
#include "lan/entities/lan_entity.h"

namespace LAN {

/// What a player's character wears, from its player's own records, shown on both machines. Each machine applies
/// its own player's equipment to both players' copies: gains and chances stay on the copy, the defences travel from
/// the owner's copy to every copy, and the bound buffs go only on the local player's own copy, so that the other
/// player's copy neither writes this player's saved buffs nor heals on the host.
class CLanEquipmentPart : public CLanEntityPartNetBase, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CLanEquipmentPart>& schema);

    /// Each takes back what it applied before, then applies what is worn now.
    void UpdatePropertyDic();
    void UpdateATKBuffDic();
    void UpdateDefenseEnum();
    void UpdateBuff();

    /// Into the node of that type under the key, or a new node.
    void AddProperty(int nID, ePropValueType eType, int nValue);
    void LoadPropertyDic(CLanPropertyPart& propertyPart);
    void UnLoadPropertyDic(CLanPropertyPart& propertyPart);
    /// Waits for the buff part to be active, then adds every bound buff.
    engine::Routine LoadBuffList(engine::Ref<CLanBuffPart> pBuffPart);
    void UnloadBuffList(CLanBuffPart& buffPart);

    /// Runs on the host, from the owner only: passes one defence, by attack type, on to every machine.
    void CmdChangeDefenseEnumValue(int key, int value);
    /// Every machine sets that defence on its copy's fight object; nothing without one.
    void RpcChangeDefenseEnumValue(int key, int value);

    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// What the worn things apply now: the property gains by property, the attack-buff chances and the defences by key,
    /// and the bound buffs.
    const engine::OrderedMap<int, std::vector<sPropValueNode>>& PropertyDic() const { return m_dicProperty; }
    const engine::OrderedMap<int, int>& ATKBuffDic() const { return m_dicATKBuffProp; }
    const engine::OrderedMap<int, int>& DefenseDic() const { return m_dicDefenseEnum; }
    const std::vector<int>& BuffList() const { return m_listAddBuff; }

private:
    void OnFirstFrame() override;
    void OnStartClient() override;
    void OnDestroyed() override;

    int CustomID() const;
    void UpdateAll();

    engine::OrderedMap<int, std::vector<sPropValueNode>> m_dicProperty;
    engine::OrderedMap<int, int> m_dicATKBuffProp;
    engine::OrderedMap<int, int> m_dicDefenseEnum;
    std::vector<int> m_listAddBuff;
    engine::RoutineRef m_pLoadBuff;
    bool m_bListening = false;
};

}  // namespace LAN
