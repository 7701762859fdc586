#include "hud/world/hud_cover.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <ranges>
#include <string_view>
#include <utility>

#include "combat/entity.h"
#include "engine/base/globals.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/net/synchronisers.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "hud/drawn_hud_part.h"
#include "hud/fight/buff_world_ui.h"
#include "hud/fight/world_bars.h"
#include "hud/head_talk.h"
#include "hud/hud_part_path.h"
#include "hud/slider_follow.h"
#include "hud/world/beside_name.h"
#include "hud/world/label_stacking.h"
#include "hud/world/unbounded.h"
#include "hud/world/world_mark.h"
#include "player/main/main_character.h"
#include "ui/ui_mgr.h"
#include "ui/window_covers.h"
#include "world/game_scene_mgr.h"
#include "world/lights/day_night_display.h"
#include "world/points/point_displays.h"

namespace {

/// Screen pixels that a name keeps inside the edges of the view.
constexpr float kNameViewMargin = 12;
/// How far past the edge of the view the middle of a name's owner goes, as a share of his size, before a name that
/// stood in the view goes with him.
constexpr float kOwnerLeavesBy = 0.1f;
/// Screen pixels that a name or a speech bubble moved off a control keeps from it.
constexpr float kNameControlGap = 4;
/// How much is seen of another's label that lies over the player's character on the screen: the labels are drawn over
/// the world, and one that is not hers must not hide her.
constexpr float kOverTheCharacterShare = 0.3f;
/// How much of the player's character a thing drawn in front of her must hide for her to be seen standing behind it,
/// as a share of the room that she takes: less is a thing at her feet, such as stones whose top she stands at.
constexpr float kHiddenOfHer = 0.3f;
/// Below this opacity a part of the world is seen through: a cover faded for the one who stands behind it.
constexpr float kSeenThroughBelow = 0.75f;
/// World units that the name of a place or a thing keeps from her own name, once it has stepped off it.
constexpr float kOffHerNameGap = 0.04f;
/// Screen pixels that a mark over a thing keeps from her own name, bars and hit points once it has stepped off them.
constexpr float kOffHerLabelsGap = 4;
/// How far, in its own heights, the name of a place or a thing steps off her own name: further it would stand by
/// nothing of its own.
constexpr float kOffHerNameMost = 1.5f;
/// How much is seen of the tag that tells whose a character is, and of her bars, while they lie under a control that
/// lets her be seen through it.
constexpr float kUnderSeenThroughShare = 0.5f;
/// Screen pixels that the name of one who stands under a control may go to be read clear of it: out past the edge of
/// the widest panel from its middle.
constexpr float kOutFromUnderReach = 240;
/// Two looks closer than this are one.
constexpr float kSameAlpha = 1e-3f;
/// Screen pixels that a name moved off a control keeps from its owner's own bars, near what it keeps from them where
/// nothing is in its way.
constexpr float kNameBarGap = 8;

/// The controls of the play screen as its cover last found them, and the frame in which it did.
struct sControlsFound {
    std::vector<engine::Rect> list;
    std::int64_t nFrame = -1;
};

/// A label as the screen shows it: the node that fades with it and where it stands, in pixels.
struct sLabel {
    engine::Node* pNode;
    engine::Rect rect;
    /// Drawn by a canvas in the world, and faded by a group; else words of the world with their plate.
    bool bCanvas = false;
    /// A row of buff icons.
    bool bBuffs = false;
    /// A speech bubble.
    bool bBubble = false;
    /// The speaker of a bubble.
    const engine::Node* pSpeaker = nullptr;
    /// A mark of the world, hidden by all that it draws rather than by what it draws on the labels' layer.
    bool bAnyLayer = false;
    /// A bar over a creature that shows while it is in one fight state: it rides over him, not over a place or a thing.
    bool bStateBar = false;
};

/// What the player sees of the point that the use button offers, in the world: what the point draws itself, and the
/// pictures of whatever stands where it stands, such as a note drawn in the picture of its board. The ground under it,
/// the labels about it and the player's own character are not its picture.
std::vector<engine::Ref<engine::Renderer>> PictureOfThePoint(const engine::Node& point, const engine::Node* pOwn) {
    std::vector<engine::Ref<engine::Renderer>> list;
    const engine::Vec2 v2At(point.Position());
    for (engine::SpriteRenderer* pSprite : engine::EnabledOfKind<engine::SpriteRenderer>()) {
        const engine::Node& drawn = pSprite->GetNode();
        if (pOwn && drawn.IsWithin(*pOwn)) continue;
        if (drawn.IsWithin(point)) {
            list.emplace_back(pSprite);
            continue;
        }
        const engine::SortingLayer eLayer = pSprite->GetSortingLayer();
        if (eLayer != engine::SortingLayer::ShengWu && eLayer != engine::SortingLayer::Canopy) continue;
        const engine::Rect rect = pSprite->WorldBounds();
        if (rect.Size().x <= kUnbounded && rect.Contains(v2At)) list.emplace_back(pSprite);
    }
    return list;
}

/// What draws the body of a character in the world, as it sorts among the things about it: the group that sorts her
/// parts as one, else the first of her parts among the bodies; none without a character or such a part.
engine::Renderer* BodyRenderer(const engine::Node* pCharacter) {
    if (!pCharacter) return nullptr;
    if (auto* pGroup = pCharacter->GetInChildren<engine::SortingGroup>()) return pGroup;
    for (engine::Renderer* pPart : pCharacter->GetAllInChildren<engine::Renderer>()) {
        if (pPart->GetSortingLayer() == engine::SortingLayer::ShengWu && pPart->GetNode().IsActiveInHierarchy())
            return pPart;
    }
    return nullptr;
}

/// How much of a body a picture drawn in front of it hides, as a share of the room that the body takes: none when
/// they do not meet.
float HidesOf(const engine::Rect& picture, const engine::Rect& body) {
    const engine::Vec2 v2Low = glm::max(picture.min, body.min);
    const engine::Vec2 v2High = glm::min(picture.max, body.max);
    const float fBody = body.Size().x * body.Size().y;
    if (v2High.x <= v2Low.x || v2High.y <= v2Low.y || fBody <= 0) return 0;
    return (v2High.x - v2Low.x) * (v2High.y - v2Low.y) / fBody;
}

/// Whether a part of the world is drawn faint now, as a cover is while she stands behind it so that she is seen.
bool SeenThrough(const engine::Renderer& part) {
    const auto* pTinted = dynamic_cast<const engine::TintedRenderer*>(&part);
    return pTinted && pTinted->GetColor().a < kSeenThroughBelow;
}

/// What is drawn of a character's body among the things that stand about, in world units: her parts on their layer,
/// without her shadow on the ground or her labels.
std::optional<engine::Rect> StandingBody(const engine::Node& character) {
    std::optional<engine::Rect> drawn;
    for (const engine::SpriteRenderer* pSprite : character.GetAllInChildren<engine::SpriteRenderer>()) {
        if (pSprite->GetSortingLayer() != engine::SortingLayer::ShengWu || !pSprite->GetNode().IsActiveInHierarchy())
            continue;
        const engine::Rect rect = pSprite->WorldBounds();
        if (rect.Size().x > kUnbounded) continue;
        drawn = drawn ? engine::Rect{glm::min(drawn->min, rect.min), glm::max(drawn->max, rect.max)} : rect;
    }
    return drawn;
}

/// What the work in the hands of the player's character shows over her head, its bar and its words, in world units;
/// none while she does none.
std::optional<engine::Rect> WorkInHand(const engine::Node& character) {
    const auto* pCharacter = character.Get<CMainCharacter>();
    const engine::Slider* pBar = pCharacter ? pCharacter->GetOperateBar() : nullptr;
    if (!pBar || !pBar->GetNode().IsActiveInHierarchy()) return std::nullopt;
    std::optional<engine::Rect> box;
    for (engine::Graphic* pPart : pBar->GetNode().GetAllInChildren<engine::Graphic>()) {
        if (!pPart->GetNode().IsActiveInHierarchy()) continue;
        const engine::Rect rect = pPart->GetNode().GetRect().WorldRect();
        box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
    }
    return box;
}

/// What a name covers in the world: its words and the plate under them.
std::optional<engine::Rect> NameBox(const engine::Node& label) {
    std::optional<engine::Rect> box;
    for (const engine::Renderer* pPart : label.GetAllInChildren<engine::Renderer>()) {
        if (pPart->GetSortingLayer() != engine::SortingLayer::UI || !pPart->GetNode().IsActiveInHierarchy()) continue;
        const engine::Rect rect = pPart->WorldBounds();
        box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
    }
    return box;
}

/// The bars carried under a name, that are up: they step off a control with the name, as one plate.
std::vector<engine::Node*> CarriedBy(const engine::Node& label) {
    std::vector<engine::Node*> list;
    if (const CStackedWorldLabel* pName = label.Get<CStackedWorldLabel>()) {
        for (const engine::Ref<engine::Node>& pCarried : pName->m_listCarried) {
            if (engine::Node* pNode = pCarried.Get(); pNode && pNode->IsActiveInHierarchy()) list.push_back(pNode);
        }
    }
    return list;
}

/// What a name covers in the world with the bars that it carries.
std::optional<engine::Rect> PlateBox(const engine::Node& label) {
    std::optional<engine::Rect> box = NameBox(label);
    for (const engine::Node* pCarried : CarriedBy(label)) {
        const std::optional<engine::Rect> carried = NameBox(*pCarried);
        if (!carried) continue;
        box = box ? engine::Rect{glm::min(box->min, carried->min), glm::max(box->max, carried->max)} : carried;
    }
    return box;
}

/// The parts drawn of a name on the layer of labels (on any layer, for a mark of the world), with those of its bars.
std::vector<engine::TintedRenderer*> PartsOfThePlate(engine::Node& label, bool bAnyLayer) {
    std::vector<engine::TintedRenderer*> list;
    std::vector<engine::Node*> listNode = CarriedBy(label);
    listNode.insert(listNode.begin(), &label);
    for (engine::Node* pNode : listNode) {
        for (engine::TintedRenderer* pPart : pNode->GetAllInChildren<engine::TintedRenderer>()) {
            if (bAnyLayer || pPart->GetSortingLayer() == engine::SortingLayer::UI) list.push_back(pPart);
        }
    }
    return list;
}

/// In the world: what is drawn of the thing that a name belongs to; empty if none has a body of its own. A creature or
/// a person is the owner of what hangs over it, and stands where its node does while nothing of it is drawn, in the
/// dark or under the ground: what holds it, trees and ground and all, is not its body. Else the owner is the nearest
/// above the name with a body of its own.
std::optional<engine::Rect> OwnerBox(const engine::Node& label) {
    if (const CEntity* pEntity = label.GetInParents<CEntity>()) {
        const engine::Node& owner = pEntity->GetNode();
        if (const std::optional<engine::Rect> drawn = BodyBox(owner)) return drawn;
        const engine::Vec2 v2At(owner.Position());
        return engine::Rect{v2At, v2At};
    }
    for (const engine::Node* pOwner = label.Parent(); pOwner; pOwner = pOwner->Parent()) {
        if (const std::optional<engine::Rect> drawn = BodyBox(*pOwner)) return drawn;
    }
    return std::nullopt;
}

/// The creature or person that a name rides on, as the stacking finds it: one of the game alone, or one whose
/// movement the other machine is shown, such as the friend's character in a place for two.
const engine::Node* WalkingOwner(const engine::Node& label) {
    if (const CEntity* pEntity = label.GetInParents<CEntity>()) return &pEntity->GetNode();
    if (const auto* pSync = label.GetInParents<engine::NetTransformSync>()) return &pSync->GetNode();
    return nullptr;
}

/// On the screen, in pixels: the bars and marks that the owner of a name carries beside it, each grown by the gap that
/// a name keeps from them; none for a name that belongs to no creature or person.
std::vector<engine::Rect> OwnBarsOnTheScreen(const engine::Node& label, const engine::Camera& camera) {
    std::vector<engine::Rect> list;
    const engine::Node* pOwner = WalkingOwner(label);
    if (!pOwner) return list;
    for (const engine::Renderer* pPart : pOwner->GetAllInChildren<engine::Renderer>()) {
        const engine::Node& part = pPart->GetNode();
        if (pPart->GetSortingLayer() != engine::SortingLayer::UI || !part.IsActiveInHierarchy()) continue;
        if (part.IsWithin(label)) continue;
        const std::vector<engine::Node*> listCarried = CarriedBy(label);
        if (std::ranges::any_of(listCarried, [&](const engine::Node* pCarried) { return part.IsWithin(*pCarried); }))
            continue;
        const engine::Rect rect = pPart->WorldBounds();
        if (rect.Size().x > kUnbounded || rect.Size().x <= 0) continue;
        const engine::Rect screen = ScreenRectOf(camera, rect);
        list.push_back({screen.min - engine::Vec2{kNameBarGap}, screen.max + engine::Vec2{kNameBarGap}});
    }
    return list;
}

/// The node that a name belongs to by the rule of OwnerBox; none where nothing above it has a body.
const engine::Node* OwnerNode(const engine::Node& label) {
    if (const CEntity* pEntity = label.GetInParents<CEntity>()) return &pEntity->GetNode();
    for (const engine::Node* pOwner = label.Parent(); pOwner; pOwner = pOwner->Parent()) {
        if (BodyBox(*pOwner)) return pOwner;
    }
    return nullptr;
}

/// What a marker over a point of work, or beside a name, covers in the world: its tag and icon.
std::optional<engine::Rect> MarkerBox(const engine::Node& marker) {
    std::optional<engine::Rect> box;
    for (const engine::Renderer* pPart : marker.GetAllInChildren<engine::Renderer>()) {
        if (pPart->GetSortingLayer() != engine::SortingLayer::UI || !pPart->GetNode().IsActiveInHierarchy()) continue;
        const engine::Rect rect = pPart->WorldBounds();
        if (rect.Size().x > kUnbounded) continue;
        box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
    }
    return box;
}

/// What a mark over a thing covers in the world: all that it draws, on any layer.
std::optional<engine::Rect> DrawnBox(const engine::Node& mark) {
    std::optional<engine::Rect> box;
    for (const engine::Renderer* pPart : mark.GetAllInChildren<engine::Renderer>()) {
        if (!pPart->GetNode().IsActiveInHierarchy()) continue;
        const engine::Rect rect = pPart->WorldBounds();
        if (rect.Size().x > kUnbounded) continue;
        box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
    }
    return box;
}

/// The middle of what a thing draws in the world, the mark over it and its labels left out; where it draws nothing, as
/// a point of work, where it stands.
engine::Vec2 MiddleOfTheThing(const engine::Node& thing, const engine::Node& mark) {
    std::optional<engine::Rect> drawn;
    for (const engine::SpriteRenderer* pSprite : thing.GetAllInChildren<engine::SpriteRenderer>()) {
        const engine::Node& part = pSprite->GetNode();
        if (pSprite->GetSortingLayer() == engine::SortingLayer::UI || !part.IsActiveInHierarchy() ||
            part.IsWithin(mark))
            continue;
        const engine::Rect rect = pSprite->WorldBounds();
        if (rect.Size().x > kUnbounded) continue;
        drawn = drawn ? engine::Rect{glm::min(drawn->min, rect.min), glm::max(drawn->max, rect.max)} : rect;
    }
    return drawn ? drawn->Center() : engine::Vec2(thing.Position());
}

/// What is drawn of a speech bubble that is up: the backing, which reaches a little beyond the line that it carries.
engine::Node* DrawnOfBubble(CUIHeadTalk& bubble) {
    if (!bubble.IsWorking()) return nullptr;
    engine::Node* pDrawn = bubble.GetNode().FindChild("Content");
    if (engine::Node* pBacking = pDrawn ? pDrawn->FindChild("Bubble") : nullptr) pDrawn = pBacking;
    return pDrawn;
}

/// How far `box` moves up or down to meet none of `listRect`, with `fGap` between, all in screen pixels: the shorter
/// way off those that it meets, and on the same way past any that it comes onto there; 0 where it meets none.
float StepOffAll(const engine::Rect& box, std::span<const engine::Rect> listRect, float fGap) {
    const auto meets = [&](const engine::Rect& at) {
        return std::ranges::any_of(listRect, [&](const engine::Rect& rect) { return rect.Overlaps(at); });
    };
    if (!meets(box)) return 0;
    const auto stepOneWay = [&](bool bUp) {
        float fStep = 0;
        // Each pass clears at least one rectangle for good, so it ends within as many passes as there are rectangles.
        for (std::size_t nPass = 0; nPass <= listRect.size(); ++nPass) {
            const engine::Rect at{box.min + engine::Vec2{0, fStep}, box.max + engine::Vec2{0, fStep}};
            std::optional<float> next;
            for (const engine::Rect& rect : listRect) {
                if (!rect.Overlaps(at)) continue;
                const float fPast = bUp ? rect.max.y + fGap - box.min.y : rect.min.y - fGap - box.max.y;
                next = !next ? fPast : bUp ? std::max(*next, fPast) : std::min(*next, fPast);
            }
            if (!next) return fStep;
            fStep = *next;
        }
        return fStep;
    };
    const float fUp = stepOneWay(true);
    const float fDown = stepOneWay(false);
    return std::abs(fUp) <= std::abs(fDown) ? fUp : fDown;
}

/// What is shown of the bars over creatures that fill while one watches an intruder or empty while his fight goes
/// nowhere, each the node that shows and hides with its state: of `pOwner` alone when given, else of all.
std::vector<engine::Node*> ShownStateBars(const engine::Node* pOwner) {
    std::vector<engine::Node*> list;
    for (CUISliderFightState* pBar : engine::EnabledOfKind<CUISliderFightState>()) {
        engine::Node* pContent = pBar->m_pContent.Get();
        if (!pContent || !pContent->IsActiveInHierarchy() || (pOwner && !pContent->IsWithin(*pOwner))) continue;
        list.push_back(pContent);
    }
    return list;
}

std::vector<sLabel> LabelsOnTheScreen(const engine::Camera& camera) {
    std::vector<sLabel> list;
    for (engine::WorldText* pText : engine::EnabledOfKind<engine::WorldText>()) {
        if (pText->GetSortingLayer() != engine::SortingLayer::UI) continue;
        // The plate reaches beyond the words, and the bar carried under it belongs to it: where either meets a control,
        // the name is under it too.
        const std::optional<engine::Rect> box = PlateBox(pText->GetNode());
        list.push_back({&pText->GetNode(), ScreenRectOf(camera, box ? *box : pText->WorldBounds())});
    }
    const auto addMarker = [&](engine::Node& marker) {
        if (!marker.IsActiveInHierarchy()) return;
        if (const std::optional<engine::Rect> box = MarkerBox(marker))
            list.push_back({&marker, ScreenRectOf(camera, *box)});
    };
    for (COperatePointMarker* pMarker : engine::EnabledOfKind<COperatePointMarker>()) addMarker(pMarker->MarkerNode());
    for (CBesideWorldName* pMarker : engine::EnabledOfKind<CBesideWorldName>()) addMarker(pMarker->GetNode());
    // A mark is hidden by whatever it draws, on any layer.
    for (CWorldMark* pMark : engine::EnabledOfKind<CWorldMark>()) {
        engine::Node& mark = pMark->GetNode();
        if (!mark.IsActiveInHierarchy()) continue;
        if (const std::optional<engine::Rect> box = DrawnBox(mark))
            list.push_back({.pNode = &mark, .rect = ScreenRectOf(camera, *box), .bAnyLayer = true});
    }
    for (CUIHeadTalk* pBubble : engine::EnabledOfKind<CUIHeadTalk>()) {
        if (engine::Node* pDrawn = DrawnOfBubble(*pBubble))
            list.push_back({&pBubble->GetNode(), ScreenRectOf(camera, pDrawn->GetRect().WorldRect()), true, false, true,
                            pBubble->GetTargetTransform()});
    }
    for (CBuffWorldUI* pBar : engine::EnabledOfKind<CBuffWorldUI>()) {
        list.push_back({&pBar->GetNode(), ScreenRectOf(camera, pBar->GetNode().GetRect().WorldRect()), true, true});
    }
    for (engine::Node* pBar : ShownStateBars(nullptr)) {
        if (const std::optional<engine::Rect> box = MarkerBox(*pBar))
            list.push_back({.pNode = pBar, .rect = ScreenRectOf(camera, *box), .bStateBar = true});
    }
    return list;
}

/// The labels that the covers of the screen have hidden, each with the look it had before the first of them hid it and
/// the covers that keep it hidden. A label comes back only once no cover keeps it, so that two covers that run one
/// after the other each frame never give back, even for a frame, what the other still hides.
struct sHiddenLooks {
    struct sLook {
        engine::Ref<engine::Object> pTarget;
        float fAlpha = 1;
        std::vector<const CHudCover*> listBy;
        /// What the covers have set it to: the faintest that any of them asks for.
        float fSet = 0;
    };
    std::vector<sLook> list;
};

float AlphaOf(engine::Object& target) {
    if (auto* pGroup = dynamic_cast<engine::CanvasGroup*>(&target)) return pGroup->alpha;
    if (auto* pPart = dynamic_cast<engine::TintedRenderer*>(&target)) return pPart->GetColor().a;
    return 1;
}

void SetAlpha(engine::Object& target, float fAlpha) {
    if (auto* pGroup = dynamic_cast<engine::CanvasGroup*>(&target)) {
        pGroup->alpha = fAlpha;
    } else if (auto* pPart = dynamic_cast<engine::TintedRenderer*>(&target)) {
        engine::Color color = pPart->GetColor();
        color.a = fAlpha;
        pPart->SetColor(color);
    }
}

/// The looks kept hidden, without those of labels that are gone; none when `bMake` is false and there are none yet.
std::vector<sHiddenLooks::sLook>* HiddenLooks(bool bMake) {
    sHiddenLooks* pLooks = bMake ? &engine::Global<sHiddenLooks>() : engine::FindGlobal<sHiddenLooks>();
    if (!pLooks) return nullptr;
    std::erase_if(pLooks->list, [](const sHiddenLooks::sLook& look) { return !look.pTarget; });
    return &pLooks->list;
}

/// Screen pixels of the squares that a line of the play screen is laid out in, at the most.
constexpr float kLineSquare = 16;

/// Whether anything under the node is drawn: a picture or words that are shown and not faded out.
bool ShowsAnything(const engine::Node& node) {
    return std::ranges::any_of(node.GetAllInChildren<engine::Graphic>(), [](const engine::Graphic* pPart) {
        return pPart->GetNode().IsActiveInHierarchy() && pPart->IsEnabled() && pPart->GetColor().a > 0;
    });
}

/// What a control draws on the screen, in pixels, and the key that it shows beside it on a desktop, which stands out
/// past its frame. A panel that holds nothing now, such as the place for notices between them, counts for nothing; one
/// of no size of its own, such as the lines of the latest pick-ups, counts by each line that it holds.
void AddControlDrawn(std::vector<engine::Rect>& listControl, engine::Node& control) {
    if (!control.IsActiveInHierarchy() || !ShowsAnything(control)) return;
    const engine::RectTransform* pRect = control.FindRect();
    const engine::Vec2 v2Size = pRect ? pRect->WorldRect().Size() : engine::Vec2{};
    if (v2Size.x <= 0 || v2Size.y <= 0) {
        for (engine::Node* pHeld : control.Children()) AddControlDrawn(listControl, *pHeld);
        return;
    }
    const std::optional<engine::Rect> drawn = DrawnOfHudPart(control, eHudPartDrawn::Shown);
    if (!drawn) return;
    listControl.push_back(*drawn);
    if (engine::Node* pKey = control.FindChild("Panel_KeyCode")) {
        if (const std::optional<engine::Rect> key = DrawnOfHudPart(*pKey, eHudPartDrawn::Shown))
            listControl.push_back(*key);
    }
}

/// Whether the words are the name on a character's plate, and not the other words that she carries, such as her hit
/// points over her bar.
bool IsOwnName(const engine::WorldText& text) {
    return text.GetSortingLayer() == engine::SortingLayer::UI && text.GetNode().IsActiveInHierarchy() &&
           text.GetNode().Name() == "Lb_Name" && !text.GetText().empty();
}

/// A line of the play screen, such as the one from the use button to what it works, as a row of squares along it: the
/// labels beside a slanting line are clear of it, where the box round the whole line would take them all in. The line
/// runs to what is in her reach, so it always passes by her feet: it stops short of her own name, and leaves it whole,
/// and its piece beyond her name counts as the line does.
void AddLineOnTheScreen(std::vector<engine::Rect>& listControl, const engine::Node& line) {
    if (!line.IsActiveInHierarchy()) return;
    for (const engine::Node* pPiece : line.Children())
        if (pPiece->Name() == "Far") AddLineOnTheScreen(listControl, *pPiece);
    const auto* pImage = line.Get<engine::Image>();
    if (pImage && pImage->GetColor().a <= 0) return;
    const engine::RectTransform* pRect = line.FindRect();
    if (!pRect) return;
    const engine::Rect local = pRect->LocalRect();
    const float fFill = pImage ? std::clamp(pImage->FillAmount(), 0.0f, 1.0f) : 1.0f;
    const float fMidY = local.Center().y;
    const engine::Vec2 v2From(line.ToWorld({local.min.x, fMidY, 0}));
    const engine::Vec2 v2To(line.ToWorld({local.min.x + local.Size().x * fFill, fMidY, 0}));
    const float fThick = glm::distance(engine::Vec2(line.ToWorld({local.min.x, local.min.y, 0})),
                                       engine::Vec2(line.ToWorld({local.min.x, local.max.y, 0})));
    const float fLength = glm::distance(v2From, v2To);
    if (fLength <= 0 || fThick <= 0) return;
    const float fSide = std::min(fThick, kLineSquare);
    const int nSquares = static_cast<int>(std::ceil(fLength / fSide));
    const std::vector<engine::Rect> listOwnName = OwnNamesOnTheScreen(engine::Camera::Main());
    for (int nSquare = 0; nSquare <= nSquares; ++nSquare) {
        const engine::Vec2 v2At = v2From + (v2To - v2From) * (static_cast<float>(nSquare) / nSquares);
        const engine::Rect square{v2At - engine::Vec2{fThick / 2}, v2At + engine::Vec2{fThick / 2}};
        if (std::ranges::any_of(listOwnName, [&](const engine::Rect& name) { return name.Overlaps(square); })) continue;
        listControl.push_back(square);
    }
}

}  // namespace

