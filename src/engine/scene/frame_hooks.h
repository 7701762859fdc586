#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// The enabled components that have per-frame hooks, in the order of their enabling. Internal to the scene graph.
class FrameHooks {
public:
    void Add(Component& component);
    void Remove(Component& component);
    /// The component has turned out not to override this hook.
    void Drop(Component& component, int hook);
    /// The component's hook rests in its place, or wakes.
    void Rest(Component& component, int hook, bool resting);

    void RunFirstFrame();
    void RunPhysicsStep() { Run(Component::kPhysicsStep, &Component::OnPhysicsStep); }
    void RunFrame() { Run(Component::kFrame, &Component::OnFrame); }
    void RunLateFrame() { Run(Component::kLateFrame, &Component::OnLateFrame); }
    static void RunQuit(Component& component);

private:
    void Vacate(Component& component, int hook);
    void MarkStarted(Component& component);
    void Run(int hook, void (Component::*method)());

    /// The component's flags are kept beside the pointer, so that a hook that is not due is passed over without a look
    /// into its component.
    struct Entry {
        Component* component;
        bool resting;
        bool started;
    };
    /// A component that leaves makes a hole, which the next run closes.
    std::vector<Entry> lists_[Component::kFrameHookCount];
    std::vector<Ref<Component>> unstarted_;
};

}  // namespace engine
