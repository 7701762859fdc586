/*
 * Drives the player's character by mapping events onto a table of states, one of which is current
 * and receives the frame, late-frame and physics ticks. Input records update the held flags, the
 * flags choose a state, and the record is then passed on to it; hits, deaths, stuns and equipment
 * changes set states directly. The states must exist before input or fight callbacks arrive, so
 * creation builds them first and subscribes afterwards. Equipment is the shared source for the
 * attack behaviour, the head lamp and the camera size, which are worked out again on activation
 * and after each equipment change. What launch and enabling acquire, release and disabling give
 * back.
 */
#include "player/main/main_character.h"

#include <array>

#include "ai/noise.h"
#include "combat/buffs/buff_part.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/fight_system.h"
#include "combat/fight/fight_ui_system.h"
#include "combat/parts/movement_part.h"
#include "combat/parts/rotation_part.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/buff_config.h"
#include "data/tables/material_config.h"
#include "data/tables/scene_config.h"
#include "data/tables/unit_config.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/render/camera_follow.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "hud/aim/aim_indicators.h"
#include "hud/head_talk.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "player/avatar/avatar_part.h"
#include "player/avatar/avatar_system.h"
#include "player/character_system.h"
#include "player/footprints/footprints.h"
#include "player/framework/character_animation_part.h"
#include "player/framework/character_behavior.h"
#include "player/input/input_record.h"
#include "player/input/operate_request.h"
#include "player/main/main_character_states.h"
#include "presentation/audio_mgr.h"
#include "presentation/camera_mgr.h"
#include "ui/tips_system.h"
#include "world/game_scene_mgr.h"
#include "world/lights/day_night_display.h"
#include "world/scene_system.h"

namespace {

using State = eCharacterState_MainCharacter;
using Input = sUIInputData::eInputType;
using Joystick = eMainCharacterJoystickID;
using Part = sEquipmentConfig::eEquipPart;

constexpr int kFootprintsPerNoise = 3;
constexpr float kFightMusicFadeSeconds = 3;
constexpr std::string_view kSpotLampNode = "NightDisplayMask_spot";
constexpr std::string_view kPointLampNode = "NightDisplayMask_point";
// Creation subscribes and release unsubscribes by walking these same two lists, so an event added
// here is covered at both ends. It also needs a branch in OnExecute, or in OnVote for the list
// below.
constexpr eMSG::EVENT kExecuteEvents[] = {eMSG::Equipment_Change, eMSG::Fight_Dead, eMSG::Container_Change};
constexpr eMSG::EVENT kVoteEvents[] = {eMSG::Vote_ChangeShortcut, eMSG::Vote_OpenSoliderUI, eMSG::Vote_ClickOperate};

/// What a hit of each strength plays: the sound, the blood on the screen and the shake.
struct sHitEffect {
    eFightStrength eStrength;
    std::string_view szSound;
    eScreenEffectBlood eBlood;
    eCameraShakeType eShake;
};
// PlayPlayerHitEffects searches this table by strength. A strength without a row plays nothing at
// all.
constexpr sHitEffect kHitEffects[] = {
    {eFightStrength::Slight, "sound_player_hit_slight.mp3", eScreenEffectBlood::Slight, eCameraShakeType::Slight},
    {eFightStrength::Normal, "sound_player_hit_normal.mp3", eScreenEffectBlood::Normal, eCameraShakeType::Normal},
    {eFightStrength::Heavy, "sound_player_hit_heavy.mp3", eScreenEffectBlood::Heavy, eCameraShakeType::Heavy},
};

/// Which held flag a control drives, if any.
bool* HeldFlag(Joystick eJoystick, bool& bMove, bool& bAttack, bool& bMount, bool& bFastRun) {
    // Shoot and Operate fall to the default: they have no held flag, so their records change none
    // of the four.
    switch (eJoystick) {
        case Joystick::Move: return &bMove;
        case Joystick::Attack: return &bAttack;
        case Joystick::Mount: return &bMount;
        case Joystick::FastRun: return &bFastRun;
        default: return nullptr;
    }
}

}  // namespace

