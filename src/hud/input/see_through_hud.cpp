#include "hud/input/see_through_hud.h"

#include <algorithm>
#include <optional>

#include <glm/common.hpp>

#include "data/translate_text.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "hud/drawn_hud_part.h"
#include "hud/fight/track_position.h"
#include "hud/hud_part_path.h"
#include "hud/world/hud_cover.h"

namespace {

/// Screen pixels above a body within which a part counts as over it: its name plate stands above it.
constexpr float kPlateAbove = 40;
/// Screen pixels past the edges of the screen beyond which no body reaches back onto it: a fighter who stands further
/// off is not measured.
constexpr float kFurthestBodyReach = 400;

void SetGroupAlpha(engine::Node& node, float fAlpha) {
    auto* pGroup = node.Get<engine::CanvasGroup>();
    if (!pGroup) pGroup = &node.Add<engine::CanvasGroup>();
    pGroup->alpha = fAlpha;
}

/// The backings of a part by that name: its own child, or any below it, as one in each of its rows or under a disc
/// within it; none below another backing.
std::vector<engine::Node*> BackingsOf(engine::Node& part, std::string_view szBacking) {
    std::vector<engine::Node*> list;
    std::vector<engine::Node*> listToLook(part.Children().begin(), part.Children().end());
    while (!listToLook.empty()) {
        engine::Node* pNode = listToLook.front();
        listToLook.erase(listToLook.begin());
        if (pNode->Name() == szBacking) {
            list.push_back(pNode);
            continue;
        }
        listToLook.insert(listToLook.end(), pNode->Children().begin(), pNode->Children().end());
    }
    return list;
}

/// How much of a backing is seen while its part fades: its own fade, raised so far as it must be for the backing, as it
/// is drawn, to keep the part's floor.
float BackingSeen(const sSeeThroughPart& part, const engine::Node& backing) {
    const auto* pGraphic = backing.Get<engine::Graphic>();
    const float fDrawn = part.fSeen * (pGraphic ? pGraphic->GetColor().a : 1);
    if (part.fBackingDrawnAtLeast <= 0 || fDrawn <= 0) return part.fBackingSeen;
    return std::clamp(part.fBackingDrawnAtLeast / fDrawn, part.fBackingSeen, 1.0f);
}

}  // namespace

void SeeThroughHudParts(engine::Node& root, std::span<const sSeeThroughPart> listPart,
                        std::span<const engine::Rect> listBeneath) {
    for (const sSeeThroughPart& part : listPart) {
        engine::Node* pPart = FindHudPart(root, part.szPart);
        if (!pPart || !pPart->IsActiveInHierarchy() || !pPart->FindRect()) continue;
        // By what it draws: the hand's panel is made wider than its disc to hold the counts beside it.
        const engine::Rect rect = DrawnOfHudPart(*pPart, eHudPartDrawn::Shown).value_or(pPart->GetRect().WorldRect());
        const bool bHides =
            std::ranges::any_of(listBeneath, [&](const engine::Rect& beneath) { return rect.Overlaps(beneath); });
        SetGroupAlpha(*pPart, bHides ? part.fSeen : 1);
        if (part.szBacking.empty()) continue;
        for (engine::Node* pBacking : BackingsOf(*pPart, part.szBacking))
            SetGroupAlpha(*pBacking, bHides ? BackingSeen(part, *pBacking) : 1);
    }
}

void AddBodyBeneath(std::vector<engine::Rect>& list, const engine::Camera& camera, const engine::Node& fighter) {
    if (!fighter.IsActiveInHierarchy()) return;
    const engine::Rect screen{engine::Vec2(-kFurthestBodyReach),
                              engine::Screen::Size() + engine::Vec2(kFurthestBodyReach)};
    const engine::Vec2 v2At = camera.WorldToScreen(engine::Vec2(fighter.Position()));
    if (!screen.Overlaps({v2At, v2At})) return;
    engine::Rect body{v2At, v2At};
    if (const std::optional<engine::Rect> drawn = BodyBox(fighter)) {
        const engine::Rect onTheScreen = ScreenRectOf(camera, *drawn);
        body = {glm::min(body.min, onTheScreen.min), glm::max(body.max, onTheScreen.max)};
    }
    body.max.y += kPlateAbove;
    list.push_back(body);
}

void AddSpotBeneath(std::vector<engine::Rect>& list, const engine::Camera& camera, const engine::Node& node) {
    if (!node.IsActiveInHierarchy()) return;
    const engine::Vec2 v2At = camera.WorldToScreen(engine::Vec2(node.Position()));
    list.push_back({v2At, v2At});
}

void AddMarksAndPlaceNames(std::vector<engine::Rect>& list, const engine::Camera& camera) {
    for (const CTrackPosition_Base* pMark : engine::EnabledOfKind<CTrackPosition_Base>())
        AddSpotBeneath(list, camera, pMark->GetNode());
    for (const CTranslateWorldText* pSign : engine::EnabledOfKind<CTranslateWorldText>())
        AddSpotBeneath(list, camera, pSign->GetNode());
}
