/*
 * Leaves footprints behind a travelling character, and turns and animates the legs shown under its
 * body. For prints, each frame adds up the distance moved, and at the set spacing a print is taken
 * from the pool of the foot whose turn it is, or cloned from the current template. Every change of
 * the template stack goes through Reset, which empties both pools so that old and new prints never
 * mix. For legs, the movement's angle from the body's heading picks a sector, and that one sector
 * decides both the walk and the turn, which keeps the two in step.
 */
#include "player/footprints/footprints.h"

#include <cmath>

#include "core/asset_mgr.h"
#include "core/game_config.h"
#include "core/math_util.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween_player.h"

namespace {

constexpr float kOldPrintSeconds = 10;
// The template serves as the left print; flipping its y axis makes the right one.
constexpr engine::Vec3 kMirrored{1, -1, 1};

}  // namespace

void CFootPrintCreater::Describe(engine::Schema<CFootPrintCreater>& schema) {
    schema.Field("m_pFootAnimation", &CFootPrintCreater::m_pFootAnimation);
    schema.Field("m_fFootPrintDist", &CFootPrintCreater::m_fFootPrintDist);
}

void CFootPrintCreater::OnCreated() {
    // Otherwise the first frame would measure from the origin: a character created at (30, 40)
    // would count 50 units and leave a print at once.
    m_v3LastPos = GetNode().Position();
}

void CFootPrintCreater::PushFootprint(const std::string& szAssetName) {
    m_sAssetString.push_back(szAssetName);
    Reset();
}

void CFootPrintCreater::PopFootPrint() {
    if (m_sAssetString.empty()) return;
    m_sAssetString.pop_back();
    Reset();
}

void CFootPrintCreater::ForgetTemplate() {
    // Pairs with the Load in Reset, so at most one template is held at a time.
    if (m_pRefNode) CAssetMgr::Instance().Unload(m_pRefNode);
    m_pRefNode = nullptr;
}

void CFootPrintCreater::Reset() {
    ForgetTemplate();
    for (auto* pPool : {&m_listFoot_Left, &m_listFoot_Right}) {
        for (const auto& pPrint : *pPool) {
            // A print may already have been destroyed, which leaves its reference null. The others
            // leave the pool now, so none is reused under the new template.
            if (engine::Node* pNode = pPrint.Get()) pNode->DestroyAfter(kOldPrintSeconds);
        }
        pPool->clear();
    }
    m_v3LastPos = GetNode().Position();
    // With an empty stack there is no template; distance is still counted, but CreateFootPrint
    // returns early.
    if (m_sAssetString.empty()) return;
    m_pRefNode = CAssetMgr::Instance().Load<engine::Template>(m_sAssetString.back());
    // The first print of a walk then costs no more than the others.
    if (const auto pTemplate = m_pRefNode ? m_pRefNode->As<engine::Template>() : nullptr)
        engine::PlaceSpritesBelow(pTemplate->Root(), engine::Inactive::Include);
}

void CFootPrintCreater::OnDestroyed() {
    ForgetTemplate();
    for (auto* pPool : {&m_listFoot_Left, &m_listFoot_Right}) {
        for (const auto& pPrint : *pPool) {
            if (engine::Node* pNode = pPrint.Get()) pNode->Destroy();
        }
        pPool->clear();
    }
}

// The distance beyond the spacing is dropped, so prints keep their spacing however fast the character goes.
void CFootPrintCreater::OnFrame() {
    const engine::Vec3 v3Pos = GetNode().Position();
    // Height is ignored. At a spacing of 0.65, frames of 0.25 count 0.25, 0.5, 0.75: the third
    // leaves a print and the count restarts at 0. One frame leaves one print at most, even after a
    // long jump.
    m_fDistCount += glm::length(engine::Vec2{v3Pos.x - m_v3LastPos.x, v3Pos.y - m_v3LastPos.y});
    if (m_fDistCount >= m_fFootPrintDist) {
        CreateFootPrint();
        m_fDistCount = 0;
    }
    m_v3LastPos = v3Pos;
}

