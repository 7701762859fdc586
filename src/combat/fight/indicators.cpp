/*
 * Shows ground warnings by lending indicators from pools, one pool per shape, and driving each
 * through fade in, keep and fade out. A play call goes through the templated Play: GetIndicator
 * finds an idle indicator or clones a new one, Initialized stores its times, place and size, and
 * Active starts the showing. From there each step schedules the next with CallLater until Recycle
 * hides the indicator. Its number of showings ties a handle to the one showing it was given for.
 */
#include "combat/fight/indicators.h"

#include "core/asset_mgr.h"
#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/scene/document.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"

namespace {

constexpr std::string_view kStateFadeIn = "FadeIn";
constexpr std::string_view kStateKeep = "Keep";
constexpr std::string_view kStateFadeOut = "FadeOut";
constexpr double kCoolingSeconds = 1;
/// Beneath the bodies.
constexpr int kSortingOrder = -10;
/// How many times longer than thick a sector's edge line is.
constexpr float kEdgeSlenderness = 150;

// A fDist of 3 gives an edge 3 / 150 = 0.02 thick. The length along x is left as it was, and a
// missing line is skipped.
void PlaceEdge(engine::Node* pLine, float fDist, float fAngle) {
    if (!pLine) return;
    engine::RectTransform& rect = pLine->GetRect();
    rect.SetSizeDelta({rect.SizeDelta().x, fDist / kEdgeSlenderness});
    pLine->SetLocalAngles({0, 0, fAngle});
}

}  // namespace

void CIndicatorBase::OnCreated() {
    // A new indicator starts inside its cooling second, so until it is activated the pool does not
    // take it for idle.
    m_fTime_LastRecycle = engine::Time::Real();
}

bool CIndicatorBase::isWorking() const {
    // The cooling runs on real time: recycled at 100.0, the indicator stays unavailable until
    // 101.0, even if scaled time stands still meanwhile.
    return m_bIsWorking || engine::Time::Real() - m_fTime_LastRecycle < kCoolingSeconds;
}

void CIndicatorBase::Active() {
    m_bIsWorking = true;
    // This must come before a handle is made for the showing, since the handle copies the count;
    // it also makes handles of earlier showings go empty.
    ++m_nShowing;
    // The node is activated before Play, whose search for the animator does not ask for inactive
    // nodes.
    GetNode().SetActive(true);
    if (m_fTime_FadeIn <= 0) return OnFadeInEnd();
    // The speed is the inverse of the duration, so a state one second long fills the fade: 0.5
    // seconds gives speed 2.
    Play(kStateFadeIn, 1 / m_fTime_FadeIn);
    CallLater(m_fTime_FadeIn, &CIndicatorBase::OnFadeInEnd);
}

void CIndicatorBase::OnFadeInEnd() {
    if (m_fTime_Keep == 0) return FadeOut();
    Play(kStateKeep, 1);
    CallLater(m_fTime_Keep, &CIndicatorBase::FadeOut);
}

void CIndicatorBase::FadeOut() {
    // With TIME_FADE_OUT at 0.2 the speed is 5, which fits a state one second long into the fade.
    Play(kStateFadeOut, 1 / TIME_FADE_OUT);
    CallLater(TIME_FADE_OUT, &CIndicatorBase::OnFadeOutEnd);
}

void CIndicatorBase::Recycle() {
    // A second call ends here and so does not restart the cooling second.
    if (!std::exchange(m_bIsWorking, false)) return;
    // ShutDown can arrive in the middle of a fade. A step left waiting would go on to play or hide
    // the indicator during a later showing.
    CancelAllCalls();
    m_pFollowTarget = nullptr;
    // The alpha is put back for the next showing, and before the node is deactivated, because this
    // search does not include inactive nodes.
    for (auto* pImage : GetNode().GetAllInChildren<engine::Image>()) pImage->SetAlpha(1);
    m_fTime_LastRecycle = engine::Time::Real();
    GetNode().SetActive(false);
}

