#pragma once

#include "engine/scene/component.h"

namespace engine {
class Text;
}

class CUIAvatar;

/// The worker slot of a building window: an empty slot, or the worker's portrait and name, with the work state while
/// it is not plain (an unpaid worker). It takes no input itself; a window that lets the player change the worker binds
/// the button on the same node.
class CUIWorkerButton : public engine::Component {
public:
    static void Describe(engine::Schema<CUIWorkerButton>& schema);

    /// Draws the worker of that config id; 0, or one the player does not own, is an empty slot. It keeps nothing.
    void Refresh(int nWorkerID) const;

    engine::Ref<engine::Node> m_pPanel_Empty;
    engine::Ref<engine::Node> m_pPanel_NotEmpty;
    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Node> m_pPanel_WorkerState;
    engine::Ref<engine::Text> m_pLb_WorkerState;
    engine::Ref<CUIAvatar> m_pUIAvatar;
};
