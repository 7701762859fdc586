/*
 * Makes the two-player mode known to the engine: which types it can build, which class stands
 * behind which behaviour number, and one step for the camera phase. RegisterLan is the way in; it
 * fills the registry it is given and then calls the helpers for behaviours, AI data and creatures.
 * The three behaviour helpers take no registry and reach their factory through static calls, so
 * two separate stores are filled here. The main character draws on both: its component type comes
 * from the registry, its behaviours from the factory.
 */
#include "lan/register.h"

#include "engine/scene/registry.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/register.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/combat/ammo.h"
#include "lan/combat/area_triggers.h"
#include "lan/combat/attack_parts.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/buff_world_ui.h"
#include "lan/combat/fight_obj.h"
#include "lan/combat/life_part.h"
#include "lan/combat/placed_objects.h"
#include "lan/combat/talent_part.h"
#include "lan/entities/auto_look_at.h"
#include "lan/entities/lan_entity.h"
#include "lan/entities/property_part.h"
#include "lan/entities/rotation_part.h"
#include "lan/player/aimed_attacks.h"
#include "lan/player/animation_part.h"
#include "lan/player/avatar_part.h"
#include "lan/player/character_animation_part.h"
#include "lan/player/character_base.h"
#include "lan/player/equipment_part.h"
#include "lan/player/fallen_bars.h"
#include "lan/player/foot_animation.h"
#include "lan/player/main_character.h"
#include "lan/player/main_character_states.h"
#include "lan/player/partner_tag.h"
#include "lan/player/placing_behaviors.h"
#include "lan/scene/fsm_functions.h"
#include "lan/scene/fsm_part.h"
#include "lan/scene/initializers.h"
#include "lan/scene/object_active.h"
#include "lan/scene/operate_point.h"
#include "lan/scene/scene_objects.h"
#include "lan/scene/set_pieces.h"
#include "lan/ui/lan_input.h"

namespace LAN {
namespace {

// The networked character's behaviours, each made by its factory from its number when the character needs it.
void RegisterLanMainCharacterBehaviors() {
    using B = eCharacterBehaviorEnum;
    // The class is the template argument and the number is an ordinary one of a shared enum type.
    // The compiler therefore catches a missing class or number, but not a mismatched pair: with
    // the numbers of Idle and Run swapped this would still build, and the factory would hand out
    // the wrong behaviour.
    CLanCharacterBehaviorFactory::Register<CLanMainCharacterBehavior_Idle_Base>(B::MainCharacter_Idle_Base);
    CLanCharacterBehaviorFactory::Register<CLanMainCharacterBehavior_Run_Base>(B::MainCharacter_Run_Base);
    CLanCharacterBehaviorFactory::Register<CLanMainCharacterBehavior_Hit_Base>(B::MainCharacter_Hit_Base);
    CLanCharacterBehaviorFactory::Register<CLanMainCharacterBehavior_Dizzy_Base>(B::MainCharacter_Dizzy_Base);
    CLanCharacterBehaviorFactory::Register<CLanMainCharacterBehavior_Operate_Base>(B::MainCharacter_Operate_Base);
}

// These go into the same factory as the base behaviours and take their numbers from the same enum,
// so a number used here must not be given to a class in the other two helpers.
void RegisterLanAimedAttackBehaviors() {
    using B = eCharacterBehaviorEnum;
    using Factory = CLanCharacterBehaviorFactory;
    Factory::Register<CLanMainCharacterBehavior_Attack_Jinzhan>(B::MainCharacter_Attack_Jinzhan);
    Factory::Register<CLanMainCharacterBehavior_Attack_Yuancheng>(B::MainCharacter_Attack_Yuancheng);
    // The class is spelt LianFa and its number Lianfa, so a case-sensitive search for one misses
    // the other.
    Factory::Register<CLanMainCharacterBehavior_Attack_YuanchengLianFa>(B::MainCharacter_Attack_YuanchengLianfa);
    // The class ends in Mul3 and its number in plain 3, and the next pair differs in the same way
    // with 5. Match these by the pairs here, not by spelling.
    Factory::Register<CLanMainCharacterBehavior_Attack_YuanchengMul3>(B::MainCharacter_Attack_Yuancheng3);
    Factory::Register<CLanMainCharacterBehavior_Attack_YuanchengMul5>(B::MainCharacter_Attack_Yuancheng5);
}

void RegisterLanPlacingBehaviors() {
    using B = eCharacterBehaviorEnum;
    CLanCharacterBehaviorFactory::Register<CLanMainCharacterBehavior_Attack_Place>(B::MainCharacter_Attack_Place);
    CLanCharacterBehaviorFactory::Register<CLanMainCharacterBehavior_Attack_Throw>(B::MainCharacter_Attack_Throw);
    CLanCharacterBehaviorFactory::Register<CLanMainCharacterBehavior_Attack_UseMaterial>(
        B::MainCharacter_Attack_UseMaterial);
    // Mounting is registered with the placing behaviours, although its number carries no Attack
    // and ends in Base like those of the first helper.
    CLanCharacterBehaviorFactory::Register<CLanMainCharacterBehavior_Mount_Base>(B::MainCharacter_Mount_Base);
}

// Needs the registry, unlike the behaviour helpers, because AI data is registered by type alone,
// with no number to look it up by.
void RegisterLanAIData(engine::Registry& registry) {
    // CLanAIData stands in the list beside the special kinds, so it is registered as a type in its
    // own right. A new kind has to be named here as well as declared, since nothing in this call
    // finds it by itself.
    registry.Add<CLanAIData, CLanAIData_DaYeZhu, CLanAIData_LieGou, CLanAIData_Xiaozhizhu, CLanAIData_Duzhizhu,
                 CLanAIData_BianYi_DuFeng, CLanAIData_BianYiNiu, CLanAIData_DuJiaoShou, CLanAIData_BianYi_FengChao,
                 CLanAIData_BianYi_HuDie, CLanAIData_CiQiu, CLanAIData_DaHua, CLanAIData_DaZhiZhu, CLanAIData_EGui,
                 CLanAIData_FaDianJi, CLanAIData_GuYong_Dog_Out, CLanAIData_HaoZhu, CLanAIData_HaoZhuWang,
                 CLanAIData_HuoYan, CLanAIData_JuWen, CLanAIData_Kaishu, CLanAIData_LiuHuangChong, CLanAIData_Lu_BianYi,
                 CLanAIData_Muzhizhu, CLanAIData_ShanDianQuan, CLanAIData_ShiYuan, CLanAIData_XiangWeiXie,
                 CLanAIData_XiangWeiXie_Boss, CLanAIData_XiaoHua, CLanAIData_YeDan, CLanAIData_YeJi,
                 CLanAIData_ZhiZhuWang>();
}

}  // namespace
}  // namespace LAN

