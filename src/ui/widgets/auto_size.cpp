/*
 * Three components here set their own node's size from something measured. One follows another
 * node, one narrows a text box to its text, and one wraps a background around a text. The first
 * and the last measure again in every frame, while the text box does so when it is enabled and
 * when its text reports a change.
 */
#include "ui/widgets/auto_size.h"

#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

namespace {

// Two of the callers run in every frame, so an unchanged size costs a comparison and no write.
void SetSizeIfOther(engine::Node& node, engine::Vec2 vSize) {
    if (node.GetRect().Size() != vSize) node.GetRect().SetSize(vSize);
}

}  // namespace

void CAutoSizeWithContentSizeFitter::Describe(engine::Schema<CAutoSizeWithContentSizeFitter>& schema) {
    schema.Field("targetFitter", &CAutoSizeWithContentSizeFitter::targetFitter);
    schema.Field("x", &CAutoSizeWithContentSizeFitter::x);
    schema.Field("y", &CAutoSizeWithContentSizeFitter::y);
    schema.Field("max_x", &CAutoSizeWithContentSizeFitter::max_x);
    schema.Field("max_y", &CAutoSizeWithContentSizeFitter::max_y);
}

void CAutoSizeWithContentSizeFitter::OnEnabled() {
    UpdateSize();
}

void CAutoSizeWithContentSizeFitter::UpdateSize() {
    if (!targetFitter) return;
    const engine::Vec2 vTarget = targetFitter->GetRect().Size();
    // With a target 300 wide, `x` = 20 and `max_x` = 310, the width becomes min(320, 310) = 310.
    SetSizeIfOther(GetNode(), {std::min(vTarget.x + x, max_x), std::min(vTarget.y + y, max_y)});
}

void CTextAdjustWidth::Describe(engine::Schema<CTextAdjustWidth>&) {}

void CTextAdjustWidth::OnCreated() {
    // The designed width has to be read before the first narrowing. OnTextChange overwrites the
    // box's width, so a limit read there could shrink but never grow back.
    m_fLimitWidth = GetNode().GetRect().Size().x;
    m_pText = GetNode().Get<engine::Text>();
    if (m_pText) m_pText->onChanged.Add({this, &CTextAdjustWidth::OnTextChange});
}

void CTextAdjustWidth::OnTextChange() {
    if (!m_pText) return;
    const float fWidth = std::min(m_pText->PreferredSize(engine::kAcross), m_fLimitWidth);
    const engine::Vec2 vSize = GetNode().GetRect().Size();
    SetSizeIfOther(GetNode(), {fWidth, vSize.y});
}

void CUITextBGAutoSize::Describe(engine::Schema<CUITextBGAutoSize>& schema) {
    schema.Field("m_pText", &CUITextBGAutoSize::m_pText);
    schema.Field("m_fGapWidth", &CUITextBGAutoSize::m_fGapWidth);
    schema.Field("m_fGapHeight", &CUITextBGAutoSize::m_fGapHeight);
}

void CUITextBGAutoSize::OnFrame() {
    if (!m_pText) return;
    // Without this case the margins alone would leave a box of 25 by 10 at the default gaps.
    if (m_pText->GetText().empty()) return SetSizeIfOther(GetNode(), {});
    const engine::Vec2 vText = m_pText->GetNode().GetRect().Size();
    SetSizeIfOther(GetNode(), {vText.x + m_fGapWidth, vText.y + m_fGapHeight});
}
