#include "engine/scene/frame_hooks.h"

namespace engine {

void FrameHooks::Add(Component& component) {
    if (!component.started_) unstarted_.emplace_back(&component);
    for (int hook = 0; hook < Component::kFrameHookCount; ++hook) {
        if (component.lacksHook_[hook]) continue;
        component.hookSlots_[hook] = static_cast<int>(lists_[hook].size());
        lists_[hook].push_back(&component);
    }
}

void FrameHooks::Remove(Component& component) {
    for (int hook = 0; hook < Component::kFrameHookCount; ++hook) Vacate(component, hook);
}

void FrameHooks::Drop(Component& component, int hook) {
    component.lacksHook_[hook] = true;
    Vacate(component, hook);
}

void FrameHooks::Vacate(Component& component, int hook) {
    const int slot = std::exchange(component.hookSlots_[hook], -1);
    if (slot >= 0) lists_[hook][slot] = nullptr;
}

void FrameHooks::RunFirstFrame() {
    while (!unstarted_.empty()) {
        for (const Ref<Component>& component : std::exchange(unstarted_, {})) {
            if (!component || !component->live_ || std::exchange(component->started_, true)) continue;
            component->RunHook(&Component::OnFirstFrame);
        }
    }
}

void FrameHooks::RunQuit(Component& component) {
    if (component.stage_ == Component::Stage::Created) component.RunHook(&Component::OnQuit);
}

void FrameHooks::Run(int hook, void (Component::*method)()) {
    std::vector<Component*>& list = lists_[hook];
    if (std::erase(list, nullptr) > 0) {
        for (int slot = 0; Component * component : list) component->hookSlots_[hook] = slot++;
    }
    // Whatever is enabled during the run waits for the next one. A crowd's components lie all over memory, so each is
    // asked for a few steps ahead of its turn.
    constexpr std::size_t kAhead = 4;
    for (std::size_t slot = 0, count = list.size(); slot < count; ++slot) {
        if (slot + kAhead < count && list[slot + kAhead]) __builtin_prefetch(list[slot + kAhead]);
        if (Component* component = list[slot]; component && component->started_) component->RunHook(method);
    }
}

}  // namespace engine
