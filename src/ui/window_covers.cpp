#include "ui/window_covers.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/base/globals.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "ui/rect_union.h"
#include "ui/ui_mgr.h"

namespace {

using enum eUIWnd;

/// The frame that most windows of the game are built on.
constexpr std::string_view kWindowFrame = "Widget_OpenEffect";
/// A frame's soft shadow.
constexpr std::string_view kFrameShadow = "Shadow";
/// The parts of a frame that hold what a window shows: its wood, its parchment and its title banner.
constexpr std::string_view kFrameLook[] = {"Frame", "Paper", "Banner"};
constexpr std::string_view kFrameBanner = "Banner";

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

/// The frame that the window is built on, where it has one and it is shown.
const engine::Node* ShownFrameOf(const CUIBase* pWnd) {
    const engine::Node* pFrame = pWnd ? pWnd->GetOptionalNode(kWindowFrame) : nullptr;
    return pFrame && pFrame->IsActiveInHierarchy() && pFrame->FindRect() ? pFrame : nullptr;
}

std::optional<engine::Rect> BannerOf(const engine::Node& frame) {
    for (const engine::Node* pPart : frame.Children()) {
        if (pPart->Name() == kFrameBanner && pPart->IsActiveInHierarchy() && pPart->FindRect())
            return pPart->FindRect()->WorldRect();
    }
    return std::nullopt;
}

/// The words on the frame, its title among them, are read like the rest of what the window shows.
bool InTheFrameLook(const engine::Node& node, const engine::Node* pFrame) {
    if (!pFrame || node.Get<engine::Text>()) return false;
    for (const engine::Node* pAt = &node; pAt && pAt != pFrame; pAt = pAt->Parent()) {
        if (pAt->Parent() == pFrame) return std::ranges::count(kFrameLook, pAt->Name()) > 0;
    }
    return false;
}

}  // namespace

bool sWindowCover::StandsOver(const engine::Rect& rect) const {
    if (!::StandsOver(bounds, rect)) return false;
    return std::ranges::any_of(listDrawn, [&](const engine::Rect& drawn) { return ::StandsOver(drawn, rect); });
}

bool sWindowCover::ShowsOver(const engine::Rect& rect) const {
    if (!::StandsOver(bounds, rect)) return false;
    return std::ranges::any_of(listShown, [&](const engine::Rect& shown) { return ::StandsOver(shown, rect); });
}

namespace {

/// The shown windows of one frame, with what each covers, worked out for those that have been asked about.
struct sCoversOfAFrame {
    std::int64_t nFrame = -1;
    std::vector<sWindowCover> listCover;
    /// Beside each of `listCover`: whether what it covers has been worked out.
    std::vector<bool> listKnown;
};

/// The windows shown now that may cover something, none of them worked out yet.
void FindShownWindows(sCoversOfAFrame& covers) {
    covers.listCover.clear();
    for (const CUIBase* pWnd : CUIMgr::Instance().GetShownWnds()) {
        const engine::Node* pRoot = pWnd->GetRootNode();
        const auto* pCanvas = pRoot ? pRoot->Get<engine::Canvas>() : nullptr;
        if (!pCanvas || !pRoot->IsActiveInHierarchy() || std::ranges::count(kDrawnAcross, pWnd->GetWndID()) > 0)
            continue;
        covers.listCover.push_back({.eWnd = pWnd->GetWndID(), .nOrder = pCanvas->order.value_or(0)});
    }
    covers.listKnown.assign(covers.listCover.size(), false);
}

/// Works out what the windows at `listAt` cover, in one walk over what the screen shows.
void WorkOut(sCoversOfAFrame& covers, const std::vector<std::size_t>& listAt) {
    std::unordered_map<const engine::Node*, std::size_t> mapRoot;
    std::unordered_map<std::size_t, const engine::Node*> mapFrame;
    for (const std::size_t nAt : listAt) {
        covers.listKnown[nAt] = true;
        const CUIBase* pWnd = CUIMgr::Instance().GetWnd(covers.listCover[nAt].eWnd);
        if (const engine::Node* pRoot = pWnd ? pWnd->GetRootNode() : nullptr) mapRoot.emplace(pRoot, nAt);
        mapFrame.emplace(nAt, ShownFrameOf(pWnd));
    }
    if (mapRoot.empty()) return;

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
        const std::size_t nAt = mapRoot.at(pRoot);
        sWindowCover& cover = covers.listCover[nAt];
        cover.bounds = cover.listDrawn.empty() ? rect : Union(cover.bounds, rect);
        cover.listDrawn.push_back(rect);
        if (!InTheFrameLook(node, mapFrame.at(nAt))) cover.listShown.push_back(rect);
    }
    for (const std::size_t nAt : listAt) {
        sWindowCover& cover = covers.listCover[nAt];
        if (cover.listDrawn.empty()) continue;
        const engine::Node* pFrame = mapFrame.at(nAt);
        cover.panel = pFrame ? pFrame->FindRect()->WorldRect() : cover.bounds;
        if (pFrame) cover.banner = BannerOf(*pFrame);
    }
}

}  // namespace

WindowCoverList WindowCoversBetween(int nAbove, int nBelow) {
    auto& covers = engine::Global<sCoversOfAFrame>();
    if (covers.nFrame != engine::Time::Frame()) {
        FindShownWindows(covers);
        covers.nFrame = engine::Time::Frame();
    }
    const auto within = [&](const sWindowCover& cover) { return cover.nOrder > nAbove && cover.nOrder < nBelow; };
    std::vector<std::size_t> listUnknown;
    for (std::size_t nAt = 0; nAt < covers.listCover.size(); ++nAt) {
        if (!covers.listKnown[nAt] && within(covers.listCover[nAt])) listUnknown.push_back(nAt);
    }
    if (!listUnknown.empty()) WorkOut(covers, listUnknown);
    WindowCoverList listCover;
    for (const sWindowCover& cover : covers.listCover) {
        if (within(cover) && !cover.listDrawn.empty()) listCover.push_back(&cover);
    }
    return listCover;
}

bool AnyStandsOver(const WindowCoverList& listCover, const engine::Rect& rect) {
    return std::ranges::any_of(listCover, [&](const sWindowCover* pCover) { return pCover->StandsOver(rect); });
}
