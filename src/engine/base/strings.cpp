/*
 * Converts text to numbers, pieces, code points and readable type names, keeping no state between
 * calls. The number parsers share one template that trims the text and accepts it only when the
 * whole rest is a number. Decoding takes one code point at a time off the front of a view, which
 * shrinks until it is empty.
 */
#include "engine/base/strings.h"

#include <cxxabi.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    text = Trim(text);
    // from_chars takes a minus but no plus, so one plus is dropped here. "+-5" keeps its plus and
    // therefore fails.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    // The end check refuses trailing text such as "12px"; the error code covers empty text and
    // overflow.
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return number;
}

char32_t TakeCodePoint(std::string_view& text) {
    constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the length: 0xC3 is 11000011, so two bytes. A single one bit marks
    // a continuation byte, which cannot lead.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return kReplacement;

    char32_t point = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks the sequence is not taken, so it is read as the next lead: 0xC3
        // followed by "A" gives U+FFFD and then "A".
        if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
        point = point << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    // Refuses a point written in more bytes than it needs: 0xC0 0x80 decodes to 0, below the 0x80
    // that two bytes start from.
    return point < kSmallestOfLength[length] || point > 0x10FFFF || surrogate ? kReplacement : point;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return Parse<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    const auto number = Parse<float>(text);
    // from_chars also reads "inf" and "nan", which give none here.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (auto at = text.find(separator); at != text.npos; at = text.find(separator)) {
        parts.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    parts.emplace_back(text);
    return parts;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at 0 forever without shortening the text. What was put in is
    // not searched again, so replacing "a" by "aa" ends.
    for (auto at = text.find(from); !from.empty() && at != text.npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string points;
    while (!text.empty()) points += TakeCodePoint(text);
    return points;
}

std::string EncodeUtf8(std::u32string_view text) {
    constexpr unsigned kLeadOfTail[] = {0x00, 0xC0, 0xE0, 0xF0};
    std::string bytes;
    for (const char32_t point : text) {
        // The number of bytes after the lead. U+20AC has two: the lead is 0xE0 | 0x2, then come
        // 0x82 and 0xAC.
        const int tail = (point >= 0x80) + (point >= 0x800) + (point >= 0x10000);
        bytes += static_cast<char>(kLeadOfTail[tail] | point >> 6 * tail);
        for (int i = tail - 1; i >= 0; --i) bytes += static_cast<char>(0x80 | (point >> 6 * i & 0x3F));
    }
    return bytes;
}

std::string TypeName(const std::type_info& type) {
    // __cxa_demangle allocates its result with malloc, hence free; it gives null on failure, and
    // the raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    const std::string name = demangled ? demangled.get() : type.name();
    // Searching back from the first '<' passes over scopes in template arguments:
    // "engine::Box<engine::Vec2>" becomes "Box<engine::Vec2>".
    const auto scope = name.rfind("::", name.find('<'));
    return scope == name.npos ? name : name.substr(scope + 2);
}

}  // namespace engine
