#include "hud/drawn_hud_part.h"

#include "engine/canvas/graphic.h"
#include "engine/scene/node.h"
#include "ui/rect_union.h"

namespace {

bool HasArea(const engine::Rect& rect) {
    return rect.Size().x > 0 && rect.Size().y > 0;
}

/// What the masks at the node and between it and `top` let it draw, each at its own frame; none where no mask cuts it.
std::optional<engine::Rect> MaskedTo(const engine::Node& node, const engine::Node& top) {
    std::optional<engine::Rect> clip;
    for (const engine::Node* pUp = &node; pUp; pUp = pUp->Parent()) {
        if (pUp->Get<engine::Mask>() && pUp->FindRect()) {
            const engine::Rect own = pUp->FindRect()->WorldRect();
            clip = clip ? engine::Rect{glm::max(own.min, clip->min), glm::min(own.max, clip->max)} : own;
        }
        if (pUp == &top) break;
    }
    return clip;
}

/// The shown pictures and words of the node and below it. What a mask cuts, such as the whole map behind the small
/// map's window or a notice's card as it slides in, is cut at the mask's frame; what no mask cuts is drawn whole, as
/// the cards of notices that a long row of them lays out past the bottom of their panel.
std::optional<engine::Rect> ShownWithin(const engine::Node& node) {
    std::optional<engine::Rect> drawn;
    for (const engine::Graphic* pPart : node.GetAllInChildren<engine::Graphic>()) {
        const engine::Node& partNode = pPart->GetNode();
        if (!partNode.IsActiveInHierarchy() || !pPart->IsEnabled() || pPart->GetColor().a <= 0 || !partNode.FindRect())
            continue;
        const engine::Rect whole = partNode.FindRect()->WorldRect();
        const std::optional<engine::Rect> clip = MaskedTo(partNode, node);
        const engine::Rect rect =
            clip ? engine::Rect{glm::max(whole.min, clip->min), glm::min(whole.max, clip->max)} : whole;
        if (HasArea(rect)) drawn = drawn ? Union(*drawn, rect) : rect;
    }
    return drawn;
}

/// The frames of what a holder of no size of its own holds, such as the stack of the latest pick-ups, whose lines
/// stand below its origin.
std::optional<engine::Rect> HeldFrames(const engine::Node& holder) {
    std::optional<engine::Rect> drawn;
    for (const engine::Node* pChild : holder.Children()) {
        const engine::RectTransform* pRect = pChild->FindRect();
        if (!pRect || !pChild->IsActiveInHierarchy()) continue;
        const engine::Rect frame = pRect->WorldRect();
        const std::optional<engine::Rect> rect = HasArea(frame) ? frame : HeldFrames(*pChild);
        if (rect) drawn = drawn ? Union(*drawn, *rect) : *rect;
    }
    return drawn;
}

}  // namespace

std::optional<engine::Rect> DrawnOfHudNode(const engine::Node& node, eHudPartDrawn how) {
    const engine::RectTransform* pRect = node.FindRect();
    if (!pRect || !node.IsActiveInHierarchy()) return std::nullopt;
    const engine::Rect frame = pRect->WorldRect();
    if (how == eHudPartDrawn::Frames && !HasArea(frame)) return HeldFrames(node);
    const engine::Rect rect = how == eHudPartDrawn::Shown ? ShownWithin(node).value_or(frame) : frame;
    if (!HasArea(rect)) return std::nullopt;
    return rect;
}

std::optional<engine::Rect> DrawnOfHudPart(engine::Node& part, eHudPartDrawn how,
                                           std::span<const std::string_view> listDrawn) {
    if (!part.IsActiveInHierarchy()) return std::nullopt;
    std::optional<engine::Rect> drawn;
    const auto add = [&](const engine::Node& node) {
        if (const std::optional<engine::Rect> rect = DrawnOfHudNode(node, how))
            drawn = drawn ? Union(*drawn, *rect) : *rect;
    };
    if (listDrawn.empty() || listDrawn.front().empty()) add(part);
    for (const std::string_view szChild : listDrawn) {
        if (szChild.empty()) continue;
        if (const engine::Node* pChild = part.FindChild(szChild)) add(*pChild);
    }
    return drawn;
}
