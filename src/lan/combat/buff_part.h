#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "combat/buffs/buff_table.h"
#include "combat/buffs/effect_kinds.h"
#include "core/clock_listeners.h"
#include "engine/base/subscriptions.h"
#include "lan/entities/lan_entity.h"

namespace LAN {

class CLanBuffWorldUI;

/// A buff and an effect of the two-player game: the single-player ones, over a networked entity's buff part.
using CLanBuff = ::CBuff;
using CLanEffect = ::CEffect;
template <int... nKeys>
using CLanEffect_Prop = ::CEffect_Prop<nKeys...>;
using CLanEffect_Prop_yisu_paobu = ::CEffect_Prop_yisu_paobu;
using CLanEffect_Prop_MaxHP = ::CEffect_Prop_MaxHP;
using CLanEffect_Prop_MaxPower = ::CEffect_Prop_MaxPower;
using CLanEffect_Prop_PowerAddSpeed = ::CEffect_Prop_PowerAddSpeed;
using CLanEffect_AttackPower = ::CEffect_AttackPower;
using CLanEffect_Attack = ::CEffect_Attack;
using CLanEffect_Dizzy = ::CEffect_Dizzy;
using CLanEffect_AddHP = ::CEffect_AddHP;

/// The buffs of a networked entity. They are decided where the entity's logic runs, which keeps the player's saved
/// buffs in step and shows every machine the icons and the display object through the relays below. Buffs added
/// directly to a creature's copy without authority live there too, but it sends nothing of them; the other player's
/// character takes none here, not even those of its gear. An entity that no network has
/// taken up runs its buffs and draws them on its own machine.
class CLanBuffPart : public CLanEntityPartNetBase, public CBuffTable, public IClockChangeHandler {
public:
    static void Describe(engine::Schema<CLanBuffPart>& schema);

    /// Only while active, and never on the other player's character; the trigger may be null. False when nothing was
    /// added: inactive, the other player's character, or as `CBuffTable::AddBuff` says.
    bool AddBuff(int nBuffID, CLanEntity* pTriggerEntity);
    /// The trigger by its network id: none when this machine does not know it.
    bool AddBuff(int nBuffID, std::uint64_t triggerUID);
    /// From the server, on every machine, in the order the host sent it: added only on the machine that runs the
    /// entity, by the trigger `UID` when this machine knows it. This is how a buff that the host rolled for a hit
    /// (`CLanFightObj::Hit`) reaches a client's character: that client adds it to its own buff table, ticks it there
    /// and keeps it in its player's save, and shows its icon on both machines through `AddBuffUI`. Elsewhere nothing.
    void RpcAddBuff(int nBuffID, std::uint64_t UID);

    /// Brought up and down with its character or creature. Without authority it only opens the part to direct adds.
    void Active();
    /// Drops the running buffs where they run here; their saved records stay for the next `Active`. Nothing when not
    /// active.
    void ShutDown();
    bool IsActive() const { return m_bActive; }

    /// Real seconds until a timed buff ends: a minute a cycle of the clock's gaps, a second a real-time cycle.
    static float CalculateFillTime(sBuffConfig::eTimeType eTimeType, int nCurCycle, int nKeepCycle);
    engine::Node& GetDisplayRoot(eBuffDisplayRoot eType) const override;
    engine::Uid OwnerUID() const override;
    bool RelayDisplay(const sBuffConfig& config, bool bShow) override;

    /// What an add-hit-points effect does to the owner: a floating "+" text, then the change, unless it is dead.
    void ExecuteAddHP(int nHP);
    /// Death takes every buff that does not keep.
    void OnDeadCallback();
    /// Refreshes every icon once a tick.
    void OnClockChange(int nClockID, int nOldGameTimeSecond, int nNewGameTimeSecond) override;

