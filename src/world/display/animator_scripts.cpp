/*
 * Gives scene nodes small display behaviours: random variation, restoring of a saved look,
 * turning, opacity, sorting and meshes built from outlines. The components work independently
 * through the engine's callbacks, but those that vary something draw from one shared generator, so
 * the order of their draws decides which value each gets. One-off work is done on creation or on
 * the first frame, while AutoShadow and CRotationFollow adjust their node in the late frame, every
 * frame. CAnimationSetting is the exception: it is a lookup table that resolves its controllers on
 * creation and is then queried by id.
 */
#include "world/display/animator_scripts.h"

#include "core/asset_mgr.h"
#include "core/math_util.h"
#include "engine/animation/controller.h"
#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/shapes.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/placement.h"
#include "engine/scene/time.h"
#include "world/display/display_random.h"

namespace {

/// Differences below this are closed at once; above it, by a share each frame.
constexpr float kFollowAtOnceDegrees = 5;
}  // namespace

namespace {

/// Fixed, so that a seed of the game replays the same looks too.
constexpr std::uint64_t kDisplaySeed = 0x5EED5CE7E;

// Wraps the generator in a type of its own, so that the global looked up by type is this one and
// starts from the fixed seed.
struct sDisplayRandom {
    engine::Random random{kDisplaySeed};
};

}  // namespace

// Returns a reference to shared state: every draw moves the sequence on, so an extra draw anywhere
// changes the looks that come after it.
engine::Random& DisplayRandom() {
    return engine::Global<sDisplayRandom>().random;
}

// The generator's own upper bound is exclusive, hence the added one: 0 and 2 become Int(0, 3),
// which yields 0, 1 or 2. nMax must therefore stay below the largest int.
int DisplayRandomInt(int nMin, int nMax) {
    return DisplayRandom().Int(nMin, nMax + 1);
}

void CAnimRandomDisplay::Describe(engine::Schema<CAnimRandomDisplay>& schema) {
    schema.Field("m_fMinSpeed", &CAnimRandomDisplay::m_fMinSpeed);
    schema.Field("m_fMaxSpeed", &CAnimRandomDisplay::m_fMaxSpeed);
    schema.Field("m_fMinNormalize", &CAnimRandomDisplay::m_fMinNormalize);
    schema.Field("m_fMaxNormalize", &CAnimRandomDisplay::m_fMaxNormalize);
}

// The state to start is the one that the playing state's tag names, or the playing state itself.
void CAnimRandomDisplay::OnEnabled() {
    auto* pAnimator = GetNode().Get<engine::Animator>();
    if (!pAnimator) return;
    // Drawn anew at each enable, so an object that is switched off and on again may come back at
    // another pace.
    pAnimator->speed = DisplayRandom().Float(m_fMinSpeed, m_fMaxSpeed);
    const std::string szState(pAnimator->StateTag().empty() ? pAnimator->StateName() : pAnimator->StateTag());
    // A tag need not name a state. If it does not, the playing state simply carries on and only
    // the speed has changed.
    if (pAnimator->HasState(szState)) {
        pAnimator->PlayFrom(szState, DisplayRandom().Float(m_fMinNormalize, m_fMaxNormalize));
    }
}

void CAnimatorRandomParam::sRandomSeed::Describe(engine::Schema<sRandomSeed>& schema) {
    schema.Field("szParam", &sRandomSeed::szParam);
    schema.Field("nMin", &sRandomSeed::nMin);
    schema.Field("nMax", &sRandomSeed::nMax);
}

void CAnimatorRandomParam::Describe(engine::Schema<CAnimatorRandomParam>& schema) {
    schema.Field("m_listSeed", &CAnimatorRandomParam::m_listSeed);
}

// Draws the values once and keeps them, so the object has the same variant for its whole life. If
// two seeds name the same parameter, both draw, but the later one in the list wins.
void CAnimatorRandomParam::OnCreated() {
    m_pAnimator = GetNode().Get<engine::Animator>();
    if (!m_pAnimator) return SetEnabled(false);
    for (const sRandomSeed& seed : m_listSeed) m_dicParam[seed.szParam] = DisplayRandomInt(seed.nMin, seed.nMax);
}

