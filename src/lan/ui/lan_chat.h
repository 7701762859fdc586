#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events.h"
#include "core/timers.h"
#include "hud/input/see_through_hud.h"
#include "hud/input/whole_hud_parts.h"
#include "ui/ui_base.h"
#include "ui/widgets/scroll_list.h"

namespace engine {
class Text;
}

namespace LAN {

/// The chat's panel with its lines, field and send button, and the button that folds it away: seen whole or not at
/// all under the windows, and kept clear by the labels of the world beside the play screen's controls.
inline constexpr sWholeHudPart kLanChatParts[] = {{"Panel_Chat"}, {"Bt_Visible"}};

/// One line of the chat.
class CUILanInputChatItem : public CScrollListItem {
public:
    struct sItemData : sBaseData {
        /// The finished line, as it is shown.
        std::string szText;
    };

    static void Describe(engine::Schema<CUILanInputChatItem>& schema);

    engine::Ref<engine::Text> m_pLb_Text;

private:
    void OnRefresh(const engine::Any& data) override;
};

/// The chat of a shared place: a field with a send button, the last 50 lines, and a fold button whose red dot tells
/// of lines that came while the panel was folded. A line is sent by this machine's player's character and shown on
/// every machine when the host passes it back, the sender's own included.
class CUI_Lan_Chat final : public CUIBase, public BaseCore::IFrameHandler, public BaseCore::IEventVoteSink {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Lan_Chat;
    /// The lines kept.
    static constexpr std::size_t kMostLines = 50;
    /// The letters of a line that are shown; the rest of a longer one is cut.
    static constexpr std::size_t kMostLetters = 256;
    CUI_Lan_Chat() : CUIBase(kID) {}

    /// The line that a player wrote, as this machine shows it: its own player's and the other's in their own formats.
    /// What was written is only the argument of the format, cut to its length, and shows markup as it was typed.
    static std::string FormatLine(bool bOwnLine, std::string_view szContent);

    /// A line as the host takes it from a player, before it passes it on: at most kMostLetters letters, never cut
    /// inside one.
    static std::string CutLine(std::string_view szContent);

    /// Appends a finished line, whether or not the window is shown, keeping the newest `kMostLines`, and lights the red
    /// dot while the panel is folded. The lines kept while the window is hidden are dropped when it shows again.
    void AddChat(const std::string& szLine);
    /// Sends a line through this machine's player's character; nothing for an empty one.
    void ReqChat(const std::string& szContent);
    /// Sends what the field holds, as `ReqChat` does.
    void OnClickSend();
    /// Folds the panel of lines, or unfolds it and puts the red dot out.
    void OnClickVisible();
    /// A cancelled edit empties the field; a finished one leaves it for the send button.
    void OnEditEndCallback(const std::string& szContent);
    /// Plays that state on the panel's animator; nothing without one.
    void PlayPanelAnimation(std::string_view szAnimationName) const;

    void OnFrameCallback(float fDt) override;
    /// Keeps the keys from the game while the field is being typed into.
    bool OnVote(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// Whether the panel of lines is open, as the visibility button last left it.
    bool IsPanelVisible() const { return m_bIsVisible; }
    /// The lines kept, the newest `kMostLines` at most.
    std::size_t LineCount() const { return m_listChatData.size(); }

private:
    bool OnLoadWidget() override;
    void OnShowEnd(const engine::Any& pData) override;
    void OnHideEnd() override;
    void OnRelease() override;
    void Unsubscribe();
    std::string FieldText() const;

    ScrollListData m_listChatData;
    /// The panel starts unfolded, and keeps the player's choice across hiding and showing.
    bool m_bIsVisible = true;
    CWholeHudParts m_whole;
    CSeeThroughHud m_seeThrough;
};

}  // namespace LAN
