#pragma once

#include <string_view>

#include "combat/entity.h"
#include "ui/tips_system.h"

class CUITipsGroup;
namespace engine {
class Text;
}

/// A speech bubble that follows a transform, types its text and hides a while after it is complete.
class CUIHeadTalk : public engine::Component {
public:
    /// Seconds of game time that a whole line stays.
    static constexpr float REQ_HIDE_TIME = 5;
    static constexpr float kCharsPerSecond = 20;

    static void Describe(engine::Schema<CUIHeadTalk>& /*schema*/) {}

    void Show(int nStringID, engine::Node* pTransform);
    /// An empty text shows nothing.
    void Show(std::string_view szText, engine::Node* pTransform);
    void ReqHide();
    void Hide();
    bool IsWorking() const { return m_bWorking; }
    /// None once the bubble has hidden.
    engine::Node* GetTargetTransform() const { return m_pFollowTransform.Get(); }

private:
    void OnCreated() override;
    void OnDisabled() override { Hide(); }
    void OnLateFrame() override;

    void SetChildrenActive(bool bActive) const;

    engine::Ref<engine::Text> m_pLb_Text;
    /// The widest that a bubble gets, in canvas units.
    float m_fDefaultWidth = 0;
    bool m_bWorking = false;
    engine::Ref<engine::Node> m_pFollowTransform;
};

/// Shows rising tips over its entity, through a tips group of its own.
class CHeadTipsPart : public CEntityPartBase {
public:
    static void Describe(engine::Schema<CHeadTipsPart>& /*schema*/) {}

    void ShowFlowTips(eTipsUrgentType eType, std::string_view szText);

private:
    void OnCreated() override;

    engine::Ref<CUITipsGroup> m_pTipsGroup;
};
