#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include <fmt/format.h>

/// The integer of counts, levels, prices and game seconds: it wraps on overflow, and dividing by zero gives 0.
/// It converts to and from int, so it compares like one.
class inte {
public:
    constexpr inte() = default;
    constexpr inte(int nNum) : m_nNum(nNum) {}

    constexpr void SetNum(int nNum) { m_nNum = nNum; }
    constexpr int GetNum() const { return m_nNum; }
    constexpr operator int() const { return m_nNum; }
    /// The plain decimal text. A format, such as a callback passes on, changes nothing.
    std::string ToString(std::string_view /*format*/ = {}) const { return std::to_string(m_nNum); }

    /// The low 32 bits of a wider result.
    static constexpr inte Wrap(std::int64_t nWide) { return static_cast<int>(nWide); }

    constexpr inte& operator+=(inte other) { return *this = Wrap(std::int64_t{m_nNum} + other.m_nNum); }
    constexpr inte& operator-=(inte other) { return *this = Wrap(std::int64_t{m_nNum} - other.m_nNum); }

private:
    int m_nNum = 0;
};

/// Two `inte`, or an `inte` and an int. Against any other number an `inte` counts as a plain int.
template <class A, class B>
concept InteOperands = (std::same_as<A, inte> && (std::same_as<B, inte> || std::same_as<B, int>)) ||
                       (std::same_as<A, int> && std::same_as<B, inte>);

template <class A, class B>
    requires InteOperands<A, B>
constexpr inte operator+(A a, B b) {
    return inte(a) += b;
}

template <class A, class B>
    requires InteOperands<A, B>
constexpr inte operator-(A a, B b) {
    return inte(a) -= b;
}

template <class A, class B>
    requires InteOperands<A, B>
constexpr inte operator*(A a, B b) {
    return inte::Wrap(std::int64_t{int{a}} * int{b});
}

template <class A, class B>
    requires InteOperands<A, B>
constexpr inte operator/(A a, B b) {
    return int{b} == 0 ? inte() : inte::Wrap(std::int64_t{int{a}} / int{b});
}

/// Formats a protected number as the integer that it holds, with the integer's format options.
template <>
struct fmt::formatter<inte> : fmt::formatter<int> {};
