#pragma once

#include <vector>

#include "engine/base/any.h"

/// What the build window of a building point is opened with.
struct sUI_Game_Build {
    int nSceneID = 0;
    int nPointID = 0;
    /// The building rows offered at the point.
    std::vector<int> listConfigID;
    /// Called once a building stands at the point; may be empty.
    engine::Callback<> onSuccCallback;
};
