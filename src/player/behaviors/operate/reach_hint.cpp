#include "player/behaviors/operate/reach_hint.h"

#include <cmath>

#include "combat/entity.h"
#include "data/language_mgr.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "ui/tips_system.h"
#include "world/points/operate_point.h"

namespace {

constexpr int kTextStepCloser = 5054;
constexpr int kTextUseTheButton = 5055;
/// How far ahead a swing looks for a tree or a rock, in world units, and how wide: the cosine of half the cone.
constexpr float kLookAhead = 4.5f;
constexpr float kHalfConeCos = 0.5f;
/// Real seconds between two lines, so that a flurry of swings says it once.
constexpr double kQuietSeconds = 3;

/// The nearest tree or rock ahead that still stands and only a tool works.
COperatePoint* WorkAhead(engine::Vec2 v2From, engine::Vec2 v2Facing) {
    const float fFacing = glm::length(v2Facing);
    if (fFacing <= 0 || !std::isfinite(fFacing)) return nullptr;
    const engine::Vec2 v2Dir = v2Facing / fFacing;
    COperatePoint* pNearest = nullptr;
    float fNearest = kLookAhead;
    for (COperatePoint* pPoint : engine::Scenes::FindAll<COperatePoint>()) {
        if (!pPoint->GetNode().IsActiveInHierarchy() || !pPoint->CanDestroyByTool() || pPoint->IsDestroyed()) continue;
        const engine::Vec2 v2To = engine::Vec2(pPoint->GetNode().Position()) - v2From;
        const float fAway = glm::length(v2To);
        if (fAway >= fNearest) continue;
        if (fAway > 0 && glm::dot(v2To / fAway, v2Dir) < kHalfConeCos) continue;
        pNearest = pPoint;
        fNearest = fAway;
    }
    return pNearest;
}

}  // namespace

void HintAtWorkAhead(CEntity* pEntity, engine::Vec2 v2From, engine::Vec2 v2Facing) {
    static double s_fLastHint = -kQuietSeconds;
    if (!pEntity) return;
    const double fNow = engine::Time::Real();
    // A new game's clock may start below the last line's time.
    if (fNow >= s_fLastHint && fNow - s_fLastHint < kQuietSeconds) return;
    const COperatePoint* pPoint = WorkAhead(v2From, v2Facing);
    if (!pPoint) return;
    const auto* pManager = pEntity->GetNode().GetInChildren<COperatePointManager>();
    const bool bInReach = pManager && pManager->GetCurrentPoint() == pPoint;
    const auto& pTips = Systems().tipsSystem;
    if (!pTips) return;
    s_fLastHint = fNow;
    // At the foot of the screen, clear of the tool's window over the tree and of the bubbles of whoever is about.
    pTips->ShowFlowTips(eTipsUrgentType::Normal, Tr(bInReach ? kTextUseTheButton : kTextStepCloser));
}