// Only the references to other components and the death buff switch are registered. The held
// flags, the footprint counter and the camera size id are runtime state and stay out.
void CMainCharacter::Describe(engine::Schema<CMainCharacter>& schema) {
    schema.Inherit<CCharacterBase>();
    schema.Field("animationPart", &CMainCharacter::animationPart);
    schema.Field("footAnimation", &CMainCharacter::footAnimation);
    schema.Field("operateAttack_Near", &CMainCharacter::operateAttack_Near);
    schema.Field("operateAttack_Far", &CMainCharacter::operateAttack_Far);
    schema.Field("operateAttack_Place", &CMainCharacter::operateAttack_Place);
    schema.Field("operateBar", &CMainCharacter::operateBar);
    schema.Field("m_pAudioSource_Fight", &CMainCharacter::m_pAudioSource_Fight);
    schema.Field("m_pNoiseSource", &CMainCharacter::m_pNoiseSource);
    schema.Field("m_bAddBuffWhenDead", &CMainCharacter::m_bAddBuffWhenDead);
}

void CMainCharacter::CreateStates() {
    // End is 9, so there are nine slots, indexed directly by state number. The loop starts at
    // Idle, 1, which leaves slot 0 null.
    m_arrayState.resize(Number(State::End));
    for (int nState = Number(State::Idle); nState < Number(State::End); ++nState) {
        auto pState = MakeMainCharacterState(static_cast<State>(nState));
        pState->Create(this, nState, Number(State::Idle));
        // This is only the starting behaviour. Attack gets the weapon's own from
        // BindAttackBehavior, and Operate is given one with each request.
        pState->SetBehavior(static_cast<int>(MainCharacterStartBehavior(static_cast<State>(nState))));
        m_arrayState[nState] = std::move(pState);
    }
    // Comes after the loop because Idle has to be in its slot before it can be made current.
    MakeCurrent(GetState(Number(State::Idle)));
}

void CMainCharacter::OnMonoLaunchCreate() {
    CCharacterBase::OnMonoLaunchCreate();
    // Must precede the subscriptions below, since their handlers set states.
    CreateStates();
    for (const eMSG::EVENT eEvent : kExecuteEvents) Events::Sub(this, eEvent);
    for (const eMSG::EVENT eEvent : kVoteEvents) Events::SubVote(this, eEvent);
    // Remembers that the global subscriptions were made, so that release undoes them once and only
    // if they exist.
    m_bSubscribed = true;
    if (engine::Slider* pBar = operateBar.Get()) pBar->GetNode().SetActive(false);
    CEntity* pEntity = entity();
    if (pEntity && pEntity->fightObj) {
        m_heard.Add(*pEntity->fightObj, &IFightObj::onHitSucc, this, &CMainCharacter::OnHitSuccCallback);
        m_heard.Add(*pEntity->fightObj, &IFightObj::onDead, this, &CMainCharacter::OnDeadCallback);
        // Nested under the fight object because the observer callback compares group ids and is of
        // no use to a character without one.
        if (const auto& pFight = Systems().fightSystem; pFight && pFight->fightObjSystem()) {
            m_heard.Add(*pFight->fightObjSystem(), &IFightObjSystem::onGroupObserverChange, this,
                        &CMainCharacter::OnObserverChangeCallback);
        }
    }
    // Starts silent, so the first fade-in has somewhere to rise from: FadeFightMusic leaves a
    // source alone whose volume is already 1.
    if (engine::AudioSource* pMusic = m_pAudioSource_Fight.Get()) pMusic->volume = 0;
    if (pEntity && pEntity->avatarPart) {
        if (const auto& pAvatars = Systems().avatarSystem)
            pEntity->avatarPart->SetScale(pAvatars->GetAvatarScale_Character(pEntity->nConfigID));
        // The avatar part gets a function rather than a list, so the entity's ids and the avatar
        // system are read at each call. If either is gone, the answer is an empty list.
        pEntity->avatarPart->SetMethodGetAvatarResourceList({this, [this] {
                                                                 const CEntity* pOwner = entity();
                                                                 const auto& pAvatars = Systems().avatarSystem;
                                                                 if (!pOwner || !pAvatars)
                                                                     return IAvatarSystem::ResourceList{};
                                                                 return pAvatars->GetAvatarRes_Character(
                                                                     pOwner->nCustomID, pOwner->nConfigID);
                                                             }});
    }
    if (CFootPrintCreater* pCreater = FindFootprintCreater()) {
        m_heard.Add(*pCreater, &CFootPrintCreater::onFootprintCreate, this, &CMainCharacter::OnFootprintCreate);
        // Paired with PopFootPrint in OnMonoLaunchRelease.
        pCreater->PushFootprint(std::string(kPlayerFootprint));
    }
}