// Writes the kept values again instead of drawing new ones, so the animator's parameters match the
// first choice after every enable.
void CAnimatorRandomParam::OnEnabled() {
    auto* pAnimator = m_pAnimator.Get();
    if (!pAnimator) return;
    for (const auto& [szParam, nValue] : m_dicParam) pAnimator->SetInt(szParam, nValue);
}

void CAnimatorStateRandomParam::Describe(engine::Schema<CAnimatorStateRandomParam>& schema) {
    schema.Field("szParam", &CAnimatorStateRandomParam::szParam);
    schema.Field("nMin", &CAnimatorStateRandomParam::nMin);
    schema.Field("nMax", &CAnimatorStateRandomParam::nMax);
    schema.Field("fTimeMin", &CAnimatorStateRandomParam::fTimeMin);
    schema.Field("fTimeMax", &CAnimatorStateRandomParam::fTimeMax);
}

// Starts a new round for each entry into the state. With both times at zero the value is set here
// and the lock keeps OnUpdate from drawing again; otherwise -1 marks the parameter as undecided
// until the delay is over.
void CAnimatorStateRandomParam::OnEnter(engine::Animator& animator) {
    m_bLock = false;
    if (fTimeMin == 0 && fTimeMax == 0) return Draw(animator);
    m_fTimeCount = 0;
    m_fTargetTimeCount = DisplayRandom().Float(fTimeMin, fTimeMax);
    animator.SetInt(szParam, -1);
}

// The time is tested before this frame's delta is added, so the draw comes one update after the
// sum reaches the target. With a target of 0.5 and frames of 0.25, two updates count up and the
// third draws.
void CAnimatorStateRandomParam::OnUpdate(engine::Animator& animator) {
    if (m_fTimeCount >= m_fTargetTimeCount && !m_bLock) return Draw(animator);
    m_fTimeCount += engine::Time::Delta();
}

// The lock is set with the value, which limits each stay in the state to one draw; only OnEnter
// lifts it.
void CAnimatorStateRandomParam::Draw(engine::Animator& animator) {
    m_bLock = true;
    animator.SetInt(szParam, DisplayRandomInt(nMin, nMax));
}

// Records the look to return to, so it must run before anything animates the parts. The node
// itself is left out of the transform list, since its own placing belongs to whoever moves it, and
// inactive sprites are included because they may be shown later.
void CAnimatorReset2D::OnCreated() {
    std::vector<engine::Node*> listNode;
    // A lambda cannot call itself by name, so it is handed to itself as the first argument.
    // Parents land in the list before their children.
    const auto collect = [&listNode](const auto& self, engine::Node& node) -> void {
        for (engine::Node* pChild : node.Children()) {
            listNode.push_back(pChild);
            self(self, *pChild);
        }
    };
    collect(collect, GetNode());
    for (engine::Node* pNode : listNode) {
        m_arrayGO.push_back(
            {pNode, pNode->LocalPosition(), pNode->LocalAngles(), pNode->LocalScale(), pNode->IsActiveSelf()});
    }
    for (auto* pRenderer : GetNode().GetAllInChildren<engine::SpriteRenderer>(engine::Inactive::Include)) {
        m_arraySR.push_back({pRenderer, pRenderer->GetColor(), pRenderer->GetSprite()});
    }
}

// The first enable arms nothing.
void CAnimatorReset2D::OnEnabled() {
    // Reads the flag before the next line clears it. The first enable yields false, and every
    // later one yields true.
    m_bNeedReset = !m_bFirstEnable;
    m_bFirstEnable = false;
}

void CAnimatorReset2D::OnDisabled() {
    // Taking the flag and clearing it in one step means that one enable allows at most one reset.
    if (!std::exchange(m_bNeedReset, false)) return;
    for (const sObjectResetData& data : m_arrayGO) {
        engine::Node* pNode = data.pGO.Get();
        // Parts may have been destroyed since they were recorded; those are passed over and the
        // rest are still restored.
        if (!pNode) continue;
        if (pNode->IsActiveSelf() != data.bActive) pNode->SetActive(data.bActive);
        pNode->SetLocalPosition(data.v3LocalPos);
        pNode->SetLocalAngles(data.v3LocalEuler);
        pNode->SetLocalScale(data.v3LocalScale);
    }
    for (const sSpriteRendererResetData& data : m_arraySR) {
        engine::SpriteRenderer* pRenderer = data.pSR.Get();
        if (!pRenderer) break;
        pRenderer->SetColor(data.pColor);
        pRenderer->SetSprite(data.pSprite);
    }
}

