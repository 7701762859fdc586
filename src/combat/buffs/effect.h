#pragma once

#include "combat/properties/prop_value.h"
#include "core/clock_listeners.h"
#include "core/timers.h"
#include "data/tables/buff_config.h"
#include "engine/base/object.h"
#include "engine/base/uid.h"

class CPropertyTable;
struct sFightData;

/// Whatever carries buffs, as their effects see it. A host that lacks the means does nothing.
class IEffectOwner {
public:
    virtual ~IEffectOwner() = default;
    /// May be null.
    virtual CPropertyTable* OwnerProperties() const = 0;
    /// Adds to a part of a property, making the key if need be; through OwnerProperties unless an owner keeps its
    /// properties elsewhere.
    virtual void ChangeOwnerProperty(ePropValueType eType, int nKey, int nValue);
    /// After an effect has changed the maximum of hit points.
    virtual void OnOwnerMaxHPChanged() {}
    virtual void HitOwner(const sFightData& data) = 0;
    /// A negative amount hurts.
    virtual void HealOwner(int nHP) = 0;
    virtual void StunOwner(bool bStunned) = 0;
};

/// The entity that caused a buff, if any, held weakly.
class CBuffTrigger {
public:
    CBuffTrigger() = default;
    CBuffTrigger(const engine::Object& entity, engine::Uid UID) : m_pEntity(&entity), m_UID(UID) {}

    /// None once the entity is gone.
    engine::Uid UID() const { return m_pEntity ? m_UID : engine::Uid::None; }

private:
    engine::Ref<const engine::Object> m_pEntity;
    engine::Uid m_UID{};
};

/// One operation of a buff. It can act when activated, in cycles, and when shut down, more strongly with each stack.
class CEffect : public engine::Object, public IClockGapHandler, public BaseCore::ITimerHandler {
public:
    /// The operations of the Effect table: movement speeds, maximum hit points, maximum energy, energy regained,
    /// attack power, a hit, a stun, hit points.
    enum class OpType {
        yisu = 1,
        hp_max = 2,
        tili_max = 3,
        tili_addspeed = 4,
        gongjili = 5,
        attack = 101,
        dizzy = 201,
        hp_add = 301
    };

    /// Null for an unknown row or operation, and for a parameter that is not a number.
    static engine::Owned<CEffect> create(int nID, IEffectOwner& owner, const CBuffTrigger& trigger);

    bool Create(int nID, IEffectOwner& owner, const CBuffTrigger& trigger);
    void Release();
    bool Active();
    /// Only an active effect has something to take back.
    void ShutDown();
    void SetNum(int nNum) { m_nCurNum = nNum; }
    const ConfigPtr<sEffectConfig>& GetConfig() const { return m_pConfig; }
    /// An amount at the strength of the present stack, held within the range of an int.
    int GetValueAfterNumPercent(int nValue) const;

    void OnClockGap(int nClockID, int nGapNum, int nGameTimeSecond) override;
    void OnTimer(int dwEventID) override;

protected:
    virtual bool OnCreate() { return true; }
    virtual void OnRelease() {}
    /// Every kind acts once, however many cycles are due.
    virtual void ExCycleOpreation(int /*nTimes*/) {}
    virtual void OnActive() {}
    virtual void OnShutDown() {}

    ConfigPtr<sEffectConfig> m_pConfig;
    engine::Ref<IEffectOwner> m_pOwn;
    CBuffTrigger m_pTrigger;

private:
    void CountCycles(int nCycles);
    void StopCounting();

    int m_nCycle = 0;
    int m_nCurNum = 0;
    bool m_bActive = false;
};
