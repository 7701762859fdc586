/*
 * Plays the staged steps of the story and tells the state machine when they are over. Steps that
 * take time, such as a creature's move, a cut-scene, a fade or a sleep, start something in
 * OnTrigger and hand over a callback, which calls TriggerFSM with m_nFSMParam at the end. Short
 * steps, such as head talk, banners and the kill count, work in Do and return whether they could
 * be done. The player and the systems are looked up again at each use, and where one is null the
 * work that needs it is left out.
 */
#include "story/functions/presentation_functions.h"
#include "core/clock_listeners.h"
#include "engine/base/plane.h"
#include "story/functions/shared_rules.h"

#include "ai/states/creature_reach.h"
#include "combat/entity.h"
#include "combat/fight/fight_system.h"
#include "combat/fight/fight_ui_system.h"
#include "combat/fight/kill_count_system.h"
#include "combat/parts/rotation_part.h"
#include "core/events.h"
#include "core/math_util.h"
#include "core/navmesh_util.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/scene_config.h"
#include "data/tables/trade_config.h"
#include "data/tables/unit_config.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "presentation/audio_mgr.h"
#include "presentation/timeline_mgr.h"
#include "ui/dialogs/end_screens.h"
#include "ui/masks.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "ui/ui_view.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

namespace {

// Used three times over, for darkening, holding and clearing, so a sleep covers 2 + 2 + 2 = 6
// seconds of real time.
constexpr float kSleepFadeSeconds = 2;

}  // namespace

// Distance and speed are registered under names the kind passes in (m_fFlyDist for the chick,
// m_fMoveDist for the boar), though both fill the same members m_fDist and m_fSpeed. The
// template's body stands in this source file, so the Describe of a further kind must be here too,
// or be given an explicit instantiation, to link.
template <class Kind>
void CFSMFunction_AnimalMove::DescribeMove(engine::Schema<Kind>& schema, std::string_view szDist,
                                           std::string_view szSpeed) {
    schema.template Inherit<CFSMFunction_Base>();
    schema.Field(szDist, &Kind::m_fDist);
    schema.Field(szSpeed, &Kind::m_fSpeed);
    schema.Field("m_pTargetEntity", &Kind::m_pTargetEntity);
    schema.Field("m_pOperatePointTransform", &Kind::m_pOperatePointTransform);
    schema.Field("m_v3TargetPos", &Kind::m_v3TargetPos);
    schema.Field("m_fGapAngle", &Kind::m_fGapAngle);
    schema.Method("OnMoveEndCallback", &Kind::OnMoveEndCallback);
}

// Ends in one of three ways: without a creature or a choice the machine waits, without a free spot
// it moves on at once, and otherwise it moves on when the tween arrives.
void CFSMFunction_AnimalMove::OnTrigger(int /*nInputParam*/) {
    CEntity* pAnimal = m_pTargetEntity.Get();
    if (!pAnimal) return;
    engine::Node& body = pAnimal->GetNode();
    const engine::Vec2 v2Pos = engine::Flat(body.Position());
    const engine::Vec2 v2Right = engine::Flat(body.Right());

    // Turns the whole fan of directions by a random amount, so that repeated moves do not try the
    // same fixed angles. With a start of 10 and a gap of 30, the angles tried are 10, 40, 70 and
    // so on up to 340 degrees from the body's right.
    const int nStartAngle = engine::RandomInt(0, 360);
    const std::vector<engine::Vec2> listSpot = SpotsAround(v2Pos, v2Right, m_fDist, m_fGapAngle, nStartAngle,
                                                           [&](engine::Vec2 v2Spot) { return IsFree(v2Pos, v2Spot); });
    // The list starts with the creature's own place, which is never tested, so a size of 1 means
    // that no other spot was free. m_v3TargetPos then keeps its earlier value.
    if (listSpot.size() == 1) return OnMoveEndCallback();

    const std::optional<std::size_t> nChosen = Choose(listSpot);
    // The boar's choice is empty when there is no player. The machine is not told, so it stays in
    // its state.
    if (!nChosen) return;
    m_v3TargetPos = engine::ToVec3(listSpot[*nChosen]);

    // A tween still running on the body would go on setting its position against the new one, so
    // it is ended first.
    engine::tween::Kill(body);
    // The third argument is a rate here, not a duration: the default distance of 3 at a speed of 5
    // takes 0.6 seconds.
    engine::tween::Move(body, m_v3TargetPos, m_fSpeed)
        .BySpeed()
        .Linear()
        .Then({this, &CFSMFunction_AnimalMove::OnMoveEndCallback});
    if (CRotationPart* pRotation = pAnimal->rotationPart.Get()) pRotation->Rotate2Point(m_v3TargetPos, true);
}

