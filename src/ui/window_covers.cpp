#include "ui/window_covers.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "engine/canvas/canvas.h"
#include "engine/platform/screen.h"
#include "engine/scene/node.h"
#include "ui/rect_union.h"
#include "ui/ui_mgr.h"

namespace {

using enum eUIWnd;

/// The frame that most windows of the game are built on.
constexpr std::string_view kWindowFrame = "Widget_OpenEffect";
/// A frame's soft shadow.
constexpr std::string_view kFrameShadow = "Shadow";

/// Windows that are drawn across the play screen on purpose and hide nothing that a player works with: the markers at
/// the screen's edge, the tool beside a point, the icons that fly into the bag, the flush of a hurt, the saving note
/// and the floating tips, which are told over every window.
constexpr eUIWnd kDrawnAcross[] = {
    UI_Game_TrackEnemy, UI_Game_TrackPosition, UI_Game_ToolInformation, UI_Game_FlyMaterialToBag, UI_Game_ScreenEffect,
    UI_Common_SaveTips, UI_Game_Tips};

bool InAShadow(const engine::Node& node, const engine::Node& root) {
    for (const engine::Node* pAt = &node; pAt && pAt != &root; pAt = pAt->Parent()) {
        if (pAt->Name() == kFrameShadow) return true;
    }
    return false;
}

bool HasArea(const engine::Rect& rect) {
    return rect.Size().x > 0 && rect.Size().y > 0;
}

}  // namespace

bool sWindowCover::StandsOver(const engine::Rect& rect) const {
    if (!::StandsOver(bounds, rect)) return false;
    return std::ranges::any_of(listDrawn, [&](const engine::Rect& drawn) { return ::StandsOver(drawn, rect); });
}

std::vector<sWindowCover> WindowCoversBetween(int nAbove, int nBelow) {
    std::vector<sWindowCover> listCover;
    std::unordered_map<const engine::Node*, std::size_t> mapRoot;
    for (const CUIBase* pWnd : CUIMgr::Instance().GetShownWnds()) {
        const engine::Node* pRoot = pWnd->GetRootNode();
        const auto* pCanvas = pRoot ? pRoot->Get<engine::Canvas>() : nullptr;
        if (!pCanvas || !pRoot->IsActiveInHierarchy() || std::ranges::count(kDrawnAcross, pWnd->GetWndID()) > 0)
            continue;
        const int nOrder = pCanvas->order.value_or(0);
        if (nOrder <= nAbove || nOrder >= nBelow) continue;
        mapRoot.emplace(pRoot, listCover.size());
        listCover.push_back({.eWnd = pWnd->GetWndID()});
    }
    if (listCover.empty()) return listCover;

    const engine::Rect screen{engine::Vec2{0}, engine::Screen::Size()};
    for (const engine::ShownGraphic& shown : engine::ShownGraphics()) {
        if (shown.look.tint.a * shown.graphic->GetColor().a <= 0) continue;
        const engine::Node& node = shown.graphic->GetNode();
        const engine::Node* pRoot = &node;
        while (pRoot && !mapRoot.contains(pRoot)) pRoot = pRoot->Parent();
        if (!pRoot || !node.FindRect() || InAShadow(node, *pRoot)) continue;
        engine::Rect rect = node.FindRect()->WorldRect();
        if (glm::all(glm::lessThanEqual(rect.min, screen.min)) && glm::all(glm::greaterThanEqual(rect.max, screen.max)))
            continue;
        if (shown.look.clip)
            rect = {glm::max(rect.min, shown.look.clip->min), glm::min(rect.max, shown.look.clip->max)};
        rect = {glm::max(rect.min, screen.min), glm::min(rect.max, screen.max)};
        if (!HasArea(rect)) continue;
        sWindowCover& cover = listCover[mapRoot.at(pRoot)];
        cover.bounds = cover.listDrawn.empty() ? rect : Union(cover.bounds, rect);
        cover.listDrawn.push_back(rect);
    }
    std::erase_if(listCover, [](const sWindowCover& cover) { return cover.listDrawn.empty(); });
    for (sWindowCover& cover : listCover) {
        const CUIBase* pWnd = CUIMgr::Instance().GetWnd(cover.eWnd);
        const engine::Node* pFrame = pWnd ? pWnd->GetOptionalNode(kWindowFrame) : nullptr;
        cover.panel = pFrame && pFrame->IsActiveInHierarchy() && pFrame->FindRect() ? pFrame->FindRect()->WorldRect()
                                                                                    : cover.bounds;
    }
    return listCover;
}