CFootPrintCreater* CMainCharacter::FindFootprintCreater() const {
    // Inactive nodes are searched too, so release can find the creator and undo the push even if
    // its node has been switched off in between.
    return GetNode().GetInChildren<CFootPrintCreater>(engine::Inactive::Include);
}

void CMainCharacter::OnMonoLaunchActive() {
    CCharacterBase::OnMonoLaunchActive();
    CEntity* pEntity = entity();
    const auto* pScenes = Systems().sceneSystem.Get();
    const CGameSceneMgr* pMgr = CGameSceneMgr::Instance();
    // Without a scene system, a scene manager or a matching point this is null, and the character
    // stays where it stands.
    const engine::Node* pSpawn =
        pScenes && pMgr ? pMgr->GetSceneSpawnPoint(pScenes->GetCurrentSpawnPointID()) : nullptr;
    if (pSpawn && pEntity && pEntity->movementPart) {
        const engine::Vec3 v3Pos = GetNode().Position();
        // Only x and y come from the spawn point; the character keeps its own z.
        pEntity->movementPart->SetPositionForce({pSpawn->Position().x, pSpawn->Position().y, v3Pos.z});
        if (pEntity->rotationPart) pEntity->rotationPart->Rotate2Dir(pSpawn->Right(), true);
    }
    // Runs after the move to the spawn point and reads the position afresh, so the camera lands
    // where the character now is.
    if (engine::CameraFollow* pCamera = engine::CameraFollow::Current()) {
        const engine::Vec3 v3Pos = GetNode().Position();
        pCamera->SnapTo({v3Pos.x, v3Pos.y});
    }
    // From here on, activation brings the look, health, attack, lamp and camera size in line with
    // the equipment, as OnEquipmentChange does later, but without touching the current state.
    if (pEntity && pEntity->avatarPart) pEntity->avatarPart->UpdateView();
    if (pEntity && pEntity->fightObj) pEntity->fightObj->SysncHP();
    BindAttackBehavior();
    CheckHeadLight();
    RenewCameraSize();
}

void CMainCharacter::OnMonoLaunchShutDown() {
    CCharacterBase::OnMonoLaunchShutDown();
}

void CMainCharacter::OnMonoLaunchRelease() {
    CCharacterBase::OnMonoLaunchRelease();
    // Ends the listening to the fight object, the registry and the footprints in one go, before
    // the states that those callbacks use are released.
    m_heard.Clear();
    if (CFootPrintCreater* pCreater = FindFootprintCreater()) pCreater->PopFootPrint();
    ReleaseStates();
    // A second release, or one without a completed creation, stops here and leaves the global
    // events alone.
    if (!m_bSubscribed) return;
    m_bSubscribed = false;
    for (const eMSG::EVENT eEvent : kExecuteEvents) Events::UnSub(this, eEvent);
    for (const eMSG::EVENT eEvent : kVoteEvents) Events::UnSubVote(this, eEvent);
}

// Input, camera target and camera size are held only while the component is enabled; OnDisabled
// gives back the same three.
void CMainCharacter::OnEnabled() {
    CCharacterBase::OnEnabled();
    SubscribeWindow();
    FollowWithCamera(true);
    RenewCameraSize();
}

void CMainCharacter::OnDisabled() {
    CCharacterBase::OnDisabled();
    UnsubscribeWindow();
    FollowWithCamera(false);
    DropCameraSize();
}

