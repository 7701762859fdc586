#pragma once

#include "core/events.h"
#include "core/timers.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace engine {
class WorldText;
}

/// The label over a hunting spot: the bait that lies there and the time left until the hunt is due, counted down
/// every second. A spot without a hunt hides its label.
class CUIHuntWorldTips final : public engine::Component,
                               public BaseCore::IEventExecuteSink,
                               public BaseCore::ITimerHandler {
public:
    static void Describe(engine::Schema<CUIHuntWorldTips>& schema) {
        schema.Field("m_nHuntID", &CUIHuntWorldTips::m_nHuntID);
    }

    /// Writes the bait's name and the time left, rounded up, or the due text once the time is over; nothing while the
    /// spot has no hunt.
    void UpdateView();
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    void OnTimer(int dwEventID) override;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    int m_nHuntID = 0;
    engine::Ref<engine::WorldText> m_pLb_Tips;
};
