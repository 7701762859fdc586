#include "engine/scene/frame_hooks.h"

namespace engine {

void FrameHooks::Add(Component& component) {
    if (!component.started_) unstarted_.emplace_back(&component);
    for (int hook = 0; hook < Component::kFrameHookCount; ++hook) {
        if (component.lacksHook_[hook]) continue;
        component.hookSlots_[hook] = static_cast<int>(lists_[hook].size());
        lists_[hook].push_back({&component, component.restsHook_[hook]});
    }
}

void FrameHooks::Remove(Component& component) {
    for (int hook = 0; hook < Component::kFrameHookCount; ++hook) Vacate(component, hook);
}

void FrameHooks::Drop(Component& component, int hook) {
    component.lacksHook_[hook] = true;
    Vacate(component, hook);
}

void FrameHooks::Rest(Component& component, int hook, bool resting) {
    component.restsHook_[hook] = resting;
    if (const int slot = component.hookSlots_[hook]; slot >= 0) lists_[hook][slot].resting = resting;
}

void FrameHooks::Vacate(Component& component, int hook) {
    const int slot = std::exchange(component.hookSlots_[hook], -1);
    if (slot >= 0) lists_[hook][slot] = {nullptr, false};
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
    std::vector<Entry>& list = lists_[hook];
    if (std::erase_if(list, [](const Entry& entry) { return !entry.component; }) > 0) {
        for (int slot = 0; const Entry& entry : list) entry.component->hookSlots_[hook] = slot++;
    }
    // Whatever is enabled during the run waits for the next one. A crowd's components lie all over memory, so each is
    // asked for some steps ahead of its turn: the start of the object, where its class's table is found, and its flags,
    // which often lie in the next line.
    constexpr std::size_t kAhead = 8;
    for (std::size_t slot = 0, count = list.size(); slot < count; ++slot) {
        if (slot + kAhead < count) {
            if (const Entry& ahead = list[slot + kAhead]; ahead.component && !ahead.resting) {
                __builtin_prefetch(ahead.component);
                __builtin_prefetch(&ahead.component->started_);
            }
        }
        const Entry entry = list[slot];
        if (entry.component && !entry.resting && entry.component->started_) entry.component->RunHook(method);
    }
}

}  // namespace engine