// Defined outside the namespace to match its declaration in the header. The using directive brings
// in the LAN types and also the helpers above, which sit in an unnamed namespace inside LAN and so
// can be called from this source file only.
void RegisterLan(engine::Registry& registry) {
    using namespace LAN;
    registry.Add<CLanEntity, CLanPropertyPart, CLanMovementPart, CLanRotationPart, CLanAutoLookAt>();
    registry.Add<CLanMainCharacter, CLanAnimationPart, CLanAvatarPart, CLanCharacterAnimationPart>();
    registry.Add<CLanCharacterFootAnimation, CLanEquipmentPart, CPartnerTagSide, CLanBarsWhileStanding>();
    // After the names of the world have taken their places, which the game's own steps do before this one.
    registry.AddStep(engine::Phase::Cameras, &CUI_Lan_Input::KeepLabelsClearOfTheShown);
    registry.Add<CLanFightObj, CLanFightHitTrigger, CLanLifePart, CLanBuffPart, CLanATKBuffPart, CLanATKGainPart,
                 CLanTalentPart>();
    registry.Add<CLanBuffWorldUI, CLanColliderTrigger, CLanColliderTriggerPart_CharacterAddBuff,
                 CLanColliderTriggerPart_UnitAddBuff, CLanColliderTriggerPart_ShowUI_Territory>();
    // CLanFSMPart is the state machine that the functions registered next point to through
    // m_pFSMPart.
    registry.Add<CLanFSMPart, CLanBehaviorPart, NetworkGameObjectActive>();
    // The two detail boards are listed as their concrete classes, 950 and 970; the template they
    // derive from is not, as only these two have a Describe of their own. sMonsterData is absent
    // too, being a plain value inside the boards' lists and not a component.
    registry.Add<CLanFSMFunction_Base, CLanFSMFunction_AutoDrop_ID, CLanFSMFunction_KillCount,
                 CLanFSMFunction_OpenUI_TimeCount, CLanFSMFunction_SaveGame, CLanFSMFunction_SetCurHP,
                 CLanFSMFunction_OpenUI_SceneDetail950, CLanFSMFunction_OpenUI_SceneDetail970>();
    // The base listener is registered beside the timed one because it is useful alone: its
    // Describe exposes Trigger, through which something else can raise the function.
    registry.Add<CLanFSMTriggerListener_Base, CLanFSMTriggerListener_TimeCount>();
    registry.Add<CLanFSMFunction_AI_ChickDead, CLanFSMFunction_AI_Liuhuangguai, CLanFSMFunction_AI_Liuhuangguai_Attack,
                 CLanFSMFunction_AI_Liuhuangguai_Respawn>();
    registry.Add<CLanOperatePoint, CLanOperatePointManager, CLanOperatePointDisplay>();
    registry.Add<CNetworkPlayerInitialize_Animator, CNetworkPlayerInitialize_Audio, CNetworkPlayerInitialize_Image,
                 CNetworkPlayerInitialize_OperatePointImage, CNetworkPlayerInitialize_SmallmapElement,
                 CNetworkPlayerInitialize_SpriteRenderer, CNetworkPlayerInitialize_TrackPosition>();
    registry.Add<LanSaveManager, CLanActivator_Hire, CLanActivator_SceneGridWithCamera, CLan_Trigger_HuoYan,
                 CLan_Trigger_YeDan>();
    registry.Add<CLanPlaceObj, CLanPlaceObjStay_ColliderOnce, CLanPlaceObjStay_Once, CLanPlaceObjStay_Jicixianjing>();
    registry.Add<CLanAmmo, CLanDisplayAmmo>();
    // Adding CLanMainCharacter above does not fill the behaviour factory. Without these three
    // calls the component would be registered while the factory had no class from here for its
    // numbers.
    RegisterLanMainCharacterBehaviors();
    RegisterLanAimedAttackBehaviors();
    RegisterLanPlacingBehaviors();
    RegisterLanAIData(registry);
    RegisterLanCreatures(registry);
}
