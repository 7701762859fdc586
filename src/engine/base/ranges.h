#pragma once

#include <algorithm>
#include <ranges>

namespace engine {

/// Whether the range holds an element equal to the value.
template <std::ranges::input_range Range, class Value>
bool Contains(const Range& range, const Value& value) {
    return std::ranges::find(range, value) != std::ranges::end(range);
}

/// Appends the value unless the container already holds one equal to it; whether it was appended.
template <class Container, class Value>
bool AddOnce(Container& container, const Value& value) {
    if (Contains(container, value)) return false;
    container.emplace_back(value);
    return true;
}

}  // namespace engine
