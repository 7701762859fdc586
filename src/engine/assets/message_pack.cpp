/*
 * Turns a tree of Values into a subset of MessagePack and back. The writer appends a tag, a size
 * where one is needed, and the content. The reader passes each item through one check of its tag
 * and one of the bytes left, so that damaged data throws instead of being read past its end. An
 * encoded Value starts with a table of source file names, and the tree behind it refers to them by
 * number.
 */
#include "engine/assets/message_pack.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// Small numbers and sizes share a byte with their tag; all others take four more bytes.
constexpr std::uint8_t kShortNumber = 0x00, kShortMap = 0x80, kShortList = 0x90, kShortText = 0xa0, kNil = 0xc0;
// The one-byte and two-byte sizes of MessagePack are neither written nor accepted: a text of 40
// bytes gets a four-byte size.
constexpr std::uint8_t kLongBytes = 0xc6, kLongNumber = 0xce, kLongText = 0xdb, kLongList = 0xdd, kLongMap = 0xdf;
// Each limit is the room between a short tag and the next range: short lists run from 0x90 to
// 0x9f, short texts from 0xa0 to 0xbf.
constexpr std::uint8_t kShortNumberLimit = 128, kShortTextLimit = 32, kShortSizeLimit = 16;

// Bounds the recursion of ReadValue, so that damaged data cannot use up the stack. The root has
// depth 0.
constexpr int kDeepestValue = 256;

using FileName = std::shared_ptr<const std::string>;

/// Writes each value as [file number, line, content]. File 0 is none.
class ValueEncoder {
public:
    // The tree is written first, because that is what collects the files for the table in front of
    // it.
    std::string Encode(const Value& root) {
        Write(root);
        MessageWriter head;
        head.List(2);
        head.List(files_.size());
        for (const std::string* file : files_) head.Text(*file);
        return head.Take() + out_.Take();
    }

private:
    void Write(const Value& value) {
        out_.List(3);
        out_.Number(FileNumber(value.place.file.get()));
        out_.Number(value.place.line);
        switch (value.GetKind()) {
            case Value::Kind::Null: return out_.Nil();
            case Value::Kind::Scalar: return out_.Text(value.AsText());
            case Value::Kind::List:
                out_.List(value.AsList().size());
                for (const Value& item : value.AsList()) Write(item);
                return;
            case Value::Kind::Map:
                out_.Map(value.AsMap().size());
                for (const Value& entry : value.AsMap()) {
                    out_.Text(entry.key);
                    Write(entry);
                }
        }
    }

    // Numbers files from 1 in the order they are met: a, b, a gives 1, 2, 1 and the table [a, b].
    // Names are compared by their text, so equal names in different strings share a number. A run
    // of values from the same string skips the lookup. The map's keys are views into the Value's
    // own names, which must stay alive during the encoding.
    std::uint32_t FileNumber(const std::string* file) {
        if (file == lastFile_) return lastNumber_;
        lastFile_ = file;
        if (!file) return lastNumber_ = 0;
        const auto [entry, isNew] = numbers_.try_emplace(*file, files_.size() + 1);
        if (isNew) files_.push_back(file);
        return lastNumber_ = entry->second;
    }

    MessageWriter out_;
    std::vector<const std::string*> files_;
    std::map<std::string_view, std::uint32_t> numbers_;
    const std::string* lastFile_ = nullptr;
    std::uint32_t lastNumber_ = 0;
};

void ReadValue(MessageReader& in, const std::vector<FileName>& files, int depth, Value& value) {
    if (depth > kDeepestValue) throw std::runtime_error("the data is nested too deeply");
    in.List();
    const std::uint32_t file = in.Number();
    if (file >= files.size()) throw std::runtime_error("the data names an unknown source file");
    const int line = static_cast<int>(in.Number());
    const Value::Kind kind = in.NextKind();
    if (kind == Value::Kind::Scalar) {
        value = Value(std::string(in.Text()));
    } else if (kind == Value::Kind::List) {
        value = Value(kind);
        // The reference to the new item stays good during the recursion, as nothing is appended to
        // this list until it returns.
        for (auto left = in.List(); left > 0; --left) ReadValue(in, files, depth + 1, value.Append({}));
    } else if (kind == Value::Kind::Map) {
        value = Value(kind);
        for (auto left = in.Map(); left > 0; --left) {
            const std::string_view key = in.Text();
            Value& entry = value.Append({});
            ReadValue(in, files, depth + 1, entry);
            // The key is set last, since reading the entry assigns a whole new Value to it.
            entry.key = key;
        }
    } else {
        in.Nil();
    }
    // The place too has to follow the assignments above.
    value.place.file = files[file];
    value.place.line = line;
}

}  // namespace