float FadeOf(const engine::Node& node) {
    float fSeen = 1;
    for (const engine::Node* pAt = &node; pAt; pAt = pAt->Parent()) {
        if (const auto* pGroup = pAt->Get<engine::CanvasGroup>()) fSeen *= pGroup->alpha;
    }
    return fSeen;
}

std::vector<engine::Rect> OwnNamesOnTheScreen(const engine::Camera* pCamera) {
    std::vector<engine::Rect> list;
    const CEntity* pEntity = CGameSceneMgr::GetCurrentCharacterEntity();
    const engine::Node* pOwn = pEntity ? &pEntity->GetNode() : StackedLabelsCharacter();
    if (!pCamera || !pOwn) return list;
    for (const engine::WorldText* pText : pOwn->GetAllInChildren<engine::WorldText>()) {
        if (!IsOwnName(*pText)) continue;
        if (const std::optional<engine::Rect> box = PlateBox(pText->GetNode()))
            list.push_back(ScreenRectOf(*pCamera, *box));
    }
    return list;
}

std::vector<engine::Rect> HerBarsOnTheScreen(const engine::Node& centre, const engine::Camera& camera) {
    std::vector<engine::Rect> list;
    const auto addDrawn = [&](const engine::Node& part) {
        if (!part.IsActiveInHierarchy()) return;
        for (const engine::Renderer* pPiece : part.GetAllInChildren<engine::Renderer>()) {
            const auto* pTinted = dynamic_cast<const engine::TintedRenderer*>(pPiece);
            if (!pPiece->IsEnabled() || !pPiece->GetNode().IsActiveInHierarchy() ||
                (pTinted && pTinted->GetColor().a <= 0))
                continue;
            const engine::Rect rect = pPiece->WorldBounds();
            if (rect.Size().x > 0 && rect.Size().y > 0) list.push_back(ScreenRectOf(camera, rect));
        }
    };
    for (const CUISliderFollow* pBar : centre.GetAllInChildren<CUISliderFollow>()) addDrawn(pBar->GetNode());
    for (const CUICharacterHP* pHP : centre.GetAllInChildren<CUICharacterHP>(engine::Inactive::Include)) {
        if (const engine::WorldText* pNumber = pHP->m_pLb_HP.Get(); pNumber && !pNumber->GetText().empty())
            addDrawn(pNumber->GetNode());
    }
    return list;
}

