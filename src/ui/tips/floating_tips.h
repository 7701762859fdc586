#pragma once

#include <list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/timers.h"
#include "ui/tips_system.h"
#include "ui/ui_base.h"

class CUITipsGroup;

/// One line of a tips group: it fades out as it rises, and goes once it is high enough.
class CUITipsItem : public engine::Component {
public:
    static void Describe(engine::Schema<CUITipsItem>& schema);

    /// Puts the line at its group's origin, to rise at that speed until it is that far up.
    void Create(CUITipsGroup* pMaster, float fDestroyDistance, float fSpeed);
    /// Colours the text by urgency and starts the fade, once the line has stood still that many seconds, and, when
    /// asked, until the player has pressed a key or the screen after that.
    void SetText(eTipsUrgentType eType, std::string_view szText, float fHoldSeconds = 0, bool bUntilSeen = false);
    /// Colours the text by urgency and keeps it where it stands, whole, until the group lets it go.
    void SetLastingText(eTipsUrgentType eType, std::string_view szText);
    float GetY() const;
    float GetHeight() const;
    void SetY(float fy);
    /// Canvas units that the line has still to rise before it has faded away; none for a lasting line.
    float SeenRiseLeft() const;
    /// Whether the line has faded away and rises on unseen until it goes.
    bool HasFaded() const { return !m_bLasting && m_fFading >= fFadeSeconds; }
    /// Whether the line stands, whole, until the player has pressed a key or the screen.
    bool WaitsToBeSeen() const { return m_bUntilSeen; }
    /// Hides a line that waits to be seen while a window stands over it, and shows it again once it stands clear:
    /// while it is hidden its seconds do not run and no press counts as the player having seen it.
    void KeepBack(bool bBack);
    bool IsKeptBack() const { return m_bKeptBack; }
    /// Forgets the group and destroys the line.
    void Release();

    /// Seconds that the text and its backing take to fade out.
    float fFadeSeconds = 2;
    /// Seconds that a line of words to be read stands whole before it rises: with the fade, about as long as a card
    /// of the important tips is seen.
    static constexpr float kReadingHoldSeconds = 3;

private:
    void OnFrame() override;
    /// Lets the text, and its backing, fade out after that many seconds.
    void StartFading(float fAfterSeconds);

    float m_fDestroyDistance = 0;
    engine::Ref<CUITipsGroup> m_pMaster;
    float m_fSpeed = 0;
    /// Seconds since the fade began.
    float m_fFading = 0;
    /// Seconds that the line still stands before it rises and fades.
    float m_fHoldLeft = 0;
    bool m_bInit = false;
    bool m_bLasting = false;
    /// The line waits, whole, for the player to press a key or the screen before it rises.
    bool m_bUntilSeen = false;
    bool m_bKeptBack = false;
};

/// Stacks floating tips at its origin and lets them rise, in real time, so that they move while the game stands still.
class CUITipsGroup : public engine::Component {
public:
    static void Describe(engine::Schema<CUITipsGroup>& schema);

    /// Nothing: the tips start at the group's own origin.
    void Create(engine::Node* /*pStartPoint*/) {}
    /// Adds a line at the origin and pushes the older ones up as far as it overlaps them; nothing, and false, when the
    /// line template is missing.
    bool AddTips(eTipsUrgentType eType, std::string_view szText, float fHoldSeconds = 0, bool bUntilSeen = false);
    /// Puts a lasting line under that key at the origin, below the rising ones, or gives the one there the new text.
    void AddLastingTips(int nKey, eTipsUrgentType eType, std::string_view szText);
    /// Destroys the lasting line of that key, if there is one.
    void RemoveLastingTips(int nKey);
    /// Forgets the line without destroying it; a line that goes does this itself.
    void RemoveTips(CUITipsItem* pItem);
    /// Lowers each line that waits to be seen as far as it stands past the top of the screen, or on an older one that
    /// waits, so that it is still there to be read when the player looks.
    void KeepWaitingOnTheScreen();
    /// Destroys every line.
    void Release();

    /// Newest first.
    const std::list<engine::Ref<CUITipsItem>>& Items() const { return m_listItems; }

    /// Canvas units above the origin at which a tip goes.
    float m_fDestroyDistance = 300;
    /// Canvas units a second.
    float m_fSpeed = 60;
    std::string m_szPrefabName = "ui_tips_item.prefab";

private:
    /// Stacks the lasting lines from the origin up, oldest lowest, and pushes the rising tips up only as far as a
    /// newer one, or a lasting line, overlaps them.
    void Refresh();
    /// A new line from the template, or null when it is missing.
    CUITipsItem* MakeItem();

    std::list<engine::Ref<CUITipsItem>> m_listItems;
    /// Oldest first.
    std::vector<std::pair<int, engine::Ref<CUITipsItem>>> m_listLasting;
};

/// The everyday feedback: short lines low on the screen that rise and fade, drawn over every window.
class CUI_Game_Tips : public CUIBase, public BaseCore::IFrameHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Tips;
    CUI_Game_Tips() : CUIBase(kID) {}

    /// Nothing, and false, when the window has no "TipsGroup" or no line could be made. The line stands whole for the
    /// seconds given before it rises, and, when asked, until the player has pressed a key or the screen after that.
    bool ShowTips(eTipsUrgentType eType, std::string_view szText, float fHoldSeconds = 0, bool bUntilSeen = false);
    void ShowLastingTips(int nKey, eTipsUrgentType eType, std::string_view szText);
    void HideLastingTips(int nKey);
    void OnFrameCallback(float fDt) override;

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override;
    void OnRelease() override;
    /// Moves the place that the tips rise from where none of their way, while they are seen, crosses a window's edge or
    /// meets what it shows, its title too: up or down, and to one side of the title where they must.
    void KeepWholeOverWindows();
    /// Finds the tips their place over the windows, and keeps the lines that wait to be seen on the screen.
    void PlaceTips();
    /// Hides each line that waits to be seen where a window stands over it, as one may where the burst of tips after
    /// it pushed it, until the window has gone or the line stands clear of it.
    void KeepWaitingOffWindows();

    engine::Ref<CUITipsGroup> m_pTipsGroup;
    /// Where the group rests while no window is in the tips' way, in canvas units.
    engine::Vec2 m_v2Rest{0};
};
