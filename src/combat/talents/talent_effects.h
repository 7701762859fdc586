#pragma once

#include "combat/properties/prop_value.h"
#include "data/tables/talent_config.h"
#include "engine/base/object.h"

class CPropertyTable;
class CWeaponGains;

/// Whatever has talents, as their effects see it. Either getter may give null.
class ITalentOwner {
public:
    virtual ~ITalentOwner() = default;
    virtual CPropertyTable* OwnerProperties() const = 0;
    virtual CWeaponGains* OwnerWeaponGains() const = 0;
    /// Adds to a part of a property, making the key if need be; through OwnerProperties unless an owner keeps its
    /// properties elsewhere.
    virtual void ChangeOwnerProperty(ePropValueType eType, int nKey, int nValue);
};

/// What one level of one talent changes on its owner while it is active.
class CTalentEffectBase : public engine::Object {
public:
    /// The effect of the row's kind; null without a row, or when its parameter does not parse.
    static engine::Owned<CTalentEffectBase> create(ITalentOwner* pOwner, int nTalentID, int nLevel);

    bool Create(ITalentOwner* pOwner, int nTalentID, int nLevel);
    void Release();
    /// Neither does anything the second time.
    void Active();
    void ShutDown();

protected:
    /// Reads a parameter that is not empty.
    virtual bool Parse(std::string_view szParam) = 0;
    /// Gives the amounts with a sign of 1, and takes them back with -1.
    virtual void Apply(ITalentOwner& owner, int nSign) const = 0;

    ConfigPtr<sTalentConfig> m_pConfig;

private:
    engine::Ref<ITalentOwner> m_pOwner;
    bool m_bActive = false;
};
