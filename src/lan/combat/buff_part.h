#pragma once

#include "lan/entities/lan_entity.h"

namespace LAN {

/// The buffs of a networked entity; they act where the entity's logic runs.
class CLanBuffPart : public CLanEntityPartNetBase {
public:
    static void Describe(engine::Schema<CLanBuffPart>& schema);

    /// The source may be null.
    virtual bool AddBuff(int nBuffID, CLanEntity* pTriggerEntity);
    virtual bool HaveBuff(int nBuffID) const;
    virtual void RemoveBuff(int nBuffID);
    /// Brought up and down with its character.
    virtual void Active();
    virtual void ShutDown();
};

}  // namespace LAN
