#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The place in the content sources where something was written.
struct SourcePlace {
    std::shared_ptr<const std::string> file;
    int line = 0;

    /// "file:line"
    std::string ToString() const;
};

/// A mistake in the content. Its text is "file:line: reason".
class ContentError : public std::runtime_error {
public:
    ContentError(const SourcePlace& place, std::string_view reason);
};

/// A piece of content data: nothing, a scalar, a list, or a map in written order. Scalars stay text until a reader
/// asks for a type; every `As…` throws a ContentError when the data is something else.
class Value {
public:
    enum class Kind { Null, Scalar, List, Map };

    Value() = default;
    explicit Value(Kind kind) : kind_(kind) {}
    Value(std::string text) : kind_(Kind::Scalar), text_(std::move(text)) {}
    Value(const char* text) : Value(std::string(text)) {}
    Value(int number);
    Value(float number);

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsScalar() const { return kind_ == Kind::Scalar; }
    bool IsList() const { return kind_ == Kind::List; }
    bool IsMap() const { return kind_ == Kind::Map; }

    // The readers throw a ContentError at the value's place when it is of another kind or does not parse.
    /// Nothing reads as "".
    const std::string& AsText() const;
    /// By the strict parser (ParseInt): no fraction, and nothing beyond the range of an int.
    int AsInt() const;
    /// "max" is the largest float.
    float AsFloat() const;
    /// "true" or "false" only.
    bool AsBool() const;
    /// Nothing reads as an empty list or map. The entries of a map carry their `key`.
    const std::vector<Value>& AsList() const;
    const std::vector<Value>& AsMap() const;

    /// The entry of a map, or null.
    const Value* Find(std::string_view name) const;
    Value* Find(std::string_view name);
    /// The entry of a map; it is a ContentError when there is none.
    const Value& At(std::string_view name) const;

    /// These turn nothing into a list or a map. Set keeps the position of an entry that it replaces.
    Value& Append(Value item);
    Value& Set(std::string name, Value entry);
    /// Nothing for a name that is not there.
    void Erase(std::string_view name);

    /// Throws a ContentError with this value's place and the reason.
    [[noreturn]] void Fail(std::string_view reason) const;

    std::string key;
    SourcePlace place;

private:
    Kind kind_ = Kind::Null;
    std::string text_;
    std::vector<Value> items_;
};

}  // namespace engine
