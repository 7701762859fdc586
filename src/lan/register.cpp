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
#include "lan/player/equipment_part.h"
#include "lan/player/foot_animation.h"
#include "lan/player/main_character.h"
#include "lan/player/main_character_states.h"
#include "lan/player/placing_behaviors.h"
#include "lan/scene/fsm_functions.h"
#include "lan/scene/fsm_part.h"
#include "lan/scene/initializers.h"
#include "lan/scene/object_active.h"
#include "lan/scene/operate_point.h"
#include "lan/scene/scene_objects.h"
#include "lan/scene/set_pieces.h"

void RegisterLan(engine::Registry& registry) {
    using namespace LAN;
    registry.Add<CLanEntity, CLanPropertyPart, CLanMovementPart, CLanRotationPart, CLanAutoLookAt>();
    registry.Add<CLanMainCharacter, CLanAnimationPart, CLanAvatarPart, CLanCharacterAnimationPart>();
    registry.Add<CLanCharacterFootAnimation, CLanEquipmentPart>();
    registry.Add<CLanFightObj, CLanFightHitTrigger, CLanLifePart, CLanBuffPart, CLanATKBuffPart, CLanATKGainPart,
                 CLanTalentPart>();
    registry.Add<CLanBuffWorldUI, CLanColliderTrigger, CLanColliderTriggerPart_CharacterAddBuff,
                 CLanColliderTriggerPart_UnitAddBuff, CLanColliderTriggerPart_ShowUI_Territory>();
    registry.Add<CLanFSMPart, CLanBehaviorPart, NetworkGameObjectActive>();
    registry.Add<CLanFSMFunction_Base, CLanFSMFunction_AutoDrop_ID, CLanFSMFunction_KillCount,
                 CLanFSMFunction_OpenUI_TimeCount, CLanFSMFunction_SaveGame, CLanFSMFunction_SetCurHP,
                 CLanFSMFunction_OpenUI_SceneDetail950, CLanFSMFunction_OpenUI_SceneDetail970>();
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
    RegisterLanMainCharacterBehaviors();
    RegisterLanAimedAttackBehaviors();
    RegisterLanPlacingBehaviors();
    RegisterLanAIData(registry);
    RegisterLanCreatures(registry);
}
