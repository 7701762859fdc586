/*
 * Converts content data into plain values, enums and records. The ReadPlain overloads each handle
 * one type and report data of the wrong shape at its place. Records are polymorphic: reading and
 * copying both find the ClassInfo of the actual class, make an empty object from it and let that
 * description fill the fields.
 */
#include "engine/scene/codec.h"

#include "engine/base/strings.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

/// Fills the first of the outputs from a list of at least `least` numbers.
void ReadNumbers(const Value& data, std::size_t least, std::initializer_list<float*> outputs) {
    const std::size_t most = outputs.size();
    // The length is checked before anything is written. A Vec3 takes 2 or 3 numbers, and given [4,
    // 5] it keeps the z it had.
    if (!data.IsList() || data.AsList().size() < least || data.AsList().size() > most) {
        data.Fail(least == most ? fmt::format("expected a list of {} numbers", least)
                                : fmt::format("expected a list of {} or {} numbers", least, most));
    }
    auto output = outputs.begin();
    for (const Value& number : data.AsList()) **output++ = number.AsFloat();
}

}  // namespace

void ReadPlain(const Value& data, bool& out) {
    out = data.AsBool();
}

void ReadPlain(const Value& data, int& out) {
    out = data.AsInt();
}

void ReadPlain(const Value& data, float& out) {
    out = data.AsFloat();
}

void ReadPlain(const Value& data, std::string& out) {
    out = data.AsText();
}

void ReadPlain(const Value& data, Value& out) {
    out = data;
}

void ReadPlain(const Value& data, Vec2& out) {
    ReadNumbers(data, 2, {&out.x, &out.y});
}

void ReadPlain(const Value& data, Vec3& out) {
    ReadNumbers(data, 2, {&out.x, &out.y, &out.z});
}

void ReadPlain(const Value& data, Color& out) {
    // Reset first, so that a list of three numbers gets the default alpha and not the one from
    // before.
    out = {};
    if (data.IsList()) return ReadNumbers(data, 3, {&out.r, &out.g, &out.b, &out.a});
    const auto color = ParseColor(data.AsText());
    if (!color) data.Fail("expected a colour such as \"#80a040\", in quotes");
    out = *color;
}

void ReadPlain(const Value& data, Rect& out) {
    ReadNumbers(data, 4, {&out.min.x, &out.min.y, &out.max.x, &out.max.y});
}

int detail::ReadEnum(const Value& data, const std::vector<std::string>& names) {
    if (const auto number = ParseInt(data.AsText())) return *number;
    const auto found = std::ranges::find(names, data.AsText());
    // The place in `names` is the enum's value, and an empty name marks a value that has none:
    // with "Off", "", "On", the text "On" gives 2, and the error lists only "Off, On".
    if (found != names.end() && !found->empty()) return static_cast<int>(found - names.begin());
    std::vector<std::string> choices = names;
    std::erase(choices, "");
    data.Fail(fmt::format("\"{}\" is not one of {}", data.AsText(), fmt::join(choices, ", ")));
}

std::shared_ptr<Record> detail::ReadRecord(const Value& data, const ClassInfo& fallback, DataReader& reader) {
    const Value* name = data.Find("class");
    const ClassInfo* info = name ? Registry::Shared().FindClass(name->AsText()) : &fallback;
    // A component's class has no `makeRecord`, so it is refused like an unknown name.
    if (!info || !info->makeRecord) data.Fail("expected the `class` of a registered record");
    auto record = info->makeRecord();
    // The fields are located from the start of the whole object, which need not be where its
    // Record part lies.
    info->ReadFields(data, dynamic_cast<void*>(record.get()), reader);
    return record;
}

std::shared_ptr<Record> detail::CopyRecord(const Record& from, const ClassInfo& fallback, const CloneMap& clones) {
    // Only an exact match may use `fallback`; for a derived class it would leave out the fields
    // that the class adds.
    const ClassInfo* info = typeid(from) == *fallback.type ? &fallback : Registry::Shared().FindClass(typeid(from));
    if (!info) throw std::logic_error(TypeName(typeid(from)) + " must be registered to be cloned");
    auto copy = info->makeRecord();
    info->CopyFields(dynamic_cast<const void*>(&from), dynamic_cast<void*>(copy.get()), clones);
    return copy;
}

}  // namespace engine
