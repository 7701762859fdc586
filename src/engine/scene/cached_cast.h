#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

/// What dynamic_cast gives, for loops that ask it of every component of many nodes in every frame. A failed
/// dynamic_cast walks the whole class tree, comparing type names as it goes; here each class of object is looked into
/// once, and the way from it to the target is remembered: it is the same for every object of that class. The classes
/// met last are kept in a few slots before the full table, since a layout of a thousand rows asks it of the same few
/// classes over and over.
template <class To, class From>
To* CachedCast(From* object) {
    static_assert(std::is_polymorphic_v<From>);
    using Bytes = std::conditional_t<std::is_const_v<From>, const char*, char*>;
    constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();
    struct Recent {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNone;
    };
    if (!object) return nullptr;
    thread_local std::array<Recent, 16> recent;
    const std::type_info* type = &typeid(*object);
    Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % recent.size()];
    if (slot.type != type) {
        thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
        auto known = offsets.find(type);
        if (known == offsets.end()) {
            To* cast = dynamic_cast<To*>(object);
            const std::ptrdiff_t offset =
                cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(object) : kNone;
            known = offsets.emplace(type, offset).first;
        }
        slot = {type, known->second};
    }
    if (slot.offset == kNone) return nullptr;
    return reinterpret_cast<To*>(reinterpret_cast<Bytes>(object) + slot.offset);
}

}  // namespace engine
