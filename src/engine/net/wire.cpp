/*
 * Turns values into bytes and back, each side moving its fixed-size values through its own `Raw`.
 * A non-empty error string is the failed state on both sides, so a caller can make a run of calls
 * and check once at the end. On failure the writer drops its bytes, while the reader hands out
 * zeros and empties. The bytes carry no tags or names, so reads must follow the order and types of
 * the writes.
 */
#include "engine/net/wire.h"

#include <bit>
#include <cmath>
#include <cstring>

#include <fmt/core.h>

namespace engine {
namespace {

// `Raw` copies a value's memory as it stands, so the machine's byte order becomes the wire's.
static_assert(std::endian::native == std::endian::little, "the wire is little-endian, as is every machine we run on");

/// The length of the UTF-8 sequence that starts at `at`, or 0 when it is not a sound one.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
    // Where char is signed, an uncast 0xC3 would be negative and pass for ASCII below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t point = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to `length - 1` bytes past the lead.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        point = point << 6 | (byte(at + i) & 0x3F);
    }
    // The least code point that needs each length, indexed by length. The bytes C0 80 decode to 0
    // in two bytes, below 0x80, so that overlong form is refused; E2 82 AC gives 0x20AC, at least
    // 0x800, and passes. Surrogates are refused too.
    constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kShortest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return length;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceAt(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

}  // namespace

void WireWriter::Raw(const void* data, std::size_t size) {
    if (Failed()) return;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), bytes, bytes + size);
}

void WireWriter::Int32(std::int32_t value) {
    Raw(&value, sizeof value);
}
void WireWriter::UInt32(std::uint32_t value) {
    Raw(&value, sizeof value);
}
void WireWriter::Int64(std::int64_t value) {
    Raw(&value, sizeof value);
}
void WireWriter::UInt64(std::uint64_t value) {
    Raw(&value, sizeof value);
}

void WireWriter::Float(float value) {
    if (!std::isfinite(value)) return Fail(fmt::format("a float that is not finite ({})", value));
    Raw(&value, sizeof value);
}

void WireWriter::Bool(bool value) {
    const std::uint8_t byte = value ? 1 : 0;
    Raw(&byte, 1);
}

// Does not check that the text is UTF-8, though the reader refuses text that is not.
void WireWriter::Text(std::string_view value) {
    if (value.size() > kMostTextBytes) {
        return Fail(fmt::format("a text of {} bytes, more than {}", value.size(), kMostTextBytes));
    }
    Int32(static_cast<std::int32_t>(value.size()));
    Raw(value.data(), value.size());
}

void WireWriter::Vector2(Vec2 value) {
    Float(value.x);
    Float(value.y);
}

void WireWriter::Vector3(Vec3 value) {
    Float(value.x);
    Float(value.y);
    Float(value.z);
}

void WireWriter::Count(std::int64_t count) {
    // Checked while still 64 bits wide, so that a huge count cannot narrow into a small, plausible
    // one.
    if (count < -1 || count > kMostArrayItems) {
        return Fail(fmt::format("an array of {} items, more than {}", count, kMostArrayItems));
    }
    Int32(static_cast<std::int32_t>(count));
}

void WireWriter::Bytes(std::span<const std::uint8_t> bytes) {
    Raw(bytes.data(), bytes.size());
}

// `why` must not be empty, because `Failed` looks only at the stored string.
void WireWriter::Fail(std::string why) {
    if (!Failed()) error_ = std::move(why);
    bytes_.clear();
}

// Fills `data` on every path, with zeros on failure, so callers can leave their locals
// uninitialised. A failed read does not advance `at_`.
bool WireReader::Raw(void* data, std::size_t size) {
    if (Failed()) {
        std::memset(data, 0, size);
        return false;
    }
    // `at_` never passes the end, so the subtraction cannot wrap, as `at_ + size` could. With 10
    // bytes and `at_` at 8, an int32 finds 2 left and fails.
    if (bytes_.size() - at_ < size) {
        std::memset(data, 0, size);
        Fail(fmt::format("truncated: {} bytes wanted at byte {} of {}", size, at_, bytes_.size()));
        return false;
    }
    std::memcpy(data, bytes_.data() + at_, size);
    at_ += size;
    return true;
}

std::int32_t WireReader::Int32() {
    std::int32_t value;
    Raw(&value, sizeof value);
    return value;
}

std::uint32_t WireReader::UInt32() {
    std::uint32_t value;
    Raw(&value, sizeof value);
    return value;
}

std::int64_t WireReader::Int64() {
    std::int64_t value;
    Raw(&value, sizeof value);
    return value;
}

std::uint64_t WireReader::UInt64() {
    std::uint64_t value;
    Raw(&value, sizeof value);
    return value;
}

float WireReader::Float() {
    float value;
    if (Raw(&value, sizeof value) && !std::isfinite(value)) {
        Fail("a float that is not finite");
        return 0;
    }
    return value;
}

bool WireReader::Bool() {
    std::uint8_t byte;
    if (Raw(&byte, 1) && byte > 1) {
        Fail(fmt::format("a bool of {}", byte));
        return false;
    }
    return byte == 1;
}

std::string WireReader::Text() {
    const std::int32_t length = Int32();
    if (Failed()) return {};
    // A negative length has to be caught before the cast to size_t makes it enormous.
    if (length < 0 || length > kMostTextBytes) {
        Fail(fmt::format("a text of {} bytes", length));
        return {};
    }
    const auto bytes = Bytes(static_cast<std::size_t>(length));
    if (Failed()) return {};
    std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!IsUtf8(text)) {
        Fail("a text that is not UTF-8");
        return {};
    }
    return text;
}

// If only y fails, x still holds what was read, so check `Failed` before using the result.
Vec2 WireReader::Vector2() {
    const float x = Float();
    const float y = Float();
    return {x, y};
}

Vec3 WireReader::Vector3() {
    const float x = Float();
    const float y = Float();
    const float z = Float();
    return {x, y, z};
}

std::int32_t WireReader::Count() {
    const std::int32_t count = Int32();
    if (!Failed() && (count < -1 || count > kMostArrayItems)) {
        Fail(fmt::format("an array of {} items", count));
        // Zero keeps a caller's loop over the items from running.
        return 0;
    }
    return count;
}

// The result is a view into the reader's input, not a copy. An empty one also comes from a `size`
// of 0, so only `Failed` tells a fault.
std::span<const std::uint8_t> WireReader::Bytes(std::size_t size) {
    if (Failed()) return {};
    if (bytes_.size() - at_ < size) {
        Fail(fmt::format("truncated: {} bytes wanted at byte {} of {}", size, at_, bytes_.size()));
        return {};
    }
    const auto bytes = bytes_.subspan(at_, size);
    at_ += size;
    return bytes;
}

void WireReader::Fail(std::string why) {
    if (!Failed()) error_ = std::move(why);
}

}  // namespace engine
