#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/events.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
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
    /// The same with plain texts by id: the card reads them again when the player changes the language.
    virtual void AddNotifyByID(int nNameID, std::string_view szIcon, int nTitleID, int nDescID) = 0;
    /// The same with a text that holds names and counts, which `makeDesc` says in the language of the moment.
    virtual void AddNotifyByID(int nNameID, std::string_view szIcon, int nTitleID,
                               std::function<std::string()> makeDesc) = 0;
};

/// Only turns a request into the event that the HUD's panel shows.
class CNotifySystem final : public INotifySystem {
public:
    void AddNotify(std::string_view szName, std::string_view szIcon, std::string_view szTitle,
                   std::string_view szDesc) override;
    void AddNotifyByID(int nNameID, std::string_view szIcon, int nTitleID, int nDescID) override;
    void AddNotifyByID(int nNameID, std::string_view szIcon, int nTitleID,
                       std::function<std::string()> makeDesc) override;
};

/// One card: an icon and a name; a tap opens its title and text in the yes/no box, and Yes takes the card away.
class CUIInputNotifyItem : public engine::Component, public ILanguageChangeHandler {
public:
    static void Describe(engine::Schema<CUIInputNotifyItem>& schema);

    /// Shows the icon and the name on the card, and keeps the title and the text for the box that a tap opens.
    void Init(std::string_view szName, std::string_view szIcon, std::string_view szTitle, std::string_view szDesc);
    /// Ties the name, the title and the text to their ids, 0 leaving one as it is, and reads them in the current
    /// language now and after each change of it.
    void SetTextIDs(int nNameID, int nTitleID, int nDescID);
    /// Has the text made anew in the current language now and after each change of it; none leaves it as it is.
    void SetDescMaker(std::function<std::string()> makeDesc);
    void OnLanguageChange(LanguageEnum eLanguage) override;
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
    void OnEnabled() override;
    void OnDisabled() override;
    void OnTweenEnd();

    std::string m_szTitle;
    std::string m_szDesc;
    int m_nNameID = 0;
    int m_nTitleID = 0;
    int m_nDescID = 0;
    std::function<std::string()> m_makeDesc;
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
