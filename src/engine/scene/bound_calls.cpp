/*
 * Turns the calls written in content data into targets and method names, and runs them. Read
 * resolves each item once, through ReadCall, which refuses what does not fit while the place in
 * the data is still known. Running a call looks its method up again by name, because the lookup
 * also gives the address that the method must be invoked on. HasMethod and CallMethod use the same
 * lookup for code that has only a name.
 */
#include "engine/scene/bound_calls.h"

#include "engine/base/strings.h"
#include "engine/scene/data_reader.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

struct FoundMethod {
    const MethodInfo* info;
    void* self;
};

FoundMethod FindMethod(const Component& target, std::string_view name) {
    // A cast to void gives the start of the whole object, whatever its class; the upcasts in
    // ClassInfo count from there, and FindMethod then moves `self` to the base that has the
    // method.
    void* self = const_cast<void*>(dynamic_cast<const void*>(&target));
    const MethodInfo* info = target.GetClass().FindMethod(name, self);
    return {info, self};
}

Component* FindByClass(const Node* node, std::string_view className, bool upwards) {
    for (; node; node = upwards ? node->Parent() : nullptr) {
        for (Component* component : node->Components()) {
            if (component->GetClass().IsOrInherits(className)) return component;
        }
    }
    return nullptr;
}

}  // namespace

void BoundCalls::operator()() const {
    // Both copies are made before anything runs, since a call may change this list or destroy its
    // owner; from here on `this` is not touched.
    const std::vector<Call> snapshot = calls_;
    const Signal<> listeners = *this;
    for (const Call& call : snapshot) {
        if (call.node) call.node->SetActive(call.show);
        if (!call.target) continue;
        const FoundMethod method = FindMethod(*call.target, call.method);
        Guarded(call.target.Get(), [&] { method.info->invoke(method.self, call.argument); });
    }
    listeners();
}

void BoundCalls::Read(const Value& data, DataReader& reader) {
    calls_.clear();
    for (const Value& item : data.AsList()) {
        try {
            calls_.push_back(ReadCall(item, reader));
        } catch (const ContentError& fault) {
            reader.Report(fault);
        }
    }
}

BoundCalls::Call BoundCalls::ReadCall(const Value& data, DataReader& reader) {
    // A call to show or hide sets only `node` and leaves `target` empty, which is how operator()
    // tells it from a method call.
    if (data.IsMap() && data.AsMap().size() == 1) {
        if (const Value* shown = data.Find("show")) return {.node = reader.ReadNode(*shown), .show = true};
        if (const Value* hidden = data.Find("hide")) return {.node = reader.ReadNode(*hidden)};
    }
    const Value& name = data.IsMap() ? data.At("call") : data;
    const Value* on = data.Find("on");
    const Value* with = data.Find("with");
    // Counts the known keys to find unknown ones: with `call`, `with` and a misspelt `on` the map
    // has 3 entries, but only 1 + 0 + 1 are accounted for.
    if (data.IsMap() && data.AsMap().size() != 1u + (on != nullptr) + (with != nullptr)) {
        data.Fail("a call takes only `call`, `on` and `with`");
    }
    const std::vector<std::string> parts = Split(name.AsText(), '.');
    if (parts.size() != 2) name.Fail("expected Class.Method");

    // With `on`, only that node is searched; without it, the search climbs through the parents.
    Component* target = FindByClass(on ? reader.ReadNode(*on) : reader.GetNode(), parts[0], /*upwards=*/!on);
    if (!target) name.Fail(fmt::format("there is no {} to call", parts[0]));
    const MethodInfo* method = FindMethod(*target, parts[1]).info;
    if (!method) name.Fail(fmt::format("{} has no method \"{}\"", parts[0], parts[1]));
    if (with && !method->readArgument) with->Fail(name.AsText() + " takes no argument");
    if (!with && method->readArgument) name.Fail(name.AsText() + " needs an argument, in `with`");

    // The name comes from the method's description, not from `parts`, whose strings end with this
    // function while the call keeps only a view.
    Call call{.target = target, .method = method->name};
    if (!with) return call;
    method->readArgument(*with, call.argument, reader);
    if (method->check) {
        // The call is captured by value, as the check runs after this function has returned.
        reader.CheckLater({with->place, [call](std::vector<std::string>& reasons) {
                               const FoundMethod found = FindMethod(*call.target, call.method);
                               found.info->check(found.self, call.argument, reasons);
                           }});
    }
    return call;
}

void BoundCalls::CopyFrom(const BoundCalls& other, const CloneMap& clones) {
    calls_ = other.calls_;
    for (Call& call : calls_) {
        call.target = clones.Remap(call.target);
        call.node = clones.Remap(call.node);
        // Without a `copy` function, the plain copy made by the assignment above stays.
        if (call.argument.copy) call.argument.value = call.argument.copy(call.argument.value, clones);
    }
}

bool HasMethod(const Component& target, std::string_view method) {
    return FindMethod(target, method).info != nullptr;
}

bool CallMethod(Component& target, std::string_view method, const Value& argument) {
    const FoundMethod found = FindMethod(target, method);
    if (!found.info) return false;
    Guarded(&target, [&] {
        CallArgument read;
        DataReader reader(&target.GetNode());
        // With a null argument the method is invoked with an empty CallArgument, and an argument
        // for a method that takes none is ignored. Reading happens inside the guard too, so true
        // means that the method was found, not that it succeeded.
        if (found.info->readArgument && !argument.IsNull()) found.info->readArgument(argument, read, reader);
        found.info->invoke(found.self, read);
    });
    return true;
}

}  // namespace engine