std::optional<engine::Rect> BodyBox(const engine::Node& node) {
    std::optional<engine::Rect> drawn;
    for (const engine::SpriteRenderer* pSprite : node.GetAllInChildren<engine::SpriteRenderer>()) {
        if (pSprite->GetSortingLayer() == engine::SortingLayer::UI || !pSprite->GetNode().IsActiveInHierarchy())
            continue;
        const engine::Rect rect = pSprite->WorldBounds();
        if (rect.Size().x > kUnbounded) continue;
        drawn = drawn ? engine::Rect{glm::min(drawn->min, rect.min), glm::max(drawn->max, rect.max)} : rect;
    }
    return drawn;
}

engine::Vec2 IntoView(const engine::Rect& box, const engine::Rect& view, float fMargin) {
    engine::Vec2 v2Move{};
    if (box.max.y > view.max.y - fMargin)
        v2Move.y = view.max.y - fMargin - box.max.y;
    else if (box.min.y < view.min.y + fMargin)
        v2Move.y = view.min.y + fMargin - box.min.y;
    if (box.min.x < view.min.x + fMargin)
        v2Move.x = view.min.x + fMargin - box.min.x;
    else if (box.max.x > view.max.x - fMargin)
        v2Move.x = view.max.x - fMargin - box.max.x;
    return v2Move;
}

