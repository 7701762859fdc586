/*
 * Packs a scene's small-map grid into bytes and restores it. Encode and Decode must handle the
 * same items in the same order, so a change to one needs its match in the other. The height is not
 * stored; Decode takes it from the number of rows.
 */
#include "data/scene_data.h"

#include <fmt/format.h>

#include "engine/assets/message_pack.h"

// The stored form is the width, followed by the list of rows with one byte for each cell.

std::string CSceneData::AssetKey(std::string_view szScene) {
    // Without a point, find gives npos and the whole name is kept.
    return fmt::format("scenedata_{}.asset", szScene.substr(0, szScene.find('.')));
}

std::string CSceneData::Encode(const sSmallMapData& grid) {
    engine::MessageWriter writer;
    writer.Number(grid.unitWidth);
    writer.List(grid.mapData.size());
    for (const auto& row : grid.mapData) writer.Bytes(std::string(row.lineData.begin(), row.lineData.end()));
    return writer.Take();
}

std::shared_ptr<engine::Asset> CSceneData::Decode(engine::AssetEntry entry) {
    auto pData = std::make_shared<CSceneData>();
    sSmallMapData& grid = pData->pSmallmapData;
    engine::MessageReader reader(entry.bytes);
    grid.unitWidth = reader.Number();
    for (auto nLeft = reader.List(); nLeft > 0; --nLeft) {
        const std::string_view row = reader.Bytes();
        // With a stored width of 3, a row of 2 bytes throws and no asset is returned.
        if (std::ssize(row) != grid.unitWidth) throw std::runtime_error("a row of the small map has the wrong length");
        grid.mapData.push_back({{row.begin(), row.end()}});
    }
    grid.unitHeight = int(grid.mapData.size());
    return pData;
}
