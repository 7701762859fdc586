/*
 * Keeps the destroyers of the globals in the order they were made and runs them from the back, so
 * a global goes before those its constructor called for.
 */
#include "engine/base/globals.h"

#include <vector>

#include "engine/base/object.h"

namespace engine {
namespace {

std::vector<void (*)()>& Destroyers() {
    static std::vector<void (*)()> destroyers;
    return destroyers;
}

}  // namespace

void detail::OnResetGlobals(void (*destroy)()) {
    Destroyers().push_back(destroy);
}

void ResetGlobals() {
    FreeRetired();
    while (!Destroyers().empty()) {
        // Taken off the list before it runs, because destroying one global may make another, whose
        // destroyer a later pass then finds.
        const auto destroy = Destroyers().back();
        Destroyers().pop_back();
        destroy();
        FreeRetired();
    }
}

}  // namespace engine