// The clip's controller pointer is not a described field: OnCreated fills it from the controller
// name of the setting that holds the clip.
void CAnimationSetting::sAnimationClipConfig::Describe(engine::Schema<sAnimationClipConfig>& schema) {
    schema.Field("eEnum", &sAnimationClipConfig::eEnum);
    schema.Field("weaponBone", &sAnimationClipConfig::weaponBone);
}

void CAnimationSetting::sAnimationSetting::Describe(engine::Schema<sAnimationSetting>& schema) {
    schema.Field("id", &sAnimationSetting::id);
    schema.Field("comment", &sAnimationSetting::comment);
    schema.Field("animatorController", &sAnimationSetting::animatorController);
    schema.Field("listClipConfig", &sAnimationSetting::listClipConfig);
}

void CAnimationSetting::Describe(engine::Schema<CAnimationSetting>& schema) {
    schema.Field("m_listSetting", &CAnimationSetting::m_listSetting);
}

// All clips of a setting share the one loaded controller. When the asset is not found, the setting
// stays in the list and its clips keep a null controller, so a clip that is found may still have
// none.
void CAnimationSetting::OnCreated() {
    for (sAnimationSetting& setting : m_listSetting) {
        const auto pController = CAssetMgr::Instance().Get<engine::AnimationController>(setting.animatorController);
        if (!pController) continue;
        for (sAnimationClipConfig& clip : setting.listClipConfig) clip.animatorController = pController;
    }
}

// Searches in list order, so of two settings with the same id the first is returned. The pointer
// leads into the vector itself.
const CAnimationSetting::sAnimationSetting* CAnimationSetting::GetAnimationSetting(int nID) const {
    const auto found = std::ranges::find(m_listSetting, nID, &sAnimationSetting::id);
    return found == m_listSetting.end() ? nullptr : &*found;
}

const CAnimationSetting::sAnimationClipConfig* CAnimationSetting::GetAnimationClipConfig(int nID, int eEnum) const {
    const sAnimationSetting* pSetting = GetAnimationSetting(nID);
    if (!pSetting) return nullptr;
    const auto found = std::ranges::find(pSetting->listClipConfig, eEnum, &sAnimationClipConfig::eEnum);
    return found == pSetting->listClipConfig.end() ? nullptr : &*found;
}

void AutoShadow::OnLateFrame() {
    engine::Node& node = GetNode();
    const engine::Affine& toWorld = node.LocalToWorld();
    const engine::Vec3 v3Local = node.LocalPosition();
    node.SetLocalPosition(toWorld.Inverse().Point(v3Local - m_OldPos + toWorld.Point(m_OldPos)));
}

void CRotationFollow::Describe(engine::Schema<CRotationFollow>& schema) {
    schema.Field("m_pTargetTransform", &CRotationFollow::m_pTargetTransform);
    schema.Field("m_percentSpeed", &CRotationFollow::m_percentSpeed);
}

void CRotationFollow::OnLateFrame() {
    const auto* pTarget = m_pTargetTransform.Get();
    if (!pTarget) return;
    const engine::Vec3 v3Own = GetNode().Right();
    // Both facings are flattened to the xy plane, so only the turn about z is compared.
    float fAngle = CVectorUtil::Angle_180({v3Own.x, v3Own.y, 0}, {pTarget->Right().x, pTarget->Right().y, 0});
    if (fAngle == m_fLastAngle) return;
    m_fLastAngle = fAngle;
    // Only an exact zero is smaller than the smallest denormal, so this skips the case where both
    // already face the same way.
    if (std::abs(fAngle) < std::numeric_limits<float>::denorm_min()) return;
    // With the default share of 0.3 and a target that stands still, a difference of 20 degrees
    // shrinks to 14, 9.8, 6.86 and 4.802, and is then closed in full. Without the threshold the
    // rest would only ever get smaller.
    if (std::abs(fAngle) >= kFollowAtOnceDegrees) fAngle *= m_percentSpeed;
    engine::SetLocalTurn(GetNode(), GetNode().LocalAngles().z + fAngle);
}