engine::Node* CFootPrintCreater::TakePrint(std::vector<engine::Ref<engine::Node>>& listPool, bool bRight) const {
    for (const auto& pPrint : listPool) {
        // An inactive print is free for reuse, so a pool grows only when all its prints are
        // showing.
        if (engine::Node* pNode = pPrint.Get(); pNode && !pNode->IsActiveSelf()) return pNode;
    }
    const auto pTemplate = m_pRefNode ? m_pRefNode->As<engine::Template>() : nullptr;
    if (!pTemplate) return nullptr;
    engine::Node& print = pTemplate->Root().Clone();
    // Set on the clone alone: a reused print keeps its mirroring, which is why each foot has its
    // own pool.
    if (bRight) print.SetLocalScale(kMirrored);
    listPool.push_back(&print);
    return &print;
}

void CFootPrintCreater::CreateFootPrint() {
    if (!m_pRefNode || !m_pRefNode->As<engine::Template>()) return;
    // A listener may push or pop a template here, so TakePrint reads the template afresh and can
    // still return null.
    onFootprintCreate();
    engine::Node* pPrint = TakePrint(m_bIsLeftFoot ? m_listFoot_Left : m_listFoot_Right, !m_bIsLeftFoot);
    if (!pPrint) return;
    const engine::Node* pFoot = m_pFootAnimation.Get();
    const engine::Node& from = pFoot && pFoot->IsActiveInHierarchy() ? *pFoot : GetNode();
    pPrint->SetPosition(from.Position());
    pPrint->SetAngles(from.Angles());
    // Switched only once a print was obtained, so a failed attempt does not skip a foot. The first
    // print is a right one.
    m_bIsLeftFoot = !m_bIsLeftFoot;
    // Inactive nodes must be included, because a reused print is still switched off here.
    auto* pRenderer = pPrint->GetInChildren<engine::SpriteRenderer>(engine::Inactive::Include);
    if (!pRenderer) {
        pPrint->SetActive(false);
        return;
    }
    pRenderer->SetColor({});
    pPrint->SetActive(true);
    if (auto* pTween = pPrint->Get<engine::TweenPlayer>()) pTween->Play();
}

void CCharacterFootAnimation::Describe(engine::Schema<CCharacterFootAnimation>& schema) {
    schema.Field("m_szBoolIdle", &CCharacterFootAnimation::m_szBoolIdle);
    schema.Field("m_szBoolMoveFront", &CCharacterFootAnimation::m_szBoolMoveFront);
    schema.Field("m_szBoolMoveBack", &CCharacterFootAnimation::m_szBoolMoveBack);
    schema.Field("m_szBoolMoveLeft", &CCharacterFootAnimation::m_szBoolMoveLeft);
    schema.Field("m_szBoolMoveRight", &CCharacterFootAnimation::m_szBoolMoveRight);
    schema.Field("m_pAnimator", &CCharacterFootAnimation::m_pAnimator);
}

void CCharacterFootAnimation::OnCreated() {
    // An animator set through the schema field wins over the one on this node.
    if (!m_pAnimator) m_pAnimator = GetNode().Get<engine::Animator>();
    if (!m_pAnimator) engine::LogWarning("角色缺少Animator组件");
}

void CCharacterFootAnimation::ShowFoot() {
    // Must come first, as PlayAnimation ignores legs that are not active.
    if (!GetNode().IsActiveSelf()) GetNode().SetActive(true);
    PlayAnimation(eAnimationFootState::Idle, 1);
}

void CCharacterFootAnimation::HideFoot() {
    if (GetNode().IsActiveSelf()) GetNode().SetActive(false);
}

void CCharacterFootAnimation::PlayAnimation(eAnimationFootState eState, float fSpeed) {
    if (!GetNode().IsActiveInHierarchy() || eState == m_eCurState) return;
    // Stored before the animator is checked, so the state follows the calls even without one.
    m_eCurState = eState;
    engine::Animator* pAnimator = m_pAnimator.Get();
    if (!pAnimator) return;
    pAnimator->speed = fSpeed;
    switch (eState) {
        case eAnimationFootState::Idle: PlayIdle(); break;
        case eAnimationFootState::MoveFront: PlayMoveFront(); break;
        case eAnimationFootState::MoveBack: PlayMoveBack(); break;
        case eAnimationFootState::MoveLeft: PlayMoveLeft(); break;
        case eAnimationFootState::MoveRight: PlayMoveRight(); break;
    }
}