void CFSMFunction_AnimalMove::OnMoveEndCallback() {
    TriggerFSM(m_nFSMParam);
}

// Runs every frame and once more on disabling, so the point is put back at the destination even if
// something else has moved it. The zero vector stands for "no move yet" and leaves the point where
// the scene placed it.
void CFSMFunction_AnimalMove::KeepOperatePoint() const {
    engine::Node* pPoint = m_pOperatePointTransform.Get();
    if (pPoint && m_v3TargetPos != engine::Vec3{}) pPoint->SetPosition(m_v3TargetPos);
}

void CFSMFunction_AI_ChickDead::Describe(engine::Schema<CFSMFunction_AI_ChickDead>& schema) {
    DescribeMove(schema, "m_fFlyDist", "m_fFlySpeed");
}

// Stricter than the boar's test by PointIsValid. The cheap exit applies: a spot off the navmesh is
// refused before the line of sight is looked at.
bool CFSMFunction_AI_ChickDead::IsFree(engine::Vec2 v2From, engine::Vec2 v2Spot) const {
    return CNavmeshUtil::PointIsOnNavmesh(v2Spot) && CNavmeshUtil::CheckLOS(v2From, v2Spot) &&
           CNavmeshUtil::PointIsValid(v2From, v2Spot);
}

// Index 0 is the creature's own place, so staying put is one of the possible draws. The list
// always holds at least that entry.
std::optional<std::size_t> CFSMFunction_AI_ChickDead::Choose(const std::vector<engine::Vec2>& listSpot) const {
    return static_cast<std::size_t>(engine::RandomInt(0, static_cast<int>(listSpot.size())));
}

void CFSMFunction_AI_YeZhuDead::Describe(engine::Schema<CFSMFunction_AI_YeZhuDead>& schema) {
    DescribeMove(schema, "m_fMoveDist", "m_fMoveSpeed");
}

bool CFSMFunction_AI_YeZhuDead::IsFree(engine::Vec2 v2From, engine::Vec2 v2Spot) const {
    return CNavmeshUtil::PointIsOnNavmesh(v2Spot) && CNavmeshUtil::CheckLOS(v2From, v2Spot);
}

// Measures from the player, not from the creature. With distances of 4, 7 and 7 the result is
// index 1, as a later spot must be strictly farther to replace an earlier one.
std::optional<std::size_t> CFSMFunction_AI_YeZhuDead::Choose(const std::vector<engine::Vec2>& listSpot) const {
    const CEntity* pPlayer = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pPlayer) return std::nullopt;
    const engine::Vec3 v3Player = pPlayer->GetNode().Position();
    std::size_t nFarthest = 0;
    // Below any real distance, so the first spot is always taken as the one to beat.
    float fFarthest = -1;
    for (std::size_t i = 0; i < listSpot.size(); ++i) {
        const float fDistance = glm::distance(engine::ToVec3(listSpot[i]), v3Player);
        if (fDistance > fFarthest) {
            fFarthest = fDistance;
            nFarthest = i;
        }
    }
    return nFarthest;
}

void CFSMFunction_AI_Rotate2Character::Describe(engine::Schema<CFSMFunction_AI_Rotate2Character>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_pRotationPart", &CFSMFunction_AI_Rotate2Character::m_pRotationPart);
}

void CFSMFunction_AI_Rotate2Character::OnTrigger(int /*nInputParam*/) {
    CRotationPart* pRotation = m_pRotationPart.Get();
    const CEntity* pPlayer = CGameSceneMgr::GetCurrentCharacterEntity();
    if (pRotation && pPlayer) pRotation->Rotate2Transform(&pPlayer->GetNode(), true);
}

