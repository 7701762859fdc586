#include "presentation/cover_fade.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"

namespace {

/// The area of the body about the node, in world units: from a little below its middle to the top of the head.
constexpr engine::Vec2 kBodyBelow{0.2f, 0.15f};
constexpr engine::Vec2 kBodyAbove{0.2f, 0.5f};

/// Only what stands among the bodies or over them is a cover; the ground and the screen's own marks are not.
bool StandsUp(const engine::Renderer& renderer) {
    const engine::SortingLayer eLayer = renderer.GetSortingLayer();
    return eLayer == engine::SortingLayer::ShengWu || eLayer == engine::SortingLayer::Canopy;
}

}  // namespace

void CCoverFade::Describe(engine::Schema<CCoverFade>& schema) {
    schema.Field("fAlpha", &CCoverFade::fAlpha);
    schema.Field("fSeconds", &CCoverFade::fSeconds);
}

std::vector<engine::Renderer*> CCoverFade::Covers() {
    engine::Node& self = GetNode();
    // Her own parts stand for her in the drawing: what is drawn over the first of them is over her.
    engine::Renderer* pOwn = nullptr;
    for (engine::Renderer* pPart : self.GetAllInChildren<engine::Renderer>()) {
        if (pPart->GetNode().IsActiveInHierarchy() && pPart->GetSortingLayer() == engine::SortingLayer::ShengWu) {
            pOwn = pPart;
            break;
        }
    }
    std::vector<engine::Renderer*> list;
    if (!pOwn) return list;
    const engine::Vec2 v2At(self.Position());
    const engine::Rect body{v2At - kBodyBelow, v2At + kBodyAbove};
    for (engine::Renderer* pRenderer : engine::RenderersMeeting(body)) {
        const engine::Node& node = pRenderer->GetNode();
        if (!StandsUp(*pRenderer) || node.IsWithin(self) || !dynamic_cast<engine::Tintable*>(pRenderer)) continue;
        // Something low, such as a bench or a fire that she stands behind, leaves her head in sight: faded, it would
        // only show her as if she stood on it.
        if (pRenderer->WorldBounds().max.y < body.max.y) continue;
        if (engine::DrawnOver(*pRenderer, *pOwn)) list.push_back(pRenderer);
    }
    return list;
}

void CCoverFade::OnLateFrame() {
    std::vector<engine::Renderer*> listNow = Covers();
    for (sCover& cover : m_listCover) {
        engine::Renderer* pRenderer = cover.pRenderer.Get();
        cover.bCovering = pRenderer && std::ranges::find(listNow, pRenderer) != listNow.end();
        if (cover.bCovering) std::erase(listNow, pRenderer);
    }
    for (engine::Renderer* pRenderer : listNow) {
        const float fOwn = dynamic_cast<engine::Tintable*>(pRenderer)->GetColor().a;
        m_listCover.push_back({.pRenderer = pRenderer, .fOwnAlpha = fOwn, .bCovering = true});
    }
    const float fStep = fSeconds > 0 ? engine::Time::UnscaledDelta() / fSeconds : 1;
    std::erase_if(m_listCover, [&](sCover& cover) {
        auto* pTint = dynamic_cast<engine::Tintable*>(cover.pRenderer.Get());
        if (!pTint) return true;
        const float fTarget = cover.bCovering ? cover.fOwnAlpha * fAlpha : cover.fOwnAlpha;
        const float fNow = pTint->GetColor().a;
        const float fMove = fStep * cover.fOwnAlpha * (1 - fAlpha);
        const float fNext = fNow < fTarget ? std::min(fTarget, fNow + fMove) : std::max(fTarget, fNow - fMove);
        pTint->SetAlpha(fNext);
        return !cover.bCovering && fNext == cover.fOwnAlpha;
    });
}

void CCoverFade::OnDisabled() {
    for (const sCover& cover : m_listCover)
        if (auto* pTint = dynamic_cast<engine::Tintable*>(cover.pRenderer.Get())) pTint->SetAlpha(cover.fOwnAlpha);
    m_listCover.clear();
}