void CMainCharacter::FollowWithCamera(bool bFollow) {
    engine::CameraFollow* pCamera = engine::CameraFollow::Current();
    if (!pCamera) return;
    if (!bFollow) return pCamera->RemoveTarget(GetNode());
    pCamera->AddTarget(GetNode());
    // Snapping at once spares the view a journey from wherever the camera was before this target
    // was added.
    const engine::Vec3 v3Pos = GetNode().Position();
    pCamera->SnapTo({v3Pos.x, v3Pos.y});
}

void CMainCharacter::OnFrame() {
    // With no current state the tick does nothing; the late and physics ticks keep the same rule.
    if (CCharacterStateBase* pCur = GetCurState()) pCur->OnUpdate();
}

void CMainCharacter::OnLateFrame() {
    if (CCharacterStateBase* pCur = GetCurState()) pCur->OnLateUpdate();
}

void CMainCharacter::OnPhysicsStep() {
    if (CCharacterStateBase* pCur = GetCurState()) pCur->OnFixedUpdate();
}

void CMainCharacter::UpdateHeldFlags(const sUIInputData& input) {
    bool* pFlag = HeldFlag(input.GetJoystick(), m_bInputMove, m_bInputAttack, m_bInputMount, m_bInputFastRun);
    if (!pFlag) return;
    switch (input.eInput) {
        case Input::PointerDown:
        // An update counts as held as well. If the press itself was dropped because input was
        // blocked, the next update of the same control still raises the flag.
        case Input::PointerUpdate:
        case Input::StartLongPress: *pFlag = true; break;
        case Input::PointerUp:
        case Input::PointerUpLongPress:
        case Input::Cancel: *pFlag = false; break;
    }
}

void CMainCharacter::OnInputCallback(const sUIInputData& input) {
    // A veto drops the record before the held flags are touched, so blocked input neither changes
    // them nor reaches a state.
    if (!Events::Vote(eMSG::Vote_NotBlockInput) || m_arrayState.empty()) return;
    UpdateHeldFlags(input);
    std::string szReason;
    State eChoice = State::Idle;
    // The order is the priority: Attack, Mount, Run, then Idle. The choice uses all held flags,
    // not just this record's control. With move and attack both held and the attack refused, Run
    // is chosen and the refusal's reason is kept; when the attack is let go, move alone still
    // gives Run.
    if (m_bInputAttack && CanActiveState(Number(State::Attack), {}, szReason)) {
        eChoice = State::Attack;
    } else if (m_bInputMount && CanActiveState(Number(State::Mount), {}, szReason)) {
        eChoice = State::Mount;
    } else if (m_bInputMove) {
        eChoice = State::Run;
    }
    SetState(Number(eChoice));
    // A held control sends many records, so the reason is shown only for the press and not
    // repeated with every update.
    if (!szReason.empty() && input.eInput == Input::PointerDown) ShowRefusal(szReason);
    // Comes after SetState, so the record goes to the machine once the state it led to has been
    // asked for.
    SetInput(input);
}

// While the attack control is held the reason goes over the character's head.
void CMainCharacter::ShowRefusal(const std::string& szReason) const {
    const CEntity* pEntity = entity();
    // A character without a head tips part falls through to the general tips, even during an
    // attack press.
    if (m_bInputAttack && pEntity && pEntity->headTipsPart) {
        pEntity->headTipsPart->ShowFlowTips(eTipsUrgentType::Error, szReason);
    } else if (const auto& pTips = Systems().tipsSystem) {
        pTips->ShowFlowTips(eTipsUrgentType::Error, szReason);
    }
}

