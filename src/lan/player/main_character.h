#pragma once

#include <cstdint>
#include <vector>

#include "core/events.h"
#include "engine/base/subscriptions.h"
#include "engine/base/uid.h"
#include "engine/net/peer.h"
#include "engine/scene/routine.h"
#include "lan/combat/fight_data.h"
#include "lan/player/character_base.h"

class CUIOperationAttack;
class CUIOperationPlace;
class CUISliderFollow;
struct sUIInputData;
namespace engine {
class AudioSource;
}

namespace LAN {

class CLanCharacterAnimationPart;
class CLanCharacterFootAnimation;
struct sLanUIInputOperateData;

/// The character of a player in a two-player game. Both players' characters exist on each machine; one of them is
/// this machine's player's. Its logic (states, input, attacks, saving) runs only on its player's machine.
class CLanMainCharacter : public CLanCharacterBase,
                          public BaseCore::IEventExecuteSink,
                          public BaseCore::IEventVoteSink {
public:
    static void Describe(engine::Schema<CLanMainCharacter>& schema);

    // The local player's character, as this machine knows it; 0 and empty while there is none.
    static int nCustomID();
    static int nConfigID();
    static engine::Uid UID();
    static std::uint32_t nNetId();
    /// Every player character that has started here, in the order they started.
    static const std::vector<engine::Ref<CLanEntity>>& listPlayers();
    /// Null while this machine's player has no character.
    static CLanEntity* localPlayer();
    /// Where a step of this machine's own character from `v3From` towards `v3To` ends short of the other players'
    /// bodies, each with the room it takes among players, sliding round them as round any solid. Their copies here are
    /// moved by their own machines and push nothing, so it is this step that keeps the two bodies apart; from within
    /// another body it may only move away.
    static engine::Vec3 KeepClearOfOthers(const CLanEntity& self, engine::Vec3 v3From, engine::Vec3 v3To);
    /// Where this machine's own character at `v3At` goes in a frame of `fDt` seconds to give way to the other players'
    /// bodies that it stands inside, as two solid bodies pressed together each give way: its share of the overlap,
    /// by the other's mass against both, while the other's machine moves the other its own share. Each step is
    /// short, so that neither goes far on where the other stood before its last report came in.
    static engine::Vec3 GiveWayToOthers(const CLanEntity& self, engine::Vec3 v3At, float fDt);

    /// From this machine: every player sets their own character's hit points.
    static void SetHP(int nHP);
    /// From this machine: every player saves their own game once, and the host stops when all have.
    static void SaveGame();

    /// On the host: passed on to every machine only when the host's own client sent it, refused with a warning from
    /// the other machine. The remote call sets this machine's own player's hit points, whichever copy it reaches.
    void CmdSetHP(const engine::Peer& from, int nHP);
    void RpcSetHP(int nHP);
    /// Sets the local player's hit points, into the property system too.
    void ExSetHP(int nHP);
    /// On the host, passed on to every machine; the remote call has this machine's own player save once.
    void CmdSaveGame();
    void RpcSaveGame();
    /// Saves this machine's game, once for the game.
    void ExSaveGame();
    /// On the host: this player has saved, once counted; when every player has, the host stops the game.
    void CmdSaveFinish();
    /// Relays the owner's head bars to every copy.
    void CmdRefreshHP(float fProgress, float fPercent);
    void RpcRefreshHP(float fProgress, float fPercent);
    void CmdRefreshEnergy(float fProgress, float fPercent);
    void RpcRefreshEnergy(float fProgress, float fPercent);
    /// A hit that this player's character found on its own machine, applied again on the host.
    void CmdAttack(std::uint32_t netID, std::string szFightHitTriggerName, sLanFightData pFightData);

    /// A line of the chat, passed by the host to every machine.
    void CmdAddChat(std::string szContent);
    void RpcAddChat(std::string szContent);

    // Control and reactions, on this player's machine; the fight music is the host's.
    /// The sticks of the LAN input window, which this machine's player's character hears while it is active.
    void OnInputCallback(const sUIInputData& pInputData);
    /// A press or release of the operate button; a press carries the operation of the point on offer.
    void OnOperateCallback(const sUIInputData& pInputData, const sLanUIInputOperateData& pOperateData);
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    bool OnVote(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    /// Shows the lamp of the head gear here and on the other machine.
    void CheckHeadLight();
    /// Lights the spot or the point lamp (by `sEquipmentConfig::eBindLightType`) on this machine's copy; nothing
    /// without the night display or the lamps.
    void ExecuteAddOrUpdateHeadLight(int nEnum);
    /// The local player's own copy, hit: the hit's effects, and the hit state.
    void OnHitSuccCallback(const sLanFightData& pFightData, const sLanFightResultData& pResultData);
    /// The local player's own copy, fallen: the buff of the fallen.
    virtual void OnDeadCallback();
    /// On the host, for this character's group: whether anybody watches it decides the fight music on its machine.
    void OnObserverChangeCallback(int nGroupID, int nCurNum);
    bool IsInputMove() const { return m_bInputMove; }
    bool IsInputAttack() const { return m_bInputAttack; }
    bool IsInputMount() const { return m_bInputMount; }

    // Attacks: found on this player's machine, made real on the host.
    /// Hits every fighter in the sector; on a client each hit is sent to the host. Whether anything was hit.
    bool AttackWithSector(engine::Vec2 origin, engine::Vec2 direction, float angle, float distance,
                          const sLanFightData& pFightData, bool checkLOS);
    /// Flies the weapon's ammunition from the character along the direction here, and its display on the others.
    void AttackWithAmmo(const sLanFightData& pFightData, engine::Vec3 v3Dir, float fFlySpeed, float fFlyDist,
                        int nConfigID);
    /// The host passes the shot on; every machine but the shooter's flies a copy that only shows.
    void CmdCreateDisplayAmmo(sLanFightData pFightData, engine::Vec3 v3EulerAngle, engine::Vec2 v2StartPos,
                              float fFlyDist, float fSpeed, int nConfigID);
    void RpcCreateDisplayAmmo(sLanFightData pFightData, engine::Vec3 v3EulerAngle, engine::Vec2 v2StartPos,
                              float fFlyDist, float fSpeed, int nConfigID);
    /// A shot that only shows, on this machine.
    void ExCreateDisplayAmmo(const sLanFightData& pFightData, engine::Vec3 v3EulerAngle, engine::Vec2 v2StartPos,
                             float fFlyDist, float fSpeed, int nConfigID);
    /// The host makes the trap that this player placed, or the item that was thrown, on every machine.
    void CmdPlace(std::string szPrefab, sLanFightData pFightData, engine::Vec3 v3Pos, engine::Vec3 v3Rotation);
    void CmdThrow(std::string szPrefab, sLanFightData pFightData, engine::Vec3 v3SourcePos, engine::Vec3 v3Rotation,
                  engine::Vec3 v3TargetPos, float fFlySpeed);
    /// A trap, thrown item or shot that a player may have the host make: one of the registered ones of the game that
    /// this machine's own equipment rows could give a player.
    static bool IsPlayerSpawnable(std::string_view szPrefab);

    // Relays of what both machines show of the character.
    // Each command passes its arguments on to every machine, the host's own included, by the remote call of the same
    // name. A mount or footprint name that arrives is used only when it is the player's own footprint or a mount row
    // of this machine's own tables gives it, and any other is dropped with a warning; an animation name is only looked
    // up among the mount's states.
    void CmdAddOrUpdateHeadLight(int nEnum);
    void RpcAddOrUpdateHeadLight(int nEnum);
    /// Heard only on the local player's own copy.
    void RpcFightMusic(bool bPlay);
    void CmdCreateMountPrefab(std::string szPrefabName);
    void RpcCreateMountPrefab(std::string szPrefabName);
    void CmdPlayMountAnimation(std::string szAnimationName, float fSpeed);
    void RpcPlayMountAnimation(std::string szAnimationName, float fSpeed);
    void CmdDestroyMountPrefab();
    void RpcDestroyMountPrefab();
    void CmdPushFootprint(std::string szFootprint);
    void RpcPushFootprint(std::string szFootprint);
    void CmdPopFootprint();
    void RpcPopFootprint();
    engine::Node* MountPrefab() const { return m_pMountPrefab.Get(); }

    /// Bound to the character's dead state.
    /// On the local player's own copy alone: entering marks it fallen, counts a death in the preferences and tells
    /// the player what comes next; leaving clears the mark.
    void ActiveDeadState();
    void ShutdownDeadState();

    /// Between the character part's activation and its shut-down in the scene.
    bool IsActive() const { return m_bActive; }
    /// While this player's save at the trip's end is being written.
    bool IsSaving() const { return m_bSaving; }
    /// Once that save has succeeded; it is made only once.
    bool IsSaveFinish() const { return m_bSaveFinish; }
    /// While the character lies fallen in its dead state.
    bool IsDead() const { return m_bIsDead; }
    /// How far from its middle this character keeps the other players' bodies, set on the template.
    float RoomAmongPlayers() const { return m_fRoomAmongPlayers; }

    /// The body's animations and the legs', set on the template.
    engine::Ref<CLanCharacterAnimationPart> animationPart;
    engine::Ref<CLanCharacterFootAnimation> footAnimation;
    /// The fast-run control is held; the run behaviour reads it.
    bool m_bInputFastRun = false;
    /// The fight music, silent until a fight.
    engine::Ref<engine::AudioSource> m_pAudioSource_Fight;
    /// The operate progress above the character; hidden at first.
    engine::Ref<engine::Node> operateBar;
    /// The aim cones of melee and ranged weapons, and the placing marker.
    engine::Ref<CUIOperationAttack> operateAttack_Near;
    engine::Ref<CUIOperationAttack> operateAttack_Far;
    engine::Ref<CUIOperationPlace> operateAttack_Place;
    /// Its drawn body and the bar over it: two players stand this far apart, each round its own middle, so that each
    /// is seen whole beside the other. Its solid body among the things of the place stays the single-player one.
    float m_fRoomAmongPlayers = 0;

protected:
    void OnActive() override;
    void OnLateUpdate() override;
    void OnShutDown() override;
    void OnRelease() override;

private:
    void OnCreated() override;
    void OnStartServer() override;
    void OnStartClient() override;
    void OnStartLocalPlayer() override;

    void BuildStates();
    void ShowControls();
    void HideControls();
    /// The chat of a trip for two; a player who went alone is shown none.
    void ShowChat();
    void ShowDeadWindowWhenAllDown() const;
    /// While this machine's own character stands, it gives way to the other player's body that it finds itself in.
    void StandClearOfOthers(const CLanEntity& self);
    /// The doll and the weapon kind, from this player's own records, on both machines.
    void UpdateLooks();
    /// Lowers the loading cover once this machine has every connected player's character.
    engine::Routine UnlockLoading();
    void OnSaveFinishCallback(bool bSucc);
    static std::vector<CLanMainCharacter*> LocalCharacters();

    engine::Ref<CUISliderFollow> m_pSlider_HP;
    engine::Ref<CUISliderFollow> m_pSlider_Energy;
    bool m_bActive = false;
    float m_fLastHPProgress = 0;
    float m_fLastHPPercent = 0;
    float m_fLastEnergyProgress = 0;
    float m_fLastEnergyPercent = 0;
    bool m_bIsDead = false;
    bool m_bSaving = false;
    bool m_bSaveFinish = false;
    /// On the host: the blows from this player's machine refused as out of reach.
    sRefusedBlows m_refusedBlows;

    /// Logs and refuses a name that is no player spawnable; otherwise makes the record the sender's.
    bool TakePlayerSpawnable(const char* szCommand, const std::string& szPrefab, sLanFightData& pFightData) const;
    void SubscribeLocalPlayer();
    void UnsubscribeLocalPlayer();
    void OnEquipmentChange();
    void RenewCameraSize();
    void DropCameraSize();

    bool m_bInputMove = false;
    bool m_bInputAttack = false;
    bool m_bInputMount = false;
    std::uint64_t m_nCameraSizeID = 0;
    bool m_bSubscribed = false;
    engine::Ref<engine::Node> m_pMountPrefab;
    /// Its listening to its fight object, from `SubscribeLocalPlayer` to `UnsubscribeLocalPlayer`.
    engine::Subscriptions m_heard;
    /// Its listening to the groups' observers on the host, from `OnStartServer` to `UnsubscribeLocalPlayer`.
    engine::Subscriptions m_groupsHeard;
    /// Its listening to the input window, from `ShowControls` to `HideControls`.
    engine::Subscriptions m_controlsHeard;
};

}  // namespace LAN
