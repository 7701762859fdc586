#pragma once

#include <optional>

#include "engine/base/enum_names.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/bound_calls.h"
#include "engine/scene/class_info.h"
#include "engine/scene/component.h"
#include "engine/scene/data_reader.h"
#include "engine/scene/node.h"

namespace engine {

void ReadPlain(const Value& data, bool& out);
void ReadPlain(const Value& data, int& out);
void ReadPlain(const Value& data, float& out);
void ReadPlain(const Value& data, std::string& out);
void ReadPlain(const Value& data, Value& out);
void ReadPlain(const Value& data, Vec2& out);
/// Two numbers leave z as it is.
void ReadPlain(const Value& data, Vec3& out);
void ReadPlain(const Value& data, Color& out);
void ReadPlain(const Value& data, Rect& out);

/// How a field type is read from content data, and copied when that takes more than assignment. There are codecs for
/// bool, int, float, string, Value, enum classes (by name or number), Vec2, Vec3, Color ("#RRGGBB[AA]" or a list), Rect
/// ([left, bottom, right, top]), Ref to a node, component or interface, shared_ptr to an asset (by key), BoundCalls,
/// records with a Describe (also by shared_ptr), and vector, optional and OrderedMap of these. Specialise it for more.
template <class T>
struct Codec {
    static void Read(const Value& data, T& out, DataReader&) { ReadPlain(data, out); }
};

/// Reads data that belongs to no node, such as that of an asset.
template <class T>
T ReadAs(const Value& data) {
    T out{};
    DataReader reader;
    Codec<T>::Read(data, out, reader);
    return out;
}

template <class T>
void CopyData(const T& from, T& to, const CloneMap& clones) {
    if constexpr (requires { Codec<T>::Copy(from, to, clones); }) {
        Codec<T>::Copy(from, to, clones);
    } else {
        to = from;
    }
}

namespace detail {

template <class T>
concept Described = requires { &T::Describe; };

int ReadEnum(const Value& data, const std::vector<std::string>& names);
/// The record of the registered class that the data's `class` entry names, or else of `fallback`.
std::shared_ptr<Record> ReadRecord(const Value& data, const ClassInfo& fallback, DataReader& reader);
std::shared_ptr<Record> CopyRecord(const Record& from, const ClassInfo& fallback, const CloneMap& clones);

}  // namespace detail

template <class T>
    requires std::is_enum_v<T>
struct Codec<T> {
    static void Read(const Value& data, T& out, DataReader&) {
        out = static_cast<T>(detail::ReadEnum(data, detail::EnumNames<T>()));
    }
};

template <detail::Described T>
struct Codec<T> {
    static void Read(const Value& data, T& out, DataReader& reader) { ClassOf<T>().ReadFields(data, &out, reader); }
    static void Copy(const T& from, T& to, const CloneMap& clones) { ClassOf<T>().CopyFields(&from, &to, clones); }
};

template <>
struct Codec<BoundCalls> {
    static void Read(const Value& data, BoundCalls& out, DataReader& reader) { out.Read(data, reader); }
    static void Copy(const BoundCalls& from, BoundCalls& to, const CloneMap& clones) { to.CopyFrom(from, clones); }
};

template <class T>
struct Codec<Ref<T>> {
    static void Read(const Value& data, Ref<T>& out, DataReader& reader) {
        if constexpr (std::is_same_v<T, Node>) {
            out = reader.ReadNode(data);
        } else {
            const auto fits = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
            out = dynamic_cast<T*>(reader.ReadComponent(data, fits, typeid(T)));
        }
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& clones) { to = clones.Remap(from); }
};

/// Clones share assets.
template <std::derived_from<Asset> T>
struct Codec<std::shared_ptr<T>> {
    static void Read(const Value& data, std::shared_ptr<T>& out, DataReader& reader) {
        const auto asset = reader.ReadAsset(data);
        out = std::dynamic_pointer_cast<T>(asset);
        if (asset && !out) data.Fail("\"" + asset->key + "\" is another kind of asset");
    }
};

/// Each clone gets a record of its own. Where T derives from Record, `class: Name` picks a registered subclass.
template <detail::Described T>
    requires(!std::derived_from<T, Asset>)
struct Codec<std::shared_ptr<T>> {
    static void Read(const Value& data, std::shared_ptr<T>& out, DataReader& reader) {
        if constexpr (std::is_base_of_v<Record, T>) {
            out = std::dynamic_pointer_cast<T>(detail::ReadRecord(data, ClassOf<T>(), reader));
            if (!out) data.Fail("expected a kind of " + ClassOf<T>().name);
        } else {
            Codec<T>::Read(data, *(out = std::make_shared<T>()), reader);
        }
    }
    static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const CloneMap& clones) {
        if (!from) return to.reset();
        if constexpr (std::is_base_of_v<Record, T>) {
            to = std::dynamic_pointer_cast<T>(detail::CopyRecord(*from, ClassOf<T>(), clones));
        } else {
            CopyData(*from, *(to = std::make_shared<T>()), clones);
        }
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(const Value& data, std::vector<T>& out, DataReader& reader) {
        out.clear();
        for (const Value& item : data.AsList()) Codec<T>::Read(item, out.emplace_back(), reader);
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& clones) {
        to.clear();
        for (const T& item : from) CopyData(item, to.emplace_back(), clones);
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(const Value& data, std::optional<T>& out, DataReader& reader) {
        Codec<T>::Read(data, out.emplace(), reader);
    }
    static void Copy(const std::optional<T>& from, std::optional<T>& to, const CloneMap& clones) {
        to.reset();
        if (from) CopyData(*from, to.emplace(), clones);
    }
};

template <class Key, class Mapped>
struct Codec<OrderedMap<Key, Mapped>> {
    using Map = OrderedMap<Key, Mapped>;

    static void Read(const Value& data, Map& out, DataReader& reader) {
        out.clear();
        for (const Value& entry : data.AsMap()) {
            Value name(entry.key);
            name.place = entry.place;
            Key key{};
            Codec<Key>::Read(name, key, reader);
            Codec<Mapped>::Read(entry, out[key], reader);
        }
    }
    static void Copy(const Map& from, Map& to, const CloneMap& clones) {
        to.clear();
        for (const auto& [key, value] : from) CopyData(value, to[key], clones);
    }
};

}  // namespace engine
