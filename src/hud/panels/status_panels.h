#pragma once

#include <deque>

#include "core/clock_listeners.h"
#include "core/events.h"
#include "data/language_mgr.h"
#include "engine/scene/schema.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

/// The game clock of the play screen, in the text on its own node, in the language of the moment.
class CUIInputGameTime final : public engine::Component, public IClockChangeHandler, public ILanguageChangeHandler {
public:
    static void Describe(engine::Schema<CUIInputGameTime>& /*schema*/) {}

    /// Writes the game time as the clock displays it; nothing without a text or a clock.
    void UpdateView();
    void OnClockChange(int nClockID, int nOldGameTimeSecond, int nNewGameTimeSecond) override;
    void OnLanguageChange(LanguageEnum /*eLanguage*/) override { UpdateView(); }

private:
    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
};

/// The name of the current scene, in the text on its own node, in the language of the moment.
class CUIInputSceneName final : public engine::Component,
                                public BaseCore::IEventExecuteSink,
                                public ILanguageChangeHandler {
public:
    static void Describe(engine::Schema<CUIInputSceneName>& /*schema*/) {}

    /// Writes the current scene's name; nothing outside a scene.
    void Refresh();
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    void OnLanguageChange(LanguageEnum /*eLanguage*/) override { Refresh(); }

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Announces, one after another, each shown buff that the player's character receives.
class CUIInputBuffTips final : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CUIInputBuffTips>& schema);

    /// Announces the next buff of the queue, for as long as its animation runs, and hides the panel once the queue is
    /// empty; nothing while one is being announced.
    void ShowTips();
    /// Ends the announcement and starts the next.
    void OnTipsEnd();
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// The buff being announced, 0 for none.
    int CurrentBuff() const { return m_nCurBuffID; }
    /// The buffs waiting to be announced, first first.
    const std::deque<int>& Queue() const { return m_listBuff; }

    engine::Ref<engine::Animator> m_pAnimator;
    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Text> m_pLb_UITitle;
    /// Seconds of game time that one notice stays.
    float m_fAnimTime = 3;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    /// Whether a window over the play screen stands over some of the notice's place.
    bool StandsUnderAWindow() const;
    static bool IsPlayers(const engine::Any& sData, int& nBuffID);

    std::deque<int> m_listBuff;
    int m_nCurBuffID = 0;
    bool m_bTipsWorking = false;
};
