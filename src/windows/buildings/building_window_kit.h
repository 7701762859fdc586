#pragma once

#include <string_view>

#include "engine/base/signal.h"

class CUIView;
class IBuildingSystem;
class CWorker;

namespace engine {
class Node;
}

// What the windows of the buildings share: the first worker of a building, his slot as the workshop and the stall
// draw it, and the picker that changes him.
namespace BuildingWindows {

/// The building system, or null outside the game world.
IBuildingSystem* Buildings();
/// The first worker id of the building's list; 0 when it has none.
int FirstWorkerID(int nBuildingID);
/// The player's worker of that id, or null.
CWorker* OwnedWorker(int nWorkerID);

/// The worker slot under "Bt_Worker": the empty panel for 0, else the name of the worker's unit row (also for one
/// the player no longer has), his portrait, and the unpaid mark. Nothing without both panels.
void DrawWorkerSlot(const CUIView& view, int nWorkerID);

/// The idle-worker picker beside the worker button, for the trade that the building takes.
void OpenWorkerPicker(engine::Node* pButton, int nExistWorkerID, int nWorkerEnum, bool bNeedWorkTool,
                      engine::Callback<int> onSelect, engine::Callback<> onRemove);
/// The building's workers go, and this one comes: a building of one worker.
void ReplaceWorkers(int nBuildingID, int nWorkerID);

void PlaySound(std::string_view szClip);

}  // namespace BuildingWindows
