#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "combat/entity.h"
#include "engine/base/math.h"
#include "hud/world/hud_cover.h"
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
    /// Lifts each working bubble, in the order of its pool, over the names that it lies on as they are drawn this
    /// frame, once the camera has moved and the names have taken their places, which comes after the bubbles' own
    /// late step; first it stands beside a bubble before it that it still lies on.
    static void ClimbOverPlacedNames();

    /// By text id, in the player's language.
    void Show(int nStringID, engine::Node* pTransform);
    /// An empty text shows nothing.
    void Show(std::string_view szText, engine::Node* pTransform);
    /// Hides the bubble `REQ_HIDE_TIME` seconds from now.
    void ReqHide();
    /// Hides the bubble at once, cancels a pending hide and lets the speaker go.
    void Hide();
    bool IsWorking() const { return m_bWorking; }
    /// None once the bubble has hidden.
    engine::Node* GetTargetTransform() const { return m_pFollowTransform.Get(); }
    /// What the bubble covers, in world units.
    engine::Rect Box() const;

private:
    void OnCreated() override;
    void OnDisabled() override { Hide(); }
    void OnLateFrame() override;

    void SetChildrenActive(bool bActive) const;
    /// Lifts the bubble above every working bubble before it in the pool that it would cover, so that the lines of
    /// people who stand close together can all be read.
    void StackAboveEarlierBubbles();
    void SetLift(float fLift);
    /// Moves the bubble, as little as it takes, to keep it within the view while its speaker stands in it; one whose
    /// speaker has left the view goes with him, and the play screen hides it while a piece of it would show cut at the
    /// edge.
    void KeepInView();
    /// Steps the bubble aside, as little as it takes, off a bubble before it that the edge of the view has brought it
    /// back onto, as two lines said near the top of the screen are: side by side, each still over its speaker and
    /// within the view. One that the top of the view holds down steps so too from a name level with it that lies on
    /// it or close beside it, which it cannot climb over. One that no such step clears stays where it is.
    void StepAsideOfEarlierBubbles();
    /// Parts this bubble and the working bubbles before it in its row, that the top of the view holds down onto each
    /// other, each to the side of its own speaker, so that they stand side by side, each still over its speaker, within
    /// the view and clear of the other bubbles before it: so those who stand close together at the top of the screen, a
    /// boxer, the one who has just stepped into the ring with him and whoever calls out beside them, are all read,
    /// where none can climb over the others nor step aside alone. Nothing where they cannot part so.
    void StandBesideEarlierBubbles();
    /// Moves the bubble, as little as it takes, off the controls of the play screen and clear of names and of the
    /// bubbles before it, so that its line is read rather than hidden under a control; never so far that it no longer
    /// stands over its speaker, and where that is not far enough it stays, under the control.
    void KeepOffControls();
    /// Lifts the bubble over the names that it still lies on, where no short step cleared them, so that no one's name
    /// is hidden under another's line; one that would leave the view for it goes down below them instead, where a short
    /// drop within the view clears them, and else stays.
    void ClimbOverNames();
    /// Hides the bubble, where it stands now, while it meets a control, so that it is never drawn cut across one.
    void HideUnderControls();
    /// The working bubbles before this one in the pool, and where they stand now, in world units.
    std::vector<CUIHeadTalk*> EarlierWorkingBubbles() const;
    std::vector<engine::Rect> EarlierBubbles() const;

    engine::Ref<engine::Text> m_pLb_Text;
    /// Where each part of the bubble stands over the speaker when nothing is in its way, in canvas units.
    std::vector<std::pair<engine::Ref<engine::Node>, engine::Vec2>> m_listPartPlace;
    /// How far the bubble stands above that place, in canvas units.
    float m_fLift = 0;
    /// How far the bubble stands to the side of that place, to keep within the view, in canvas units.
    float m_fShiftX = 0;
    /// The widest that a bubble gets, in canvas units.
    float m_fDefaultWidth = 0;
    bool m_bWorking = false;
    engine::Ref<engine::Node> m_pFollowTransform;
    /// Keeps the bubble under the controls from where it has placed itself in this frame.
    CHudCover m_controlCover;
};

/// Shows rising tips over its entity, through a tips group of its own.
class CHeadTipsPart : public CEntityPartBase {
public:
    static void Describe(engine::Schema<CHeadTipsPart>& /*schema*/) {}

    /// Adds a line to its group; nothing while the entity has no tips group.
    void ShowFlowTips(eTipsUrgentType eType, std::string_view szText);

private:
    void OnCreated() override;
    /// Its lines rise over the head, up to where the play screen's controls stand at the top of the screen: they move
    /// clear of those controls, as little as it takes, while they still stand over her.
    void OnLateFrame() override;

    engine::Ref<CUITipsGroup> m_pTipsGroup;
    /// Where the group stands beside its parent when no control is in its way.
    engine::Vec3 m_v3Home{};
};
