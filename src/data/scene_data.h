#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/asset.h"

/// What is baked for one scene, as the asset "scenedata_NAME.asset".
class CSceneData : public engine::Asset {
public:
    /// The small map's grid, from the world origin. A cell is 1 when it is solid.
    struct sSmallMapData {
        struct sLineData {
            std::vector<std::uint8_t> lineData;
        };

        int unitWidth = 0;
        int unitHeight = 0;
        std::vector<sLineData> mapData;  ///< The lowest row first.
    };

    /// Whatever follows a point in the scene's name is left out.
    static std::string AssetKey(std::string_view szScene);
    static std::string Encode(const sSmallMapData& grid);
    /// Damaged bytes throw a std::runtime_error.
    static std::shared_ptr<engine::Asset> Decode(engine::AssetEntry entry);

    sSmallMapData pSmallmapData;
};
