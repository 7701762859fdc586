#include "hud/input/see_through_hud.h"

#include <algorithm>
#include <optional>

#include <glm/common.hpp>

#include "combat/fight/fight_obj.h"
#include "data/translate_text.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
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

/// How much of a backing is seen while its part fades: `fFade`, raised so far as it must be for the backing, as it is
/// drawn, to keep the part's floor.
float BackingSeen(const sSeeThroughPart& part, const engine::Node& backing, float fFade) {
    const auto* pGraphic = backing.Get<engine::Graphic>();
    const float fDrawn = part.fSeen * (pGraphic ? pGraphic->GetColor().a : 1);
    if (part.fBackingDrawnAtLeast <= 0 || fDrawn <= 0) return fFade;
    return std::clamp(part.fBackingDrawnAtLeast / fDrawn, fFade, 1.0f);
}

/// Changes whenever a child of the part or of one of its children comes or goes: the task panel's rows stand right
/// below it, the notices' cards in the holder below their panel.
std::uint64_t RowsVersion(const engine::Node& part) {
    std::uint64_t nVersion = part.ChildrenVersion();
    for (const engine::Node* pChild : part.Children()) nVersion = std::max(nVersion, pChild->ChildrenVersion());
    return nVersion;
}

}  // namespace

void CSeeThroughHud::Apply(engine::Node& root, std::span<const sSeeThroughPart> listPart,
                           std::span<const engine::Rect> listBeneath, std::span<const engine::Rect> listMustSee) {
    if (!StillFound(root, listPart)) {
        m_listPart = listPart;
        FindParts(root);
    }
    for (std::size_t i = 0; i < m_listPart.size(); ++i) {
        const sSeeThroughPart& part = m_listPart[i];
        sFoundPart& found = m_listFound[i];
        engine::Node* pPart = found.pPart.Get();
        if (!pPart || !pPart->IsActiveInHierarchy() || !pPart->FindRect()) continue;
        // By what it draws: the hand's panel is made wider than its disc to hold the counts beside it.
        const engine::Rect rect = DrawnOfHudPart(*pPart, eHudPartDrawn::Shown).value_or(pPart->GetRect().WorldRect());
        const auto Meets = [&](const engine::Rect& beneath) { return rect.Overlaps(beneath); };
        const bool bMustSee = std::ranges::any_of(listMustSee, Meets);
        const bool bHides = bMustSee || std::ranges::any_of(listBeneath, Meets);
        if (part.szBacking.empty()) {
            SetGroupAlpha(*pPart, bMustSee ? std::min(part.fSeen, kMustSeeThroughAlpha) : bHides ? part.fSeen : 1);
            continue;
        }
        SetGroupAlpha(*pPart, bHides ? part.fSeen : 1);
        if (found.nChildrenVersion != RowsVersion(*pPart)) FindBackings(found, part.szBacking);
        for (const engine::Ref<engine::Node>& pBacking : found.listBacking) {
            engine::Node* pNode = pBacking.Get();
            if (!pNode) continue;
            const float fFade = bMustSee ? std::min(part.fBackingSeen, kMustSeeThroughAlpha) : part.fBackingSeen;
            SetGroupAlpha(*pNode, bHides ? BackingSeen(part, *pNode, fFade) : 1);
        }
    }
}

bool CSeeThroughHud::StillFound(const engine::Node& root, std::span<const sSeeThroughPart> listPart) const {
    if (m_pRoot.Get() != &root || listPart.data() != m_listPart.data() || listPart.size() != m_listPart.size())
        return false;
    return std::ranges::all_of(m_listFound, [](const sFoundPart& found) { return !found.bFound || found.pPart; });
}

void CSeeThroughHud::FindParts(engine::Node& root) {
    m_pRoot = &root;
    m_listFound.assign(m_listPart.size(), {});
    for (std::size_t i = 0; i < m_listPart.size(); ++i) {
        engine::Node* pPart = FindHudPart(root, m_listPart[i].szPart);
        if (!pPart) continue;
        m_listFound[i].pPart = pPart;
        m_listFound[i].bFound = true;
        if (!m_listPart[i].szBacking.empty()) FindBackings(m_listFound[i], m_listPart[i].szBacking);
    }
}

// The backings of a part by that name: any below it, as one in each of its rows or under a disc within it; none below
// another backing.
void CSeeThroughHud::FindBackings(sFoundPart& found, std::string_view szBacking) {
    found.listBacking.clear();
    engine::Node* pPart = found.pPart.Get();
    if (!pPart) return;
    found.nChildrenVersion = RowsVersion(*pPart);
    std::vector<engine::Node*> listToLook(pPart->Children().begin(), pPart->Children().end());
    for (std::size_t nNext = 0; nNext < listToLook.size(); ++nNext) {
        engine::Node* pNode = listToLook[nNext];
        if (pNode->Name() == szBacking) {
            found.listBacking.emplace_back(pNode);
            continue;
        }
        listToLook.insert(listToLook.end(), pNode->Children().begin(), pNode->Children().end());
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

void AddMarkedThings(std::vector<engine::Rect>& list, const engine::Camera& camera) {
    for (const CTrackPosition_Base* pMark : engine::EnabledOfKind<CTrackPosition_Base>()) {
        const engine::Node& mark = pMark->GetNode();
        if (!mark.IsActiveInHierarchy() || !pMark->CanShow()) continue;
        AddSpotBeneath(list, camera, mark);
        // Only a thing drawn of its own, a creature or a chest, not a group that holds the marker among others.
        const engine::Node* pOwner = mark.Parent();
        if (!pOwner || (!pOwner->Get<engine::SpriteRenderer>() && !pOwner->Get<CFightObj>())) continue;
        if (const std::optional<engine::Rect> drawn = BodyBox(*pOwner)) list.push_back(ScreenRectOf(camera, *drawn));
    }
}

void AddMarksAndPlaceNames(std::vector<engine::Rect>& list, const engine::Camera& camera) {
    for (const CTrackPosition_Base* pMark : engine::EnabledOfKind<CTrackPosition_Base>())
        AddSpotBeneath(list, camera, pMark->GetNode());
    AddMarkedThings(list, camera);
    for (const CTranslateWorldText* pSign : engine::EnabledOfKind<CTranslateWorldText>())
        AddSpotBeneath(list, camera, pSign->GetNode());
}
