/*
 * Turns what the player's machine hears into states, looks and sounds of the character.
 * SubscribeLocalPlayer joins it to its fight object and to the global events and votes, and
 * UnsubscribeLocalPlayer undoes that. Stick input is first folded into held flags, and the state
 * is then chosen from those flags, so the flags outlive the single input that set them. Lamp and
 * fight music also cross the network, and their remote calls use IsLocalPlayer to pick the copy
 * that should act.
 */
#include <string>

#include "core/events.h"
#include "core/game_system.h"
#include "data/tables/buff_config.h"
#include "data/tables/equipment_config.h"
#include "engine/canvas/image.h"
#include "engine/scene/node.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/fight_obj.h"
#include "lan/player/avatar_part.h"
#include "lan/player/main_character.h"
#include "lan/ui/lan_input.h"
#include "player/avatar/avatar_system.h"
#include "player/input/input_record.h"
#include "player/main/main_character.h"
#include "presentation/camera_mgr.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "world/lights/day_night_display.h"

// How the player's character answers the controls, its gear, the votes, hits and its death, on its own machine.

namespace LAN {

namespace {

using State = eCharacterState_MainCharacter;
using Input = sUIInputData::eInputType;
using Joystick = eMainCharacterJoystickID;
using Part = sEquipmentConfig::eEquipPart;

// Both names must match nodes below the character, since the lamps are found by them alone.
constexpr char kSpotLampNode[] = "NightDisplayMask_spot";
constexpr char kPointLampNode[] = "NightDisplayMask_point";

/// What a phase does to a held flag: holds it, lets it go, or leaves it.
enum class eHold { Set, Clear, Keep };

/// The attack is held only from a long press, so that a tap never swings; a long press leaves the move as it was.
eHold HoldOf(Joystick eJoystick, Input eInput) {
    // A release or cancel clears the flag whichever stick it is, before the rules of the single
    // sticks apply. For the attack, PointerDown keeps the flag as it was, StartLongPress sets it
    // and PointerUp clears it.
    const bool bLetGo = eInput == Input::PointerUp || eInput == Input::PointerUpLongPress || eInput == Input::Cancel;
    if (bLetGo) return eHold::Clear;
    switch (eJoystick) {
        case Joystick::Move: return eInput == Input::StartLongPress ? eHold::Keep : eHold::Set;
        case Joystick::Attack: return eInput == Input::StartLongPress ? eHold::Set : eHold::Keep;
        default: return eHold::Set;
    }
}

}  // namespace

// Updates one flag at most, then chooses the state anew from all of them, in the order attack,
// mount, run, idle. With move and attack both held, a refused attack falls through to Run, and
// letting go of the attack also returns to Run because the move flag is still set.
void CLanMainCharacter::OnInputCallback(const sUIInputData& pInputData) {
    bool* pFlag = nullptr;
    switch (pInputData.GetJoystick()) {
        case Joystick::Move: pFlag = &m_bInputMove; break;
        case Joystick::Attack: pFlag = &m_bInputAttack; break;
        case Joystick::Mount: pFlag = &m_bInputMount; break;
        case Joystick::FastRun: pFlag = &m_bInputFastRun; break;
        // Other sticks change no flag, but the state is still chosen again below and the input
        // still passed on.
        default: break;
    }
    const int nPhase = static_cast<int>(pInputData.eInput);
    // A phase outside the range from 0 to Cancel leaves the flag alone; without this test HoldOf
    // would take an unknown phase for a held stick.
    if (pFlag && nPhase >= 0 && nPhase <= static_cast<int>(Input::Cancel)) {
        const eHold eHeld = HoldOf(pInputData.GetJoystick(), pInputData.eInput);
        if (eHeld != eHold::Keep) *pFlag = eHeld == eHold::Set;
    }
    // The reason shown is the one the last check left: a refused attack followed by an allowed mount shows none.
    std::string szReason;
    State eChoice = State::Idle;
    // The reason is cleared inside the condition, so only when a check is really made. If the
    // attack is refused and no mount is held, the attack's reason therefore survives to the tip
    // below.
    if (m_bInputAttack && (szReason.clear(), CanActiveState(Number(State::Attack), {}, szReason))) {
        eChoice = State::Attack;
    } else if (m_bInputMount && (szReason.clear(), CanActiveState(Number(State::Mount), {}, szReason))) {
        eChoice = State::Mount;
    } else if (m_bInputMove) {
        eChoice = State::Run;
    }
    SetState(Number(eChoice));
    // Only a press may show the reason; otherwise each further movement of a held stick would show
    // the same tip again.
    const bool bPress = pInputData.eInput == Input::PointerDown || pInputData.eInput == Input::StartLongPress;
    if (!szReason.empty() && bPress) {
        if (ITipsSystem* pTips = Systems().tipsSystem.Get()) pTips->ShowFlowTips(eTipsUrgentType::Error, szReason);
    }
    // Passed on after SetState, so that the newly chosen state is in place when the input arrives.
    SetInput(pInputData);
}

void CLanMainCharacter::OnOperateCallback(const sUIInputData& pInputData, const sLanUIInputOperateData& pOperateData) {
    // Only a press can begin an operation; a release and the other phases go straight on as input.
    if (pInputData.eInput != Input::PointerDown) return SetInput(pInputData);
    // The operation is wrapped once, so that the state is entered with the same data that was
    // checked.
    const engine::Any obj = pOperateData;
    std::string szReason;
    // A refused press ends here: neither the state nor the input changes, and the reason isn't
    // shown.
    if (!CanActiveState(Number(State::Operate), obj, szReason)) return;
    SetState(Number(State::Operate), obj);
    SetInput(pInputData);
}

void CLanMainCharacter::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    if (!IsLocalPlayer() || eEvent != eMSG::Equipment_Change) return;
    const auto* pChange = sData.Get<eMSG::sEquipment_Change>();
    const CLanEntity* pEntity = entity();
    // The event is global and names the owner of the gear, so a change to somebody else's must not
    // interrupt this character.
    if (pChange && pEntity && pChange->nCustomID == pEntity->nCustomID) OnEquipmentChange();
}

