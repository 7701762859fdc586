#pragma once

#include "engine/base/signal.h"
#include "engine/base/uid.h"

/// What the item detail window is opened with: the item, and whose bag and equipment it belongs to.
struct sUI_Game_MaterialDetail {
    engine::Uid uMaterialUID{};
    int nOwnerCustomID = 0;
    /// The owner's entity.
    engine::Uid nOwnerUID{};
    /// Called each time the window hides, so that the opener can show what changed; may be empty.
    engine::Callback<> onHideCallback;
};
