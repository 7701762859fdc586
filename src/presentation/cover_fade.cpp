#include "presentation/cover_fade.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "engine/base/globals.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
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

/// How high a picture draws something solid in each of a few columns across its width, in shares of its height from
/// its bottom: 0 where a column is empty. Pictures do not change, so each sprite is measured once, by its name.
constexpr int kColumns = 16;
constexpr int kRows = 64;
using DrawnTops = std::array<float, kColumns>;
struct sDrawnTops {
    std::unordered_map<std::string, DrawnTops> dicTops;
};

const DrawnTops& TopsOf(const engine::Sprite& sprite) {
    auto& dicTops = engine::Global<sDrawnTops>().dicTops;
    if (const auto found = dicTops.find(sprite.key); found != dicTops.end()) return found->second;
    DrawnTops tops{};
    for (int nColumn = 0; nColumn < kColumns; ++nColumn) {
        const float fX = (static_cast<float>(nColumn) + 0.5f) / kColumns;
        for (int nRow = kRows - 1; nRow >= 0; --nRow) {
            const float fY = (static_cast<float>(nRow) + 0.5f) / kRows;
            if (sprite.PixelAt({fX, fY}).a < 0.5f) continue;
            tops[nColumn] = static_cast<float>(nRow + 1) / kRows;
            break;
        }
    }
    return dicTops.emplace(sprite.key, tops).first->second;
}

/// Whether what it draws reaches up to the top of her head somewhere across her width. Its bounds tell for all but a
/// sprite shown at its own size, whose picture may stand lower where she is than at its highest: the end of a cart's
/// bed beside her, whose load is heaped higher further in.
bool ReachesHerHead(const engine::Renderer& renderer, const engine::Rect& body) {
    const engine::Rect drawn = renderer.WorldBounds();
    if (drawn.max.y < body.max.y) return false;
    const auto* pPicture = dynamic_cast<const engine::SpriteRenderer*>(&renderer);
    const engine::Sprite* pSprite = pPicture ? pPicture->GetSprite().get() : nullptr;
    const engine::Node& node = renderer.GetNode();
    if (!pSprite || pSprite->key.empty() || pPicture->FlipY() || node.WorldScale().y < 0 ||
        node.Angles() != engine::Vec3(0) || pPicture->Size() != pSprite->WorldSize())
        return true;
    const bool bMirrored = pPicture->FlipX() != (node.WorldScale().x < 0);
    const DrawnTops& tops = TopsOf(*pSprite);
    const engine::Vec2 v2Size = drawn.Size();
    for (int nColumn = 0; nColumn < kColumns; ++nColumn) {
        const float fLeft = drawn.min.x + v2Size.x * static_cast<float>(nColumn) / kColumns;
        const float fRight = fLeft + v2Size.x / kColumns;
        if (fRight <= body.min.x || fLeft >= body.max.x) continue;
        const float fTop = tops[bMirrored ? kColumns - 1 - nColumn : nColumn];
        if (fTop > 0 && drawn.min.y + v2Size.y * fTop >= body.max.y) return true;
    }
    return false;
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
        // only show her as if she stood on it. So does the low end of something that stands higher further off.
        if (!ReachesHerHead(*pRenderer, body)) continue;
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
