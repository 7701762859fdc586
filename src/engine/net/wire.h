#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/math.h"

namespace engine {

/// The longest text that travels, in bytes of UTF-8.
inline constexpr int kMostTextBytes = 16 * 1024;
/// The most items of one array that travel.
inline constexpr int kMostArrayItems = 4096;

class WireWriter;
class WireReader;

/// How a type travels. There are forms for int32, uint32, int64, uint64, float (finite only), bool (one byte), text
/// (an int32 length and UTF-8), Vec2, Vec3, std::vector (an int32 count, -1 reading as empty), std::optional of a
/// vector (-1 for none), and records with a `template <class V> void WireFields(V& visit)` member that visits each
/// field in order.
template <class T>
struct Wire;

/// Writes values little-endian into a growing buffer. A value that cannot travel fails the writer, which then writes
/// nothing more.
class WireWriter {
public:
    /// Integers take 4 or 8 bytes.
    void Int32(std::int32_t value);
    void UInt32(std::uint32_t value);
    void Int64(std::int64_t value);
    void UInt64(std::uint64_t value);
    /// NaN and the infinities fail the writer.
    void Float(float value);
    /// One byte, 0 or 1.
    void Bool(bool value);
    /// An int32 length and the UTF-8; more than kMostTextBytes fails the writer.
    void Text(std::string_view value);
    /// Two or three floats, x first.
    void Vector2(Vec2 value);
    void Vector3(Vec3 value);
    /// An array's count; -1 for none. More than kMostArrayItems fails the writer.
    void Count(std::int64_t count);
    /// Raw bytes, as they stand.
    void Bytes(std::span<const std::uint8_t> bytes);

    /// Any type with a Wire form.
    template <class T>
    void Put(const T& value) {
        Wire<T>::Write(*this, value);
    }

    /// Drops what was written and keeps the first reason.
    void Fail(std::string why);
    bool Failed() const { return !error_.empty(); }
    /// Why it failed; empty while it has not.
    const std::string& Error() const { return error_; }
    /// What was written; empty after a failure.
    const std::vector<std::uint8_t>& Data() const { return bytes_; }
    /// Moves the bytes out.
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }
    /// Starts again, as a new writer would, but keeps the room that it has grown.
    void Clear() {
        bytes_.clear();
        error_.clear();
    }
    /// The bytes written so far; 0 after a failure.
    std::size_t Size() const { return bytes_.size(); }

private:
    void Raw(const void* data, std::size_t size);

    std::vector<std::uint8_t> bytes_;
    std::string error_;
};

/// Reads what a WireWriter wrote, checking as it goes. The first fault fails the reader for good: every later read
/// gives zero or empty, and nothing that it read may be used.
class WireReader {
public:
    /// Reads these bytes, which must outlast the reader.
    explicit WireReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    /// The counterparts of WireWriter's.
    std::int32_t Int32();
    std::uint32_t UInt32();
    std::int64_t Int64();
    std::uint64_t UInt64();
    /// NaN and the infinities fail the reader.
    float Float();
    /// Only 0 and 1 are bools.
    bool Bool();
    /// Checks the length and the UTF-8.
    std::string Text();
    Vec2 Vector2();
    Vec3 Vector3();
    /// An array's count, -1 for none; anything else below 0 or above kMostArrayItems fails the reader.
    std::int32_t Count();
    /// The next `size` bytes, or none when fewer are left.
    std::span<const std::uint8_t> Bytes(std::size_t size);

    /// Any type with a Wire form; false once the reader has failed.
    template <class T>
    bool Get(T& value) {
        Wire<T>::Read(*this, value);
        return !Failed();
    }

    /// Fails the reader for good, keeping the first reason.
    void Fail(std::string why);
    bool Failed() const { return !error_.empty(); }
    /// Why it failed; empty while it has not.
    const std::string& Error() const { return error_; }
    /// Bytes not yet read; none after a failure.
    std::size_t Remaining() const { return Failed() ? 0 : bytes_.size() - at_; }
    bool AtEnd() const { return Remaining() == 0; }

private:
    bool Raw(void* data, std::size_t size);

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    std::string error_;
};

