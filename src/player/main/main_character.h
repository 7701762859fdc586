#pragma once

#include <cstdint>
#include <string>

#include "core/events.h"
#include "engine/base/subscriptions.h"
#include "player/behaviors/attack/attack_rig.h"
#include "player/framework/character_base.h"

class CCharacterAnimationPart;
class CCharacterFootAnimation;
class CFootPrintCreater;
class CNoiseSource;
class CUIOperationAttack;
class CUIOperationPlace;
enum class eFightStrength;
struct sFightData;
struct sFightResultData;
struct sUIInputData;
struct sUIInputOperateData;
namespace engine {
class AudioSource;
class Slider;
}  // namespace engine

/// The main character's states. Slot 0 stays empty.
enum class eCharacterState_MainCharacter { Start, Idle, Run, Attack, Operate, Hit, Mount, Dizzy, Dead, End };
/// The state's slot in either game's main character machine.
constexpr int Number(eCharacterState_MainCharacter eState) {
    return static_cast<int>(eState);
}

/// Gives the attack state the attack of the weapon in that character's shortcut slot, when it names another.
void BindShortcutAttack(int nCustomID, CCharacterStateBase* pAttack);
/// The blood on the screen, the shake and the cry of a player's character hit that hard; nothing for no strength.
void PlayPlayerHitEffects(eFightStrength eStrength, engine::AudioSource* pSource);
/// Fades the fight music in, unless it plays in full already or sound is muted; or fades it out.
void FadeFightMusic(engine::AudioSource* pMusic, bool bPlay);
/// Takes back the camera size that a weapon in the hand asked for, and clears its id.
void DropShortcutCameraSize(std::uint64_t& nCameraSizeID);
/// Asks for the camera size of the weapon in that character's hand in place of the last one; 0 when it wants none.
void RenewShortcutCameraSize(int nCustomID, std::uint64_t& nCameraSizeID);

/// The player's character in every scene. It turns the player's input into its states, arms the Attack state with
/// the shortcut weapon's behaviour, flinches and dies, shares out experience for its side's kills, and keeps the
/// camera, the head lamp and the fight music in step.
class CMainCharacter final : public CCharacterBase,
                             public IAttackRig,
                             public BaseCore::IEventExecuteSink,
                             public BaseCore::IEventVoteSink {
public:
    static void Describe(engine::Schema<CMainCharacter>& schema);

    /// One record from the main input window.
    void OnInputCallback(const sUIInputData& input);
    /// A press of the operate button, with what it asks for.
    void OnOperateCallback(const sUIInputData& input, const sUIInputOperateData& request);
    void OnClickHomeCallback(const sUIInputOperateData& request);
    void OnHitSuccCallback(const sFightData& fightData, const sFightResultData& resultData);
    void OnObserverChangeCallback(int nGroupID, int nCurNum);
    /// Every third print makes a footstep noise.
    void OnFootprintCreate();
    /// Shows the lamp of the head equipment's kind.
    void CheckHeadLight();
    /// The stun puts the character in Dizzy and back to Idle, but never raises the dead.
    void SetStunned(bool bStunned);

    CCharacterAnimationPart* GetAnimationPart() const override { return animationPart.Get(); }
    CUIOperationAttack* GetAttackIndicator_Near() const override { return operateAttack_Near.Get(); }
    CUIOperationAttack* GetAttackIndicator_Far() const override { return operateAttack_Far.Get(); }
    CUIOperationPlace* GetPlaceIndicator() const override { return operateAttack_Place.Get(); }
    engine::Slider* GetOperateBar() const override { return operateBar.Get(); }
    void ShowFoot() override;
    void HideFoot() override;
    void WalkFoot(engine::Vec2 v2Dir) override;
    void StopFoot() override;
    void MakeNoise(float fRadius) override;

    /// Whether the player holds that control: from its press until it is let go or cancelled.
    bool IsInputMove() const { return m_bInputMove; }
    bool IsInputAttack() const { return m_bInputAttack; }
    bool IsInputMount() const { return m_bInputMount; }
    bool IsInputFastRun() const { return m_bInputFastRun; }

    engine::Ref<CCharacterAnimationPart> animationPart;
    engine::Ref<CCharacterFootAnimation> footAnimation;
    engine::Ref<CUIOperationAttack> operateAttack_Near;
    engine::Ref<CUIOperationAttack> operateAttack_Far;
    engine::Ref<CUIOperationPlace> operateAttack_Place;
    /// Shows the progress of an operation over the character.
    engine::Ref<engine::Slider> operateBar;
    engine::Ref<engine::AudioSource> m_pAudioSource_Fight;
    engine::Ref<CNoiseSource> m_pNoiseSource;
    bool m_bAddBuffWhenDead = true;

protected:
    virtual void OnDeadCallback(const sFightData& fightData, const sFightResultData& resultData);

private:
    void OnMonoLaunchCreate() override;
    void OnMonoLaunchRelease() override;
    void OnMonoLaunchActive() override;
    void OnMonoLaunchShutDown() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    bool OnVote(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    void CreateStates();
    void UpdateHeldFlags(const sUIInputData& input);
    void ShowRefusal(const std::string& szReason) const;
    /// Puts the shortcut weapon's attack on the Attack state.
    void BindAttackBehavior();
    void RenewCameraSize();
    void DropCameraSize();
    void OnEquipmentChange();
    void GatherShortcutStack(int nMaterialConfigID);
    void ShareExperience(const eMSG::sFight_Dead& dead);
    void SubscribeWindow();
    void UnsubscribeWindow();
    void FollowWithCamera(bool bFollow);
    CFootPrintCreater* FindFootprintCreater() const;

    std::uint64_t m_nCameraSizeID = 0;
    int m_nFootprintIndex = 0;
    bool m_bInputMove = false;
    bool m_bInputAttack = false;
    bool m_bInputMount = false;
    bool m_bInputFastRun = false;
    bool m_bSubscribed = false;
    /// Its listening to its fight object, the fighters' registry and its footprints, for the launch's life.
    engine::Subscriptions m_heard;
    /// Its listening to the input window, from `SubscribeWindow` to `UnsubscribeWindow`.
    engine::Subscriptions m_windowHeard;
};