// Needs an animator; Play checks for it before calling.
void CCharacterFootAnimation::ResetAnimation() {
    engine::Animator& animator = *m_pAnimator;
    for (const std::string* pName :
         {&m_szBoolIdle, &m_szBoolMoveFront, &m_szBoolMoveBack, &m_szBoolMoveLeft, &m_szBoolMoveRight})
        animator.SetBool(*pName, false);
}

void CCharacterFootAnimation::Play(const std::string& szBool) {
    if (!m_pAnimator) return;
    // Clearing has to come first, or it would wipe the flag set next; this way one flag at a time
    // is true.
    ResetAnimation();
    m_pAnimator->SetBool(szBool, true);
}

float CCharacterFootAnimation::RelativeAngle(engine::Vec2 v2Dir, float& t) const {
    // The heading comes from the parent, because RotateFoot turns this node and would otherwise
    // change the very angle it measures. Without a parent the heading is 0.
    const engine::Node* pBody = GetNode().Parent();
    return FootAngles::Relative(pBody ? pBody->Angles().z : 0, v2Dir, t);
}

namespace FootAngles {

float Relative(float fHeading, engine::Vec2 v2Dir, float& fAbsolute) {
    fAbsolute = CVectorUtil::Angle_360({1, 0, 0}, {v2Dir.x, v2Dir.y, 0});
    // Adding 360 keeps fmod from going negative: a movement at 10 with a heading of 350 gives 20,
    // not -340. This holds while the heading is at most 360 above the movement's angle.
    return std::fmod(fAbsolute - fHeading + 360, 360.0f);
}

eAnimationFootState SectorOf(float b) {
    constexpr float FB = DGameConfig::fCharacterFootAngle_FB;
    constexpr float LR = DGameConfig::fCharacterFootAngle_LR;
    // Front lies across 0, hence the two tests. If both widths were 90, front would be above 315
    // or up to 45, left up to 135, back up to 225 and right up to 315. Only a NaN fails all four
    // tests and ends as Idle.
    if (b > 360 - FB / 2 || b <= FB / 2) return eAnimationFootState::MoveFront;
    if (b <= FB / 2 + LR) return eAnimationFootState::MoveLeft;
    if (b <= FB / 2 + LR + FB) return eAnimationFootState::MoveBack;
    if (b <= 360 - FB / 2) return eAnimationFootState::MoveRight;
    return eAnimationFootState::Idle;
}

// Brings the legs back near the body's heading: with the body at 0, a left walk at 90 gives 90 +
// 270 = 360, and a back walk at 180 gives 180 + 180 = 360.
float TurnOf(eAnimationFootState eSector) {
    switch (eSector) {
        case eAnimationFootState::MoveLeft: return 270;
        case eAnimationFootState::MoveBack: return 180;
        case eAnimationFootState::MoveRight: return 90;
        default: return 0;
    }
}

}  // namespace FootAngles

eAnimationFootState CCharacterFootAnimation::GetFootState(engine::Vec2 v2Dir) const {
    float t = 0;
    const eAnimationFootState eSector = FootAngles::SectorOf(RelativeAngle(v2Dir, t));
    // A movement always gets a walk, front if no sector holds it, while RotateFoot leaves the legs
    // unturned in that case.
    return eSector == eAnimationFootState::Idle ? eAnimationFootState::MoveFront : eSector;
}

void CCharacterFootAnimation::RotateFoot(engine::Vec2 v2InputDir) {
    float t = 0;
    const eAnimationFootState eSector = FootAngles::SectorOf(RelativeAngle(v2InputDir, t));
    if (eSector == eAnimationFootState::Idle) return;
    const engine::Vec3 v3Angles = GetNode().Angles();
    // Computed from the movement alone, not added to the last turn, so repeated calls do not build
    // up.
    GetNode().SetAngles({v3Angles.x, v3Angles.y, t + FootAngles::TurnOf(eSector)});
}
