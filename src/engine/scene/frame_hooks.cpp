/*
 * Keeps a list of components for each per-frame hook and calls them in order. Each component
 * remembers its slot in every list, so leaving, resting and starting need no search. Slots stay
 * put while a list is being walked: a leaver only empties its entry, and the next run of that hook
 * closes the gaps. Newcomers also wait in a separate queue for their first-frame hook, and their
 * other hooks are passed over until then.
 */
#include "engine/scene/frame_hooks.h"

namespace engine {

// The component must not be listed already, or its old entries would lose the slot numbers that
// lead to them.
void FrameHooks::Add(Component& component) {
    if (!component.started_) unstarted_.emplace_back(&component);
    for (int hook = 0; hook < Component::kFrameHookCount; ++hook) {
        if (component.lacksHook_[hook]) continue;
        component.hookSlots_[hook] = static_cast<int>(lists_[hook].size());
        lists_[hook].push_back({&component, component.restsHook_[hook], component.started_});
    }
}

void FrameHooks::Remove(Component& component) {
    for (int hook = 0; hook < Component::kFrameHookCount; ++hook) Vacate(component, hook);
}

void FrameHooks::Drop(Component& component, int hook) {
    component.lacksHook_[hook] = true;
    Vacate(component, hook);
}

// The flag is kept on the component as well, so that it outlasts a disabling and is copied into
// the new entry by Add.
void FrameHooks::Rest(Component& component, int hook, bool resting) {
    component.restsHook_[hook] = resting;
    if (const int slot = component.hookSlots_[hook]; slot >= 0) lists_[hook][slot].resting = resting;
}

void FrameHooks::Vacate(Component& component, int hook) {
    const int slot = std::exchange(component.hookSlots_[hook], -1);
    // Emptied rather than erased, because Run may be in the middle of this list and the other
    // components' slots must stay right.
    if (slot >= 0) lists_[hook][slot] = {nullptr, false, false};
}

void FrameHooks::MarkStarted(Component& component) {
    component.started_ = true;
    for (int hook = 0; hook < Component::kFrameHookCount; ++hook) {
        if (const int slot = component.hookSlots_[hook]; slot >= 0) lists_[hook][slot].started = true;
    }
}

void FrameHooks::RunFirstFrame() {
    // A first-frame hook may enable further components; they join a fresh queue and get their
    // first frame within this same call.
    while (!unstarted_.empty()) {
        for (const Ref<Component>& component : std::exchange(unstarted_, {})) {
            // By now an entry may be destroyed or disabled, or be a second one for a component
            // that was disabled and enabled again.
            if (!component || !component->live_ || component->started_) continue;
            MarkStarted(*component);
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
        // Entries behind a hole have moved up, so slots are numbered anew: with slot 1 of three
        // empty, the component at 2 is now at 1.
        for (int slot = 0; const Entry& entry : list) entry.component->hookSlots_[hook] = slot++;
    }
    // Whatever is enabled during the run waits for the next one. A crowd's components lie all over memory, so each is
    // asked for some steps ahead of its turn: the start of the object, where its class's table is found.
    constexpr std::size_t kAhead = 8;
    const auto isDue = [](const Entry& entry) { return entry.component && !entry.resting && entry.started; };
    for (std::size_t slot = 0, count = list.size(); slot < count; ++slot) {
        if (slot + kAhead < count && isDue(list[slot + kAhead])) __builtin_prefetch(list[slot + kAhead].component);
        // Copied, since the hook may enable components and so make the list reallocate.
        if (const Entry entry = list[slot]; isDue(entry)) entry.component->RunHook(method);
    }
}

}  // namespace engine
