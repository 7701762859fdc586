#pragma once

#include <string_view>

#include "combat/entity.h"
#include "ui/tips_system.h"

class CUITipsGroup;

// TODO: the speech bubble and the head tips; only what the tips service calls is declared so far.

/// A speech bubble that follows a transform, types its text and hides a while after it is complete.
class CUIHeadTalk : public engine::Component {
public:
    static constexpr float REQ_HIDE_TIME = 5;

    static void Describe(engine::Schema<CUIHeadTalk>& /*schema*/) {}

    /// An empty text shows nothing.
    void Show(std::string_view szText, engine::Node* pTransform);
    bool IsWorking() const { return m_bWorking; }
    /// None once the bubble has hidden.
    engine::Node* GetTargetTransform() const { return m_pFollowTransform.Get(); }

private:
    bool m_bWorking = false;
    engine::Ref<engine::Node> m_pFollowTransform;
};

/// Shows rising tips over its entity, through a tips group of its own.
class CHeadTipsPart : public CEntityPartBase {
public:
    static void Describe(engine::Schema<CHeadTipsPart>& /*schema*/) {}

    void ShowFlowTips(eTipsUrgentType eType, std::string_view szText);

private:
    engine::Ref<CUITipsGroup> m_pTipsGroup;
};
