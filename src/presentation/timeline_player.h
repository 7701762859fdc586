#pragma once

#include <vector>

#include "core/events.h"
#include "engine/scene/bound_calls.h"
#include "engine/scene/component.h"

namespace engine {
class Director;
}

enum class eTimelineUpdateMode { GameTime, UnscaledGameTime };

/// The root of one cut-scene. Its children, among them the director, are shown only while it plays, and for that time
/// the player's input is blocked.
class CTimelinePlayer : public engine::Component, public BaseCore::IEventVoteSink {
public:
    static void Describe(engine::Schema<CTimelinePlayer>& schema);

    void PlayTimeline(eTimelineUpdateMode eUpdateMode, engine::Callback<> onEndCallback);
    void Finish();
    /// Holds the cut-scene while the dialogue window shows this line.
    void ExTalk(int nHeadID);

    bool OnVote(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void OnQuit() override { m_bApplicationQuit = true; }

    engine::Director* FindDirector() const;
    engine::Routine ExPlay();
    void OnDirectorStopped();

    engine::Ref<engine::Director> m_pDirector;
    engine::Callback<> m_onEndCallback;
    bool m_bApplicationQuit = false;
    bool m_bIsPlaying = false;
    float m_fTimeCount = 0;
    bool m_bFinish = false;
};

/// Makes calls when the director of its node has reached their times; once only, even if it is rewound.
class CTimelineMark : public engine::Component {
public:
    struct sTimelineTrigger {
        static void Describe(engine::Schema<sTimelineTrigger>& schema);

        bool bTrigger = false;
        float fTriggerTime = 0;
        engine::BoundCalls pTriggerEvent;
    };

    static void Describe(engine::Schema<CTimelineMark>& schema);

    std::vector<sTimelineTrigger> m_listTrigger;

private:
    void OnCreated() override;
    void OnFrame() override;

    engine::Ref<engine::Director> m_pDirector;
};

/// Makes calls when the director of its node starts and stops.
class CTimelineEvent : public engine::Component {
public:
    static void Describe(engine::Schema<CTimelineEvent>& schema);

    engine::BoundCalls onPlay;
    engine::BoundCalls onStop;

private:
    void OnCreated() override;
};

/// Shows or hides the direct children of a node.
void SetChildrenActive(const engine::Node& rParent, bool bActive);
