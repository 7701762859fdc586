#pragma once

#include "engine/base/object.h"

namespace engine {
class Node;
}

/// What the shortcut picker is opened with.
struct sUI_Game_ChangeShortcut {
    /// Whose shortcut changes, and from whose bag the weapon comes.
    int nChangerCustomID = 0;
    int nSourceCustomID = 0;
    /// The picker opens beside this element.
    engine::Ref<engine::Node> pRectTransform;
};
