/*
 * Reads the keys of an animation from content data into curves, each tied to a channel: one
 * property of one node. ReadNodeKeys splits an entry into node paths and property names, resolves
 * each name to channels, and reads a curve for each. Channels and sprites are kept once in the
 * shared table and referred to by index, so entries must not be reordered after reading. Malformed
 * data is reported through Fail on the value at fault.
 */
#include "engine/animation/channels.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/strings.h"
#include "engine/render/sprite.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

struct PropertyName {
    std::string_view name;
    Property property;
};

/// A name that is listed several times stands for all of those properties.
constexpr PropertyName kPropertyNames[] = {
    {"x", Property::X},           {"y", Property::Y},          {"angle", Property::Angle},
    {"scale", Property::ScaleX},  {"scale", Property::ScaleY}, {"scaleX", Property::ScaleX},
    {"scaleY", Property::ScaleY}, {"tint", Property::Red},     {"tint", Property::Green},
    {"tint", Property::Blue},     {"alpha", Property::Alpha},  {"sprite", Property::Sprite},
    {"active", Property::Active},
};

template <class T>
std::size_t IndexOrAdd(std::vector<T>& list, const T& item) {
    // For a new item the index equals the old size, which is where push_back then puts it.
    const std::size_t index = std::ranges::find(list, item) - list.begin();
    if (index == list.size()) list.push_back(item);
    return index;
}

bool HasFloatField(const ClassInfo& info, std::string_view name) {
    const auto field = std::ranges::find(info.fields, name, &FieldInfo::name);
    // The reader function identifies the field's type. A field found here settles the answer, even
    // if a base has a float of the same name.
    if (field != info.fields.end()) return field->read == &detail::ReadField<float>;
    return std::ranges::any_of(info.bases, [name](const auto& base) { return HasFloatField(*base.info, name); });
}

// A built-in name may give several channels, as "tint" gives red, green and blue. Any other must
// be a class and a field joined by one dot.
std::vector<Channel> ChannelsNamed(const Value& entry, const std::string& path) {
    std::vector<Channel> channels;
    for (const auto& [name, property] : kPropertyNames) {
        if (name == entry.key) channels.push_back({path, property});
    }
    if (!channels.empty()) return channels;

    const std::vector<std::string> parts = Split(entry.key, '.');
    if (parts.size() != 2) entry.Fail("\"" + entry.key + "\" cannot be animated");
    const ClassInfo* info = Registry::Shared().FindClass(parts[0]);
    if (!info || !HasFloatField(*info, parts[1])) entry.Fail("\"" + entry.key + "\" is no float field of a component");
    return {{path, Property::Field, parts[0], parts[1]}};
}

float ReadKeyValue(const Value& data, Property property, ChannelTable& table) {
    switch (property) {
        case Property::Red: return ReadAs<Color>(data).r;
        case Property::Green: return ReadAs<Color>(data).g;
        case Property::Blue: return ReadAs<Color>(data).b;
        case Property::Active: return data.AsBool() ? 1 : 0;
        case Property::Sprite:
            // Curves hold floats only, so a sprite is stored as its index in the table: the third
            // distinct sprite becomes 2.
            return static_cast<float>(
                IndexOrAdd<std::shared_ptr<Asset>>(table.sprites, ReadAs<std::shared_ptr<Sprite>>(data)));
        default: return data.AsFloat();
    }
}

Curve ReadCurve(const Value& data, Property property, KeyStyle style, ChannelTable& table) {
    // A value between two sprite indices, or between shown and hidden, has no meaning, so these
    // ignore the easing asked for.
    const Easing easing = property == Property::Sprite || property == Property::Active ? Easing::Step : style.easing;
    std::vector<Curve::Key> keys;
    if (data.IsMap()) {
        for (const Value& entry : data.AsMap()) {
            const float time = ReadKeyTime(entry, style.lastTime);
            // Equal times are refused as well, so no two keys share a moment.
            if (!keys.empty() && time <= keys.back().time) entry.Fail("keys must be in order of time");
            keys.push_back({time, ReadKeyValue(entry, property, table)});
        }
    } else if (data.IsList()) {
        // Steps share the time equally, so that the last one is seen too.
        const float gaps = std::max(1.0f, static_cast<float>(data.AsList().size()) - (easing == Easing::Step ? 0 : 1));
        // Over 1.2 seconds, three steps start at 0, 0.4 and 0.8, while three eased keys lie at 0,
        // 0.6 and 1.2. The minimum of one gap avoids a division by zero for a single eased key.
        for (const Value& item : data.AsList()) {
            keys.push_back(
                {style.lastTime * static_cast<float>(keys.size()) / gaps, ReadKeyValue(item, property, table)});
        }
    } else {
        // A lone value becomes one key at 0.
        keys.push_back({0, ReadKeyValue(data, property, table)});
    }
    if (keys.empty()) data.Fail("expected at least one key");
    return Curve(std::move(keys), easing, style.loops);
}

}  // namespace

void ChannelTable::ReadNodeKeys(const Value& entry, KeyStyle style, std::vector<ChannelCurve>& curves) {
    if (!entry.IsMap()) entry.Fail("\"" + entry.key + "\" is no setting, nor a node with its properties");
    // The style is a copy, so this easing holds for this entry alone.
    if (const Value* easing = entry.Find("ease")) style.easing = ReadEasing(*easing);

    for (const std::string& path : Split(entry.key, ',')) {
        for (const Value& keys : entry.AsMap()) {
            if (keys.key == "ease") continue;
            for (const Channel& channel : ChannelsNamed(keys, std::string(Trim(path)))) {
                const std::size_t index = IndexOrAdd(channels, channel);
                // The later of two curves for a channel wins, which leaves one for each: "scale"
                // followed by "scaleX" replaces the horizontal curve and keeps the vertical one.
                std::erase_if(curves, [index](const ChannelCurve& curve) { return curve.channel == index; });
                curves.push_back({index, ReadCurve(keys, channel.property, style, *this)});
            }
        }
    }
}

Easing ReadEasing(const Value& data) {
    if (data.AsText() == "smooth") return Easing::Smooth;
    if (data.AsText() == "linear") return Easing::Linear;
    if (data.AsText() == "step") return Easing::Step;
    data.Fail("expected smooth, linear or step");
}

float ReadKeyTime(const Value& entry, float lastTime) {
    const std::optional<float> time = ParseFloat(entry.key);
    // Both ends are allowed, so a key may lie exactly at the last time.
    if (!time || *time < 0 || *time > lastTime) entry.Fail(fmt::format("expected a time from 0 to {}", lastTime));
    return *time;
}

}  // namespace engine