std::vector<engine::Rect> ControlsOfThePlayScreen() {
    const sControlsFound* pFound = engine::FindGlobal<sControlsFound>();
    if (!pFound || pFound->nFrame < engine::Time::Frame() - 1) return {};
    return pFound->list;
}

std::vector<engine::Rect> SpeechBubblesOnTheScreen(const engine::Camera& camera) {
    std::vector<engine::Rect> list;
    for (CUIHeadTalk* pBubble : engine::EnabledOfKind<CUIHeadTalk>()) {
        if (engine::Node* pDrawn = DrawnOfBubble(*pBubble); pDrawn && pDrawn->IsActiveInHierarchy())
            list.push_back(ScreenRectOf(camera, pDrawn->GetRect().WorldRect()));
    }
    return list;
}

engine::Rect ScreenRectOf(const engine::Camera& camera, const engine::Rect& world) {
    const engine::Vec2 a = camera.WorldToScreen(world.min);
    const engine::Vec2 b = camera.WorldToScreen(world.max);
    return {glm::min(a, b), glm::max(a, b)};
}

void AddControlsOnTheScreen(std::vector<engine::Rect>& listControl, engine::Node& root,
                            std::span<const std::string_view> listPart) {
    for (const std::string_view szPart : listPart) {
        engine::Node* pPart = FindHudPart(root, szPart);
        if (!pPart) continue;
        if (const std::optional<engine::Rect> rect = DrawnOfHudPart(*pPart, eHudPartDrawn::Shown))
            listControl.push_back(*rect);
    }
}

void AddControlsOnTheScreen(std::vector<engine::Rect>& listControl, engine::Node& root,
                            std::span<const sWholeHudPart> listPart, std::vector<engine::Rect>* pSeenThrough) {
    for (const sWholeHudPart& whole : listPart) {
        engine::Node* pPart = FindHudPart(root, whole.szPart);
        if (!pPart) continue;
        const std::size_t nBefore = listControl.size();
        // Each piece that draws it on its own, as a stick's ring, knob and cancel mark, or each button of a row: the
        // room between them is open screen.
        bool bNamed = false;
        for (const std::string_view szDrawn : whole.listDrawn) {
            if (szDrawn.empty()) continue;
            bNamed = true;
            if (engine::Node* pDrawn = pPart->FindChild(szDrawn)) AddControlDrawn(listControl, *pDrawn);
        }
        if (!bNamed || whole.listDrawn.front().empty()) AddControlDrawn(listControl, *pPart);
        if (!whole.szWith.empty()) {
            if (engine::Node* pWith = FindHudPart(root, whole.szWith)) AddLineOnTheScreen(listControl, *pWith);
        }
        if (pSeenThrough && FadeOf(*pPart) < kSeenThroughBelow)
            pSeenThrough->insert(pSeenThrough->end(), listControl.begin() + static_cast<std::ptrdiff_t>(nBefore),
                                 listControl.end());
    }
}

void CHudCover::Update(engine::Node& root, std::span<const std::string_view> listPart, const engine::Camera& camera,
                       const engine::Node* pThingInUse) {
    std::vector<engine::Rect> listControl;
    AddControlsOnTheScreen(listControl, root, listPart);
    Update(listControl, camera, pThingInUse);
}

void CHudCover::Update(std::span<const engine::Rect> listControl, const engine::Camera& camera,
                       const engine::Node* pThingInUse, std::span<const engine::Rect> listSeenThrough,
                       std::span<const engine::Rect> listShowsBodies) {
    auto& found = engine::Global<sControlsFound>();
    found.list.assign(listControl.begin(), listControl.end());
    found.nFrame = engine::Time::Frame();
    const std::optional<engine::Rect> inUse = PictureInUse(camera, pThingInUse);
    const std::vector<engine::Rect> listInFront = PictureInFrontOfHer(camera);
    // What was hidden comes back first, so that a label that has changed its look since keeps the new one.
    Release();
    std::vector<const engine::Node*> listLeftBehind = KeepNamesInView(camera);
    std::ranges::copy(KeepMarksInView(camera), std::back_inserter(listLeftBehind));
    KeepOffHerLabels(camera);
    KeepNamesOffControls(listControl, camera, listShowsBodies);
    HideUnder(listControl, camera, inUse, listLeftBehind, true, listSeenThrough);
    DimOverTheCharacter(camera, listInFront);
}

// The pictures are looked for only when the button comes to another point, so that walking among many things costs
// nothing more each frame; where they stand is measured afresh, as a person who carries a point walks on.
std::optional<engine::Rect> CHudCover::PictureInUse(const engine::Camera& camera, const engine::Node* pThingInUse) {
    if (!pThingInUse) {
        m_pPictured = nullptr;
        m_listPicture.clear();
        return std::nullopt;
    }
    if (m_pPictured.Get() != pThingInUse) {
        m_pPictured = const_cast<engine::Node*>(pThingInUse);
        m_listPicture = PictureOfThePoint(*pThingInUse, OwnCharacter());
    }
    std::optional<engine::Rect> drawn;
    for (const engine::Ref<engine::Renderer>& pPart : m_listPicture) {
        const engine::Renderer* pRenderer = pPart.Get();
        if (!pRenderer || !pRenderer->IsEnabled() || !pRenderer->GetNode().IsActiveInHierarchy()) continue;
        const engine::Rect rect = ScreenRectOf(camera, pRenderer->WorldBounds());
        drawn = drawn ? engine::Rect{glm::min(drawn->min, rect.min), glm::max(drawn->max, rect.max)} : rect;
    }
    return drawn;
}

std::vector<engine::Rect> CHudCover::PictureInFrontOfHer(const engine::Camera& camera) const {
    std::vector<engine::Rect> list;
    const engine::Node* pOwn = OwnCharacter();
    engine::Renderer* pHer = BodyRenderer(pOwn);
    const std::optional<engine::Rect> body = pOwn ? StandingBody(*pOwn) : std::nullopt;
    if (!pHer || !body) return list;
    for (const engine::Ref<engine::Renderer>& pPart : m_listPicture) {
        engine::Renderer* pRenderer = pPart.Get();
        if (!pRenderer || !pRenderer->IsEnabled() || !pRenderer->GetNode().IsActiveInHierarchy()) continue;
        const engine::Rect rect = pRenderer->WorldBounds();
        if (!pRenderer->GetNode().GetInParents<CNotesToRead>()) continue;
        if (engine::DrawnOver(*pRenderer, *pHer) && !SeenThrough(*pRenderer) && HidesOf(rect, *body) >= kHiddenOfHer)
            list.push_back(ScreenRectOf(camera, rect));
    }
    return list;
}

const engine::Node* CHudCover::OwnCharacter() {
    if (const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity()) return &pCharacter->GetNode();
    return StackedLabelsCharacter();
}

void CHudCover::Cover(std::span<const engine::Rect> listScreenRect, const engine::Camera& camera) {
    Release();
    HideUnder(listScreenRect, camera, std::nullopt, {}, false);
}

void CHudCover::CoverPlaced(engine::Node& label, const engine::Rect& screenRect) {
    Release();
    const std::vector<engine::Rect> listControl = ControlsOfThePlayScreen();
    if (std::ranges::none_of(listControl, [&](const engine::Rect& control) { return control.Overlaps(screenRect); }))
        return;
    m_listLabel.emplace_back(&label);
    auto* pGroup = label.Get<engine::CanvasGroup>();
    Hide(pGroup ? *pGroup : label.Add<engine::CanvasGroup>());
}

void CHudCover::HideUnder(std::span<const engine::Rect> listControl, const engine::Camera& camera,
                          const std::optional<engine::Rect>& inUse, std::span<const engine::Node* const> listAlso,
                          bool bCutBubbles, std::span<const engine::Rect> listSeenThrough) {
    if (listControl.empty() && !inUse && listAlso.empty() && !bCutBubbles) return;
    const engine::Rect view = ScreenRectOf(camera, camera.View());
    for (const sLabel& label : LabelsOnTheScreen(camera)) {
        // A bubble is kept within the view while its speaker is in it, so one cut at the edge has been left behind.
        const bool bCut = bCutBubbles && label.bBubble && label.rect.Overlaps(view) &&
                          !(view.Contains(label.rect.min) && view.Contains(label.rect.max));
        const auto meets = [&](const engine::Rect& control) { return control.Overlaps(label.rect); };
        const bool bLeftBehind = std::ranges::find(listAlso, label.pNode) != listAlso.end() || bCut;
        const bool bCovered =
            std::ranges::any_of(listControl, meets) || (label.bBuffs && inUse && inUse->Overlaps(label.rect));
        if (!bCovered && !bLeftBehind) continue;
        // A tag that tells whose a character is must be seen while she is: under controls that let her be seen
        // through them it is seen there too, dimmed with her bars as she is by them, and still drawn beneath them.
        const auto* pTag = label.pNode->Get<CStackedWorldLabel>();
        const auto underAnOpaque = [&](const engine::Rect& control) {
            return meets(control) && std::ranges::find(listSeenThrough, control) == listSeenThrough.end();
        };
        if (pTag && pTag->m_bAlwaysShown && !bLeftBehind && std::ranges::none_of(listControl, underAnOpaque)) {
            DimTagWithItsBars(*label.pNode);
            continue;
        }
        m_listLabel.emplace_back(label.pNode);
        HideLabel(*label.pNode, label.bCanvas, label.bAnyLayer);
    }
}

