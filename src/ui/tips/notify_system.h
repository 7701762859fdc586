#pragma once

#include <string>
#include <string_view>

#include "core/events.h"
#include "core/game_system.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

/// Notifications: cards that wait on the HUD until the player has read them.
class INotifySystem : public IGameSubsystem {
public:
    virtual void AddNotify(std::string_view szName, std::string_view szIcon, std::string_view szTitle,
                           std::string_view szDesc) = 0;
};

/// Only turns a request into the event that the HUD's panel shows.
class CNotifySystem final : public INotifySystem {
public:
    void AddNotify(std::string_view szName, std::string_view szIcon, std::string_view szTitle,
                   std::string_view szDesc) override;
};

/// One card: an icon and a name; a tap opens its title and text in the yes/no box, and Yes takes the card away.
class CUIInputNotifyItem : public engine::Component {
public:
    static void Describe(engine::Schema<CUIInputNotifyItem>& schema);

    /// Shows the icon and the name on the card, and keeps the title and the text for the box that a tap opens.
    void Init(std::string_view szName, std::string_view szIcon, std::string_view szTitle, std::string_view szDesc);
    /// Slides in, after half a second for each card ahead of it; calls back once, when it is in.
    void PlayTween(int nIndex, engine::Callback<> onEndCallback);
    void OnClick();
    void OnClickConfirm(const engine::Any& pObj);

    engine::Ref<engine::Button> m_pBt_Select;
    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::CanvasGroup> m_pCanvasGroup;

private:
    void OnCreated() override;
    void OnTweenEnd();

    std::string m_szTitle;
    std::string m_szDesc;
    engine::Callback<> m_onTweenEndCallback;
};

/// Lines the cards up in its content node as they are posted, letting a burst of them enter one after another.
class CUIInputNotifyPanel : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CUIInputNotifyPanel>& schema);

    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    engine::Ref<engine::Node> m_pContent;
    engine::Ref<CUIInputNotifyItem> m_pTemplate;
    /// Entries that have started and not yet ended.
    int m_nTweenID = 0;

private:
    void OnCreated() override;
    void OnEnabled() override { Events::Sub(this, eMSG::Notify_Add); }
    void OnDisabled() override { Events::UnSub(this, eMSG::Notify_Add); }
    void OnTweenEnd() { m_nTweenID = std::max(m_nTweenID - 1, 0); }
};
