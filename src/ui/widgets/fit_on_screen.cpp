/*
 * Computes one even scale from the parent's size and its own, on being enabled and in every frame,
 * so that it follows a change of either.
 */
#include "ui/widgets/fit_on_screen.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/schema.h"

void CUIFitOnScreen::Describe(engine::Schema<CUIFitOnScreen>& schema) {
    schema.Field("m_fMargin", &CUIFitOnScreen::m_fMargin);
    schema.Field("m_fAbove", &CUIFitOnScreen::m_fAbove);
}

void CUIFitOnScreen::Fit() {
    engine::Node& node = GetNode();
    const engine::Node* pParent = node.Parent();
    const engine::RectTransform* pRoom = pParent ? pParent->FindRect() : nullptr;
    const engine::RectTransform* pOwn = node.FindRect();
    if (!pRoom || !pOwn) return;
    const engine::Vec2 vRoom = pRoom->Size();
    const engine::Vec2 vOwn = pOwn->Size();
    // An empty frame would mean a division by zero; it keeps its scale until it has a size.
    if (vOwn.x <= 0 || vOwn.y <= 0) return;
    // The frame stands in the middle of its window, so each half of it has half the room.
    const float fAcross = (vRoom.x / 2 - m_fMargin) / (vOwn.x / 2);
    // `m_fAbove` shrinks with the frame and so belongs to the divisor; the margin does not shrink
    // and is taken from the room.
    const float fDown = (vRoom.y / 2 - m_fMargin) / (vOwn.y / 2 + m_fAbove);
    // With the default margins, a 1200 by 800 frame in a 1280 by 720 room gets min(616 / 600, 336
    // / 448) = 0.75. The lower bound keeps the scale positive when the margins use up the room.
    const float fScale = std::clamp(std::min(fAcross, fDown), 0.1f, 1.0f);
    if (node.LocalScale().x != fScale) node.SetLocalScale({fScale, fScale, 1});
}
