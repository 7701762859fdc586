#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/base/globals.h"
#include "engine/scene/component.h"

namespace engine {

struct ClassInfo;

/// The enabled components of a kind (a class, base class or interface), on shown nodes of every scene and of what is
/// kept across loads: those between their enabled and their disabled hooks. The first call for a kind gathers them by
/// a walk of the scenes, in the order of the scenes; from then on the kind's list follows every enabling and disabling,
/// newcomers at its end, so that a call costs a copy of the list rather than a walk of every node.
template <class T>
std::vector<T*> EnabledOfKind();

/// The state behind EnabledOfKind. Internal to the scene graph.
class KindLists {
public:
    using Caster = void* (*)(Component*);
    struct Member {
        Component* component;
        /// The component as the kind: a base or an interface may lie elsewhere in the object.
        void* asKind;
    };

    /// The enabled components of that kind; a kind not asked for before is listed from every scene now. More than 64
    /// kinds throw std::logic_error.
    const std::vector<Member>& Of(const std::type_info& kind, Caster cast);
    /// The component has become enabled or has stopped being so.
    void Enter(Component& component);
    void Leave(Component& component);

private:
    struct Kind {
        const std::type_info* type;
        Caster cast;
        std::vector<Member> members;
    };

    /// A bit for each kind of kinds_ that the component's class belongs to.
    std::uint64_t KindsOf(Component& component);

    std::vector<std::unique_ptr<Kind>> kinds_;
    std::unordered_map<const ClassInfo*, std::uint64_t> kindsOfClass_;
};

template <class T>
std::vector<T*> EnabledOfKind() {
    static_assert(std::is_polymorphic_v<T>);
    const auto cast = [](Component* component) -> void* { return dynamic_cast<T*>(component); };
    std::vector<T*> all;
    for (const KindLists::Member& member : Global<KindLists>().Of(typeid(T), cast)) {
        all.push_back(static_cast<T*>(member.asKind));
    }
    return all;
}

}  // namespace engine
