/*
 * Finds the graphics of a play screen that shown windows overlap, by comparing world rectangles
 * rather than pixels. CutAtWindowsAbove collects the windows' graphics first, then those below the
 * screen, and pairs them through Cuts. Both lists come from SeenGraphics, narrowed by a predicate.
 * Their entries point to live nodes, so they must be used before the scene changes.
 */
#include "support/game/cut_at_windows.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/platform/screen.h"
#include "engine/scene/node.h"
#include "ui/ui_mgr.h"

namespace {

using enum eUIWnd;

constexpr eUIWnd kDrawnAcross[] = {
    UI_Game_TrackEnemy, UI_Game_TrackPosition, UI_Game_ToolInformation, UI_Game_FlyMaterialToBag, UI_Game_ScreenEffect,
    UI_Common_SaveTips, UI_Game_Tips};

bool InAShadow(const engine::Node& node) {
    for (const engine::Node* pAt = &node; pAt; pAt = pAt->Parent()) {
        if (pAt->Name() == "Shadow") return true;
    }
    return false;
}

}  // namespace

std::vector<sSeen> SeenGraphics(const std::function<bool(const engine::Node&)>& which) {
    std::vector<sSeen> listSeen;
    for (const engine::ShownGraphic& shown : engine::ShownGraphics()) {
        const engine::Node& node = shown.graphic->GetNode();
        // Tint and colour alpha multiply: 0.1 times 0.15 is 0.015, below 0.02, so such a graphic
        // counts as unseen.
        if (!which(node) || shown.look.tint.a * shown.graphic->GetColor().a < 0.02f || !node.FindRect()) continue;
        engine::Rect rect = node.FindRect()->WorldRect();
        // Where clip and rectangle lie apart, this turns min past max, and the size check below
        // drops the result.
        if (shown.look.clip)
            rect = {glm::max(rect.min, shown.look.clip->min), glm::min(rect.max, shown.look.clip->max)};
        if (rect.Size().x <= 0 || rect.Size().y <= 0) continue;
        listSeen.push_back({&node, rect});
    }
    return listSeen;
}

std::vector<sSeen> SeenOfWindowsAbove(int nOrder) {
    std::vector<const engine::Node*> listRoot;
    for (const CUIBase* pWnd : CUIMgr::Instance().GetShownWnds()) {
        const engine::Node* pRoot = pWnd->GetRootNode();
        const auto* pCanvas = pRoot ? pRoot->Get<engine::Canvas>() : nullptr;
        // A canvas without an order counts as 0, and one at exactly `nOrder` is not above it.
        if (pCanvas && pCanvas->order.value_or(0) > nOrder && std::ranges::count(kDrawnAcross, pWnd->GetWndID()) == 0)
            listRoot.push_back(pRoot);
    }
    const engine::Vec2 v2Screen = engine::Screen::Size();
    return SeenGraphics([&](const engine::Node& node) {
        if (InAShadow(node)) return false;
        // SeenGraphics asks this before it looks for a rectangle, so a node without one can arrive
        // here.
        const engine::Rect rect = node.FindRect() ? node.FindRect()->WorldRect() : engine::Rect{};
        if (rect.min.x <= 0 && rect.min.y <= 0 && rect.max.x >= v2Screen.x && rect.max.y >= v2Screen.y) return false;
        return std::ranges::any_of(listRoot, [&](const engine::Node* pRoot) { return Below(node, *pRoot); });
    });
}

// The overlap must pass 1.5 on both axes: spans 0 to 100 and 98 to 200 share 2 and count, but from
// 99 they share 1 and do not.
bool Cuts(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > 1.5f &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > 1.5f;
}

bool Below(const engine::Node& node, const engine::Node& top) {
    for (const engine::Node* pAt = &node; pAt; pAt = pAt->Parent()) {
        if (pAt == &top) return true;
    }
    return false;
}

std::vector<std::string> CutAtWindowsAbove(const engine::Node& screen, int nOrder) {
    std::vector<std::string> listCut;
    const std::vector<sSeen> listWindow = SeenOfWindowsAbove(nOrder);
    for (const sSeen& part : SeenGraphics([&](const engine::Node& node) { return Below(node, screen); })) {
        // The first window graphic found is enough, so a part is listed once however many lie over
        // it.
        const auto it = std::ranges::find_if(listWindow, [&](const sSeen& seen) { return Cuts(seen.rect, part.rect); });
        if (it != listWindow.end()) listCut.push_back(part.pNode->Path() + " under " + it->pNode->Path());
    }
    return listCut;
}
