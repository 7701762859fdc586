/*
 * Turns the equipment a character wears into property gains, attack-buff chances, defences and
 * bound buffs. Each kind keeps a record of what it last applied; an update takes that record back,
 * rebuilds it from the worn rows and applies the new one. The records must therefore match what
 * was really applied, or leftovers would pile up. UpdateAll runs on the first frame and again for
 * each equipment change event of this character.
 */
#include "lan/player/equipment_part.h"

#include "combat/entity_parts.h"
#include "combat/parts/equipment_part.h"
#include "engine/scene/schema.h"
#include "lan/combat/attack_parts.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/property_part.h"

namespace LAN {

namespace {

using EquipmentGains::WornRows;
using EquipmentGains::WornRowsWithRefits;

}  // namespace

void CLanEquipmentPart::Describe(engine::Schema<CLanEquipmentPart>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
    schema.Command("CmdChangeDefenseEnumValue", &CLanEquipmentPart::CmdChangeDefenseEnumValue);
    schema.Rpc("RpcChangeDefenseEnumValue", &CLanEquipmentPart::RpcChangeDefenseEnumValue);
}

int CLanEquipmentPart::CustomID() const {
    const CLanEntity* pEntity = entity();
    return EntityParts::CustomIDOf(pEntity);
}

// Adds up by type: a Gain of 5 followed by a Gain of 3 under one key leaves a single node of 8,
// while another type under that key gets its own node.
void CLanEquipmentPart::AddProperty(int nID, ePropValueType eType, int nValue) {
    std::vector<sPropValueNode>& listNode = m_dicProperty[nID];
    for (sPropValueNode& node : listNode) {
        if (node.eType == eType) {
            node.nValue += nValue;
            return;
        }
    }
    listNode.push_back({.eType = eType, .nValue = nValue});
}

void CLanEquipmentPart::LoadPropertyDic(CLanPropertyPart& propertyPart) {
    for (const auto& [nKey, listNode] : m_dicProperty) {
        for (const sPropValueNode& node : listNode) propertyPart.ChangeValue(node.eType, nKey, node.nValue);
    }
}

// Exact only while m_dicProperty is unchanged since LoadPropertyDic, because it applies the same
// values with the sign turned.
void CLanEquipmentPart::UnLoadPropertyDic(CLanPropertyPart& propertyPart) {
    for (const auto& [nKey, listNode] : m_dicProperty) {
        for (const sPropValueNode& node : listNode) propertyPart.ChangeValue(node.eType, nKey, -node.nValue);
    }
}

void CLanEquipmentPart::UpdatePropertyDic() {
    CLanEntity* pEntity = entity();
    CLanPropertyPart* pProperties = pEntity ? pEntity->propertyPart.Get() : nullptr;
    // Leaves before anything is taken back, so the record and the applied gains still agree.
    if (CustomID() == 0 || !pProperties) return;
    // Must run before the clear, which forgets the old values. With an old gain of 10 and a new
    // one of 15, the part receives -10 and then +15, a net change of 5.
    UnLoadPropertyDic(*pProperties);
    m_dicProperty.clear();
    for (const auto& [nKey, nGain] : EquipmentGains::PropertyGains(WornRowsWithRefits(CustomID()))) {
        AddProperty(nKey, ePropValueType::Gain, nGain);
    }
    LoadPropertyDic(*pProperties);
}

void CLanEquipmentPart::UpdateATKBuffDic() {
    CLanEntity* pEntity = entity();
    CLanATKBuffPart* pChances = pEntity ? pEntity->atkBuffPart.Get() : nullptr;
    if (CustomID() == 0 || !pChances) return;
    // Uses the old record, so it has to stand before the assignment that replaces it.
    for (const auto& [nBuffID, nChance] : m_dicATKBuffProp) pChances->ChangeBuffPro(nBuffID, -nChance);
    m_dicATKBuffProp = EquipmentGains::AttackBuffChances(WornRowsWithRefits(CustomID()));
    for (const auto& [nBuffID, nChance] : m_dicATKBuffProp) pChances->ChangeBuffPro(nBuffID, nChance);
}

// Only the owner's copy may send; the other copy keeps its record so that both take back the same, but sends
// nothing, and learns the values from the owner's machine.
void CLanEquipmentPart::UpdateDefenseEnum() {
    CLanEntity* pEntity = entity();
    if (CustomID() == 0 || !pEntity || !pEntity->fightObj) return;
    const bool bSend = IsLocalPlayer();
    if (bSend) {
        // Defences travel as differences: an old 4 goes out as -4 and a new 6 as +6, which leaves
        // each copy 2 higher.
        for (const auto& [nKey, nValue] : m_dicDefenseEnum)
            Send(&CLanEquipmentPart::CmdChangeDefenseEnumValue, nKey, -nValue);
    }
    m_dicDefenseEnum = EquipmentGains::Defences(WornRowsWithRefits(CustomID()));
    if (bSend) {
        for (const auto& [nKey, nValue] : m_dicDefenseEnum)
            Send(&CLanEquipmentPart::CmdChangeDefenseEnumValue, nKey, nValue);
    }
}

// The buffs of a player's equipment belong on that player's own copy alone: on the other player's copy they would
// write and remove this machine's player's saved buffs, and on the host their effects would land on the other player.
void CLanEquipmentPart::UpdateBuff() {
    CLanEntity* pEntity = entity();
    CLanBuffPart* pBuffs = pEntity ? pEntity->buffPart.Get() : nullptr;
    if (!pBuffs) return;
    // Reads the old list, so it comes before the clear. A copy of another player then stops with
    // an empty list.
    UnloadBuffList(*pBuffs);
    m_listAddBuff.clear();
    if (pEntity->IsOtherPlayersCopy()) return;
    m_listAddBuff = EquipmentGains::BoundBuffs(WornRows(CustomID()));
    // An earlier routine may still be waiting for the buff part. Left running beside the new one,
    // it would add the same list a second time.
    if (m_pLoadBuff) StopRoutine(m_pLoadBuff);
    m_pLoadBuff = StartRoutine(LoadBuffList(pBuffs));
}

// The list is read only after the wait, so the routine adds what is bound at that moment.
engine::Routine CLanEquipmentPart::LoadBuffList(engine::Ref<CLanBuffPart> pBuffPart) {
    while (pBuffPart && !pBuffPart->IsActive()) co_await engine::NextFrame{};
    if (!pBuffPart) co_return;
    // Loops over a copy, so a change to m_listAddBuff during AddBuff cannot upset the loop. The
    // part is checked again before each buff because it may have gone in the meantime.
    for (const int nBuffID : std::vector(m_listAddBuff)) {
        if (!pBuffPart) co_return;
        pBuffPart->AddBuff(nBuffID, nullptr);
    }
}

void CLanEquipmentPart::UnloadBuffList(CLanBuffPart& buffPart) {
    for (const int nBuffID : std::vector(m_listAddBuff)) buffPart.RemoveBuff(nBuffID);
}

void CLanEquipmentPart::CmdChangeDefenseEnumValue(int key, int value) {
    SendToAll(&CLanEquipmentPart::RpcChangeDefenseEnumValue, key, value);
}

// Runs on each copy, the sender's included; UpdateDefenseEnum itself changes no fight object.
void CLanEquipmentPart::RpcChangeDefenseEnumValue(int key, int value) {
    const CLanEntity* pEntity = entity();
    if (CLanFightObj* pFight = pEntity ? pEntity->fightObj.Get() : nullptr) pFight->ChangeDefenseEnumValue(key, value);
}

void CLanEquipmentPart::UpdateAll() {
    UpdatePropertyDic();
    UpdateATKBuffDic();
    UpdateDefenseEnum();
    UpdateBuff();
}

void CLanEquipmentPart::OnFirstFrame() {
    UpdateAll();
}

void CLanEquipmentPart::OnStartClient() {
    Events::Sub(this, eMSG::Equipment_Change);
    m_bListening = true;
}

void CLanEquipmentPart::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    if (eEvent != eMSG::Equipment_Change) return;
    const auto* pChange = sData.Get<eMSG::sEquipment_Change>();
    if (!pChange || pChange->nCustomID != CustomID()) return;
    UpdateAll();
    const CLanEntity* pEntity = entity();
    // Comes after UpdateAll, so the fight object syncs its health with the new equipment already
    // applied.
    if (CLanFightObj* pFight = pEntity ? pEntity->fightObj.Get() : nullptr) pFight->SysncHP();
}

void CLanEquipmentPart::OnDestroyed() {
    // Stopped before the unload, so that it cannot add buffs again afterwards.
    if (m_pLoadBuff) StopRoutine(m_pLoadBuff);
    const CLanEntity* pEntity = entity();
    if (CLanBuffPart* pBuffs = pEntity ? pEntity->buffPart.Get() : nullptr) UnloadBuffList(*pBuffs);
    if (m_bListening) Events::UnSub(this, eMSG::Equipment_Change);
    m_bListening = false;
}

}  // namespace LAN
