#include "player/behaviors/operate/reach_hint.h"

#include <algorithm>
#include <cmath>

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "data/language_mgr.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "ui/tips_system.h"
#include "world/points/operate_point.h"

namespace {

constexpr int kTextStepCloser = 5054;
constexpr int kTextUseTheButton = 5055;
constexpr int kTextOnlyMarkedPines = 5056;
/// The pictures of the living trees that stand as scenery. A pine that can be felled shows the pine's too.
constexpr std::string_view kTreeSprites[] = {"tree_pine.png", "tree_oak.png", "tree_maple.png"};
/// How near a pine's foot a tree that can be felled stands, when the pine is its own, in world units.
constexpr float kOwnTreeReach = 0.5f;
/// How far ahead a swing looks for a tree or a rock, in world units, and how wide: the cosine of half the cone.
constexpr float kLookAhead = 4.5f;
constexpr float kHalfConeCos = 0.5f;
/// How near her a creature counts as met by the swing whichever way she faces, in world units.
constexpr float kBesideReach = 1.5f;
/// Real seconds between two lines, so that a flurry of swings says it once.
constexpr double kQuietSeconds = 3;

/// Whether a point lies ahead in the cone, nearer than `fNearest`; if so `fNearest` becomes its distance.
bool Ahead(engine::Vec2 v2From, engine::Vec2 v2Dir, engine::Vec2 v2At, float& fNearest) {
    const engine::Vec2 v2To = v2At - v2From;
    const float fAway = glm::length(v2To);
    if (fAway >= fNearest) return false;
    if (fAway > 0 && glm::dot(v2To / fAway, v2Dir) < kHalfConeCos) return false;
    fNearest = fAway;
    return true;
}

bool CanBeWorked(const COperatePoint& point) {
    return point.GetNode().IsActiveInHierarchy() && point.CanDestroyByTool() && !point.IsDestroyed();
}

/// The nearest tree or rock ahead that still stands and only a tool works.
COperatePoint* WorkAhead(engine::Vec2 v2From, engine::Vec2 v2Dir) {
    COperatePoint* pNearest = nullptr;
    float fNearest = kLookAhead;
    for (COperatePoint* pPoint : engine::Scenes::FindAll<COperatePoint>()) {
        if (CanBeWorked(*pPoint) && Ahead(v2From, v2Dir, engine::Vec2(pPoint->GetNode().Position()), fNearest))
            pNearest = pPoint;
    }
    return pNearest;
}

/// Whether a living creature or person other than the striker stands ahead within a swing's look, or close beside her:
/// a swing at a boar by a tree was aimed at the boar, not the tree.
bool SomeoneAhead(const CEntity& striker, engine::Vec2 v2From, engine::Vec2 v2Dir) {
    for (const CFightObj* pFighter : engine::EnabledOfKind<CFightObj>()) {
        if (pFighter->IsDead() || pFighter->entity() == &striker || !pFighter->GetNode().IsActiveInHierarchy())
            continue;
        const engine::Vec2 v2At(pFighter->GetNode().Position());
        float fNearest = kLookAhead;
        if (glm::length(v2At - v2From) < kBesideReach || Ahead(v2From, v2Dir, v2At, fNearest)) return true;
    }
    return false;
}

/// The nearest tree ahead that is only scenery: one without a tree to fell at its foot.
const engine::Node* PlainTreeAhead(engine::Vec2 v2From, engine::Vec2 v2Dir) {
    const std::vector<COperatePoint*> listPoint = engine::Scenes::FindAll<COperatePoint>();
    const engine::Node* pNearest = nullptr;
    float fNearest = kLookAhead;
    for (const engine::SpriteRenderer* pSprite : engine::EnabledOfKind<engine::SpriteRenderer>()) {
        const auto& pPicture = pSprite->GetSprite();
        if (!pPicture || std::ranges::find(kTreeSprites, pPicture->key) == std::end(kTreeSprites)) continue;
        const engine::Vec2 v2At(pSprite->GetNode().Position());
        float fAway = fNearest;
        if (!Ahead(v2From, v2Dir, v2At, fAway)) continue;
        const bool bFellable = std::ranges::any_of(listPoint, [&](const COperatePoint* pPoint) {
            return pPoint->CanDestroyByTool() &&
                   glm::length(engine::Vec2(pPoint->GetNode().Position()) - v2At) < kOwnTreeReach;
        });
        if (bFellable) continue;
        fNearest = fAway;
        pNearest = &pSprite->GetNode();
    }
    return pNearest;
}

}  // namespace

void HintAtWorkAhead(CEntity* pEntity, engine::Vec2 v2From, engine::Vec2 v2Facing) {
    static double s_fLastHint = -kQuietSeconds;
    // The tree that was last said to be only scenery: swings at it again say nothing more. It goes with its place.
    static engine::Ref<const engine::Node> s_pToldTree;
    if (!pEntity) return;
    const double fNow = engine::Time::Real();
    // A new game's clock may start below the last line's time.
    if (fNow >= s_fLastHint && fNow - s_fLastHint < kQuietSeconds) return;
    const float fFacing = glm::length(v2Facing);
    if (fFacing <= 0 || !std::isfinite(fFacing)) return;
    const engine::Vec2 v2Dir = v2Facing / fFacing;
    const auto& pTips = Systems().tipsSystem;
    const COperatePoint* pPoint = WorkAhead(v2From, v2Dir);
    if (!pPoint) {
        // A newcomer swung at pines, oaks and maples that are only scenery, not knowing that the marked pines alone
        // come down. A swing at a boar beside one was not aimed at the tree.
        if (!pTips || SomeoneAhead(*pEntity, v2From, v2Dir)) return;
        const engine::Node* pTree = PlainTreeAhead(v2From, v2Dir);
        if (!pTree || s_pToldTree.Get() == pTree) return;
        s_pToldTree = pTree;
        s_fLastHint = fNow;
        pTips->ShowFlowTips(eTipsUrgentType::Normal, Tr(kTextOnlyMarkedPines));
        return;
    }
    const auto* pManager = pEntity->GetNode().GetInChildren<COperatePointManager>();
    const bool bInReach = pManager && pManager->GetCurrentPoint() == pPoint;
    if (!pTips) return;
    s_fLastHint = fNow;
    // At the foot of the screen, clear of the tool's window over the tree and of the bubbles of whoever is about.
    pTips->ShowFlowTips(eTipsUrgentType::Normal, Tr(bInReach ? kTextUseTheButton : kTextStepCloser));
}
