#include "ui/window_frames.h"

#include <string_view>

#include "engine/canvas/canvas.h"
#include "engine/scene/node.h"
#include "ui/rect_union.h"
#include "ui/ui_mgr.h"

namespace {

/// The frame that the windows of the game are built on.
constexpr std::string_view kWindowFrame = "Widget_OpenEffect";

/// The frame's soft shadow, which fades into what lies beside the frame and cuts nothing.
constexpr std::string_view kFrameShadow = "Shadow";

/// The frame's rectangle with those of the parts that it holds directly, which may stand out of it: the banner over
/// its top edge and the close button at its corner.
engine::Rect BoundsOf(const engine::Node& frame, const engine::Rect& own) {
    engine::Rect bounds = own;
    for (const engine::Node* pChild : frame.Children()) {
        if (!pChild->IsActiveSelf() || !pChild->FindRect() || pChild->Name() == kFrameShadow) continue;
        const engine::Rect rect = pChild->FindRect()->WorldRect();
        if (rect.Size().x > 0 && rect.Size().y > 0) bounds = Union(bounds, rect);
    }
    return bounds;
}

}  // namespace

std::vector<sWindowFrame> WindowFramesBetween(int nAbove, int nBelow) {
    std::vector<sWindowFrame> listFrame;
    for (const CUIBase* pWnd : CUIMgr::Instance().GetShownWnds()) {
        const engine::Node* pRoot = pWnd->GetRootNode();
        const auto* pCanvas = pRoot ? pRoot->Get<engine::Canvas>() : nullptr;
        if (!pCanvas || !pRoot->IsActiveInHierarchy()) continue;
        const int nOrder = pCanvas->order.value_or(0);
        if (nOrder <= nAbove || nOrder >= nBelow) continue;
        const engine::Node* pFrame = pWnd->GetOptionalNode(kWindowFrame);
        if (!pFrame || !pFrame->IsActiveInHierarchy() || !pFrame->FindRect()) continue;
        const engine::Rect own = pFrame->FindRect()->WorldRect();
        listFrame.push_back({own, BoundsOf(*pFrame, own)});
    }
    return listFrame;
}