#define SHELTER_WIRE_PLAIN(Type, Method)                           \
    template <>                                                    \
    struct Wire<Type> {                                            \
        static void Write(WireWriter& writer, const Type& value) { \
            writer.Method(value);                                  \
        }                                                          \
        static void Read(WireReader& reader, Type& value) {        \
            value = reader.Method();                               \
        }                                                          \
    };
SHELTER_WIRE_PLAIN(std::int32_t, Int32)
SHELTER_WIRE_PLAIN(std::uint32_t, UInt32)
SHELTER_WIRE_PLAIN(std::int64_t, Int64)
SHELTER_WIRE_PLAIN(std::uint64_t, UInt64)
SHELTER_WIRE_PLAIN(float, Float)
SHELTER_WIRE_PLAIN(bool, Bool)
SHELTER_WIRE_PLAIN(std::string, Text)
SHELTER_WIRE_PLAIN(Vec2, Vector2)
SHELTER_WIRE_PLAIN(Vec3, Vector3)
#undef SHELTER_WIRE_PLAIN

template <class T>
struct Wire<std::vector<T>> {
    static void Write(WireWriter& writer, const std::vector<T>& items) {
        writer.Count(static_cast<std::int64_t>(items.size()));
        for (const T& item : items) {
            if (writer.Failed()) return;
            writer.Put(item);
        }
    }
    static void Read(WireReader& reader, std::vector<T>& items) {
        items.clear();
        const std::int32_t count = reader.Count();
        for (std::int32_t i = 0; i < count && !reader.Failed(); ++i) {
            T item{};
            reader.Get(item);
            items.push_back(std::move(item));
        }
        if (reader.Failed()) items.clear();
    }
};

template <class T>
struct Wire<std::optional<std::vector<T>>> {
    static void Write(WireWriter& writer, const std::optional<std::vector<T>>& items) {
        if (!items) return writer.Count(-1);
        writer.Put(*items);
    }
    static void Read(WireReader& reader, std::optional<std::vector<T>>& items) {
        items.reset();
        const std::int32_t count = reader.Count();
        if (count < 0 || reader.Failed()) return;
        std::vector<T> read;
        for (std::int32_t i = 0; i < count && !reader.Failed(); ++i) {
            T item{};
            reader.Get(item);
            read.push_back(std::move(item));
        }
        if (!reader.Failed()) items = std::move(read);
    }
};

namespace detail {

/// Writes each field of a record in turn, and nothing more once the writer has failed.
struct WireWriteVisitor {
    WireWriter& writer;
    template <class Field>
    void operator()(const Field& field) {
        if (!writer.Failed()) writer.Put(field);
    }
};

/// Reads each field of a record in turn, and nothing more once the reader has failed.
struct WireReadVisitor {
    WireReader& reader;
    template <class Field>
    void operator()(Field& field) {
        if (!reader.Failed()) reader.Get(field);
    }
};

template <class T>
concept WireRecord = requires(T& record, WireReadVisitor& visit) { record.WireFields(visit); };

}  // namespace detail

template <detail::WireRecord T>
struct Wire<T> {
    static void Write(WireWriter& writer, const T& record) {
        detail::WireWriteVisitor visit{writer};
        const_cast<T&>(record).WireFields(visit);
    }
    static void Read(WireReader& reader, T& record) {
        detail::WireReadVisitor visit{reader};
        record.WireFields(visit);
    }
};

/// Whether a type has a Wire form.
template <class T>
concept WireType = requires(WireWriter& writer, WireReader& reader, T& value) {
    Wire<T>::Write(writer, value);
    Wire<T>::Read(reader, value);
};

}  // namespace engine