void CIndicatorBase::Play(std::string_view szState, float fSpeed) {
    auto* pAnimator = GetNode().GetInChildren<engine::Animator>();
    if (!pAnimator) return;
    pAnimator->speed = fSpeed;
    // The state starts from its beginning and is moved on by this frame's time at once, so the
    // step does not lag a frame behind.
    pAnimator->PlayFrom(szState);
    pAnimator->Advance(engine::Time::Delta());
}

void CIndicatorBase::OnFrame() {
    // Without a target the indicator stays where it was placed. With one, the copy below overrides
    // any position, direction or rotation set since the last frame.
    if (!m_pFollowTarget) return;
    GetNode().SetPosition(m_pFollowTarget->Position());
    GetNode().SetAngles(m_pFollowTarget->Angles());
}

void CIndicatorBase::SetFollowTarget(engine::Node* pFollowTarget) {
    m_pFollowTarget = pFollowTarget;
}

void CIndicatorBase::SetPosition(engine::Vec3 v3Pos) {
    GetNode().SetPosition(v3Pos);
}

void CIndicatorBase::SetDirection(engine::Vec3 v3Dir) {
    GetNode().Face(v3Dir);
}

void CIndicatorBase::SetRotation(float rot) {
    GetNode().SetAngles(GetNode().Angles() + engine::Vec3(0, 0, rot));
}

// Stores what Active and OnFadeInEnd read later, so it has to run before Active.
void CIndicatorBase::Place(engine::Node* pFollowTarget, engine::Vec3 v3Pos, engine::Vec2 v2Size, float fTime_FadeIn,
                           float fTime_Keep) {
    m_fTime_FadeIn = fTime_FadeIn;
    m_fTime_Keep = fTime_Keep;
    SetFollowTarget(pFollowTarget);
    GetNode().GetRect().SetSize(v2Size);
    SetPosition(v3Pos);
}

void CIndicatorBase::FindFaults(std::vector<std::string>& listFault) const {
    const auto* pAnimator = GetNode().GetInChildren<engine::Animator>(engine::Inactive::Include);
    if (!pAnimator) return listFault.push_back("an indicator needs an animator");
    // These are the names Play asks for, so a template that lacks one is reported here.
    for (const auto szState : {kStateFadeIn, kStateKeep, kStateFadeOut}) pAnimator->CheckState(szState, listFault);
}

void CIndicatorCircle::Initialized(engine::Node* pFollowTarget, engine::Vec3 v3Pos, float fRadius, float fTime_FadeIn,
                                   float fTime_Keep) {
    Place(pFollowTarget, v3Pos, {2 * fRadius, 2 * fRadius}, fTime_FadeIn, fTime_Keep);
}

void CIndicatorBox::Initialized(engine::Node* pFollowTarget, engine::Vec3 v3Pos, engine::Vec3 v3Dir, float fWidth,
                                float fHeight, float fTime_FadeIn, float fTime_Keep) {
    // SetDirection turns the x axis, so the reach goes into x and the width into y: width 2 and
    // height 5 give a size of (5, 2).
    Place(pFollowTarget, v3Pos, {fHeight, fWidth}, fTime_FadeIn, fTime_Keep);
    SetDirection(v3Dir);
}

void CIndicatorSector::Initialized(engine::Node* pFollowTarget, engine::Vec3 v3Pos, engine::Vec3 v3Dir, float fDist,
                                   float fAngle, float fTime_FadeIn, float fTime_Keep) {
    // The rectangle holds a half disc: a fDist of 3 gives 3 ahead and 6 across.
    Place(pFollowTarget, v3Pos, {fDist, 2 * fDist}, fTime_FadeIn, fTime_Keep);
    SetDirection(v3Dir);
    for (auto* pImage : GetNode().GetAllInChildren<engine::Image>(engine::Inactive::Include)) {
        const std::string& szName = pImage->GetNode().Name();
        // Each quarter covers half the angle out of its 90 degrees: for 60 degrees, 30 / 90 fills
        // a third, and 180 degrees fills both.
        if (szName == "Img_Left" || szName == "Img_Right") pImage->SetFillAmount(fAngle * 0.5f / 90);
    }
    // The edges lie at plus and minus half the angle, where the filled quarters end: 30 and -30
    // for 60 degrees.
    PlaceEdge(GetNode().Find("Line_Left"), fDist, fAngle / 2);
    PlaceEdge(GetNode().Find("Line_Right"), fDist, -fAngle / 2);
}

