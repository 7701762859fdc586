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

void KeepHudPartsWhole(engine::Node& root, int nHudOrder, std::span<const sWholeHudPart> listPart) {
    const WindowCoverList listCover = WindowCoversBetween(nHudOrder, std::numeric_limits<int>::max());
    for (const sWholeHudPart& whole : listPart) {
        engine::Node* pPart = FindHudPart(root, whole.szPart);
        if (!pPart) continue;
        const std::optional<engine::Rect> drawn = DrawnOfHudPart(*pPart, eHudPartDrawn::Frames, whole.listDrawn);
        const bool bAway = drawn && AnyStandsOver(listCover, *drawn);
        SetAway(*pPart, bAway);
        if (engine::Node* pWith = whole.szWith.empty() ? nullptr : FindHudPart(root, whole.szWith))
            SetAway(*pWith, bAway);
    }
}
