#include "player/behaviors/operate/reach_hint.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
/// How near her a creature counts as about her, so that a swing was aimed at it, in world units: as far as a swing
/// looks ahead.
constexpr float kAboutReach = kLookAhead;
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

/// Whether a living creature or person other than the striker is about her, whichever way she faces: in a fight she
/// swings as she backs off or turns, and a swing at a tree with a boar at her back was still aimed at the boar.
bool SomeoneAbout(const CEntity& striker, engine::Vec2 v2From) {
    for (const CFightObj* pFighter : engine::EnabledOfKind<CFightObj>()) {
        if (pFighter->IsDead() || pFighter->entity() == &striker || !pFighter->GetNode().IsActiveInHierarchy())
            continue;
        if (glm::length(engine::Vec2(pFighter->GetNode().Position()) - v2From) < kAboutReach) return true;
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
    // The trees already said to be only scenery: swings at them again say nothing more. They go with their place.
    static std::vector<engine::Ref<const engine::Node>> s_listToldTree;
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
        // come down. A swing with a boar about was not aimed at the tree.
        if (!pTips || SomeoneAbout(*pEntity, v2From)) return;
        const engine::Node* pTree = PlainTreeAhead(v2From, v2Dir);
        std::erase_if(s_listToldTree, [](const engine::Ref<const engine::Node>& told) { return !told; });
        if (!pTree || std::ranges::any_of(s_listToldTree, [&](const auto& told) { return told.Get() == pTree; }))
            return;
        s_listToldTree.emplace_back(pTree);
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