void CHudCover::DimTagWithItsBars(engine::Node& tag) {
    HideLabel(tag, false, false, kUnderSeenThroughShare);
    const engine::Node* pOwner = WalkingOwner(tag);
    if (!pOwner) return;
    for (engine::TintedRenderer* pPart : pOwner->GetAllInChildren<engine::TintedRenderer>()) {
        const engine::Node& part = pPart->GetNode();
        if (pPart->GetSortingLayer() != engine::SortingLayer::UI || part.IsWithin(tag)) continue;
        if (!part.GetInParents<CStackedLabelObstacle>()) continue;
        Hide(*pPart, kUnderSeenThroughShare);
    }
}

void CHudCover::HideLabel(engine::Node& label, bool bCanvas, bool bAnyLayer, float fShare) {
    if (bCanvas) {
        auto* pGroup = label.Get<engine::CanvasGroup>();
        Hide(pGroup ? *pGroup : label.Add<engine::CanvasGroup>(), fShare);
        return;
    }
    // The words and the plate under them, with the bar that it carries.
    for (engine::TintedRenderer* pPart : PartsOfThePlate(label, bAnyLayer)) Hide(*pPart, fShare);
}

void CHudCover::DimUnder(std::span<const engine::Rect> listScreenRect, const engine::Camera& camera) {
    Release();
    if (listScreenRect.empty()) return;
    const CDayAndNightSceneDisplay* pNight = CDayAndNightSceneDisplay::Instance();
    for (const sLabel& label : LabelsOnTheScreen(camera)) {
        const bool bMeets =
            std::ranges::any_of(listScreenRect, [&](const engine::Rect& drawn) { return drawn.Overlaps(label.rect); });
        // As much as the overlay takes from the world drawn there: between the lamps and the dark, where the names of
        // those at the edge of a lamp's light stand, less than that left them brighter than the ground under them.
        const std::optional<float> darkness =
            pNight && pNight->IsWorking() ? pNight->ShadeAt(label.pNode->Position()) : std::nullopt;
        const float fShare = bMeets ? 0 : 1 - std::clamp(darkness.value_or(0), 0.0f, 1.0f);
        if (fShare >= 1) continue;
        m_listLabel.emplace_back(label.pNode);
        HideLabel(*label.pNode, label.bCanvas, label.bAnyLayer, fShare);
    }
}

void CHudCover::Hide(engine::Object& target, float fShare) {
    auto& listLook = *HiddenLooks(true);
    auto found = std::ranges::find_if(listLook, [&](const auto& look) { return look.pTarget.Get() == &target; });
    if (found == listLook.end()) {
        const float fAlpha = AlphaOf(target);
        listLook.push_back({&target, fAlpha, {}, fAlpha * fShare});
        found = std::prev(listLook.end());
    }
    found->fSet = std::min(found->fSet, found->fAlpha * fShare);
    if (std::ranges::find(found->listBy, this) == found->listBy.end()) found->listBy.push_back(this);
    SetAlpha(target, found->fSet);
    m_listHidden.emplace_back(&target);
}

void CHudCover::DimOverTheCharacter(const engine::Camera& camera, std::span<const engine::Rect> listInFront) {
    const auto fade = [&](const sLabel& label) {
        HideLabel(*label.pNode, label.bCanvas, label.bAnyLayer, kOverTheCharacterShare);
    };
    // Her own name, at her feet, lies on what she stands before or behind, and is drawn whole there, as she is: it
    // lets a picture be seen through it only where that holds the notes that the use button offers her, read where
    // they hang, and stands in front of her, hiding much of her. Over a cart, a tree, a signpost or an awning that
    // hides her, her name is what tells where she is. Only her own words are weighed, whatever the crowd about her.
    if (const engine::Node* pOwn = OwnCharacter(); pOwn && !listInFront.empty()) {
        for (const engine::WorldText* pText : pOwn->GetAllInChildren<engine::WorldText>()) {
            if (pText->GetSortingLayer() != engine::SortingLayer::UI || !pText->IsEnabled()) continue;
            engine::Node& name = const_cast<engine::Node&>(pText->GetNode());
            if (!name.IsActiveInHierarchy()) continue;
            const std::optional<engine::Rect> box = PlateBox(name);
            if (!box) continue;
            const engine::Rect onTheScreen = ScreenRectOf(camera, *box);
            if (std::ranges::any_of(listInFront, [&](const engine::Rect& part) { return part.Overlaps(onTheScreen); }))
                fade({.pNode = &name});
        }
    }
    const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pCharacter) return;
    const engine::Node& character = pCharacter->GetNode();
    const std::optional<engine::Rect> body = BodyBox(character);
    if (!body) return;
    const engine::Rect onTheScreen = ScreenRectOf(camera, *body);
    const std::optional<engine::Rect> work = WorkInHand(character);
    const std::optional<engine::Rect> workOnTheScreen =
        work ? std::optional(ScreenRectOf(camera, *work)) : std::nullopt;
    const std::vector<sLabel> listLabel = LabelsOnTheScreen(camera);
    const std::vector<engine::Rect> listOwnName = OwnNamesOnTheScreen(&camera);
    const std::vector<engine::Rect> listHerBars = HerBarsOnTheScreen(character, camera);
    for (const sLabel& label : listLabel) {
        // The bar of another's fight or watch steps up or down off her own bars and hit points, which tell how she
        // fares, and stays shown.
        if (label.bStateBar && !label.pNode->IsWithin(character)) {
            const float fStep = StepOffAll(label.rect, listHerBars, kOffHerLabelsGap);
            if (fStep != 0) {
                const engine::Vec2 v2Centre = label.rect.Center();
                MoveBy(*label.pNode,
                       camera.ScreenToWorld(v2Centre + engine::Vec2{0, fStep}) - camera.ScreenToWorld(v2Centre));
                continue;
            }
        }
        // Her own name is read whole: the name of a place or a thing that it comes onto steps up or down off it, as
        // little as it takes, and gives way to it where no short step does. The names of people and creatures climb
        // off her instead.
        if (!label.bCanvas && !label.bAnyLayer && !label.bStateBar && !label.pNode->IsWithin(character) &&
            !label.pNode->Get<CStackedWorldLabel>() &&
            std::ranges::any_of(listOwnName, [&](const engine::Rect& own) { return own.Overlaps(label.rect); }) &&
            !StepOffHerName(*label.pNode, character)) {
            for (engine::TintedRenderer* pPart : PartsOfThePlate(*label.pNode, false)) Hide(*pPart);
            continue;
        }
        if (label.bBuffs) {
            // Her buff icons ride over her head, over whoever stands behind her: where they lie on another's name,
            // they let it be read.
            const auto* pBar = label.pNode->Get<CBuffWorldUI>();
            if (!pBar || pBar->m_pBuffPart.Get() != pCharacter->buffPart.Get()) continue;
            const bool bOnAName = std::ranges::any_of(listLabel, [&](const sLabel& other) {
                return !other.bCanvas && !other.bAnyLayer && !other.pNode->IsWithin(character) &&
                       other.rect.Overlaps(label.rect);
            });
            if (bOnAName) fade(label);
            continue;
        }
        // Another's line over the work in her hands hides it as it would hide her.
        const bool bOnHer = label.rect.Overlaps(onTheScreen) ||
                            (label.bBubble && workOnTheScreen && label.rect.Overlaps(*workOnTheScreen));
        if (!bOnHer || label.pNode->IsWithin(character)) continue;
        // Whom or what it belongs to: the speaker of a bubble, the owner of a name; the other marks belong to no one.
        const engine::Node* pOwner = label.bBubble ? label.pSpeaker : label.bCanvas ? nullptr : OwnerNode(*label.pNode);
        if (!pOwner || pOwner->IsWithin(character)) continue;
        // A bubble steps off her where a short step does; one that cannot, said by whoever stands before her or behind
        // her, lies on her as a name does above its owner's head, and lets her be seen through it.
        fade(label);
    }
}

bool CHudCover::StepOffHerName(engine::Node& label, const engine::Node& character) {
    const std::optional<engine::Rect> box = PlateBox(label);
    std::optional<engine::Rect> her;
    for (const engine::WorldText* pText : character.GetAllInChildren<engine::WorldText>()) {
        if (!IsOwnName(*pText)) continue;
        const std::optional<engine::Rect> name = PlateBox(pText->GetNode());
        if (name) her = her ? engine::Rect{glm::min(her->min, name->min), glm::max(her->max, name->max)} : name;
    }
    if (!box || !her) return false;
    const float fUp = her->max.y + kOffHerNameGap - box->min.y;
    const float fDown = box->max.y - (her->min.y - kOffHerNameGap);
    const float fStep = fUp <= fDown ? fUp : -fDown;
    if (std::abs(fStep) > box->Size().y * kOffHerNameMost) return false;
    MoveWithWhatItCarries(label, {0, fStep});
    return true;
}

void CHudCover::KeepOffHerLabels(const engine::Camera& camera) {
    const engine::Node* pOwn = OwnCharacter();
    if (!pOwn) return;
    std::vector<engine::Rect> listHers = HerBarsOnTheScreen(*pOwn, camera);
    for (const engine::WorldText* pText : pOwn->GetAllInChildren<engine::WorldText>()) {
        if (!IsOwnName(*pText) || !pText->GetNode().IsActiveInHierarchy()) continue;
        if (const std::optional<engine::Rect> box = PlateBox(pText->GetNode()))
            listHers.push_back(ScreenRectOf(camera, *box));
    }
    if (listHers.empty()) return;
    for (CWorldMark* pMark : engine::EnabledOfKind<CWorldMark>()) {
        engine::Node& mark = pMark->GetNode();
        if (!mark.IsActiveInHierarchy() || mark.IsWithin(*pOwn)) continue;
        const std::optional<engine::Rect> box = DrawnBox(mark);
        if (!box) continue;
        const engine::Rect onTheScreen = ScreenRectOf(camera, *box);
        const float fStep = StepOffAll(onTheScreen, listHers, kOffHerLabelsGap);
        if (fStep == 0) continue;
        const engine::Vec2 v2Centre = onTheScreen.Center();
        MoveBy(mark, camera.ScreenToWorld(v2Centre + engine::Vec2{0, fStep}) - camera.ScreenToWorld(v2Centre));
    }
}

