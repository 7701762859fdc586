#pragma once

#include <functional>
#include <vector>

#include "core/events.h"
#include "engine/base/object.h"

/// Notes these events as they are fired, for as long as it and the client root live.
class CEventLog final : public engine::Object, public BaseCore::IEventExecuteSink {
public:
    explicit CEventLog(std::initializer_list<eMSG::EVENT> listWanted) { Events::Sub(this, listWanted); }

    std::vector<eMSG::EVENT> listEvent;
    std::vector<engine::Any> listPayload;
    std::function<void()> onEvent;

private:
    void OnExecute(eMSG::EVENT eEvent, int, const engine::Any& sData) override {
        listEvent.push_back(eEvent);
        listPayload.push_back(sData);
        if (onEvent) onEvent();
    }
};
