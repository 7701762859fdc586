#include "hud/world/beside_name.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "hud/world/label_stacking.h"

namespace {

/// World units between the end of the plate and the mark.
constexpr float kGapBesideName = 0.08f;

/// The name shown over the owner now, or none.
const CStackedWorldLabel* ShownName(const engine::Node& owner) {
    for (const CStackedWorldLabel* pLabel : owner.GetAllInChildren<CStackedWorldLabel>()) {
        if (pLabel->GetNode().IsActiveInHierarchy()) return pLabel;
    }
    return nullptr;
}

}  // namespace

void CBesideWorldName::KeepBesideTheName() {
    const engine::Node* pOwner = m_pOwner.Get();
    const CStackedWorldLabel* pName = pOwner ? ShownName(*pOwner) : nullptr;
    if (!pName) return;
    const engine::Rect name = pName->Box();
    if (name.Size().x <= 0) return;
    engine::Vec3 v3At = GetNode().Position();
    // How far the mark reaches to the left of its own place, so that its left edge, not its middle, meets the gap.
    float fReachLeft = 0;
    for (const engine::Renderer* pPart : GetNode().GetAllInChildren<engine::Renderer>()) {
        if (pPart->GetNode().IsActiveInHierarchy())
            fReachLeft = std::max(fReachLeft, v3At.x - pPart->WorldBounds().min.x);
    }
    v3At.x = name.max.x + kGapBesideName + fReachLeft;
    v3At.y = name.min.y;
    if (v3At != GetNode().Position()) GetNode().SetPosition(v3At);
}