namespace {

/// How far a tag that stands over or under its owner, on the screen, moves to stand as close on the other side of
/// him: under his feet, or over his head and the bars that he carries there.
engine::Vec2 ToTheOtherSide(const engine::Rect& tag, const engine::Rect& owner,
                            std::span<const engine::Rect> listBars) {
    engine::Rect around = owner;
    for (const engine::Rect& bar : listBars) around = {glm::min(around.min, bar.min), glm::max(around.max, bar.max)};
    if (tag.Center().y > owner.Center().y) return {0, around.min.y - kNameControlGap - tag.max.y};
    return {0, around.max.y + kNameControlGap - tag.min.y};
}

}  // namespace

void CHudCover::KeepNamesOffControls(std::span<const engine::Rect> listControl, const engine::Camera& camera,
                                     std::span<const engine::Rect> listShowsBodies) {
    if (listControl.empty()) {
        m_listOutFromUnder.clear();
        return;
    }
    const engine::Rect view = ScreenRectOf(camera, camera.View());
    // The names as they stand now, on the screen, so that none is moved onto another.
    std::vector<std::pair<engine::Node*, engine::Rect>> listName;
    for (engine::WorldText* pText : engine::EnabledOfKind<engine::WorldText>()) {
        if (pText->GetSortingLayer() != engine::SortingLayer::UI) continue;
        if (const std::optional<engine::Rect> box = PlateBox(pText->GetNode()))
            listName.emplace_back(&pText->GetNode(), ScreenRectOf(camera, *box));
    }
    // Nor onto a player's character: the names stood off their bodies, and the player watches them.
    std::vector<std::pair<const engine::Node*, engine::Rect>> listBody;
    for (const auto& [pPlayer, body] : StackedLabelsPlayersBodies())
        listBody.emplace_back(pPlayer, ScreenRectOf(camera, body));
    const auto underAControl = [&](const auto& test) { return std::ranges::any_of(listControl, test); };
    const std::vector<std::pair<engine::Ref<engine::Node>, engine::Vec2>> listWasOut =
        std::exchange(m_listOutFromUnder, {});
    for (auto& [pLabel, rect] : listName) {
        if (!underAControl([&](const engine::Rect& control) { return control.Overlaps(rect); })) continue;
        const std::optional<engine::Rect> owner = OwnerBox(*pLabel);
        if (!owner) continue;
        const engine::Vec2 v2Owner = camera.WorldToScreen(owner->Center());
        // Nor onto its owner's own bars, which stay where they are.
        std::vector<engine::Rect> listOther = OwnBarsOnTheScreen(*pLabel, camera);
        for (const auto& [pOther, other] : listName) {
            if (pOther != pLabel) listOther.push_back(other);
        }
        for (const auto& [pPlayer, body] : listBody) {
            if (!pLabel->IsWithin(*pPlayer)) listOther.push_back(body);
        }
        // A creature or a person under a control is seen through it, as the play screen fades over bodies, but his
        // name could not be read there: it steps out from under the controls to the nearest open place in the view,
        // off what is drawn of him. Where none is near, it goes under the control with him. One who only reaches under
        // a control, his middle clear of it, keeps his name over him by the short step below, as one in the open does.
        // A name that stepped out stays out until he is wholly clear of the controls, so that his limbs swinging across
        // a control's edge never send it back and forth.
        // A tag that must always be seen keeps by its owner by a rule of its own.
        const auto* pAlwaysShown = pLabel->GetInParents<CStackedWorldLabel>();
        const bool bSomeonesName = WalkingOwner(*pLabel) && !(OwnCharacter() && pLabel->IsWithin(*OwnCharacter())) &&
                                   !(pAlwaysShown && pAlwaysShown->m_bAlwaysShown);
        const engine::Rect ownerOnTheScreen = ScreenRectOf(camera, *owner);
        const bool bWasOut =
            std::ranges::any_of(listWasOut, [&](const auto& was) { return was.first.Get() == pLabel; });
        const auto overHim = [&](const engine::Rect& control) { return control.Contains(v2Owner); };
        // Under a control that hides him, as the menu's buttons do, his name goes under it with him.
        const bool bSeenUnder = std::ranges::any_of(listShowsBodies, overHim);
        if (!bWasOut && !bSeenUnder && underAControl(overHim)) continue;
        const bool bStillReachesUnder =
            underAControl([&](const engine::Rect& c) { return c.Overlaps(ownerOnTheScreen); });
        const bool bStepsOut = bSomeonesName && (bSeenUnder || (bWasOut && bStillReachesUnder));
        const auto stepOut = [&] {
            std::vector<engine::Rect> listOffHim = listOther;
            listOffHim.push_back(ownerOnTheScreen);
            // Where it stood out last, while that is still open: a crowd or the edge of the view that shuts the way
            // for a frame does not send it back under the control and out again.
            const auto pLast =
                std::ranges::find_if(listWasOut, [&](const auto& was) { return was.first.Get() == pLabel; });
            std::optional<engine::Vec2> v2Out;
            if (pLast != listWasOut.end()) {
                const engine::Rect there{rect.min + pLast->second, rect.max + pLast->second};
                const bool bInView = view.Contains(there.min) && view.Contains(there.max);
                if (bInView &&
                    std::ranges::none_of(listControl, [&](const engine::Rect& c) { return c.Overlaps(there); }))
                    v2Out = pLast->second;
            }
            if (!v2Out)
                v2Out = NearestClearOfControls(rect, v2Owner, listControl, view, listOffHim, kOutFromUnderReach);
            if (!v2Out) return;
            m_listOutFromUnder.emplace_back(pLabel, *v2Out);
            const engine::Vec2 v2World =
                camera.ScreenToWorld(rect.Center() + *v2Out) - camera.ScreenToWorld(rect.Center());
            MoveWithWhatItCarries(*pLabel, v2World);
            // The bar that tells when he attacks, or gives up, is read with his name out there; where it would still
            // meet a control it goes under it.
            if (const engine::Node* pOwner = WalkingOwner(*pLabel)) {
                for (engine::Node* pBar : ShownStateBars(pOwner)) MoveBy(*pBar, v2World);
            }
            rect = {rect.min + *v2Out, rect.max + *v2Out};
        };
        if (bStepsOut) {
            stepOut();
            continue;
        }
        // Aside no further than the plate still spans its owner, up or down no further than its own height. The
        // player's own name, at her feet, may climb onto her as far as her middle: there it can be no one else's.
        const engine::Vec2 v2Most{rect.Size().x / 2, rect.Size().y};
        engine::Rect mostEachWay{-v2Most, v2Most};
        const engine::Node* pOwn = OwnCharacter();
        if (const auto* pText = pLabel->Get<engine::WorldText>();
            pOwn && pLabel->IsWithin(*pOwn) && pText && IsOwnName(*pText)) {
            const float fToHerMiddle = v2Owner.y - rect.Center().y;
            mostEachWay.max.y = std::max(mostEachWay.max.y, fToHerMiddle);
            mostEachWay.min.y = std::min(mostEachWay.min.y, fToHerMiddle);
        }
        const float fReach = std::max(glm::length(mostEachWay.min), glm::length(mostEachWay.max));
        std::optional<engine::Vec2> v2Move = ClearOfControls(rect, listControl, view, listOther, fReach, mostEachWay);
        // A tag that tells whose a character is must be seen while she is: where no short step clears it, it goes to
        // the other side of her, under her feet or over her head, and steps off the controls from there.
        if (const auto* pTag = pLabel->GetInParents<CStackedWorldLabel>(); !v2Move && pTag && pTag->m_bAlwaysShown) {
            const engine::Vec2 v2Over =
                ToTheOtherSide(rect, ScreenRectOf(camera, *owner), OwnBarsOnTheScreen(*pLabel, camera));
            const engine::Rect there{rect.min + v2Over, rect.max + v2Over};
            const auto meets = [&](const engine::Rect& other) { return other.Overlaps(there); };
            const bool bInView = there.min.x >= view.min.x && there.min.y >= view.min.y && there.max.x <= view.max.x &&
                                 there.max.y <= view.max.y;
            if (bInView && std::ranges::none_of(listControl, meets) && std::ranges::none_of(listOther, meets)) {
                v2Move = v2Over;
            } else if (const auto v2Then = ClearOfControls(there, listControl, view, listOther, glm::length(v2Most),
                                                           engine::Rect{-v2Most, v2Most})) {
                v2Move = v2Over + *v2Then;
            }
        }
        // One who reaches under a control that he is seen through, and whose name no short step clears, is on his way
        // under it or out from under it: his name steps out now, rather than go under the control for the few frames
        // until his middle is under it too, and come out elsewhere then.
        const bool bReachesUnderSeenThrough =
            std::ranges::any_of(listShowsBodies, [&](const engine::Rect& c) { return c.Overlaps(ownerOnTheScreen); });
        if (!v2Move && bSomeonesName && bReachesUnderSeenThrough) {
            stepOut();
            continue;
        }
        if (!v2Move) continue;
        const engine::Vec2 v2World =
            camera.ScreenToWorld(rect.Center() + *v2Move) - camera.ScreenToWorld(rect.Center());
        MoveWithWhatItCarries(*pLabel, v2World);
        rect = {rect.min + *v2Move, rect.max + *v2Move};
    }
}

