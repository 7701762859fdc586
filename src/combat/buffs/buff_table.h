#pragma once

#include <algorithm>
#include <vector>

#include "combat/buffs/buff.h"
#include "engine/base/ordered_map.h"
#include "engine/base/signal.h"

class CBuffSystemData;

/// The live buffs of one entity, at most one of each id, and the rules of adding and removing them, whichever
/// component hosts them. It keeps a persistent character's saved records in step.
class CBuffTable : public IEffectOwner, public BaseCore::IEventExecuteSink {
public:
    /// False when it is unknown, hindered or cancelled; a cancelled add has still removed buffs.
    bool AddBuff(int nBuffID, const CBuffTrigger& trigger = {});
    /// Shuts the buff down, lets it go, forgets its saved record and raises `onBuffRemove`; nothing when it is not
    /// live.
    void RemoveBuff(int nBuffID);
    /// A buff's own request, when its time is up or it is cured.
    void ReqRemoveBuff(int nBuffID) { RemoveBuff(nBuffID); }
    bool HaveBuff(int nBuffID) const { return m_dicBuff.contains(nBuffID); }
    /// Null unless it is live.
    CBuff* GetBuff(int nBuffID) const;
    /// In the order in which they came.
    std::vector<CBuff*> GetAllBuff(bool bOnlyShow) const;
    /// False when a live buff hinders it; `bFlowTip` then says whether the player is told.
    bool CanAddBuff(int nBuffID, bool& bFlowTip) const;
    /// Takes in a rebuilt buff, unless its id is live.
    bool SetBuff(engine::Owned<CBuff> pBuff);

    /// Write a buff's counts into the owner's saved record; nothing for an owner or a buff that keeps none.
    void RecordBuffCycle(int nBuffID, int nCurCycle);
    void RecordAddedGameTime(int nBuffID, int nAddedGameTime);
    void RecordBuffNum(int nBuffID, int nCurNum);
    /// Runs action groups on the owner.
    void RunActions(const std::vector<int>& listGroupID) const;
    /// Whether a stun holds the owner now.
    bool OwnerStunned() const { return m_nStuns > 0; }

    /// The entity that carries the buffs; none without one.
    virtual engine::Uid OwnerUID() const = 0;
    /// Where displays of that kind go.
    virtual engine::Node& GetDisplayRoot(eBuffDisplayRoot eType) const = 0;

    /// A table whose buff displays are shown on every machine takes them over from its buffs, and says so.
    virtual bool RelayDisplay(const sBuffConfig& /*config*/, bool /*bShow*/) { return false; }

    /// The buff system removed one of this owner's saved buffs: the live one goes too.
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// These carry the buff's id. A buff that acts only once raises none of them.
    engine::Signal<int> onBuffAdd, onBuffReset, onBuffRemove;

protected:
    /// Counts a stun that starts or ends on the owner, whichever way the owner is held still.
    void CountStun(bool bStunned) { m_nStuns = std::max(0, m_nStuns + (bStunned ? 1 : -1)); }
    /// 0 for an entity that keeps nothing.
    virtual int OwnerCustomID() const = 0;
    virtual engine::Node& OwnerNode() const = 0;

    /// Each comes after the matching signal, for a table that shows its buffs to another machine: a buff kept, a live
    /// buff added again that is still there, a buff removed.
    virtual void OnBuffStored(const CBuff& /*buff*/) {}
    virtual void OnBuffReAdded(const CBuff& /*buff*/) {}
    virtual void OnBuffRemoved(int /*nBuffID*/) {}

    /// Rebuilds the buffs of the saved records, and activates all.
    void RestoreBuffs();
    /// Ends every buff silently. The saved records stay.
    void DropBuffs();
    void RemoveBuffsOfTheLiving();

private:
    /// The stuns that hold the owner now.
    int m_nStuns = 0;
    /// A buff whose rows lead back to itself is refused when it comes to the same step a second time.
    struct sAddInProgress {
        int nBuffID;
        bool bReAdd;
        bool operator==(const sAddInProgress&) const = default;
    };

    bool IsHindered(const sBuffConfig& config) const;
    bool CancelsOut(const sBuffConfig& config);
    void ReAdd(int nBuffID, const CBuffTrigger& trigger);
    /// Null for a buff that acts only once, and so is over already.
    engine::Owned<CBuff> Start(const sBuffConfig& config, const CBuffTrigger& trigger);
    void Keep(engine::Owned<CBuff> pBuff);
    [[nodiscard]] auto BeginStep(sAddInProgress step);
    CBuffSystemData* FindRecord(int nBuffID) const;

    engine::OrderedMap<int, engine::Owned<CBuff>> m_dicBuff;
    std::vector<sAddInProgress> m_listAdding;
};
