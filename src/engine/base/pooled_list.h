#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/object.h"

namespace engine {

/// Hands out the objects' pool, for the small lists that an object keeps.
template <class T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>& /*other*/) {}

    T* allocate(std::size_t count) { return static_cast<T*>(TakePooled(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) noexcept { GivePooled(memory, count * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>& /*other*/) const {
        return true;
    }
};

/// A list whose items lie in the objects' pool, beside the lists of the objects made with it: walking a tree of
/// nodes then reads a few neighbouring lines, where lists taken from the heap would lie wherever a freed scene left
/// room. It reads as a vector and copies into one. Main thread only, like the objects.
template <class T>
class PooledList : public std::vector<T, PoolAllocator<T>> {
public:
    using std::vector<T, PoolAllocator<T>>::vector;

    operator std::vector<T>() const { return {this->begin(), this->end()}; }
};

}  // namespace engine
