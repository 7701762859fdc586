#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
namespace detail {

inline constexpr int kNamedEnumValues = 160;

/// The compiler spells the values out in this function's signature.
template <auto... Values>
const char* SpellValues() {
    return __PRETTY_FUNCTION__;
}
template <class Enum, int... Numbers>
const char* SpellEnum(std::integer_sequence<int, Numbers...>) {
    return SpellValues<static_cast<Enum>(Numbers)...>();
}

std::vector<std::string> ReadEnumSpelling(std::string_view signature);

template <class Enum>
const std::vector<std::string>& EnumNames() {
    static const auto names = ReadEnumSpelling(SpellEnum<Enum>(std::make_integer_sequence<int, kNamedEnumValues>()));
    return names;
}

}  // namespace detail

/// The name of a member of an `enum class` whose value lies in 0..159, or the empty text.
template <class Enum>
std::string_view EnumName(Enum value) {
    const auto& names = detail::EnumNames<Enum>();
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? std::string_view(names[index]) : std::string_view();
}

template <class Enum>
std::optional<Enum> ParseEnum(std::string_view name) {
    const auto& names = detail::EnumNames<Enum>();
    const auto found = std::find(names.begin(), names.end(), name);
    if (name.empty() || found == names.end()) return std::nullopt;
    return static_cast<Enum>(found - names.begin());
}

}  // namespace engine
