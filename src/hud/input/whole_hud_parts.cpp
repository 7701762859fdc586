#include "hud/input/whole_hud_parts.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "hud/fight/track_position.h"
#include "ui/window_frames.h"

namespace {

/// While set, nothing of its node or below is seen or catches the pointer. Its own element, so that it leaves alone
/// the fades that the play screen's parts make with their groups.
class CUIHudPartAway final : public engine::CanvasElement {
public:
    void Restyle(engine::Look& look) const override {
        if (!m_bAway) return;
        look.tint.a = 0;
        look.catchesPointer = false;
    }

    bool m_bAway = false;
};

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

/// Where the part is drawn on the screen, in pixels; none while nothing of it is shown.
std::optional<engine::Rect> DrawnRect(engine::Node& part, const sWholeHudPart& whole) {
    if (!part.IsActiveInHierarchy()) return std::nullopt;
    std::optional<engine::Rect> drawn;
    const auto Add = [&](const engine::Node& node) {
        const engine::RectTransform* pRect = node.FindRect();
        if (!pRect || !node.IsActiveInHierarchy()) return;
        const engine::Rect rect = pRect->WorldRect();
        if (rect.Size().x <= 0 || rect.Size().y <= 0) return;
        drawn = drawn ? Union(*drawn, rect) : rect;
    };
    if (whole.listDrawn.front().empty()) Add(part);
    for (const std::string_view szChild : whole.listDrawn) {
        if (szChild.empty()) continue;
        if (const engine::Node* pChild = part.FindChild(szChild)) Add(*pChild);
    }
    return drawn;
}

void SetAway(engine::Node& part, bool bAway) {
    auto* pAway = part.Get<CUIHudPartAway>();
    if (!pAway && !bAway) return;
    if (!pAway) pAway = &part.Add<CUIHudPartAway>();
    pAway->m_bAway = bAway;
}

}  // namespace

void KeepHudPartsWhole(engine::Node& root, int nHudOrder, std::span<const sWholeHudPart> listPart) {
    const std::vector<sWindowFrame> listFrame = WindowFramesBetween(nHudOrder, std::numeric_limits<int>::max());
    for (const sWholeHudPart& whole : listPart) {
        engine::Node* pPart = FindHudPart(root, whole.szPart);
        if (!pPart) continue;
        const std::optional<engine::Rect> drawn = DrawnRect(*pPart, whole);
        const bool bAway = drawn && std::ranges::any_of(
                                        listFrame, [&](const sWindowFrame& frame) { return frame.StandsOver(*drawn); });
        SetAway(*pPart, bAway);
        if (engine::Node* pWith = whole.szWith.empty() ? nullptr : FindHudPart(root, whole.szWith))
            SetAway(*pWith, bAway);
    }
}