void CFSMFunction_HeadTalk::Describe(engine::Schema<CFSMFunction_HeadTalk>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nTalkID", &CFSMFunction_HeadTalk::m_nTalkID, "text");
}

// False means only that there is no player to speak. A missing tips system still gives true, so
// the lost words do not count as a failure.
bool CFSMFunction_HeadTalk::Do() {
    CEntity* pPlayer = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pPlayer) return false;
    if (ITipsSystem* pTips = Systems().tipsSystem.Get()) pTips->ShowHeadTalk(&pPlayer->GetNode(), m_nTalkID);
    return true;
}

void CFSMFunction_HeadTalk_RandomID::Describe(engine::Schema<CFSMFunction_HeadTalk_RandomID>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_pRandomIntWithoutGap", &CFSMFunction_HeadTalk_RandomID::m_pRandomIntWithoutGap);
}

bool CFSMFunction_HeadTalk_RandomID::Do() {
    CEntity* pPlayer = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pPlayer) return false;
    ShowHeadTalkFromRange(&pPlayer->GetNode(), m_pRandomIntWithoutGap);
    return true;
}

void CFSMFunction_ImportantTip::Describe(engine::Schema<CFSMFunction_ImportantTip>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_szTipIcon", &CFSMFunction_ImportantTip::m_szTipIcon);
    schema.Field("m_nTitleID", &CFSMFunction_ImportantTip::m_nTitleID, "text");
    schema.Field("m_nDescId", &CFSMFunction_ImportantTip::m_nDescId, "text");
}

bool CFSMFunction_ImportantTip::Do() {
    if (ITipsSystem* pTips = Systems().tipsSystem.Get())
        pTips->ShowImportantTips(m_szTipIcon, Tr(m_nTitleID), Tr(m_nDescId));
    return true;
}

template <class Kind>
void CFSMFunction_SceneEventBanner::DescribeBanner(engine::Schema<Kind>& schema) {
    schema.template Inherit<CFSMFunction_Base>();
    schema.Field("m_nEventID", &Kind::m_nEventID, "SceneEvent");
}

// A missing event row or tips system costs the banner but not the step, which reports true either
// way. The kinds override Show alone, as Do is final.
bool CFSMFunction_SceneEventBanner::Do() {
    const auto pEvent = FindConfig<sSceneEventConfig>(m_nEventID);
    if (ITipsSystem* pTips = Systems().tipsSystem.Get(); pEvent && pTips)
        Show(*pTips, TableText(pEvent->nStringName, pEvent->szStringName));
    return true;
}

void CFSMFunction_ImpotantTips_EventShow::Describe(engine::Schema<CFSMFunction_ImpotantTips_EventShow>& schema) {
    DescribeBanner(schema);
}

void CFSMFunction_ImpotantTips_EventShow::Show(ITipsSystem& tips, std::string_view szName) const {
    tips.ShowImportantTips_EventShow(szName);
}

void CFSMFunction_ImpotantTips_EventFinish::Describe(engine::Schema<CFSMFunction_ImpotantTips_EventFinish>& schema) {
    DescribeBanner(schema);
}

void CFSMFunction_ImpotantTips_EventFinish::Show(ITipsSystem& tips, std::string_view szName) const {
    tips.ShowImportantTips_EventFinish(szName);
}

void CFSMFunction_KillCount::Describe(engine::Schema<CFSMFunction_KillCount>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nBossID", &CFSMFunction_KillCount::m_nBossID, "Unit");
}

bool CFSMFunction_KillCount::Do() {
    // The position handed over is that of this function's own node, so the count appears there and
    // not at the boss's body.
    CountBossKill(m_nBossID, GetNode().Position());
    return true;
}

void CFSMFunction_PlayTimeline::Describe(engine::Schema<CFSMFunction_PlayTimeline>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_szTimelineName", &CFSMFunction_PlayTimeline::m_szTimelineName);
    schema.Field("m_onPlayVantorEvent", &CFSMFunction_PlayTimeline::m_onPlayVantorEvent);
    schema.Field("m_onFinishVantorEvent", &CFSMFunction_PlayTimeline::m_onFinishVantorEvent);
}

