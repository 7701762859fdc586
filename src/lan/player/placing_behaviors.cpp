/*
 * Connects the single-player placing, throwing, item-using and mount behaviours to the networked
 * character. The base classes call the overrides here, which go from the behaviour's owner state
 * to its character or entity and on to the part that does the work. Movement, facing and energy
 * are handled directly on those parts, while placed objects, thrown objects, mounts and footprints
 * are requested by sending commands through the character. The character is looked up afresh on
 * each call, because it may be gone by then.
 */
#include "lan/player/placing_behaviors.h"

#include "combat/entity_parts.h"
#include "combat/properties/prop_value.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "core/string_format.h"
#include "data/language_mgr.h"
#include "data/tables/equipment_config.h"
#include "data/tables/material_config.h"
#include "engine/canvas/controls.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "lan/combat/attack_parts.h"
#include "lan/combat/fight_obj.h"
#include "lan/combat/life_part.h"
#include "lan/combat/placed_objects.h"
#include "lan/entities/property_part.h"
#include "lan/entities/rotation_part.h"
#include "lan/player/character_animation_part.h"
#include "lan/player/foot_animation.h"
#include "lan/player/main_character.h"

namespace LAN {

namespace {

// The item in hand is found by the entity's own custom ID; without an entity there is none.
CEquipment* ShortcutOf(const CLanEntity* pEntity) {
    return pEntity ? EquipmentInHand(pEntity->nCustomID) : nullptr;
}

// Moves by one frame's share of the speed, so it is meant to run once a frame. With a direction of
// (0, 5), a speed of 3 and a frame of 0.02 seconds, the direction shrinks to (0, 1) and the entity
// goes up by 0.06. The depth is set to 0 whatever it was before.
void StepOf(CLanEntity* pEntity, engine::Vec2 v2Dir, float fSpeed) {
    if (!pEntity || !pEntity->movementPart) return;
    const engine::Vec2 v2To =
        engine::Vec2(pEntity->GetNode().Position()) + engine::Normalized(v2Dir) * fSpeed * engine::Time::Delta();
    pEntity->movementPart->SetPosition({v2To.x, v2To.y, 0});
}

void FaceOf(CLanEntity* pEntity, engine::Vec2 v2Dir) {
    if (pEntity && pEntity->rotationPart) pEntity->rotationPart->Rotate2Dir({v2Dir.x, v2Dir.y, 0}, true);
}

void PlayBodyOf(const CLanMainCharacter* pCharacter, eCharacterAnimationEnum eAnimation, float fSpeed) {
    if (CLanCharacterAnimationPart* pBody = pCharacter ? pCharacter->animationPart.Get() : nullptr) {
        pBody->PlayAnimation(eAnimation, fSpeed);
    }
}

engine::Slider* OperateBarOf(const CLanMainCharacter* pCharacter) {
    engine::Node* pBar = pCharacter ? pCharacter->operateBar.Get() : nullptr;
    return pBar ? pBar->Get<engine::Slider>() : nullptr;
}

CLanCharacterFootAnimation* LegsOf(const CLanMainCharacter* pCharacter) {
    return pCharacter ? pCharacter->footAnimation.Get() : nullptr;
}

}  // namespace

// The character is itself the table that its states belong to, hence the cast. A null state, or a
// table of another type, gives null, and callers have to expect that.
CLanMainCharacter* LanCharacterOf(const CCharacterStateBase* pState) {
    return pState ? dynamic_cast<CLanMainCharacter*>(pState->table()) : nullptr;
}

CLanEntity* LanEntityOf(const CCharacterStateBase* pState) {
    const CLanMainCharacter* pCharacter = LanCharacterOf(pState);
    return pCharacter ? pCharacter->entity() : nullptr;
}

// Asks for energy but not for ammo, and leaves the wording of a refusal to the shared check
// through szReason. The activation argument plays no part.
template <class TBehavior>
bool TLanPlacing<TBehavior>::CanActive(const engine::Any& /*obj*/, std::string& szReason) {
    return CAttackKit::CanUseItem(Shortcut(), CurEnergy(), false, {.bEnergy = true, .bAmmo = false}, szReason);
}

template <class TBehavior>
CEquipment* TLanPlacing<TBehavior>::Shortcut() const {
    return ShortcutOf(Entity());
}

// Without an entity or life part the answer is 0, so the player counts as having no energy left.
template <class TBehavior>
int TLanPlacing<TBehavior>::CurEnergy() const {
    const CLanEntity* pEntity = Entity();
    return pEntity && pEntity->lifePart ? pEntity->lifePart->GetCurEnergy() : 0;
}

template <class TBehavior>
void TLanPlacing<TBehavior>::SpendEnergy(int nValue) const {
    if (const CLanEntity* pEntity = Entity(); pEntity && pEntity->lifePart) pEntity->lifePart->ReduceCurEnergy(nValue);
}

template <class TBehavior>
int TLanPlacing<TBehavior>::Prop(int nKey, int nDefault) const {
    return EntityParts::FinalPropertyOf(Entity(), nKey, nDefault);
}

template <class TBehavior>
engine::Node* TLanPlacing<TBehavior>::CharacterNode() const {
    CLanMainCharacter* pCharacter = Character();
    return pCharacter ? &pCharacter->GetNode() : nullptr;
}

template <class TBehavior>
void TLanPlacing<TBehavior>::Face(engine::Vec2 v2Dir) const {
    FaceOf(Entity(), v2Dir);
}

template <class TBehavior>
void TLanPlacing<TBehavior>::FacePoint(engine::Vec3 v3Point) const {
    if (const CLanEntity* pEntity = Entity(); pEntity && pEntity->rotationPart) {
        pEntity->rotationPart->Rotate2Point(v3Point, true);
    }
}

template <class TBehavior>
void TLanPlacing<TBehavior>::Step(engine::Vec2 v2Dir, float fSpeed) const {
    StepOf(Entity(), v2Dir, fSpeed);
}

template <class TBehavior>
void TLanPlacing<TBehavior>::PlayBody(eCharacterAnimationEnum eAnimation, float fSpeed) const {
    PlayBodyOf(Character(), eAnimation, fSpeed);
}

template <class TBehavior>
CUIOperationPlace* TLanPlacing<TBehavior>::Indicator() const {
    const CLanMainCharacter* pCharacter = Character();
    return pCharacter ? pCharacter->operateAttack_Place.Get() : nullptr;
}

template <class TBehavior>
engine::Slider* TLanPlacing<TBehavior>::OperateBar() const {
    return OperateBarOf(Character());
}

// Two IDs go along, the one read from the entity and the static one of CLanMainCharacter; both are
// ints, so swapping them would compile unnoticed.
template <class TBehavior>
void TLanPlacing<TBehavior>::UseOneUnit(CEquipment& item) const {
    const CLanEntity* pEntity = Entity();
    CAttackKit::UseOneUnitOf(item, EntityParts::CustomIDOf(pEntity), CLanMainCharacter::nCustomID());
}

// Takes a snapshot of the attack at the moment the object is requested. Without a config or an
// entity it returns the data as default-constructed, so a caller that needs a real attack checks
// those first, as both MakeObject overrides do for the config and the character.
template <class TBehavior>
sLanFightData TLanPlacing<TBehavior>::ItemAttack(const CEquipment& item) const {
    const sEquipmentConfig* pConfig = item.pEquipmentConfig();
    const CLanEntity* pEntity = Entity();
    sLanFightData data;
    if (!pConfig || !pEntity) return data;
    data.nAttackEnum = pConfig->nAttackEnum;
    data.UID = pEntity->UID();
    data.eStrength = pConfig->eStrength_Full;
    // An entity without a fight object counts as camp 0.
    data.nCampID = pEntity->fightObj ? pEntity->fightObj->campID : 0;
    data.nATK = pConfig->nAttackPower_Max;
    if (pEntity->atkBuffPart) {
        data.szBuffString = CStringFormat::ConvertIntDic2DoudleKeyPair(*pEntity->atkBuffPart->GetAllBuffPro());
    }
    // The player's gain and the item's add up: 10 from the player and 5 from the config give 15.
    // Without a gain part only the item's 5 remains.
    const int nGain = pEntity->atkGainPart ? pEntity->atkGainPart->GetValueByShortcut() : 0;
    data.nDamageGain = nGain + pConfig->nAttackDamageGain;
    // There is no charging here, so the percentage is fixed at full, in step with the full
    // strength and maximum power taken above.
    data.fChargePercent = 1;
    data.bAttackByBuff = false;
    return data;
}

// The member bodies live in this source file, so these lines generate them for code elsewhere.
// Using TLanPlacing with another base class outside this file needs a line here too, or linking
// fails.
template class TLanPlacing<CMainCharacterBehavior_Attack_Place>;
template class TLanPlacing<CMainCharacterBehavior_Attack_Throw>;

// The spot comes from m_v3PlacePos, which the base class keeps, so the start, target and flying
// speed passed in are ignored. Nothing is created here: the command carries the template, the
// attack, the position and the character's present angles.
void CLanMainCharacterBehavior_Attack_Place::MakeObject(CEquipment& item, engine::Vec3 /*v3From*/,
                                                        engine::Vec3 /*v3To*/, float /*fFlySpeed*/) {
    CLanMainCharacter* pCharacter = Character();
    const sEquipmentConfig* pConfig = item.pEquipmentConfig();
    if (!pCharacter || !pConfig) return;
    pCharacter->Send(&CLanMainCharacter::CmdPlace, NetworkedTemplateOf(*pConfig), ItemAttack(item), m_v3PlacePos,
                     pCharacter->GetNode().Angles());
}

// Aimed or building, only a change of priority breaks it off; a throw has no reach, however far the marker is.
CLanMainCharacterBehavior_Attack_Throw::CLanMainCharacterBehavior_Attack_Throw() : TLanPlacing(1, false) {}

// Unlike placing, a throw needs its whole path, so the start, the target and the speed all travel
// with the command.
void CLanMainCharacterBehavior_Attack_Throw::MakeObject(CEquipment& item, engine::Vec3 v3From, engine::Vec3 v3To,
                                                        float fFlySpeed) {
    CLanMainCharacter* pCharacter = Character();
    const sEquipmentConfig* pConfig = item.pEquipmentConfig();
    if (!pCharacter || !pConfig) return;
    pCharacter->Send(&CLanMainCharacter::CmdThrow, NetworkedTemplateOf(*pConfig), ItemAttack(item), v3From,
                     pCharacter->GetNode().Angles(), v3To, fFlySpeed);
}

// This class does not derive from TLanPlacing, so it repeats the lookups from owner() and shares
// the helpers at the top of the file.
CEquipment* CLanMainCharacterBehavior_Attack_UseMaterial::Shortcut() const {
    return ShortcutOf(LanEntityOf(owner()));
}

void CLanMainCharacterBehavior_Attack_UseMaterial::Face(engine::Vec2 v2Dir) const {
    FaceOf(LanEntityOf(owner()), v2Dir);
}

// The step is taken even when the character has no foot animation. With one, a single normalized
// direction both picks the leg animation played here and goes out with the command, so the two
// agree.
void CLanMainCharacterBehavior_Attack_UseMaterial::Walk(engine::Vec2 v2Dir) const {
    CLanEntity* pEntity = LanEntityOf(owner());
    const float fSpeed =
        static_cast<float>(EntityParts::FinalPropertyOf(pEntity, DPropertyKey::s_yisu_gongji, kDefaultMoveSpeed)) /
        DGameConfig::fPropertyScale;
    StepOf(pEntity, v2Dir, fSpeed);
    CLanCharacterFootAnimation* pLegs = LegsOf(LanCharacterOf(owner()));
    if (!pLegs) return;
    const engine::Vec2 v2Way = engine::Normalized(v2Dir);
    pLegs->PlayAnimation(pLegs->GetFootState(v2Way), 1);
    pLegs->Send(&CLanCharacterFootAnimation::CmdRotateFoot, v2Way);
}

void CLanMainCharacterBehavior_Attack_UseMaterial::ShowFoot() const {
    if (CLanCharacterFootAnimation* pLegs = LegsOf(LanCharacterOf(owner()))) pLegs->ShowFoot();
}

void CLanMainCharacterBehavior_Attack_UseMaterial::HideFoot() const {
    if (CLanCharacterFootAnimation* pLegs = LegsOf(LanCharacterOf(owner()))) pLegs->HideFoot();
}

void CLanMainCharacterBehavior_Attack_UseMaterial::PlayBody(eCharacterAnimationEnum eAnimation, float fSpeed) const {
    PlayBodyOf(LanCharacterOf(owner()), eAnimation, fSpeed);
}

engine::Slider* CLanMainCharacterBehavior_Attack_UseMaterial::OperateBar() const {
    return OperateBarOf(LanCharacterOf(owner()));
}

// Uid::None stands for a user whose entity is gone.
engine::Uid CLanMainCharacterBehavior_Attack_UseMaterial::UserUID() const {
    const CLanEntity* pEntity = LanEntityOf(owner());
    return pEntity ? pEntity->UID() : engine::Uid::None;
}

int CLanMainCharacterBehavior_Attack_UseMaterial::UserCustomID() const {
    const CLanEntity* pEntity = LanEntityOf(owner());
    return EntityParts::CustomIDOf(pEntity);
}

// Read from the class and not from an entity, so it has an answer even when the owner's entity is
// gone, unlike UserCustomID, which starts from that entity.
int CLanMainCharacterBehavior_Attack_UseMaterial::CharacterCustomID() const {
    return CLanMainCharacter::nCustomID();
}

// The mount's display is the character's to take away, through the shut-down that follows.
CLanMainCharacterBehavior_Mount_Base::CLanMainCharacterBehavior_Mount_Base()
    : CMainCharacterBehavior_Mount_Base(eCharacterBehaviorEnum::MainCharacter_Mount_Base) {}

// Replaces the base version without calling it. Only the Mount_Change subscription is dropped, so
// that the message no longer reaches a released behaviour; no command about the mount is sent.
void CLanMainCharacterBehavior_Mount_Base::OnRelease() {
    Events::UnSub(this, eMSG::Mount_Change);
}

int CLanMainCharacterBehavior_Mount_Base::RiderCustomID() const {
    const CLanEntity* pEntity = LanEntityOf(owner());
    return EntityParts::CustomIDOf(pEntity);
}

bool CLanMainCharacterBehavior_Mount_Base::IsFighting() const {
    const CLanEntity* pEntity = LanEntityOf(owner());
    return pEntity && pEntity->fightObj && pEntity->fightObj->IsFighting();
}

// The config is not looked at: having a character to send the commands through is the only
// condition.
bool CLanMainCharacterBehavior_Mount_Base::CanShowMount(const sMountConfig& /*config*/) const {
    return LanCharacterOf(owner()) != nullptr;
}

// The creation command goes out before the idle animation, which needs a mount to play on.
void CLanMainCharacterBehavior_Mount_Base::ShowMount(const sMountConfig& config) {
    CLanMainCharacter* pCharacter = LanCharacterOf(owner());
    if (!pCharacter) return;
    pCharacter->Send(&CLanMainCharacter::CmdCreateMountPrefab, config.szPrefab);
    PlayMount(kModelIdle, 1);
}

void CLanMainCharacterBehavior_Mount_Base::HideMount() {
    if (CLanMainCharacter* pCharacter = LanCharacterOf(owner())) {
        pCharacter->Send(&CLanMainCharacter::CmdDestroyMountPrefab);
    }
}

// The name is copied into a std::string so that the command carries the text itself and not a
// pointer, which would mean nothing on another machine.
void CLanMainCharacterBehavior_Mount_Base::PlayMount(const char* szAnimation, float fSpeed) {
    if (CLanMainCharacter* pCharacter = LanCharacterOf(owner())) {
        pCharacter->Send(&CLanMainCharacter::CmdPlayMountAnimation, std::string(szAnimation), fSpeed);
    }
}

// The cast is unchecked, so nAnimation must already be a value of eCharacterAnimationEnum. The
// rider is animated through the character's own animation part, apart from the mount's command.
void CLanMainCharacterBehavior_Mount_Base::PlayRider(int nAnimation, float fSpeed) {
    PlayBodyOf(LanCharacterOf(owner()), static_cast<eCharacterAnimationEnum>(nAnimation), fSpeed);
}

// Only the flat part of the direction moves the entity, but the rotation gets all three
// components; FaceOf would set the third to 0.
void CLanMainCharacterBehavior_Mount_Base::RideStep(engine::Vec3 v3Dir, float fSpeed) {
    CLanEntity* pEntity = LanEntityOf(owner());
    StepOf(pEntity, engine::Vec2(v3Dir), fSpeed);
    if (pEntity && pEntity->rotationPart) pEntity->rotationPart->Rotate2Dir(v3Dir, true);
}

// True means that the command was sent, not that a footprint has appeared anywhere.
bool CLanMainCharacterBehavior_Mount_Base::PushFootprint(const std::string& szFootprint) {
    CLanMainCharacter* pCharacter = LanCharacterOf(owner());
    if (!pCharacter) return false;
    pCharacter->Send(&CLanMainCharacter::CmdPushFootprint, szFootprint);
    return true;
}

// No count of pushes is kept here, so matching each pop to an earlier successful push is up to the
// caller.
void CLanMainCharacterBehavior_Mount_Base::PopFootprint() {
    if (CLanMainCharacter* pCharacter = LanCharacterOf(owner())) pCharacter->Send(&CLanMainCharacter::CmdPopFootprint);
}

}  // namespace LAN