    /// What every machine sees, sent from the machine that runs the entity: its owner sends the command, the
    /// server the remote call.
    void AddBuffUI(int nBuffID, float fProgress, float fFillTime, int nNum, bool bPlayAnim);
    void RefreshBuffUI(int nBuffID, float fProgress, float fFillTime, int nNum);
    void RemoveBuffUI(int nBuffID);
    void ClearBuffUI();
    void AddDisplay(const std::string& szDisplayPrefab, eBuffDisplayRoot eRoot);
    void DestroyDisplay(const std::string& szDisplayPrefab);

    /// On the host, from the player's machine that runs its character: each passes its arguments on to every
    /// machine by the matching `Rpc...`, and does nothing itself.
    void CmdAddBuffUI(int nBuffID, float fProgress, float fFillTime, int nNum, bool bPlayAnim);
    void CmdRefreshBuffUI(int nBuffID, float fProgress, float fFillTime, int nNum);
    void CmdRemoveBuffUI(int nBuffID);
    void CmdClearBuffUI();
    void CmdAddDisplay(std::string szDisplayPrefab, eBuffDisplayRoot eRoot);
    void CmdDestroyDisplay(std::string szDisplayPrefab);
    /// On every machine, the host's own included: they change this machine's icons over the entity, and nothing
    /// without them. `fProgress` is the part of the time left, 0 to 1, and `fFillTime` the real seconds it lasts.
    void RpcAddBuffUI(int nBuffID, float fProgress, float fFillTime, int nNum, bool bPlayAnim);
    void RpcRefreshBuffUI(int nBuffID, float fProgress, float fFillTime, int nNum);
    void RpcRemoveBuffUI(int nBuffID);
    void RpcClearBuffUI();
    /// Only a display that one of this machine's own buff rows names is made; anything else is dropped.
    void RpcAddDisplay(std::string szDisplayPrefab, eBuffDisplayRoot eRoot);
    /// Fades the display out, only when it is the one shown.
    void RpcDestroyDisplay(std::string szDisplayPrefab);

    /// The icons over the entity, found among its children when it was made; null without them.
    CLanBuffWorldUI* BuffWorldUI() const { return m_pBuffWorldUI.Get(); }
    /// The one display object that a buff shows on the entity, a child of its display root; null while none shows.
    engine::Node* DisplayObject() const { return m_pDisplayGO.Get(); }

private:
    void OnCreated() override;
    void OnDestroyed() override;

    int OwnerCustomID() const override;
    engine::Node& OwnerNode() const override { return GetNode(); }
    CPropertyTable* OwnerProperties() const override { return nullptr; }
    void ChangeOwnerProperty(ePropValueType eType, int nKey, int nValue) override;
    void OnOwnerMaxHPChanged() override;
    void HitOwner(const sFightData& data) override;
    void HealOwner(int nHP) override;
    void StunOwner(bool bStunned) override;
    void OnBuffStored(const CBuff& buff) override;
    void OnBuffReAdded(const CBuff& buff) override;
    void OnBuffRemoved(int nBuffID) override;

    CLanFightObj* FightObj() const;
    /// No network has taken the entity up: it exists on this machine alone, which runs it.
    bool IsAlone() const { return NetId() == 0; }
    /// The entity is the other player's character (`CLanEntity::IsOtherPlayersCopy`), whose buffs its own machine
    /// adds; false without an entity.
    bool IsOtherPlayersCopy() const;
    void ShowIcon(const CBuff& buff, bool bNew, bool bPlayAnim);
    /// The other machine names a display: it must be one that a row of our own Buff table gives.
    static bool IsKnownDisplay(const std::string& szDisplayPrefab);

    std::map<eBuffDisplayRoot, engine::Ref<engine::Node>> m_dicDisplayRoot;
    engine::Ref<CLanBuffWorldUI> m_pBuffWorldUI;
    bool m_bActive = false;
    /// Whether the activation took the clock, the saved buffs and the death listener.
    bool m_bRunsHere = false;
    std::string m_szDisplayGOAssetName;
    engine::Ref<engine::Node> m_pDisplayGO;
    /// What it hears of other objects' signals, from `Active` to `ShutDown`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

}  // namespace LAN