void CMainCharacter::OnOperateCallback(const sUIInputData& input, const sUIInputOperateData& request) {
    // Only the press starts an operation. Later phases of the same press are just passed on.
    if (input.eInput != Input::PointerDown) return SetInput(input);
    // Every kind of point other than Tool and DiaoYu uses the base behaviour.
    auto eBehavior = eCharacterBehaviorEnum::MainCharacter_Operate_Base;
    if (request.eOperate == eOperatePointEnum::Tool) eBehavior = eCharacterBehaviorEnum::MainCharacter_Operate_Tool;
    if (request.eOperate == eOperatePointEnum::DiaoYu) eBehavior = eCharacterBehaviorEnum::MainCharacter_Operate_DiaoYu;
    // Set before the check, so Operate already carries the behaviour of this request when it is
    // asked whether it can start. It stays set if the answer is no.
    SetBehavior(Number(State::Operate), static_cast<int>(eBehavior));
    // The whole request travels in one wrapped copy, which serves both the check and the start.
    const engine::Any obj = request;
    std::string szReason;
    if (!CanActiveState(Number(State::Operate), obj, szReason)) {
        const CEntity* pEntity = entity();
        if (!szReason.empty() && pEntity && pEntity->headTipsPart)
            pEntity->headTipsPart->ShowFlowTips(eTipsUrgentType::Error, szReason);
        // A refused press is not passed on as input either.
        return;
    }
    SetState(Number(State::Operate), obj);
    SetInput(input);
}

void CMainCharacter::OnClickHomeCallback(const sUIInputOperateData& request) {
    // The journey home is an ordinary base operation. It has no joystick record to pass on, and a
    // refusal is silent here.
    SetBehavior(Number(State::Operate), static_cast<int>(eCharacterBehaviorEnum::MainCharacter_Operate_Base));
    const engine::Any obj = request;
    std::string szReason;
    if (CanActiveState(Number(State::Operate), obj, szReason)) SetState(Number(State::Operate), obj);
}

void BindShortcutAttack(int nCustomID, CCharacterStateBase* pAttack) {
    const CEquipment* pShortcut = EquipmentInHand(nCustomID);
    const sEquipmentConfig* pConfig = pShortcut ? pShortcut->pEquipmentConfig() : nullptr;
    // With an empty hand, an item of another part or no attack state, the attack keeps the
    // behaviour it had.
    if (!pConfig || pConfig->ePart != Part::Shortcut || !pAttack) return;
    // The comparison avoids setting the same behaviour again, for example when a change of armour
    // leads here with the weapon unchanged.
    if (pConfig->nBindBehaviorID != pAttack->GetBehaviorID()) pAttack->SetBehavior(pConfig->nBindBehaviorID);
}

void CMainCharacter::BindAttackBehavior() {
    const CEntity* pEntity = entity();
    if (pEntity) BindShortcutAttack(pEntity->nCustomID, GetState(Number(State::Attack)));
}

void PlayPlayerHitEffects(eFightStrength eStrength, engine::AudioSource* pSource) {
    for (const sHitEffect& effect : kHitEffects) {
        if (effect.eStrength != eStrength) continue;
        // Each effect stands alone: blood needs the fight UI and the cry needs an audio source,
        // while the shake happens without either.
        if (const auto& pFight = Systems().fightSystem; pFight && pFight->fightUISystem())
            pFight->fightUISystem()->PlayScreenBloodEffect(effect.eBlood);
        CCameraMgr::Instance().Shake(effect.eShake);
        if (pSource) CAudioMgr::PlaySoundOneShotAS(pSource, effect.szSound);
    }
}

void FadeFightMusic(engine::AudioSource* pMusic, bool bPlay) {
    CAudioMgr* pAudio = CAudioMgr::Instance();
    if (!pMusic || !pAudio) return;
    if (!bPlay) {
        pAudio->FadeOutAudioSource(pMusic, kFightMusicFadeSeconds);
    } else if (pMusic->volume != 1 && CAudioMgr::GetVolume(AudioMixerChannel::Sound) > 0) {
        pAudio->FadeInAudioSource(pMusic, kFightMusicFadeSeconds);
    }
}

void CMainCharacter::OnHitSuccCallback(const sFightData& fightData, const sFightResultData& /*resultData*/) {
    const CEntity* pEntity = entity();
    PlayPlayerHitEffects(fightData.eStrength, pEntity ? pEntity->audioSource.Get() : nullptr);
    SetState(Number(State::Hit));
}

