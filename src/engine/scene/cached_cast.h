#pragma once

#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

/// What dynamic_cast gives, for loops that ask it of every component of many nodes in every frame. A failed
/// dynamic_cast walks the whole class tree, comparing type names as it goes; here each class of object is looked into
/// once, and the way from it to the target is remembered: it is the same for every object of that class.
template <class To, class From>
To* CachedCast(From* object) {
    static_assert(std::is_polymorphic_v<From>);
    using Bytes = std::conditional_t<std::is_const_v<From>, const char*, char*>;
    constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();
    if (!object) return nullptr;
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    const std::type_info* type = &typeid(*object);
    auto known = offsets.find(type);
    if (known == offsets.end()) {
        To* cast = dynamic_cast<To*>(object);
        const std::ptrdiff_t offset =
            cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(object) : kNone;
        known = offsets.emplace(type, offset).first;
    }
    if (known->second == kNone) return nullptr;
    return reinterpret_cast<To*>(reinterpret_cast<Bytes>(object) + known->second);
}

}  // namespace engine
