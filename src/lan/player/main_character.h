#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/uid.h"
#include "engine/net/peer.h"
#include "engine/scene/routine.h"
#include "lan/combat/fight_data.h"
#include "lan/player/character_base.h"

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
class CLanMainCharacter : public CLanCharacterBase {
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

    /// From this machine: every player sets their own character's hit points.
    static void SetHP(int nHP);
    /// From this machine: every player saves their own game once, and the host stops when all have.
    static void SaveGame();

    void CmdSetHP(const engine::Peer& from, int nHP);
    void RpcSetHP(int nHP);
    /// Sets the local player's hit points, into the property system too.
    void ExSetHP(int nHP);
    void CmdSaveGame();
    void RpcSaveGame();
    /// Saves this machine's game, once for the game.
    void ExSaveGame();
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

    /// The sticks of the LAN input window, which this machine's player's character hears while it is active.
    void OnInputCallback(const sUIInputData& input);
    /// A press or release of the operate button; a press carries the operation of the point on offer.
    void OnOperateCallback(const sUIInputData& input, const sLanUIInputOperateData& request);

    /// Bound to the character's dead state.
    void ActiveDeadState();
    void ShutdownDeadState();

    bool IsActive() const { return m_bActive; }
    bool IsSaving() const { return m_bSaving; }
    bool IsSaveFinish() const { return m_bSaveFinish; }
    bool IsDead() const { return m_bIsDead; }

    /// The body's animations and the legs', set on the template.
    engine::Ref<CLanCharacterAnimationPart> animationPart;
    engine::Ref<CLanCharacterFootAnimation> footAnimation;
    /// The fast-run control is held; the run behaviour reads it.
    bool m_bInputFastRun = false;
    /// The fight music, silent until a fight.
    engine::Ref<engine::AudioSource> m_pAudioSource_Fight;
    /// The operate progress above the character; hidden at first.
    engine::Ref<engine::Node> operateBar;

protected:
    void OnActive() override;
    void OnLateUpdate() override;
    void OnShutDown() override;
    void OnRelease() override;

private:
    void OnCreated() override;
    void OnStartClient() override;
    void OnStartLocalPlayer() override;

    void BuildStates();
    void ShowControls();
    void HideControls();
    void ShowDeadWindowWhenAllDown() const;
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
};

}  // namespace LAN
