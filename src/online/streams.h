#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

/// Fixed-layout records: their fields in order and without padding, numbers little-endian, flags in four bytes and
/// texts in a fixed number of UTF-16 units. A record lists its fields in `static auto Fields(auto& self)`.
namespace NetCore::Util {

/// A UTF-8 text that travels cut or zero-filled to this many units.
template <std::size_t nUnits>
struct sFixedText {
    sFixedText(std::string szValue = {}) : szText(std::move(szValue)) {}

    std::string szText;
};

template <class T>
concept FixedRecord = requires(T record) { T::Fields(record); };

namespace detail {

void PutNumber(std::string& out, std::uint64_t nValue, std::size_t nBytes);
void PutText(std::string& out, std::string_view szText, std::size_t nUnits);
std::uint64_t TakeNumber(std::string_view& in, std::size_t nBytes);
std::string TakeText(std::string_view& in, std::size_t nUnits);

template <std::integral Number>
constexpr std::size_t kWidth = std::same_as<Number, bool> ? 4 : sizeof(Number);

template <std::integral Number>
void Put(std::string& out, Number nValue) {
    PutNumber(out, static_cast<std::uint64_t>(nValue), kWidth<Number>);
}
template <std::size_t nUnits>
void Put(std::string& out, const sFixedText<nUnits>& text) {
    PutText(out, text.szText, nUnits);
}
template <std::integral Number>
void Take(std::string_view& in, Number& nValue) {
    nValue = static_cast<Number>(TakeNumber(in, kWidth<Number>));
}
template <std::size_t nUnits>
void Take(std::string_view& in, sFixedText<nUnits>& text) {
    text.szText = TakeText(in, nUnits);
}

}  // namespace detail

/// A fixed-layout record as the bytes that it travels in, and how many they are.
struct CStreamUtil {
    template <FixedRecord Record>
    static std::string StructToBytes(const Record& record) {
        std::string bytes;
        std::apply([&](const auto&... field) { (detail::Put(bytes, field), ...); }, Record::Fields(record));
        return bytes;
    }
    template <FixedRecord Record>
    static std::size_t GetBufferSize(const Record& record = {}) {
        return StructToBytes(record).size();
    }
};

/// Fills a buffer of a fixed size. A push that does not fit adds nothing and gives false.
class CStreamWritter {
public:
    explicit CStreamWritter(std::size_t nByteSize) : m_nByteSize(nByteSize) {}

    /// Appends the bytes, or the record's fixed bytes, when they fit in what is left; otherwise adds nothing and gives
    /// false.
    bool Push(std::string_view bytes);
    bool Push(const FixedRecord auto& record) { return Push(CStreamUtil::StructToBytes(record)); }
    /// What has been pushed so far, at most the size that it was made with.
    const std::string& GetBuffer() const { return m_buffer; }

private:
    std::size_t m_nByteSize;
    std::string m_buffer;
};

/// Reads records from bytes that outlive it.
class CStreamReader {
public:
    explicit CStreamReader(std::string_view bytes) : m_rest(bytes) {}

    /// None when too few bytes are left.
    template <FixedRecord Record>
    std::optional<Record> Pop() {
        Record record;
        if (m_rest.size() < CStreamUtil::GetBufferSize(record)) return std::nullopt;
        std::apply([&](auto&... field) { (detail::Take(m_rest, field), ...); }, Record::Fields(record));
        return record;
    }
    std::string_view Rest() const { return m_rest; }

private:
    std::string_view m_rest;
};

}  // namespace NetCore::Util
