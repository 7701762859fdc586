#pragma once

/// What the window that gathers the output of a place's buildings is opened with.
struct sUI_Game_CollectBuildingOutput {
    int nSceneID = 0;
};
