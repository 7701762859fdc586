#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/signal.h"
#include "engine/net/peer.h"
#include "engine/net/wire.h"
#include "engine/scene/schema.h"

// The network statements of a Describe: schema.Command, schema.Rpc and schema.Sync. The wire form of every argument
// and field, and the checks on what arrives, follow from them.

namespace engine {

enum class CallKind : std::uint8_t { Command, Rpc };

/// One command or remote call of a class.
struct NetCall {
    std::string name;
    CallKind kind = CallKind::Command;
    CallAccess access = CallAccess::Owner;
    /// For a remote call: whether it carries the object's state.
    RpcKind rpcKind = RpcKind::Event;
    MethodId method;
    /// The types of the arguments as they travel, for the build's digest (`ShapeOf`).
    std::string shape;
    /// Reads the arguments and, when they are whole and sound, calls the method on `self`. False leaves it untouched,
    /// with the reason in the reader.
    std::function<bool(void* self, WireReader& arguments, const Peer& from)> invoke;
};

/// One synchronised field of a class.
struct NetSync {
    std::string name;
    /// The field's type as it travels, as for a call.
    std::string shape;
    std::function<void(const void* self, WireWriter& writer)> write;
    /// False leaves the field as it was, with the reason in the reader. A null `self` only checks.
    std::function<bool(void* self, WireReader& reader)> read;
};

/// What a class's Describe states for the network.
struct NetSchema {
    std::vector<NetCall> calls;
    std::vector<NetSync> syncs;
};

namespace detail {

/// The parameter types of a call, carried as a type.
template <class... Types>
struct TypeList {};

/// A command may take the sending connection first; it does not travel.
template <class List>
struct DropPeer {
    using Type = List;
    static constexpr bool kTakesPeer = false;
};
template <class First, class... Rest>
    requires std::is_same_v<std::remove_cvref_t<First>, Peer>
struct DropPeer<TypeList<First, Rest...>> {
    using Type = TypeList<Rest...>;
    static constexpr bool kTakesPeer = true;
};

template <class... Parameters, class... Arguments>
WireWriter WriteArgumentsOf(TypeList<Parameters...>, Arguments&&... arguments) {
    static_assert(sizeof...(Parameters) == sizeof...(Arguments), "the call takes another number of arguments");
    static_assert((WireType<std::remove_cvref_t<Parameters>> && ...), "a parameter type cannot travel");
    WireWriter writer;
    (writer.Put(static_cast<std::remove_cvref_t<Parameters>>(std::forward<Arguments>(arguments))), ...);
    return writer;
}

template <class... Parameters, class... Arguments>
WireWriter WriteCallArguments(Arguments&&... arguments) {
    return WriteArgumentsOf(typename DropPeer<TypeList<Parameters...>>::Type{}, std::forward<Arguments>(arguments)...);
}

template <class T>
void AddShape(std::string& shape);

/// Adds each field's type to a record's shape, so that the shape spells out what travels.
struct ShapeVisitor {
    std::string& shape;
    template <class Field>
    void operator()(const Field& /*field*/) {
        AddShape<Field>(shape);
    }
};

template <class T>
inline constexpr bool kIsVector = false;
template <class T>
inline constexpr bool kIsVector<std::vector<T>> = true;
template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

/// Writes a type as it travels: its kind, width and sign, the items of an array and the fields of a record, in order.
template <class T>
void AddShape(std::string& shape) {
    if constexpr (std::is_same_v<T, bool>) {
        shape += 'b';
    } else if constexpr (std::is_enum_v<T>) {
        shape += 'e';
        AddShape<std::underlying_type_t<T>>(shape);
    } else if constexpr (std::is_integral_v<T>) {
        shape += std::is_signed_v<T> ? 'i' : 'u';
        shape += std::to_string(8 * sizeof(T));
    } else if constexpr (std::is_floating_point_v<T>) {
        shape += 'f';
    } else if constexpr (std::is_same_v<T, std::string>) {
        shape += 's';
    } else if constexpr (std::is_same_v<T, Vec2>) {
        shape += "v2";
    } else if constexpr (std::is_same_v<T, Vec3>) {
        shape += "v3";
    } else if constexpr (kIsVector<T> || kIsOptional<T>) {
        shape += kIsVector<T> ? '[' : '?';
        AddShape<typename T::value_type>(shape);
        if constexpr (kIsVector<T>) shape += ']';
    } else if constexpr (WireRecord<T>) {
        shape += '{';
        T record{};
        ShapeVisitor visit{shape};
        record.WireFields(visit);
        shape += '}';
    } else {
        // A form of its own: its plain value's bytes stand for it.
        WireWriter writer;
        writer.Put(T{});
        shape += 'x' + std::to_string(writer.Size());
    }
}

/// The types of a call's arguments, in order, as they travel: two builds whose calls differ in it do not speak alike.
template <class... Parameters>
std::string ShapeOf(TypeList<Parameters...>) {
    std::string shape;
    (AddShape<std::remove_cvref_t<Parameters>>(shape), ...);
    return shape;
}

template <class T, bool kTakesPeer, class Method, class... Parameters>
bool InvokeWith(Method method, void* self, WireReader& reader, const Peer& from, TypeList<Parameters...>) {
    std::tuple<std::remove_cvref_t<Parameters>...> values;
    std::apply([&](auto&... value) { (reader.Get(value), ...); }, values);
    if (!reader.Failed() && !reader.AtEnd()) reader.Fail("bytes left over after the arguments");
    if (reader.Failed()) return false;
    T* object = static_cast<T*>(self);
    std::apply(
        [&](auto&... value) {
            if constexpr (kTakesPeer) {
                (object->*method)(from, std::move(value)...);
            } else {
                (object->*method)(std::move(value)...);
            }
        },
        values);
    return true;
}

template <class T, class Result, class Owner, class... Parameters>
NetCall MakeNetCall(std::string_view name, CallKind kind, CallAccess access, Result (Owner::*method)(Parameters...)) {
    using Dropped = DropPeer<TypeList<Parameters...>>;
    const auto call = static_cast<Result (T::*)(Parameters...)>(method);
    return {std::string(name),
            kind,
            access,
            RpcKind::Event,
            MethodId(method),
            ShapeOf(typename Dropped::Type{}),
            [call](void* self, WireReader& reader, const Peer& from) {
                return InvokeWith<T, Dropped::kTakesPeer>(call, self, reader, from, typename Dropped::Type{});
            }};
}

inline NetSchema& NetSchemaOf(ClassInfo& info) {
    if (!info.net) info.net = std::make_shared<NetSchema>();
    return *info.net;
}

}  // namespace detail

template <class T>
template <class Method>
void Schema<T>::Command(std::string_view name, Method command, CallAccess access) {
    detail::NetSchemaOf(*info_).calls.push_back(detail::MakeNetCall<T>(name, CallKind::Command, access, command));
}

template <class T>
template <class Method>
void Schema<T>::Rpc(std::string_view name, Method remoteCall, RpcKind kind) {
    NetCall call = detail::MakeNetCall<T>(name, CallKind::Rpc, CallAccess::Owner, remoteCall);
    call.rpcKind = kind;
    detail::NetSchemaOf(*info_).calls.push_back(std::move(call));
}

template <class T>
template <class Type, class Owner>
void Schema<T>::Sync(std::string_view name, Type Owner::* member) {
    static_assert(WireType<Type>, "the field's type cannot travel");
    const auto field = static_cast<Type T::*>(member);
    detail::NetSchemaOf(*info_).syncs.push_back(
        {std::string(name), detail::ShapeOf(detail::TypeList<Type>{}),
         [field](const void* self, WireWriter& writer) { writer.Put(static_cast<const T*>(self)->*field); },
         [field](void* self, WireReader& reader) {
             Type value{};
             if (!reader.Get(value)) return false;
             if (self) static_cast<T*>(self)->*field = std::move(value);
             return true;
         }});
}

}  // namespace engine
