/*
 * Draws two kinds of line effect between a pair of scene nodes, each through the line renderer on
 * its own node. The jagged bolt is rebuilt by recursive midpoint splitting, its points collected
 * in `_linePosList` and flattened to x-y before they reach the renderer. The smooth arc is
 * computed afresh each frame from the current positions of its ends. Both look their end nodes up
 * anew whenever they draw, so the ends may move or vanish meanwhile.
 */
#include "combat/displays/lightning.h"

#include <cmath>

#include "core/asset_mgr.h"
#include "engine/base/random.h"
#include "engine/render/shapes.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"

namespace {

/// Enough for any detail that draws a bolt; it also ends the splitting when the detail is 0 or less.
constexpr int kMaxSplitDepth = 10;

std::vector<engine::Vec2> Flatten(const std::vector<engine::Vec3>& listPoint) {
    std::vector<engine::Vec2> listFlat;
    listFlat.reserve(listPoint.size());
    for (const auto& v3Point : listPoint) listFlat.push_back({v3Point.x, v3Point.y});
    return listFlat;
}

}  // namespace

void CUVChainLightning::Describe(engine::Schema<CUVChainLightning>& schema) {
    schema.Field("detail", &CUVChainLightning::detail);
    schema.Field("displacement", &CUVChainLightning::displacement);
    schema.Field("target", &CUVChainLightning::target);
    schema.Field("start", &CUVChainLightning::start);
    schema.Field("yOffset", &CUVChainLightning::yOffset);
    schema.Field("frameGap", &CUVChainLightning::frameGap);
}

// The bolt component may sit anywhere in the cloned template, but the whole clone is what gets
// destroyed, at once when it holds no bolt and otherwise after `fSeconds`.
CUVChainLightning* CUVChainLightning::Strike(std::string_view szTemplate, engine::Node& from, engine::Node& to,
                                             float fSeconds) {
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(szTemplate);
    if (!pTemplate) return nullptr;
    engine::Node& bolt = pTemplate->Root().CloneAt(from.Position(), {});
    auto* pChain = bolt.GetInChildren<CUVChainLightning>();
    if (!pChain) {
        bolt.Destroy();
        return nullptr;
    }
    pChain->start = &from;
    pChain->target = &to;
    bolt.DestroyAfter(fSeconds);
    return pChain;
}

void CUVChainLightning::OnCreated() {
    _lineRender = GetNode().Get<engine::LineRenderer>();
    _linePosList.clear();
    m_random = engine::Random::Fresh();
}

// A missing end counts as the origin, without `yOffset`.
engine::Vec3 CUVChainLightning::EndOf(const engine::Ref<engine::Node>& pNode) const {
    const engine::Node* pEnd = pNode.Get();
    return pEnd ? pEnd->Position() + engine::Vec3(0, yOffset, 0) : engine::Vec3{};
}

void CUVChainLightning::OnFrame() {
    // With a gap of 2 the line is rebuilt on the second, fourth, sixth frame and so on; a gap of 1
    // or less rebuilds it every frame.
    if (++frameCount < frameGap) return;
    frameCount = 0;
    const engine::Vec3 v3End = EndOf(target);
    _linePosList.clear();
    Subdivide(EndOf(start), v3End, displacement, 0);
    // `Subdivide` adds only the near end of each piece, so the far end of the whole bolt has to be
    // added here.
    _linePosList.push_back(v3End);
    if (engine::LineRenderer* pLine = _lineRender.Get()) pLine->SetPoints(Flatten(_linePosList));
}

// With the default detail of 1 and displacement of 15, d runs 15, 7.5, 3.75, 1.875, 0.9375, so
// splitting stops at depth 4 with 16 pieces, or 17 points with the end.
void CUVChainLightning::Subdivide(engine::Vec3 a, engine::Vec3 b, float d, int nDepth) {
    if (d < detail || nDepth >= kMaxSplitDepth) {
        _linePosList.push_back(a);
        return;
    }
    engine::Vec3 m = (a + b) / 2.0f;
    m.x += d * (m_random.Float() - 0.5f);
    m.y += d * (m_random.Float() - 0.5f);
    m.z += d * (m_random.Float() - 0.5f);
    // The half nearer the start goes first, which keeps the list in order along the bolt.
    Subdivide(a, m, d / 2, nDepth + 1);
    Subdivide(m, b, d / 2, nDepth + 1);
}

void CLightingEffect::Describe(engine::Schema<CLightingEffect>& schema) {
    schema.Field("m_pStartPoint", &CLightingEffect::m_pStartPoint);
    schema.Field("m_pEndPoint", &CLightingEffect::m_pEndPoint);
    schema.Field("m_nLineCount", &CLightingEffect::m_nLineCount);
    schema.Field("m_nDirIndex", &CLightingEffect::m_nDirIndex);
    schema.Field("m_nOffSet", &CLightingEffect::m_nOffSet);
    schema.Field("m_fSpeed", &CLightingEffect::m_fSpeed);
    schema.Field("m_fLerpTime", &CLightingEffect::m_fLerpTime);
}

void CLightingEffect::OnFrame() {
    if (engine::PollDue(m_fLerpTimeCount, m_fLerpTime)) m_nRandomSeed = m_random.Int(0, 100000);
    const engine::Node* pStart = m_pStartPoint.Get();
    const engine::Node* pEnd = m_pEndPoint.Get();
    // A line count below 1 must not get past here, since `fStep` divides by it.
    if (!pStart || !pEnd || m_nLineCount < 1) return;
    if (!m_pLineRenderer) m_pLineRenderer = GetNode().Get<engine::LineRenderer>();
    engine::LineRenderer* pLine = m_pLineRenderer.Get();
    if (!pLine) return;

    const engine::Vec2 v2Start(pStart->Position()), v2End(pEnd->Position());
    const engine::Vec2 v2Dir = v2End - v2Start;
    const float fLength = glm::length(v2Dir);
    // The clamp keeps a rounding error from pushing the ratio outside the domain of `acos`, and
    // ends that coincide skip the division by zero.
    const float b = fLength > 0 ? std::acos(std::clamp(v2Dir.x / fLength, -1.0f, 1.0f)) * 180 / engine::kPi : 0;
    const float r = fLength / 2;
    const engine::Vec2 c = (v2Start + v2End) / 2.0f;
    const float fStep = static_cast<float>(m_nDirIndex) * -180 / static_cast<float>(m_nLineCount);
    std::vector<engine::Vec2> listPoint;
    listPoint.reserve(static_cast<std::size_t>(m_nLineCount) + 1);
    for (int i = 0; i <= m_nLineCount; ++i) {
        // The angle is measured from the y axis, hence sine for x and cosine for y. From (0,0) to
        // (10,0) with direction 1 and 20 segments, e runs from 90 to -90 degrees in steps of -9:
        // from (10,0) over (5,5) to (0,0).
        const float e = (90 - b + static_cast<float>(i) * fStep) * engine::kPi / 180;
        listPoint.push_back({c.x + r * std::sin(e), c.y + r * std::cos(e)});
    }
    pLine->SetPoints(std::move(listPoint));
}
