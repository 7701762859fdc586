#pragma once

#include <functional>

#include "engine/base/any.h"
#include "engine/base/object.h"
#include "windows/character/worker_invite_single_record.h"

namespace engine {
class Node;
}

/// What the worker list is opened with.
struct sUI_Game_Worker {
    /// The worker to select; 0 for none.
    int nSelectID = 0;
};

/// What the idle-worker picker is opened with.
struct sUI_Game_SelectIdleWorker {
    /// The worker in the place now, listed but not selectable; 0 for none.
    int nExistWorkerID = 0;
    /// The trade asked for, as a `sWorkerConfig::eWorkerEnum` value.
    int nWorkerEnum = 0;
    /// Refuses a worker whose hand tool does not speed up any work.
    bool bNeedWorkTool = false;
    /// The picker opens beside this node; none opens it in the middle.
    engine::Ref<engine::Node> pRectTransform;
    std::function<void(int)> onSelectCallback;
    std::function<void()> onRemoveCallback;
};