std::optional<engine::Vec2> ClearOfControls(const engine::Rect& rect, std::span<const engine::Rect> listControl,
                                            const engine::Rect& view, std::span<const engine::Rect> listOther,
                                            float fReach, std::optional<engine::Rect> mostEachWay) {
    // Each way out of each control in its way is tried, the shortest first, until one clears them all within view.
    std::vector<engine::Vec2> listMove;
    for (const engine::Rect& control : listControl) {
        if (!control.Overlaps(rect)) continue;
        listMove.push_back({control.max.x - rect.min.x + kNameControlGap, 0});
        listMove.push_back({control.min.x - rect.max.x - kNameControlGap, 0});
        listMove.push_back({0, control.max.y - rect.min.y + kNameControlGap});
        listMove.push_back({0, control.min.y - rect.max.y - kNameControlGap});
    }
    std::ranges::sort(listMove, {}, [](const engine::Vec2& v2Move) { return glm::length(v2Move); });
    for (const engine::Vec2& v2Move : listMove) {
        if (glm::length(v2Move) > fReach) break;
        if (mostEachWay && (v2Move.x < mostEachWay->min.x || v2Move.x > mostEachWay->max.x ||
                            v2Move.y < mostEachWay->min.y || v2Move.y > mostEachWay->max.y))
            continue;
        const engine::Rect moved{rect.min + v2Move, rect.max + v2Move};
        const bool bInView = moved.min.x >= view.min.x && moved.min.y >= view.min.y && moved.max.x <= view.max.x &&
                             moved.max.y <= view.max.y;
        if (!bInView) continue;
        const auto meets = [&](const engine::Rect& other) { return other.Overlaps(moved); };
        if (std::ranges::none_of(listControl, meets) && std::ranges::none_of(listOther, meets)) return v2Move;
    }
    return std::nullopt;
}

std::optional<engine::Vec2> NearestClearOfControls(const engine::Rect& rect, engine::Vec2 v2Owner,
                                                   std::span<const engine::Rect> listControl, const engine::Rect& view,
                                                   std::span<const engine::Rect> listOther, float fReach) {
    const auto inTheWay = [&](const engine::Rect& moved) {
        const auto meets = [&](const engine::Rect& other) { return other.Overlaps(moved); };
        std::vector<engine::Rect> list;
        std::ranges::copy_if(listControl, std::back_inserter(list), meets);
        std::ranges::copy_if(listOther, std::back_inserter(list), meets);
        return list;
    };
    // Out of each side of what is in its way, and from there out of whatever that side still meets: a name under a
    // panel that would land on his own body below it goes on past his feet.
    const auto exits = [&](const engine::Vec2& v2From, std::vector<engine::Vec2>& listMove) {
        const engine::Rect moved{rect.min + v2From, rect.max + v2From};
        for (const engine::Rect& other : inTheWay(moved)) {
            listMove.push_back(v2From + engine::Vec2{other.max.x - moved.min.x + kNameControlGap, 0});
            listMove.push_back(v2From + engine::Vec2{other.min.x - moved.max.x - kNameControlGap, 0});
            listMove.push_back(v2From + engine::Vec2{0, other.max.y - moved.min.y + kNameControlGap});
            listMove.push_back(v2From + engine::Vec2{0, other.min.y - moved.max.y - kNameControlGap});
        }
    };
    std::vector<engine::Vec2> listFirst;
    exits({0, 0}, listFirst);
    std::vector<engine::Vec2> listMove = listFirst;
    for (const engine::Vec2& v2First : listFirst) exits(v2First, listMove);
    const auto offHim = [&](const engine::Vec2& v2Move) { return glm::distance(rect.Center() + v2Move, v2Owner); };
    std::ranges::sort(listMove, {}, offHim);
    for (const engine::Vec2& v2Move : listMove) {
        if (glm::length(v2Move) > fReach) continue;
        const engine::Rect moved{rect.min + v2Move, rect.max + v2Move};
        const bool bInView = moved.min.x >= view.min.x && moved.min.y >= view.min.y && moved.max.x <= view.max.x &&
                             moved.max.y <= view.max.y;
        if (bInView && inTheWay(moved).empty()) return v2Move;
    }
    return std::nullopt;
}

std::optional<engine::Vec2> BubbleClearOfControls(const engine::Rect& rect, float fSpeakerX,
                                                  const engine::Camera& camera, std::span<const engine::Rect> listOther,
                                                  const engine::Node* pSpeaker) {
    // The names are stepped off as the controls are: a line laid over a name hides whose it is. So is the player's
    // character, by another's line: the player watches her.
    std::vector<engine::Rect> listInTheWay = ControlsOfThePlayScreen();
    for (const engine::Rect& name : NamesInTheWorld()) listInTheWay.push_back(ScreenRectOf(camera, name));
    if (const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
        pCharacter && !(pSpeaker && pSpeaker->IsWithin(pCharacter->GetNode()))) {
        if (const std::optional<engine::Rect> body = BodyBox(pCharacter->GetNode()))
            listInTheWay.push_back(ScreenRectOf(camera, *body));
        // And the work in her hands, its bar and its words over her head.
        if (const std::optional<engine::Rect> work = WorkInHand(pCharacter->GetNode()))
            listInTheWay.push_back(ScreenRectOf(camera, *work));
    }
    if (std::ranges::none_of(listInTheWay, [&](const engine::Rect& other) { return other.Overlaps(rect); }))
        return std::nullopt;
    // A bubble moved further than that reads as the line of whoever stands under it now.
    const engine::Rect mostEachWay{{fSpeakerX - rect.max.x, -rect.Size().y}, {fSpeakerX - rect.min.x, rect.Size().y}};
    const float fReach = std::max(glm::length(mostEachWay.min), glm::length(mostEachWay.max));
    return ClearOfControls(rect, listInTheWay, ScreenRectOf(camera, camera.View()), listOther, fReach, mostEachWay);
}

namespace {

/// The names of the shades that a window lays over the whole screen behind it: a window's own mask, and the dusk over
/// which a talk is held, which is also what a tap goes on with.
constexpr std::string_view kShades[] = {"BG_Mask", "BG_Back"};

/// Whether the window lays a shade that is seen over the world behind it.
bool DimsTheWorld(CUIBase* pWnd) {
    if (!pWnd) return false;
    return std::ranges::any_of(kShades, [&](std::string_view szShade) {
        const engine::Node* pMask = pWnd->GetOptionalNode(szShade);
        const auto* pShade = pMask && pMask->IsActiveInHierarchy() ? pMask->Get<engine::Image>() : nullptr;
        return pShade && pShade->IsEnabled() && pShade->GetColor().a > 0;
    });
}

/// What the shown windows over the play screen draw on the screen, in pixels: those that dim the world behind them, or
/// those that do not.
std::vector<engine::Rect> WhatTheWindowsDraw(bool bDimming) {
    std::vector<engine::Rect> list;
    for (const sWindowCover* pCover : WindowCoversBetween(kPlayScreensTop, std::numeric_limits<int>::max())) {
        if (DimsTheWorld(FindWnd(pCover->eWnd)) != bDimming) continue;
        list.insert(list.end(), pCover->listDrawn.begin(), pCover->listDrawn.end());
    }
    return list;
}

}  // namespace

std::vector<engine::Rect> WhatTheDimmingWindowsDraw() {
    return WhatTheWindowsDraw(true);
}

std::vector<engine::Rect> WhatTheClearWindowsDraw() {
    return WhatTheWindowsDraw(false);
}

std::vector<engine::Rect> NamesInTheWorld(const engine::Node* pLeaveOut) {
    std::vector<engine::Rect> list;
    for (engine::WorldText* pText : engine::EnabledOfKind<engine::WorldText>()) {
        if (pText->GetSortingLayer() != engine::SortingLayer::UI || !pText->GetNode().IsActiveInHierarchy()) continue;
        if (pLeaveOut && pText->GetNode().IsWithin(*pLeaveOut)) continue;
        // One faded out of a crowd or hidden under a control is not there to be covered.
        if (pText->GetColor().a <= 0) continue;
        if (const std::optional<engine::Rect> box = NameBox(pText->GetNode())) list.push_back(*box);
    }
    return list;
}

