/*
 * Hands the component types of the world to the engine's registry in a single function: scene
 * manager and territory, spawn points, lights, day and night, observers, operate points, triggers,
 * maps and display helpers. It keeps no state of its own; the registry passed in receives
 * everything, starting with what RegisterSceneExport adds.
 */
#include "world/register.h"

#include "engine/scene/registry.h"
#include "world/display/animator_scripts.h"
#include "world/display/auto_look_at.h"
#include "world/display/timed_objects.h"
#include "world/game_scene_mgr.h"
#include "world/lights/day_night_display.h"
#include "world/lights/scene_light.h"
#include "world/map/register.h"
#include "world/map/small_map_element.h"
#include "world/observer/activators.h"
#include "world/observer/observer.h"
#include "world/points/operate_point.h"
#include "world/points/point_displays.h"
#include "world/scenes/scene_marks.h"
#include "world/territory.h"
#include "world/triggers/collider_trigger.h"
#include "world/triggers/scene_fire.h"

void RegisterWorld(engine::Registry& registry) {
    RegisterSceneExport(registry);
    registry.Add<CGameSceneMgr, CTerritory>();
    registry.Add<CSceneSpawnPoint, CSceneTagObject>();
    registry.Add<CSceneLight_Point, CSceneLightDisplay, CSceneLightColliderTrigger, CSceneLightSetObjectEnable>();
    registry.Add<CDayAndNightSceneDisplay>();
    registry.Add<CObserver, CObserverMgr>();
    registry.Add<CActivator_DayOrNight, CActivator_SceneGrid, CActivator_SceneGridAndFightState>();
    // The operate point types each have a static Describe, left empty when there are no fields to
    // list, and a new one should follow that pattern.
    registry.Add<COperatePoint, COperatePointManager>();
    // Only the concrete displays are named. COperatePointMarker and the TOperatePointDisplay
    // template are bases, and reach the registry through the classes derived from them;
    // COperatePointDisplay stands for the template's single-player form.
    registry.Add<COperatePointDisplay, COperatePointDisplayByList, COperatePointFollow, COperatePointHP,
                 COperatePointShowToolUI>();
    registry.Add<CColliderTrigger, CColliderTriggerPart_CameraSize, CColliderTriggerPart_CharacterAddBuff,
                 CColliderTriggerPart_PlayMusic, CColliderTriggerPart_PlaySound, CColliderTriggerPart_Rain,
                 CColliderTriggerPart_ShowUI_Territory, CColliderTriggerPart_UnitAddBuff, CSceneTrigger_Fire>();
    registry.Add<CSmallMapElement, CSmallmapCreateTemplate, CWorldMapCamera>();
    registry.Add<CAnimRandomDisplay, CAnimatorRandomParam, CAnimatorStateRandomParam, CAnimatorReset2D,
                 CAnimationSetting, AutoLookAt, AutoShadow, CRotationFollow, CTransformKeeper, CParticleSystemRotator,
                 CSpriteRendererGroup, CMeshRenderer2D, CMeshByPolygonCollider2D, SplatPainter>();
    registry.Add<CGameObjShowOnTime, CGameObjEnableSetPos, CColliderFlipByPlayer, CHighlyObj, CHighlyObjAnim>();
}