void CMainCharacter::OnDeadCallback(const sFightData& /*fightData*/, const sFightResultData& /*resultData*/) {
    // The state is forced first, so the character is already asked into Dead when the buff is
    // added.
    SetState(Number(State::Dead), {}, true);
    CEntity* pEntity = entity();
    // The cast gives the null the type of an entity pointer for the call; no entity is named with
    // the buff.
    if (m_bAddBuffWhenDead && pEntity && pEntity->buffPart)
        pEntity->buffPart->AddBuff(kBuffOnDeath, static_cast<CEntity*>(nullptr));
}

void CMainCharacter::SetStunned(bool bStunned) {
    // Needed at both ends of a stun: one that wears off after death would otherwise force the dead
    // character into Idle.
    if (GetStateID() == Number(State::Dead)) return;
    SetState(Number(bStunned ? State::Dizzy : State::Idle), {}, true);
}

void CMainCharacter::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    const CEntity* pEntity = entity();
    // OnEquipmentChange and GatherShortcutStack use the entity without checking it and rely on
    // this test.
    if (!pEntity) return;
    if (eEvent == eMSG::Equipment_Change) {
        const auto* pChange = sData.Get<eMSG::sEquipment_Change>();
        if (pChange && pChange->nCustomID == pEntity->nCustomID) OnEquipmentChange();
    } else if (eEvent == eMSG::Container_Change) {
        // Only the bag counts. A change reported for the Equipment container, where gathering puts
        // its items, does not start another gathering.
        const auto* pChange = sData.Get<eMSG::sContainer_Change>();
        if (pChange && pChange->nCustomID == pEntity->nCustomID && pChange->eContainer == eContainerTypeEnum::Bag)
            GatherShortcutStack(pChange->nMaterialConfigID);
    } else if (eEvent == eMSG::Fight_Dead) {
        // Deaths are passed on unfiltered; ShareExperience decides whether the kill belongs to
        // this side.
        if (const auto* pDead = sData.Get<eMSG::sFight_Dead>()) ShareExperience(*pDead);
    }
}

void CMainCharacter::OnEquipmentChange() {
    CEntity* pEntity = entity();
    if (pEntity->avatarPart) pEntity->avatarPart->UpdateView();
    if (pEntity->fightObj) pEntity->fightObj->SysncHP();
    BindAttackBehavior();
    const int nState = GetStateID();
    // An operation or attack under way may rest on the item just changed, so both are cut short.
    // Other states, such as Run or Dead, carry on.
    if (nState == Number(State::Operate) || nState == Number(State::Attack)) SetState(Number(State::Idle), {}, true);
    CheckHeadLight();
    DropCameraSize();
    RenewCameraSize();
}

void DropShortcutCameraSize(std::uint64_t& nCameraSizeID) {
    // An id of 0 means that no size is asked for. Clearing it afterwards makes a second call
    // harmless.
    if (nCameraSizeID != 0) CCameraMgr::Instance().RemoveCameraSizeNode(nCameraSizeID);
    nCameraSizeID = 0;
}

void RenewShortcutCameraSize(int nCustomID, std::uint64_t& nCameraSizeID) {
    // Dropping first keeps at most one request alive per id, and leaves 0 behind when the new item
    // asks for nothing.
    DropShortcutCameraSize(nCameraSizeID);
    const CEquipment* pShortcut = EquipmentInHand(nCustomID);
    const sEquipmentConfig* pConfig = pShortcut ? pShortcut->pEquipmentConfig() : nullptr;
    if (pConfig && pConfig->fCameraSize != 0)
        nCameraSizeID =
            CCameraMgr::Instance().AddCameraSizeNode(eCameraSizeChangeReason::Equipment, pConfig->fCameraSize);
}

void CMainCharacter::DropCameraSize() {
    DropShortcutCameraSize(m_nCameraSizeID);
}

void CMainCharacter::RenewCameraSize() {
    const CEntity* pEntity = entity();
    if (pEntity) {
        RenewShortcutCameraSize(pEntity->nCustomID, m_nCameraSizeID);
    } else {
        // Without an entity no hand can be looked up, but an earlier request must still be
        // withdrawn.
        DropShortcutCameraSize(m_nCameraSizeID);
    }
}

