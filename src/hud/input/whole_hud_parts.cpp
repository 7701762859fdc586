#include "hud/input/whole_hud_parts.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "hud/drawn_hud_part.h"
#include "hud/hud_part_path.h"
#include "ui/rect_union.h"
#include "ui/window_covers.h"

namespace {

/// While it is there, nothing of its node or below is seen or catches the pointer. Its own element, so that it leaves
/// alone the fades that the play screen's parts make with their groups.
class CUIHudPartAway final : public engine::CanvasElement {
public:
    void Restyle(engine::Look& look) const override {
        look.tint.a = 0;
        look.catchesPointer = false;
    }
};

/// The element stays only while the part is away: one left on every part that a window, the loading one included, has
/// ever stood over would be kept for as long as the play screen lasts.
void SetAway(engine::Node& part, bool bAway) {
    auto* pAway = part.Get<CUIHudPartAway>();
    if (bAway && !pAway) part.Add<CUIHudPartAway>();
    if (!bAway && pAway) pAway->DestroyNow();
}

}  // namespace

void CWholeHudParts::Apply(engine::Node& root, int nHudOrder, std::span<const sWholeHudPart> listPart) {
    if (!StillFound(root, listPart)) {
        m_listPart = listPart;
        FindParts(root);
    }
    const WindowCoverList listCover = WindowCoversBetween(nHudOrder, std::numeric_limits<int>::max());
    for (std::size_t i = 0; i < m_listPart.size(); ++i) {
        sFoundPart& found = m_listFound[i];
        engine::Node* pPart = found.pPart.Get();
        if (!pPart) continue;
        if (found.nChildrenVersion != pPart->ChildrenVersion()) FindDrawn(found, m_listPart[i]);
        std::optional<engine::Rect> drawn;
        if (pPart->IsActiveInHierarchy()) {
            for (const engine::Ref<engine::Node>& pDrawn : found.listDrawn) {
                const engine::Node* pNode = pDrawn.Get();
                const std::optional<engine::Rect> rect =
                    pNode ? DrawnOfHudNode(*pNode, eHudPartDrawn::Frames) : std::nullopt;
                if (rect) drawn = drawn ? Union(*drawn, *rect) : *rect;
            }
        }
        const bool bAway = drawn && AnyStandsOver(listCover, *drawn);
        SetAway(*pPart, bAway);
        if (engine::Node* pWith = found.pWith.Get()) SetAway(*pWith, bAway);
    }
}

bool CWholeHudParts::StillFound(const engine::Node& root, std::span<const sWholeHudPart> listPart) const {
    if (m_pRoot.Get() != &root || listPart.data() != m_listPart.data() || listPart.size() != m_listPart.size())
        return false;
    return std::ranges::all_of(m_listFound, [](const sFoundPart& found) {
        return (!found.bFound || found.pPart) && (!found.bWithFound || found.pWith);
    });
}

void CWholeHudParts::FindParts(engine::Node& root) {
    m_pRoot = &root;
    m_listFound.assign(m_listPart.size(), {});
    for (std::size_t i = 0; i < m_listPart.size(); ++i) {
        const sWholeHudPart& whole = m_listPart[i];
        sFoundPart& found = m_listFound[i];
        engine::Node* pPart = FindHudPart(root, whole.szPart);
        if (!pPart) continue;
        found.pPart = pPart;
        found.bFound = true;
        FindDrawn(found, whole);
        if (engine::Node* pWith = whole.szWith.empty() ? nullptr : FindHudPart(root, whole.szWith)) {
            found.pWith = pWith;
            found.bWithFound = true;
        }
    }
}

// An empty name, or no names at all, stands for the part itself.
void CWholeHudParts::FindDrawn(sFoundPart& found, const sWholeHudPart& whole) {
    found.listDrawn.clear();
    engine::Node* pPart = found.pPart.Get();
    if (!pPart) return;
    found.nChildrenVersion = pPart->ChildrenVersion();
    if (whole.listDrawn.front().empty()) found.listDrawn.emplace_back(pPart);
    for (const std::string_view szChild : whole.listDrawn) {
        if (szChild.empty()) continue;
        if (engine::Node* pChild = pPart->FindChild(szChild)) found.listDrawn.emplace_back(pChild);
    }
}
