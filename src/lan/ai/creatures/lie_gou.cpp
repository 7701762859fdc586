#include "lan/ai/creatures/lie_gou.h"

#include "lan/ai/creatures/creature_graph.h"

namespace LAN {

// The hound's graph is the poison wasp's: roaming at the root, a warning with no exit, and a fight that no friend in
// need breaks off.
void CLanAIFSM_LieGou::OnCreateState() {
    creature_graph::AddWarningAndFight(*this, creature_graph::WarningIds<eAIState>());
}

}  // namespace LAN