bool CIndicatorSystem::Create() {
    m_pRoot = &engine::Node::Create("IndicatorSystem");
    m_pRoot->Add<engine::WorldCanvas>([](engine::WorldCanvas& canvas) {
        canvas.SetSortingLayer(engine::SortingLayer::ShengWu);
        canvas.SetSortingOrder(kSortingOrder);
    });
    engine::Scenes::KeepAcrossLoads(*m_pRoot);
    return true;
}

void CIndicatorSystem::Release() {
    // The pools are emptied before the canvas that parents their indicators is destroyed.
    m_dicIndicators.clear();
    engine::DestroyAndClear(m_pRoot);
}

CIndicatorBase* CIndicatorSystem::GetIndicator(eIndicatorEnum eEnum) {
    // Indexed by the enum's value, so the order must match eIndicatorEnum.
    constexpr std::string_view kTemplates[] = {ASSET_NAME_CIRCLE, ASSET_NAME_BOX, ASSET_NAME_SECTOR};
    auto& listPool = m_dicIndicators[eEnum];
    for (const auto& pIndicator : listPool) {
        // Entries that are null are passed over, and the first idle one is lent.
        if (pIndicator && !pIndicator->isWorking()) return pIndicator.Get();
    }
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(kTemplates[static_cast<int>(eEnum)]);
    if (!pTemplate || !m_pRoot) return nullptr;
    // With every indicator showing or cooling, the pool grows by one clone, which is kept for
    // reuse.
    return listPool.emplace_back(pTemplate->Root().Clone(m_pRoot.Get()).Get<CIndicatorBase>()).Get();
}

template <class Kind, class... Args>
CIndicatorHandle CIndicatorSystem::Play(eIndicatorEnum eEnum, Args... args) {
    // The cast also fails for a null indicator or a template of another kind, and the caller then
    // gets an empty handle.
    auto* pIndicator = dynamic_cast<Kind*>(GetIndicator(eEnum));
    if (!pIndicator) return {};
    pIndicator->Initialized(args...);
    pIndicator->Active();
    return CIndicatorHandle(*pIndicator);
}

CIndicatorHandle CIndicatorSystem::PlayCircle(engine::Node* pFollowTarget, engine::Vec3 v3Pos, float fRadius,
                                              float fTime_FadeIn, float fTime_Keep) {
    return Play<CIndicatorCircle>(eIndicatorEnum::Circle, pFollowTarget, v3Pos, fRadius, fTime_FadeIn, fTime_Keep);
}

CIndicatorHandle CIndicatorSystem::PlayBox(engine::Node* pFollowTarget, engine::Vec3 v3Pos, engine::Vec3 v3Dir,
                                           float fWidth, float fHeight, float fTime_FadeIn, float fTime_Keep) {
    return Play<CIndicatorBox>(eIndicatorEnum::Box, pFollowTarget, v3Pos, v3Dir, fWidth, fHeight, fTime_FadeIn,
                               fTime_Keep);
}

CIndicatorHandle CIndicatorSystem::PlaySector(engine::Node* pFollowTarget, engine::Vec3 v3Pos, engine::Vec3 v3Dir,
                                              float fDist, float fAngle, float fTime_FadeIn, float fTime_Keep) {
    return Play<CIndicatorSector>(eIndicatorEnum::Sector, pFollowTarget, v3Pos, v3Dir, fDist, fAngle, fTime_FadeIn,
                                  fTime_Keep);
}