// Writes the number in big-endian order, as MessagePack asks: 300 becomes 00 00 01 2c behind the
// tag. It must fit in 32 bits.
void MessageWriter::Head(std::uint8_t tag, std::size_t number) {
    const char bytes[] = {char(tag), char(number >> 24), char(number >> 16), char(number >> 8), char(number)};
    out_.append(bytes, sizeof bytes);
}

void MessageWriter::Nil() {
    out_ += char(kNil);
}

void MessageWriter::Number(std::uint32_t number) {
    // 127 is the single byte 7f, while 128 takes five bytes.
    if (number >= kShortNumberLimit) return Head(kLongNumber, number);
    out_ += char(kShortNumber + number);
}

void MessageWriter::Text(std::string_view text) {
    if (text.size() < kShortTextLimit) {
        out_ += char(kShortText + text.size());
    } else {
        Head(kLongText, text.size());
    }
    out_ += text;
}

void MessageWriter::Bytes(std::string_view bytes) {
    Head(kLongBytes, bytes.size());
    out_ += bytes;
}

void MessageWriter::List(std::size_t size) {
    if (size >= kShortSizeLimit) return Head(kLongList, size);
    out_ += char(kShortList + size);
}

void MessageWriter::Map(std::size_t size) {
    if (size >= kShortSizeLimit) return Head(kLongMap, size);
    out_ += char(kShortMap + size);
}

const char* MessageReader::Take(std::size_t size) {
    // Comparing with what is left, rather than moving the pointer first, keeps a huge size from
    // overflowing it.
    if (size > static_cast<std::size_t>(end_ - next_)) throw std::runtime_error("the data ends too early");
    next_ += size;
    return next_ - size;
}

// Gives the number or size of the next item. For a list, the tag 0x93 lies 3 above the short tag
// and gives 3. The first comparison is needed because the difference is an int: a lower tag would
// make it negative, and so less than the limit.
std::uint32_t MessageReader::Head(std::uint8_t shortTag, std::uint8_t shortLimit, std::uint8_t longTag) {
    const std::uint8_t tag = *Take(1);
    if (tag >= shortTag && tag - shortTag < shortLimit) return tag - shortTag;
    if (tag != longTag) throw std::runtime_error("the data holds an item of the wrong type");
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(Take(4));
    return std::uint32_t{bytes[0]} << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

Value::Kind MessageReader::NextKind() const {
    // At the end this reports Null, and the read that follows throws. Unknown tags count as
    // Scalar, which Text then refuses.
    const std::uint8_t tag = next_ < end_ ? *next_ : kNil;
    if (tag == kNil) return Value::Kind::Null;
    if (tag == kLongList || (tag & 0xf0) == kShortList) return Value::Kind::List;
    if (tag == kLongMap || (tag & 0xf0) == kShortMap) return Value::Kind::Map;
    return Value::Kind::Scalar;
}

void MessageReader::Nil() {
    // A range of one value accepts just the nil tag.
    Head(kNil, 1, kNil);
}

std::uint32_t MessageReader::Number() {
    return Head(kShortNumber, kShortNumberLimit, kLongNumber);
}

std::string_view MessageReader::Text() {
    const std::uint32_t size = Head(kShortText, kShortTextLimit, kLongText);
    return {Take(size), size};
}

std::string_view MessageReader::Bytes() {
    // A limit of 0 rules out a short form, which Bytes does not write either.
    const std::uint32_t size = Head(0, 0, kLongBytes);
    return {Take(size), size};
}

std::uint32_t MessageReader::List() {
    return Head(kShortList, kShortSizeLimit, kLongList);
}

std::uint32_t MessageReader::Map() {
    return Head(kShortMap, kShortSizeLimit, kLongMap);
}

std::string EncodeValue(const Value& value) {
    return ValueEncoder().Encode(value);
}

Value DecodeValue(std::string_view bytes) {
    MessageReader in(bytes);
    in.List();
    // Slot 0 stands for no file, which matches the numbering from 1 in the encoder. Values from
    // one file share one string.
    std::vector<FileName> files{nullptr};
    for (auto left = in.List(); left > 0; --left) files.push_back(std::make_shared<const std::string>(in.Text()));
    Value root;
    ReadValue(in, files, 0, root);
    return root;
}

}  // namespace engine
