#pragma once

#include "core/events.h"
#include "engine/scene/schema.h"

/// A group of HUD elements that others can hide: it stays hidden while anyone holds a lock on it.
class CUIInputPanelVisible : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    enum class ePanelEnum { Null = 0, TopLeft = 1, TopRight = 2, DownLeft = 3, DownRight = 4, ChangeShortcut = 5 };

    static void Describe(engine::Schema<CUIInputPanelVisible>& schema) {
        schema.Field("m_ePanel", &CUIInputPanelVisible::m_ePanel);
    }

    void SubHideLock();
    /// Never below 0.
    void UnsubHideLock();
    void UpdateVisible();
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    ePanelEnum GetPanel() const { return m_ePanel; }
    int GetHideLock() const { return m_nHideLock; }

    ePanelEnum m_ePanel = ePanelEnum::Null;

private:
    void OnCreated() override;
    void OnDestroyed() override;

    int m_nHideLock = 0;
};