// A stack of throwables or placeables in the hand draws in the rest of its kind as soon as more enters the bag.
void CMainCharacter::GatherShortcutStack(int nMaterialConfigID) {
    const int nCustomID = entity()->nCustomID;
    const CEquipment* pShortcut = EquipmentInHand(nCustomID);
    const sEquipmentConfig* pConfig = pShortcut ? pShortcut->pEquipmentConfig() : nullptr;
    const auto& pContainers = Systems().containerSystem;
    // Only an item flagged to be equipped in full quantity gathers, and only when what entered the
    // bag has the same config id as the one in the hand.
    if (!pConfig || !pConfig->bEquipMaxNum || pShortcut->nConfigID() != nMaterialConfigID || !pContainers) return;
    for (const CMaterial* pItem :
         pContainers->GetMaterielByConfigID(nCustomID, eContainerTypeEnum::Bag, nMaterialConfigID)) {
        // The id is copied out first, so the second step does not depend on the item pointer after
        // the item has left the bag.
        const engine::Uid UID = pItem->UID();
        pContainers->RemoveMaterialFromContainer(nCustomID, eContainerTypeEnum::Bag, UID, false);
        pContainers->AddMaterialToContainer(nCustomID, eContainerTypeEnum::Equipment, UID, true);
    }
}

void CMainCharacter::ShareExperience(const eMSG::sFight_Dead& dead) {
    const CEntity* pEntity = entity();
    const CGameSceneMgr* pMgr = CGameSceneMgr::Instance();
    if (!pMgr || !pEntity || !pEntity->fightObj) return;
    const int nGroupID = pEntity->fightObj->GroupID();
    const CEntity* pDead = pMgr->GetEntity(dead.UID_Dead);
    // Deaths within the own group earn nothing. A victim without a fight object has no group and
    // still counts.
    if (!pDead || (pDead->fightObj && pDead->fightObj->GroupID() == nGroupID)) return;
    const CEntity* pAttacker = pMgr->GetEntity(dead.UID_Attacker);
    // The killer need not be the player: any attacker of the same group will do, but it must still
    // be found in the scene and have a fight object.
    if (!pAttacker || !pAttacker->fightObj || pAttacker->fightObj->GroupID() != nGroupID) return;
    const auto& pScene = pMgr->GetConfig();
    const auto pUnit = FindConfig<sUnitConfig>(pDead->nConfigID);
    const CCharacterSystemData* pRecord = CharacterRecordOf(pEntity->nCustomID);
    const auto pEXP = Table<CMaterialConfigLoader>().GetEXPConfig();
    const auto& pContainers = Systems().containerSystem;
    // All lookups are settled before anything is handed out, so nobody is paid if one fails or the
    // unit is worth 0.
    if (!pScene || !pUnit || !pRecord || !pEXP || pUnit->nEXP == 0 || !pContainers) return;
    // The amount is not divided. With nEXP at 20 and two teammates, the player gets 20 and each
    // teammate gets 20, 60 in all.
    pContainers->AddMaterialToContainer(pEntity->nCustomID, eContainerTypeEnum::EXP, pEXP->nID, pUnit->nEXP, true);
    // The scene's config decides which of the two teams shares: the captured one or the normal
    // one.
    const auto listTeammate = pScene->bUseCaptureTeamate ? pRecord->listTeamateCapture() : pRecord->listTeamateNormal();
    for (const int nTeammate : listTeammate)
        pContainers->AddMaterialToContainer(nTeammate, eContainerTypeEnum::EXP, pEXP->nID, pUnit->nEXP, true);
}

void CMainCharacter::OnObserverChangeCallback(int nGroupID, int nCurNum) {
    const CEntity* pEntity = entity();
    // The registry reports every group's count, so those of other groups are dropped.
    if (!pEntity || !pEntity->fightObj || pEntity->fightObj->GroupID() != nGroupID) return;
    // The music plays from the first observer on: a count of 1 or more fades it in, 0 fades it
    // out.
    FadeFightMusic(m_pAudioSource_Fight.Get(), nCurNum >= 1);
}

