#pragma once

#include <memory>

#include "engine/base/signal.h"

class CUIView;
class IBuildingSystem;
class CWorker;
struct sBuildingConfig;

namespace engine {
class Node;
}

// What the windows of the buildings share: the first worker of a building, his slot as the workshop and the stall
// draw it, and the picker that changes him.
namespace BuildingWindows {

/// The worker slot under "Bt_Worker": the empty panel for 0, else the name of the worker's unit row (also for one
/// the player no longer has), his portrait, and the unpaid mark. Nothing without both panels.
void DrawWorkerSlot(const CUIView& view, int nWorkerID);

/// The building's row of the building table, or null.
std::shared_ptr<const sBuildingConfig> BuildingRow(int nBuildingID);
/// The idle-worker picker beside the window's "Bt_Worker", for the trade that the building takes, with its present
/// worker; nothing without the button or the building's row.
void OpenWorkerPicker(const CUIView& view, int nBuildingID, bool bNeedWorkTool, engine::Callback<int> onSelect,
                      engine::Callback<> onRemove);
/// The building's workers go, and this one comes: a building of one worker.
void ReplaceWorkers(int nBuildingID, int nWorkerID);
/// Sends the building's first worker home when the player has him; whether he went.
bool RemoveFirstWorker(int nBuildingID);

}  // namespace BuildingWindows
