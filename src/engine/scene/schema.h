#pragma once

#include <bit>

#include "engine/scene/bound_calls.h"
#include "engine/scene/class_info.h"
#include "engine/scene/codec.h"

namespace engine {
namespace detail {

/// A bound call keeps a pointer argument as a Ref, and any other as its value.
template <class Parameter>
using StoredAs = std::conditional_t<std::is_pointer_v<Parameter>, Ref<std::remove_pointer_t<Parameter>>,
                                    std::remove_cvref_t<Parameter>>;

template <class Field>
void ReadField(const Value& data, void* field, DataReader& reader) {
    Codec<Field>::Read(data, *static_cast<Field*>(field), reader);
}

template <class Field>
void CopyField(const void* from, void* to, const CloneMap& clones) {
    CopyData(*static_cast<const Field*>(from), *static_cast<Field*>(to), clones);
}

template <class Stored>
void ReadArgument(const Value& data, CallArgument& argument, DataReader& reader) {
    Stored stored{};
    Codec<Stored>::Read(data, stored, reader);
    argument = {std::make_shared<Stored>(std::move(stored)), [](const Any& from, const CloneMap& clones) {
                    Stored copy{};
                    CopyData(*from.Get<Stored>(), copy, clones);
                    return Any(std::make_shared<Stored>(std::move(copy)));
                }};
}

}  // namespace detail

/// A class's one statement of its data and its bindable methods. Loading, cloning and the content check follow from it.
/// codec.h lists the types that a field can have.
template <class T>
class Schema : SchemaBase {
public:
    using SchemaBase::SchemaBase;

    /// Takes over the fields and methods that a base class describes.
    template <class Base>
    void Inherit() {
        detail::AddBase<T, Base>(*info_);
    }

    /// With an id kind ("text", say), the content check sees that the field's values name something that exists.
    template <class Type, class Owner>
    void Field(std::string_view name, Type Owner::* member, std::string_view idKind = {}) {
        info_->fields.push_back({name, idKind, std::bit_cast<std::ptrdiff_t>(static_cast<Type T::*>(member)),
                                 &Locate<Type>, &detail::ReadField<Type>, &detail::CopyField<Type>});
    }

    /// A method for bound calls and animation events. Its one parameter may be a field type, or a pointer to a node or
    /// a component.
    template <class Result, class Owner>
    void Method(std::string_view name, Result (Owner::*method)()) {
        info_->methods.push_back(
            {name, nullptr, [method](void* self, const CallArgument&) { (static_cast<T*>(self)->*method)(); }});
    }
    template <class Result, class Owner, class Parameter>
    void Method(std::string_view name, Result (Owner::*method)(Parameter)) {
        using Stored = detail::StoredAs<Parameter>;
        const auto invoke = [method](void* self, const CallArgument& argument) {
            Stored stored = argument.value.GetOr(Stored{});
            if constexpr (std::is_pointer_v<Parameter>) {
                (static_cast<T*>(self)->*method)(stored.Get());
            } else {
                (static_cast<T*>(self)->*method)(stored);
            }
        };
        info_->methods.push_back({name, &detail::ReadArgument<Stored>, invoke});
    }

    /// The same, where the content check asks `check` about each argument that data gives it, once the whole document
    /// has been read.
    template <class Result, class Owner, class Parameter, class Checked>
    void Method(std::string_view name, Result (Owner::*method)(Parameter),
                void (Owner::*check)(Checked, std::vector<std::string>& faults) const) {
        Method(name, method);
        info_->methods.back().check = [check](const void* self, const CallArgument& argument,
                                              std::vector<std::string>& faults) {
            if (const auto* stored = argument.value.Get<detail::StoredAs<Parameter>>()) {
                (static_cast<const T*>(self)->*check)(*stored, faults);
            }
        };
    }

    /// Where the class's created hook runs among those of one load; a class that leaves it Normal takes its base's.
    void Order(StartOrder order) { info_->order = order; }

    // The network statements, defined in net/net_schema.h, which NetComponent brings along.
    /// A command: the owner's copy of an object asks the server's copy to run it. It may take `const Peer& from` first.
    template <class Method>
    void Command(std::string_view name, Method command, CallAccess access = CallAccess::Owner);
    /// A remote call: the server runs it on every client's copy. A `StateRpc` also reaches a client that starts to
    /// observe the object later, with the last arguments sent.
    template <class Method>
    void Rpc(std::string_view name, Method remoteCall, RpcKind kind = RpcKind::Event);
    /// A field that the server's copy sends whole when the object starts on a client, and then whenever it changes.
    template <class Type, class Owner>
    void Sync(std::string_view name, Type Owner::* member);

private:
    template <class Type>
    static void* Locate(void* owner, std::ptrdiff_t member) {
        return &(static_cast<T*>(owner)->*std::bit_cast<Type T::*>(member));
    }
};

}  // namespace engine
