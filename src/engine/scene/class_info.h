#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/any.h"

namespace engine {

class CloneMap;
class Component;
class DataReader;
class Value;
struct CallArgument;
template <class T>
class Schema;

struct NetSchema;

/// Who may send a command: the owner of the object only, or every client of the game.
enum class CallAccess { Owner, AnyClient };
/// For schema.Command: a command that any client may send, owner or not.
inline constexpr CallAccess AnyClient = CallAccess::AnyClient;
/// What a remote call tells: something that happens once, or the state of its object, where only the last one sent
/// counts and a machine that starts to observe the object later is sent it too.
enum class RpcKind { Event, State };
/// For schema.Rpc: a remote call that carries its object's state.
inline constexpr RpcKind StateRpc = RpcKind::State;

/// Where a class's created hook comes among those of one load or one showing.
enum class StartOrder { First, Normal, Last };

struct FieldInfo {
    std::string_view name;
    std::string_view idKind;
    std::ptrdiff_t member;
    void* (*locate)(void* owner, std::ptrdiff_t member);
    void (*read)(const Value& data, void* field, DataReader& reader);
    void (*copy)(const void* from, void* to, const CloneMap& clones);
};

struct MethodInfo {
    std::string_view name;
    /// Reads and checks the argument; null for a method that takes none.
    void (*readArgument)(const Value& data, CallArgument& argument, DataReader& reader);
    std::function<void(void* self, const CallArgument& argument)> invoke;
    /// For the content check: adds what is wrong with an argument that data gives the method. Null checks nothing.
    std::function<void(const void* self, const CallArgument& argument, std::vector<std::string>& faults)> check;
};

/// What a class's `Describe` has stated.
struct ClassInfo {
    struct Base {
        const ClassInfo* info;
        void* (*upcast)(void* self);
    };

    explicit ClassInfo(const std::type_info& described);

    bool IsOrInherits(std::string_view className) const;
    /// These search the bases too, and move `self` to the base that has the member.
    const FieldInfo* FindField(std::string_view fieldName, void*& self) const;
    const MethodInfo* FindMethod(std::string_view methodName, void*& self) const;
    void ReadFields(const Value& data, void* self, DataReader& reader) const;
    void CopyFields(const void* from, void* to, const CloneMap& clones) const;

    const std::type_info* type;
    std::string name;
    std::vector<Base> bases;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    StartOrder order = StartOrder::Normal;
    Component* (*makeComponent)() = nullptr;
    std::shared_ptr<Record> (*makeRecord)() = nullptr;
    /// Commands, remote calls and synchronised fields; null for a class that states none (net/net_schema.h).
    std::shared_ptr<NetSchema> net;
};

template <class T>
const ClassInfo& ClassOf();

/// The part of a Schema that does not depend on its class.
class SchemaBase {
public:
    explicit SchemaBase(ClassInfo& info) : info_(&info) {}

protected:
    ClassInfo* info_;
};

namespace detail {

template <class T, class Base>
void AddBase(ClassInfo& info) {
    info.bases.push_back(
        {&ClassOf<Base>(), [](void* self) -> void* { return static_cast<Base*>(static_cast<T*>(self)); }});
    if (info.order == StartOrder::Normal) info.order = ClassOf<Base>().order;
}

/// A class without a Describe of its own has the description of the base whose Describe it inherits.
template <class T, class Described>
void Describe(ClassInfo& info, void (*describe)(Schema<Described>&)) {
    if constexpr (std::is_same_v<T, Described>) {
        Schema<T> schema(info);
        describe(schema);
        if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) {
            if (!info.IsOrInherits("Component")) AddBase<T, Component>(info);
        }
    } else {
        AddBase<T, Described>(info);
    }
}

template <class T>
ClassInfo MakeClassInfo() {
    ClassInfo info(typeid(T));
    Describe<T>(info, &T::Describe);
    if constexpr (std::is_default_constructible_v<T> && std::is_base_of_v<Component, T>) {
        info.makeComponent = []() -> Component* { return new T(); };
    } else if constexpr (std::is_default_constructible_v<T> && std::is_base_of_v<Record, T>) {
        info.makeRecord = [] { return std::shared_ptr<Record>(new T()); };
    }
    return info;
}

}  // namespace detail

template <class T>
const ClassInfo& ClassOf() {
    static const ClassInfo info = detail::MakeClassInfo<T>();
    return info;
}

}  // namespace engine