// Relies on its caller having found the entity, as OnExecute does, and uses it unchecked. Looks,
// hit points and the attack binding are renewed before the state is reset, so that whatever
// follows starts from the new gear.
void CLanMainCharacter::OnEquipmentChange() {
    CLanEntity* pEntity = entity();
    if (pEntity->avatarPart) {
        if (const IAvatarSystem* pAvatars = Systems().avatarSystem.Get())
            pEntity->avatarPart->UpdateView(pAvatars->GetAvatarRes_Character(pEntity->nCustomID, pEntity->nConfigID));
    }
    if (pEntity->fightObj) pEntity->fightObj->SysncHP();
    BindShortcutAttack(pEntity->nCustomID, GetState(Number(State::Attack)));
    const int nState = GetStateID();
    // An attack or operation under way was begun with the old gear, so it is broken off; other
    // states carry on.
    if (nState == Number(State::Operate) || nState == Number(State::Attack)) SetState(Number(State::Idle), {}, true);
    RenewCameraSize();
    CheckHeadLight();
}

void CLanMainCharacter::DropCameraSize() {
    DropShortcutCameraSize(m_nCameraSizeID);
}

void CLanMainCharacter::RenewCameraSize() {
    const CLanEntity* pEntity = entity();
    // Without an entity there is no shortcut to take a camera size from, so the one held is given
    // up.
    if (pEntity) {
        RenewShortcutCameraSize(pEntity->nCustomID, m_nCameraSizeID);
    } else {
        DropShortcutCameraSize(m_nCameraSizeID);
    }
}

// True means no objection. Copies of other players always agree, so that only this machine's own
// character can hold an action back.
bool CLanMainCharacter::OnVote(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    if (!IsLocalPlayer()) return true;
    const CLanEntity* pEntity = entity();
    const CLanFightObj* pFight = pEntity ? pEntity->fightObj.Get() : nullptr;
    switch (eEvent) {
        // A character without a fight object counts as alive here.
        case eMSG::Vote_ClickOperate: return !(pFight && pFight->IsDead());
        case eMSG::Vote_ChangeShortcut:
            // A character that isn't active in the scene doesn't object, whatever state it was
            // left in.
            if (!GetNode().IsActiveInHierarchy()) return true;
            // The shortcut may change only while standing or running: in Attack, or with no
            // current state, the answer is false.
            return GetCurState() && (GetStateID() == Number(State::Idle) || GetStateID() == Number(State::Run));
        default: return true;
    }
}

// Removing the head gear leaves the last lamp as it was.
void CLanMainCharacter::CheckHeadLight() {
    const CLanEntity* pEntity = entity();
    const CEquipment* pHead = pEntity ? EquipmentWornAt(Part::Head, pEntity->nCustomID) : nullptr;
    const sEquipmentConfig* pConfig = pHead ? pHead->pEquipmentConfig() : nullptr;
    if (!pConfig) return;
    const int nEnum = static_cast<int>(pConfig->eBindLight);
    // The lamp is changed here at once and then sent; the remote call skips the local player's
    // copy, so it isn't done twice.
    ExecuteAddOrUpdateHeadLight(nEnum);
    Send(&CLanMainCharacter::CmdAddOrUpdateHeadLight, nEnum);
}

