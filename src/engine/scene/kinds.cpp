/*
 * Keeps a list of enabled components for each kind that has been asked for. The first request
 * walks the scenes; afterwards Enter and Leave keep the list current, using a cached bit mask that
 * tells which kinds a class belongs to.
 */
#include "engine/scene/kinds.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/node.h"
#include "engine/scene/scenes.h"

namespace engine {

// The reference outlasts the adding of other kinds, since each Kind has its own allocation, but
// its contents change with every enabling and disabling.
const std::vector<KindLists::Member>& KindLists::Of(const std::type_info& kind, Caster cast) {
    for (const std::unique_ptr<Kind>& known : kinds_) {
        if (*known->type == kind) return known->members;
    }
    // Each kind takes one bit of a 64-bit mask.
    if (kinds_.size() == 64) throw std::logic_error("more than 64 kinds of component are listed");
    Kind& added = *kinds_.emplace_back(std::make_unique<Kind>(Kind{&kind, cast, {}}));
    // What each class belongs to is worked out again, with the new kind among them.
    kindsOfClass_.clear();
    for (const Node* root : Scenes::Roots()) {
        for (Component* component : root->GetAllInChildren<Component>()) {
            if (!component->IsActiveAndEnabled()) continue;
            if (void* asKind = cast(component)) added.members.push_back({component, asKind});
        }
    }
    return added.members;
}

std::uint64_t KindLists::KindsOf(Component& component) {
    // Membership depends on the class alone, so the casts are tried once for a class: one that
    // belongs to kinds 0 and 2 gets the mask 5.
    const auto [known, isNew] = kindsOfClass_.try_emplace(&component.GetClass(), 0);
    if (isNew) {
        for (std::size_t kind = 0; kind < kinds_.size(); ++kind) {
            if (kinds_[kind]->cast(&component)) known->second |= std::uint64_t{1} << kind;
        }
    }
    return known->second;
}

void KindLists::Enter(Component& component) {
    const std::uint64_t kinds = KindsOf(component);
    for (std::size_t kind = 0; kind < kinds_.size(); ++kind) {
        if (kinds & (std::uint64_t{1} << kind)) {
            kinds_[kind]->members.push_back({&component, kinds_[kind]->cast(&component)});
        }
    }
}

void KindLists::Leave(Component& component) {
    const std::uint64_t kinds = KindsOf(component);
    for (std::size_t kind = 0; kind < kinds_.size(); ++kind) {
        if (kinds & (std::uint64_t{1} << kind)) {
            // Erasing keeps the others in the order of their enabling.
            std::erase_if(kinds_[kind]->members, [&](const Member& member) { return member.component == &component; });
        }
    }
}

}  // namespace engine