// Where keepers are nested, the one above takes over: those below get its angles once and are
// switched off, so that they do not each set their own angles every frame.
void CTransformKeeper::OnCreated() {
    for (auto* pKeeper : GetNode().GetAllInChildren<CTransformKeeper>(engine::Inactive::Include)) {
        if (pKeeper == this) continue;
        pKeeper->GetNode().SetAngles(GetNode().Angles());
        pKeeper->SetEnabled(false);
    }
}

// Runs every frame because the node may turn while it emits. The start rotation is in radians, so
// a node at 90 degrees gives about -1.57.
void CParticleSystemRotator::Apply() const {
    if (auto* pEmitter = GetNode().Get<engine::ParticleEmitter>()) {
        pEmitter->startRotation = -GetNode().Angles().z * engine::kRadiansPerDegree;
    }
}

void CSpriteRendererGroup::Describe(engine::Schema<CSpriteRendererGroup>& schema) {
    schema.Field("m_fTargetAlpha", &CSpriteRendererGroup::m_fTargetAlpha);
}

// Rebuilt from scratch each frame by OnFrame, so sprites added or removed below the node are
// picked up without any notice.
void CSpriteRendererGroup::Collect() {
    m_arraySpriteRenderer.clear();
    for (auto* pRenderer : GetNode().GetAllInChildren<engine::SpriteRenderer>(engine::Inactive::Include)) {
        m_arraySpriteRenderer.emplace_back(pRenderer);
    }
}

void CSpriteRendererGroup::OnFrame() {
    Collect();
    for (const auto& pRenderer : m_arraySpriteRenderer) {
        if (pRenderer && pRenderer->GetColor().a != m_fTargetAlpha) {
            pRenderer->SetColor(pRenderer->GetColor().WithAlpha(m_fTargetAlpha));
        }
    }
}

void CMeshRenderer2D::Describe(engine::Schema<CMeshRenderer2D>& schema) {
    schema.Field("sortingLayer", &CMeshRenderer2D::sortingLayer);
    schema.Field("sortingOrder", &CMeshRenderer2D::sortingOrder);
}

void CMeshRenderer2D::OnCreated() {
    if (auto* pRenderer = GetNode().Get<engine::Renderer>()) {
        // A name that is no sorting layer leaves the renderer's layer as it was; the order is
        // still applied.
        if (const auto eLayer = engine::ParseEnum<engine::SortingLayer>(sortingLayer))
            pRenderer->SetSortingLayer(*eLayer);
        pRenderer->SetSortingOrder(sortingOrder);
    }
    // Nothing is left to do after this, so the component goes off even when there was no renderer.
    SetEnabled(false);
}

void CMeshByPolygonCollider2D::OnFirstFrame() {
    const auto* pCollider = GetNode().Get<engine::PolygonCollider>();
    auto* pFilter = GetNode().Get<engine::MeshFilter>();
    if (!pCollider || !pFilter || !GetNode().Get<engine::MeshRenderer>()) return;
    const std::vector<engine::Vec2>& listPoint = pCollider->Points();
    engine::Mesh mesh;
    // The vertices keep the order of the outline, because the triangles and the texture positions
    // are both matched to them by index.
    for (const engine::Vec2& v2Point : listPoint) mesh.vertices.push_back({v2Point.x, v2Point.y, 0});
    mesh.triangles = CTrianglesUtil::Triangles(listPoint);
    // The texture is laid on by the points themselves, one repeat to each unit.
    mesh.uv = listPoint;
    pFilter->SetMesh(std::move(mesh));
}

void SplatPainter::OnCreated() {
    if (auto* pCollider = GetNode().Get<engine::PolygonCollider>()) pCollider->SetEnabled(false);
}
