#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/value.h"

namespace engine {

/// Writes the part of MessagePack that bundles use. A list or a map is its size followed by its members.
class MessageWriter {
public:
    // Each appends one item in the smallest form that holds it.
    void Nil();
    void Number(std::uint32_t number);
    void Text(std::string_view text);
    void Bytes(std::string_view bytes);
    void List(std::size_t size);
    void Map(std::size_t size);

    /// Moves out what was written; the writer is not used after it.
    std::string Take() { return std::move(out_); }

private:
    void Head(std::uint8_t tag, std::size_t number);

    std::string out_;
};

/// Reads what a MessageWriter wrote, without copying. Anything unexpected throws a std::runtime_error.
class MessageReader {
public:
    explicit MessageReader(std::string_view bytes) : next_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    /// What the next item would be as a Value.
    Value::Kind NextKind() const;
    /// Each reads one item of its kind and moves past it; a list or a map gives its size, and its members follow.
    /// Texts and bytes point into the bytes that the reader was given.
    void Nil();
    std::uint32_t Number();
    std::string_view Text();
    std::string_view Bytes();
    std::uint32_t List();
    std::uint32_t Map();

private:
    const char* Take(std::size_t size);
    std::uint32_t Head(std::uint8_t shortTag, std::uint8_t shortLimit, std::uint8_t longTag);

    const char* next_;
    const char* end_;
};

/// A Value as MessagePack, with its order and its places. Decoding damaged bytes throws a std::runtime_error.
std::string EncodeValue(const Value& value);
Value DecodeValue(std::string_view bytes);

}  // namespace engine