namespace {

/// World units that the names which the edge of the view moves keep between them, as the stacked names do.
constexpr float kNamesApart = 0.04f;

/// A name that stands in the view with its owner: what it covers with the bars that it carries, in world units, and
/// how far the edge of the view moves it.
struct sNameInView {
    engine::Node* pLabel;
    engine::Rect plate;
    engine::Vec2 v2Move;
    /// Whether the edge moves it of itself, and not only by another moved onto it.
    bool bAtTheEdge = false;
};

/// Whether one name is part of the other's plate, as the words on a bar that a name carries.
bool OnePlate(const sNameInView& one, const sNameInView& other) {
    const auto Carries = [](const engine::Node& label, const engine::Node& part) {
        if (part.IsWithin(label)) return true;
        const std::vector<engine::Node*> listCarried = CarriedBy(label);
        return std::ranges::any_of(listCarried, [&](const engine::Node* pCarried) { return part.IsWithin(*pCarried); });
    };
    return Carries(*one.pLabel, *other.pLabel) || Carries(*other.pLabel, *one.pLabel);
}

engine::Rect MovedBy(const engine::Rect& rect, engine::Vec2 v2By) {
    return {rect.min + v2By, rect.max + v2By};
}

/// How much further a name must go to stand clear of one that the edge has moved onto it: on past it, the way that
/// one went.
engine::Vec2 OnPast(const engine::Rect& at, const engine::Rect& pusher, engine::Vec2 v2PusherMove) {
    if (std::abs(v2PusherMove.y) >= std::abs(v2PusherMove.x)) {
        if (v2PusherMove.y < 0) return {0, pusher.min.y - kNamesApart - at.max.y};
        return {0, pusher.max.y + kNamesApart - at.min.y};
    }
    if (v2PusherMove.x < 0) return {pusher.min.x - kNamesApart - at.max.x, 0};
    return {pusher.max.x + kNamesApart - at.min.x, 0};
}

// Each name moves as little as it takes to be in the view, and those that move the furthest stand first: one that
// such a move would lay on another goes on past it the same way, and so on down the line, so that names which stood
// apart, one climbed over another, stay apart against the edge. Two that lay on each other where they stood are parted
// only where the edge brings both in: past the view they were in no one's way.
void KeepApartAtTheEdge(std::vector<sNameInView>& list) {
    std::ranges::stable_sort(list, std::greater{}, [](const sNameInView& name) { return glm::length(name.v2Move); });
    for (std::size_t n = 1; n < list.size(); ++n) {
        sNameInView& name = list[n];
        // Each pass goes past one more of those before it: as many passes as there are of them are always enough.
        for (std::size_t nPass = 0; nPass < n; ++nPass) {
            bool bPushed = false;
            for (std::size_t nBefore = 0; nBefore < n; ++nBefore) {
                const sNameInView& before = list[nBefore];
                if (before.v2Move == engine::Vec2{}) continue;
                if (before.plate.Overlaps(name.plate) && !(before.bAtTheEdge && name.bAtTheEdge)) continue;
                if (OnePlate(before, name)) continue;
                const engine::Rect at = MovedBy(name.plate, name.v2Move);
                const engine::Rect there = MovedBy(before.plate, before.v2Move);
                if (!at.Overlaps(there)) continue;
                name.v2Move += OnPast(at, there, before.v2Move);
                bPushed = true;
            }
            if (!bPushed) break;
        }
    }
}

/// Where a tag that must always be seen, which the edge of the view pushes by `v2Move` in world units, lands clear of
/// the bars that its owner carries: there, or else as close on the other side of its owner, if that is in the view;
/// none where neither is clear. Pushed onto those bars, its words would lie over them.
std::optional<engine::Vec2> TagInViewOffItsBars(const engine::Node& label, const engine::Rect& plate,
                                                engine::Vec2 v2Move, const engine::Rect& owner,
                                                const engine::Camera& camera, const engine::Rect& view, float fMargin) {
    const std::vector<engine::Rect> listBars = OwnBarsOnTheScreen(label, camera);
    const auto clearAt = [&](engine::Vec2 v2By) {
        const engine::Rect there = ScreenRectOf(camera, {plate.min + v2By, plate.max + v2By});
        return std::ranges::none_of(listBars, [&](const engine::Rect& bar) { return bar.Overlaps(there); });
    };
    if (clearAt(v2Move)) return v2Move;
    const engine::Rect onTheScreen = ScreenRectOf(camera, plate);
    const engine::Vec2 v2Over = ToTheOtherSide(onTheScreen, ScreenRectOf(camera, owner), listBars);
    const engine::Vec2 v2World =
        camera.ScreenToWorld(onTheScreen.Center() + v2Over) - camera.ScreenToWorld(onTheScreen.Center());
    const engine::Rect there{plate.min + v2World, plate.max + v2World};
    if (IntoView(there, view, fMargin) != engine::Vec2{} || !clearAt(v2World)) return std::nullopt;
    return v2World;
}

}  // namespace

std::vector<const engine::Node*> CHudCover::KeepNamesInView(const engine::Camera& camera) {
    std::vector<const engine::Node*> listLeftBehind;
    std::vector<sNameInView> listInView;
    const engine::Rect view = camera.View();
    const float fPixelsPerUnit = ScreenRectOf(camera, view).Size().x / std::max(view.Size().x, 1e-4f);
    const float fMargin = kNameViewMargin / std::max(fPixelsPerUnit, 1e-4f);
    const std::vector<engine::Ref<engine::Node>> listWasIn = std::exchange(m_listOwnerInView, {});
    for (engine::WorldText* pText : engine::EnabledOfKind<engine::WorldText>()) {
        if (pText->GetSortingLayer() != engine::SortingLayer::UI) continue;
        engine::Node& label = pText->GetNode();
        const std::optional<engine::Rect> box = NameBox(label);
        if (!box) continue;
        // A name goes off the screen with its owner, once the middle of him has gone; one that nothing draws under goes
        // with its own place. A name that stands above or beside its owner would still show a cut piece at the edge
        // after the owner has gone, and one held at the edge over the last sliver of him reads as no one's.
        // Once in, it stays until the middle of him is a share of his size past the edge: the frames of a walk, and
        // the steps of one who walks along the edge, move the middle of him a little each way, and the name would
        // jump between the edge and his head each few frames.
        const std::optional<engine::Rect> owner = OwnerBox(label);
        const bool bWasIn = std::ranges::any_of(listWasIn, [&](const auto& pIn) { return pIn.Get() == &label; });
        const engine::Vec2 v2Band = owner && bWasIn ? owner->Size() * kOwnerLeavesBy : engine::Vec2{};
        const engine::Rect reach{view.min - v2Band, view.max + v2Band};
        if (owner ? !reach.Contains(owner->Center()) : !box->Overlaps(view)) {
            if (box->Overlaps(view)) listLeftBehind.push_back(&label);
            continue;
        }
        if (owner) m_listOwnerInView.emplace_back(&label);
        const engine::Vec2 v2Move = IntoView(*box, view, fMargin);
        const engine::Rect plate = PlateBox(label).value_or(*box);
        // A person's or a creature's name that the side of the view would push off the middle of him, who stands with
        // little more than that on the screen, reads as no one's, pinned at the edge between the controls: it waits,
        // hidden, until he has come far enough in for it to stand over him.
        if (owner && v2Move.x != 0 && label.GetInParents<CEntity>() &&
            (plate.min.x + v2Move.x > owner->Center().x || plate.max.x + v2Move.x < owner->Center().x)) {
            listLeftBehind.push_back(&label);
            continue;
        }
        listInView.push_back({&label, plate, v2Move, v2Move != engine::Vec2{}});
    }
    KeepApartAtTheEdge(listInView);
    for (const sNameInView& name : listInView) {
        if (name.v2Move == engine::Vec2{}) continue;
        // The friend's tag, pushed down by the edge or by a name held at it, keeps off the friend's own bars: on the
        // other side of him where there is no room over them, and hidden where there is room on neither side.
        engine::Vec2 v2Move = name.v2Move;
        const auto* pTag = name.pLabel->GetInParents<CStackedWorldLabel>();
        const std::optional<engine::Rect> owner = OwnerBox(*name.pLabel);
        if (pTag && pTag->m_bAlwaysShown && owner) {
            const std::optional<engine::Vec2> v2Clear =
                TagInViewOffItsBars(*name.pLabel, name.plate, v2Move, *owner, camera, view, fMargin);
            if (!v2Clear) {
                listLeftBehind.push_back(name.pLabel);
                continue;
            }
            v2Move = *v2Clear;
        }
        MoveWithWhatItCarries(*name.pLabel, v2Move);
    }
    return listLeftBehind;
}

std::vector<const engine::Node*> CHudCover::KeepMarksInView(const engine::Camera& camera) {
    std::vector<const engine::Node*> listLeftBehind;
    const engine::Rect view = camera.View();
    const float fPixelsPerUnit = ScreenRectOf(camera, view).Size().x / std::max(view.Size().x, 1e-4f);
    const float fMargin = kNameViewMargin / std::max(fPixelsPerUnit, 1e-4f);
    const auto keepInView = [&](engine::Node& mark, bool bAnyLayer) {
        const engine::Node* pOver = mark.Parent();
        if (!pOver || !mark.IsActiveInHierarchy()) return;
        const std::optional<engine::Rect> box = bAnyLayer ? DrawnBox(mark) : MarkerBox(mark);
        if (!box || !box->Overlaps(view)) return;
        const engine::Vec2 v2Move = IntoView(*box, view, fMargin);
        if (v2Move == engine::Vec2{}) return;
        // Held at the edge over a sliver of its thing, it would read as the mark of whatever stands there instead.
        if (!view.Contains(MiddleOfTheThing(*pOver, mark))) {
            listLeftBehind.push_back(&mark);
            return;
        }
        const engine::Vec3 v3Home = mark.LocalPosition();
        mark.SetPosition(mark.Position() + engine::Vec3{v2Move, 0});
        m_listMoved.push_back({&mark, v3Home, mark.LocalPosition()});
    };
    for (CWorldMark* pMark : engine::EnabledOfKind<CWorldMark>()) keepInView(pMark->GetNode(), true);
    for (COperatePointMarker* pMarker : engine::EnabledOfKind<COperatePointMarker>())
        keepInView(pMarker->MarkerNode(), false);
    return listLeftBehind;
}

void CHudCover::MoveWithWhatItCarries(engine::Node& label, engine::Vec2 v2By) {
    MoveBy(label, v2By);
    for (engine::Node* pCarried : CarriedBy(label)) MoveBy(*pCarried, v2By);
}

void CHudCover::MoveBy(engine::Node& node, engine::Vec2 v2By) {
    const engine::Vec3 v3Home = node.LocalPosition();
    node.SetPosition(node.Position() + engine::Vec3{v2By, 0});
    m_listMoved.push_back({&node, v3Home, node.LocalPosition()});
}

void CHudCover::Release() {
    // Unless something else has placed it since. The last move goes back first: a name moved into the view and then
    // off a control goes back through both to where it stood.
    const std::vector<sMoved> listMoved = std::exchange(m_listMoved, {});
    for (const sMoved& moved : std::views::reverse(listMoved)) {
        engine::Node* pNode = moved.pNode.Get();
        if (pNode && glm::distance(pNode->LocalPosition(), moved.v3Put) < 1e-4f) pNode->SetLocalPosition(moved.v3Home);
    }
    m_listLabel.clear();
    auto* pLooks = HiddenLooks(false);
    if (!pLooks) return m_listHidden.clear();
    auto& listLook = *pLooks;
    for (const engine::Ref<engine::Object>& pHidden : std::exchange(m_listHidden, {})) {
        const auto found = std::ranges::find_if(listLook, [&](const auto& look) { return look.pTarget == pHidden; });
        if (found == listLook.end()) continue;
        std::erase(found->listBy, this);
        if (!found->listBy.empty()) continue;
        // Unless something else has faded it since.
        if (engine::Object* pTarget = found->pTarget.Get();
            pTarget && std::abs(AlphaOf(*pTarget) - found->fSet) < kSameAlpha) {
            SetAlpha(*pTarget, found->fAlpha);
        }
        listLook.erase(found);
    }
}

bool CHudCover::Hides(const engine::Node& label) const {
    return std::ranges::any_of(m_listLabel,
                               [&](const engine::Ref<engine::Node>& pNode) { return pNode.Get() == &label; });
}