void CMainCharacter::OnFootprintCreate() {
    // Prints one and two raise the counter to 1 and 2 and return. The third reaches 3, resets it
    // and makes the noise.
    if (++m_nFootprintIndex < kFootprintsPerNoise) return;
    m_nFootprintIndex = 0;
    // The counter has been reset by now, so a missing noise source or config skips this noise
    // without upsetting the rhythm.
    if (CNoiseSource* pNoise = m_pNoiseSource.Get(); pNoise && GetConfig())
        pNoise->PlayOneShot(GetConfig()->fNoiseRadius);
}

void CMainCharacter::ShowFoot() {
    if (CCharacterFootAnimation* pLegs = footAnimation.Get()) pLegs->ShowFoot();
}

void CMainCharacter::HideFoot() {
    if (CCharacterFootAnimation* pLegs = footAnimation.Get()) pLegs->HideFoot();
}

void CMainCharacter::WalkFoot(engine::Vec2 v2Dir) {
    CCharacterFootAnimation* pLegs = footAnimation.Get();
    if (!pLegs) return;
    // The direction decides twice: first which leg animation plays, then which way the legs turn.
    pLegs->PlayAnimation(pLegs->GetFootState(v2Dir), 1);
    pLegs->RotateFoot(v2Dir);
}

void CMainCharacter::StopFoot() {
    if (CCharacterFootAnimation* pLegs = footAnimation.Get()) pLegs->PlayAnimation(eAnimationFootState::Idle, 1);
}

void CMainCharacter::MakeNoise(float fRadius) {
    if (CNoiseSource* pNoise = m_pNoiseSource.Get()) pNoise->PlayOneShot(fRadius);
}

void CMainCharacter::CheckHeadLight() {
    engine::Node* pSpot = GetNode().Find(kSpotLampNode);
    engine::Node* pPoint = GetNode().Find(kPointLampNode);
    const CEntity* pEntity = entity();
    const auto& pEquipments = Systems().equipmentSystem;
    if (!pSpot || !pPoint || !pEntity || !pEquipments) return;
    const CEquipment* pHead = pEquipments->GetEquipmentByType(Part::Head, pEntity->nCustomID);
    const sEquipmentConfig* pConfig = pHead ? pHead->pEquipmentConfig() : nullptr;
    if (!pConfig) return;
    // Any kind of light other than Spot is treated as a point light.
    const bool bSpot = pConfig->eBindLight == sEquipmentConfig::eBindLightType::Spot;
    // The mask is registered under the character's node and takes the image of whichever lamp was
    // chosen, so it matches the lamp lit below.
    if (CDayAndNightSceneDisplay* pDisplay = CDayAndNightSceneDisplay::Instance())
        pDisplay->AddOrUpdateMask(&GetNode(), (bSpot ? pSpot : pPoint)->Get<engine::Image>());
    pSpot->SetActive(bSpot);
    // Derived from the spot lamp's own switch, so exactly one of the two is on.
    pPoint->SetActive(!pSpot->IsActiveSelf());
}

bool CMainCharacter::OnVote(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    const CEntity* pEntity = entity();
    // A character without a fight object counts as neither dead nor fighting, so the first two
    // votes pass.
    const IFightObj* pFight = pEntity ? pEntity->fightObj.Get() : nullptr;
    switch (eEvent) {
        case eMSG::Vote_ClickOperate: return !(pFight && pFight->IsDead());
        case eMSG::Vote_OpenSoliderUI: return !(pFight && pFight->IsFighting());
        case eMSG::Vote_ChangeShortcut:
            // A character out of the scene may always swap. One in the scene may do so only from
            // Idle or Run, so a swap cannot break into an attack, an operation or a stun.
            return !GetNode().IsActiveInHierarchy() || GetStateID() == Number(State::Idle) ||
                   GetStateID() == Number(State::Run);
        default: return true;
    }
}
