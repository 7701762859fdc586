#pragma once

#include <algorithm>
#include <ranges>

namespace engine {

/// Whether the range holds an element equal to the value.
template <std::ranges::input_range Range, class Value>
bool Contains(const Range& range, const Value& value) {
    return std::ranges::find(range, value) != std::ranges::end(range);
}

}  // namespace engine