// Without a timeline manager neither callback is handed over, so the machine does not move on from
// here.
void CFSMFunction_PlayTimeline::OnTrigger(int /*nInputParam*/) {
    if (CTimelineMgr* pTimelines = CTimelineMgr::Instance()) {
        pTimelines->PlayTimeline(m_szTimelineName, {this, &CFSMFunction_PlayTimeline::OnTimelineStartCallback},
                                 {this, &CFSMFunction_PlayTimeline::OnTimelineEndCallback});
    }
}

void CFSMFunction_PlayTimeline::OnTimelineStartCallback() {
    m_onPlayVantorEvent();
}

// The bound calls run before the machine moves on, so their effects are in place when the next
// step begins.
void CFSMFunction_PlayTimeline::OnTimelineEndCallback() {
    m_onFinishVantorEvent();
    TriggerFSM(m_nFSMParam);
}

void CFSMFunction_ScreenFader::Describe(engine::Schema<CFSMFunction_ScreenFader>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_pColor", &CFSMFunction_ScreenFader::m_pColor);
    schema.Field("m_fTime_FadeIn", &CFSMFunction_ScreenFader::m_fTime_FadeIn);
    schema.Field("m_fTime_FadeOut", &CFSMFunction_ScreenFader::m_fTime_FadeOut);
    schema.Method("Play", &CFSMFunction_ScreenFader::Play);
}

// Registered with the schema as well as called by OnTrigger, so both ways in end with the same
// callback moving the machine on. A keep time of 0 lets the colour clear with no added hold.
void CFSMFunction_ScreenFader::Play() {
    ShowWnd(eUIWnd::UI_Common_ScreenFader,
            sUI_Common_ScreenFader{.fTime_FadeIn = m_fTime_FadeIn,
                                   .fTime_FadeOut = m_fTime_FadeOut,
                                   .fTime_Keep = 0,
                                   .pColor = m_pColor,
                                   .onFadeCallback = {this, &CFSMFunction_ScreenFader::OnFadeInCallback}});
}

void CFSMFunction_ScreenFader::OnFadeInCallback() {
    TriggerFSM(m_nFSMParam);
}

void CFSMFunction_SleepBase::OnTrigger(int /*nInputParam*/) {
    PlaySound2D(kSoundClick);
    ShowWnd(eUIWnd::UI_Common_ScreenFader,
            sUI_Common_ScreenFader{.fTime_FadeIn = kSleepFadeSeconds,
                                   .fTime_FadeOut = kSleepFadeSeconds,
                                   .fTime_Keep = kSleepFadeSeconds,
                                   .pColor = {0, 0, 0, 1},
                                   .onFadeCallback = {this, &CFSMFunction_SleepBase::OnExConfirm}});
}

// The two events bracket the change of time: listeners hear of the start with the old time and of
// the end with the new one. Both go out even without a clock, when no time is added. The length is
// worked out here, after the fade, and not when the bed was used.
void CFSMFunction_SleepBase::OnExConfirm() {
    Events::Fire(eMSG::Life_StartSleep);
    if (IClockSystem* pClock = Systems().clockSystem.Get()) pClock->AddGameTime(SleepSeconds());
    Events::Fire(eMSG::Life_EndSleep);
    if (ContinuesAfter()) TriggerFSM(m_nFSMParam);
}

void CFSMFunction_Sleep2Tomorrow::Describe(engine::Schema<CFSMFunction_Sleep2Tomorrow>& schema) {
    schema.Inherit<CFSMFunction_Base>();
}

// The result is added to the current time, so it has to be a span and not a time of day.
int CFSMFunction_Sleep2Tomorrow::SleepSeconds() const {
    const IClockSystem* pClock = Systems().clockSystem.Get();
    return pClock ? pClock->GetNextDayGameTimeSeconds() : 0;
}

void CFSMFunction_SleepHours::Describe(engine::Schema<CFSMFunction_SleepHours>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nHours", &CFSMFunction_SleepHours::m_nHours);
}

// Whole hours only; the default of 1 adds a single kSecondsPerHour.
int CFSMFunction_SleepHours::SleepSeconds() const {
    return m_nHours * kSecondsPerHour;
}
