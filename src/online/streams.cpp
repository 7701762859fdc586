/*
 * Packs numbers and texts into fixed-width bytes and unpacks them, independent of the machine's
 * own byte order. The Take functions shorten the view as they read and do not check its length;
 * the reader's Pop compares sizes first.
 */
#include "online/streams.h"

#include "engine/base/strings.h"

namespace NetCore::Util {
namespace {

constexpr std::size_t kUnitBytes = 2;
/// Characters from here on take two units, a high and a low surrogate of ten bits each.
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr char32_t kSurrogateBits = 0x3FF;
constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t unit, char32_t kind) {
    // Clearing the low ten bits leaves the kind: 0xD83D becomes 0xD800, a high surrogate.
    return (unit & ~kSurrogateBits) == kind;
}

}  // namespace

void detail::PutNumber(std::string& out, std::uint64_t nValue, std::size_t nBytes) {
    // The lowest byte goes first: 0x1234 in two bytes is 34 12.
    for (std::size_t i = 0; i < nBytes; ++i) out.push_back(static_cast<char>(nValue >> (8 * i)));
}

std::uint64_t detail::TakeNumber(std::string_view& in, std::size_t nBytes) {
    std::uint64_t nValue = 0;
    // Without the unsigned cast, a byte from 0x80 up could be sign-extended over the higher bytes.
    for (std::size_t i = 0; i < nBytes; ++i) nValue |= std::uint64_t{static_cast<unsigned char>(in[i])} << (8 * i);
    in.remove_prefix(nBytes);
    return nValue;
}

void detail::PutText(std::string& out, std::string_view szText, std::size_t nUnits) {
    const std::size_t nEnd = out.size() + nUnits * kUnitBytes;
    for (const char32_t c : engine::DecodeUtf8(szText)) {
        const bool bPaired = c >= kFirstPaired;
        // Stopping here keeps a pair whole: with one unit left, a paired character is dropped and
        // that unit is zero-filled below.
        if (out.size() + (bPaired ? 2 : 1) * kUnitBytes > nEnd) break;
        // For 0x1F600 the high unit is 0xD800 + 0x3D = 0xD83D, and the low one 0xDC00 + 0x200 =
        // 0xDE00.
        if (bPaired) PutNumber(out, kHighSurrogate + ((c - kFirstPaired) >> 10), kUnitBytes);
        PutNumber(out, bPaired ? kLowSurrogate + (c & kSurrogateBits) : c, kUnitBytes);
    }
    out.resize(nEnd);
}

std::string detail::TakeText(std::string_view& in, std::size_t nUnits) {
    std::u32string text;
    for (std::size_t i = 0; i < nUnits; ++i) {
        const auto unit = static_cast<char32_t>(TakeNumber(in, kUnitBytes));
        if (IsSurrogate(unit, kLowSurrogate) && !text.empty() && IsSurrogate(text.back(), kHighSurrogate)) {
            text.back() = kFirstPaired + ((text.back() & kSurrogateBits) << 10) + (unit & kSurrogateBits);
        } else {
            text.push_back(unit);
        }
    }
    const auto isUnpaired = [](char32_t c) { return IsSurrogate(c, kHighSurrogate) || IsSurrogate(c, kLowSurrogate); };
    std::ranges::replace_if(text, isUnpaired, kReplacement);
    // The text ends at the first zero unit; one that fills every unit has none and is kept whole.
    return engine::EncodeUtf8(text.substr(0, text.find(U'\0')));
}

bool CStreamWritter::Push(std::string_view bytes) {
    // The buffer never outgrows the limit, so this subtraction cannot wrap below zero.
    if (bytes.size() > m_nByteSize - m_buffer.size()) return false;
    m_buffer += bytes;
    return true;
}

}  // namespace NetCore::Util
