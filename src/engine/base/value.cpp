/*
 * Reads and edits content data whose scalars are kept as text. The typed readers go through
 * AsText, which checks the kind, and then parse; each failure ends in Fail, which throws with the
 * value's own place. Lists and maps share one vector of items, where a map entry carries its name
 * in `key`.
 */
#include "engine/base/value.h"

#include <fmt/format.h>

#include <utility>

#include "engine/base/math.h"
#include "engine/base/strings.h"

namespace engine {

std::string SourcePlace::ToString() const {
    return fmt::format("{}:{}", file ? *file : "?", line);
}

ContentError::ContentError(const SourcePlace& place, std::string_view reason)
    : std::runtime_error(fmt::format("{}: {}", place.ToString(), reason)) {}

Value::Value(int number) : Value(std::to_string(number)) {}

Value::Value(float number) : Value(fmt::format("{}", number)) {}

const std::string& Value::AsText() const {
    if (!IsScalar() && !IsNull()) Fail("expected a single value");
    return text_;
}

int Value::AsInt() const {
    // Null passes AsText as "", which does not parse, so it fails here rather than reading as 0.
    if (const auto number = ParseInt(AsText())) return *number;
    Fail(fmt::format("expected a whole number, not \"{}\"", text_));
}

float Value::AsFloat() const {
    if (const auto number = ParseFloat(AsText())) return *number;
    if (text_ == "max") return kLargestFloat;
    Fail(fmt::format("expected a number, not \"{}\"", text_));
}

bool Value::AsBool() const {
    // AsText runs first and checks the kind, so `text_` can be used directly after it.
    if (AsText() != "true" && text_ != "false") Fail(fmt::format("expected true or false, not \"{}\"", text_));
    return text_ == "true";
}

const std::vector<Value>& Value::AsList() const {
    if (!IsList() && !IsNull()) Fail("expected a list");
    return items_;
}

const std::vector<Value>& Value::AsMap() const {
    if (!IsMap() && !IsNull()) Fail("expected a map");
    return items_;
}

const Value* Value::Find(std::string_view name) const {
    if (!IsMap()) return nullptr;
    // A linear search in written order.
    for (const Value& entry : items_) {
        if (entry.key == name) return &entry;
    }
    return nullptr;
}

Value* Value::Find(std::string_view name) {
    return const_cast<Value*>(std::as_const(*this).Find(name));
}

const Value& Value::At(std::string_view name) const {
    if (const Value* entry = Find(name)) return *entry;
    Fail(fmt::format("\"{}\" is missing", name));
}

Value& Value::Append(Value item) {
    // Only null changes its kind here; the items of a map stay a map.
    if (IsNull()) kind_ = Kind::List;
    return items_.emplace_back(std::move(item));
}

Value& Value::Set(std::string name, Value entry) {
    kind_ = Kind::Map;
    entry.key = std::move(name);
    // The name is already in the entry, so assigning the whole entry keeps the key while replacing
    // content and place. The reference returned points into the vector and may dangle once another
    // entry is added.
    if (Value* old = Find(entry.key)) return *old = std::move(entry);
    return items_.emplace_back(std::move(entry));
}

void Value::Erase(std::string_view name) {
    std::erase_if(items_, [name](const Value& entry) { return entry.key == name; });
}

void Value::Fail(std::string_view reason) const {
    throw ContentError(place, reason);
}

}  // namespace engine