void CLanMainCharacter::ExecuteAddOrUpdateHeadLight(int nEnum) {
    CDayAndNightSceneDisplay* pDisplay = CDayAndNightSceneDisplay::Instance();
    engine::Node* pSpot = GetNode().Find(kSpotLampNode);
    engine::Node* pPoint = GetNode().Find(kPointLampNode);
    // All three are tested before anything is changed, so a missing lamp can't leave the mask and
    // the nodes at odds.
    if (!pDisplay || !pSpot || !pPoint) return;
    // Any number other than Spot's, even one that names no lamp, lights the point lamp.
    const bool bSpot = nEnum == static_cast<int>(sEquipmentConfig::eBindLightType::Spot);
    pDisplay->AddOrUpdateMask(&GetNode(), (bSpot ? pSpot : pPoint)->Get<engine::Image>());
    pSpot->SetActive(bSpot);
    // Read back after the spot lamp is set, so that exactly one of the two is switched on.
    pPoint->SetActive(!pSpot->IsActiveSelf());
}

void CLanMainCharacter::CmdAddOrUpdateHeadLight(int nEnum) {
    SendToAll(&CLanMainCharacter::RpcAddOrUpdateHeadLight, nEnum);
}

void CLanMainCharacter::RpcAddOrUpdateHeadLight(int nEnum) {
    if (!IsLocalPlayer()) ExecuteAddOrUpdateHeadLight(nEnum);
}

void CLanMainCharacter::OnHitSuccCallback(const sLanFightData& pFightData, const sLanFightResultData& /*pResultData*/) {
    const CLanEntity* pEntity = entity();
    // The effects don't need an entity: without one they are played with a null audio source.
    PlayPlayerHitEffects(pFightData.eStrength, pEntity ? pEntity->audioSource.Get() : nullptr);
    SetState(Number(State::Hit));
}

void CLanMainCharacter::OnDeadCallback() {
    CLanEntity* pEntity = entity();
    if (pEntity && pEntity->buffPart) pEntity->buffPart->AddBuff(kBuffOnDeath, nullptr);
}

void CLanMainCharacter::OnObserverChangeCallback(int nGroupID, int nCurNum) {
    const CLanEntity* pEntity = entity();
    // The observer news covers all groups, so those of other groups are dropped here.
    if (!pEntity || !pEntity->fightObj || pEntity->fightObj->groupID != nGroupID) return;
    // Only the host tells the machines, and only while this character is still on the network: a group's watchers
    // also change as a game for two is taken down.
    if (!IsServer()) return;
    // Only whether somebody watches matters: a change from 0 to 1 sends true, from 2 to 1 sends
    // true again, and from 1 to 0 sends false.
    SendToAll(&CLanMainCharacter::RpcFightMusic, nCurNum > 0);
}

void CLanMainCharacter::RpcFightMusic(bool bPlay) {
    // The call reaches this character's copy on each machine, but only its own player should hear
    // the music of its fight.
    if (IsLocalPlayer()) FadeFightMusic(m_pAudioSource_Fight.Get(), bPlay);
}

// Each subscription made here has its counterpart in UnsubscribeLocalPlayer, so the two must be
// changed together. The events and votes are joined even when there is no fight object to listen
// to.
void CLanMainCharacter::SubscribeLocalPlayer() {
    CLanEntity* pEntity = entity();
    if (pEntity && pEntity->fightObj) {
        m_heard.Add(*pEntity->fightObj, &CLanFightObj::onDead, this, &CLanMainCharacter::OnDeadCallback);
        m_heard.Add(*pEntity->fightObj, &CLanFightObj::onHitSucc, this, &CLanMainCharacter::OnHitSuccCallback);
    }
    Events::Sub(this, {eMSG::Equipment_Change, eMSG::Material_ChangeEndurance});
    Events::SubVote(this, eMSG::Vote_ChangeShortcut);
    Events::SubVote(this, eMSG::Vote_ClickOperate);
    m_bSubscribed = true;
}

void CLanMainCharacter::UnsubscribeLocalPlayer() {
    // Cleared before the flag is tested, because the host fills it in OnStartServer, also for a
    // copy that never subscribed as the local player.
    m_groupsHeard.Clear();
    if (!m_bSubscribed) return;
    // Lowered first, so that a second call returns above and unsubscribes nothing twice.
    m_bSubscribed = false;
    m_heard.Clear();
    Events::UnSub(this, {eMSG::Equipment_Change, eMSG::Material_ChangeEndurance});
    Events::UnSubVote(this, eMSG::Vote_ChangeShortcut);
    Events::UnSubVote(this, eMSG::Vote_ClickOperate);
}

}  // namespace LAN
