/*
 * Makes the component types of the presentation code known to the engine's registry, passing them
 * to Add as template arguments, group by group.
 */
#include "presentation/register.h"

#include "engine/scene/registry.h"
#include "presentation/animation_triggers.h"
#include "presentation/audio_mgr.h"
#include "presentation/camera_mgr.h"
#include "presentation/cover_fade.h"
#include "presentation/time_scale_mgr.h"
#include "presentation/timeline_commands.h"
#include "presentation/timeline_mgr.h"
#include "presentation/timeline_player.h"
#include "presentation/timeline_track_kinds.h"
#include "presentation/timeline_tracks.h"

void RegisterPresentation(engine::Registry& rRegistry) {
    // CCameraMgr is left out because it is no component: it sits on no node and is made by its own
    // Instance. The two camera parts that report to it are components and are listed.
    rRegistry.Add<CTimeScaleMgr, CAudioMgr, CCameraShaker, CCameraSizeChanger, CCoverFade>();
    rRegistry.Add<CAnimationEventTrigger, CAnimationAudioTrigger, CAnimationCameraShakeTrigger,
                  CAnimationCreatePrefabTrigger>();
    rRegistry.Add<CTimelineMgr, CTimelinePlayer, CTimelineMark, CTimelineEvent, CTimelineCommandInvoker,
                  CTimelineSetPlayerTransform>();
    rRegistry.Add<SpriteFaderGroup, CTimelineTranslateText>();
    rRegistry.Add<TimelineTrackKinds::SpriteFaderTrack, TimelineTrackKinds::SpriteFaderGroupTrack,
                  TimelineTrackKinds::TextFaderTrack, TimelineTrackKinds::TranslateTextTrack,
                  TimelineTrackKinds::CameraShakeTrack>();
}
