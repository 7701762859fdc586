#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/base/object.h"

namespace engine {

/// The identity of a member function, whatever its class and signature.
class MethodId {
public:
    MethodId() = default;
    template <class Method>
        requires std::is_member_function_pointer_v<Method>
    MethodId(Method method) {
        static_assert(sizeof method <= sizeof bits_);
        std::memcpy(bits_.data(), &method, sizeof method);
    }
    bool operator==(const MethodId&) const = default;

private:
    std::array<std::uintptr_t, 2> bits_{};
};

/// A function tied to an owner: `{this, &Shop::Close}` or `{this, [this] { ... }}`. Calling it does nothing when it is
/// empty or its owner is gone, and it may be replaced or cleared while it runs. A bare lambda has no owner.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class Function>
        requires(!std::same_as<Function, Callback> && std::invocable<Function&, Args...>)
    Callback(Function function) : function_(std::move(function)) {}
    template <class Owner, class Function>
    Callback(Owner* owner, Function function) : owner_(detail::AsObject(owner)->Identity()) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            method_ = function;
            function_ = [owner, function](Args... args) { (owner->*function)(std::forward<Args>(args)...); };
        } else {
            function_ = std::move(function);
        }
    }

    explicit operator bool() const { return function_ && (owner_ == ObjectId{} || owner_.IsAlive()); }
    void operator()(Args... args) const {
        if (!*this) return;
        const auto running = function_;
        running(std::forward<Args>(args)...);
    }
    /// Empties the callback and then calls what it held.
    void CallOnce(Args... args) { std::exchange(*this, nullptr)(std::forward<Args>(args)...); }

    /// What a removal matches on: the owner (none for a bare lambda) and the member function (none for a lambda).
    ObjectId OwnerIdentity() const { return owner_; }
    MethodId MethodIdentity() const { return method_; }

private:
    std::function<void(Args...)> function_;
    ObjectId owner_;
    MethodId method_;
};

/// An ordered list of callbacks. Raising it calls a snapshot and skips owners that are gone.
template <class... Args>
class Signal {
public:
    /// At the end of the list, after those already there; an empty callback is not added, and one added twice runs
    /// twice. Registrations whose owners are gone are dropped first.
    void Add(Callback<Args...> callback) {
        std::erase_if(callbacks_, [](const auto& held) { return !held; });
        if (callback) callbacks_.push_back(std::move(callback));
    }
    template <class Owner, class Function>
    void Add(Owner* owner, Function function) {
        Add(Callback<Args...>(owner, std::move(function)));
    }

    /// Removes the latest registration of this method of this owner, if there is one.
    template <class Owner>
    void Remove(const Owner* owner, MethodId method) {
        const ObjectId id = detail::AsObject(owner)->Identity();
        for (auto held = callbacks_.end(); held != callbacks_.begin();) {
            --held;
            if (held->OwnerIdentity() != id || held->MethodIdentity() != method) continue;
            callbacks_.erase(held);
            return;
        }
    }
    /// Removes everything that the owner registered, lambdas included.
    template <class Owner>
    void RemoveAll(const Owner* owner) {
        const ObjectId id = detail::AsObject(owner)->Identity();
        std::erase_if(callbacks_, [id](const auto& held) { return held.OwnerIdentity() == id; });
    }
    void Clear() { callbacks_.clear(); }

    /// No registration whose owner is still alive.
    bool IsEmpty() const {
        return std::none_of(callbacks_.begin(), callbacks_.end(), [](const auto& held) { return bool(held); });
    }
    void operator()(Args... args) const {
        if (callbacks_.empty()) return;
        const auto snapshot = callbacks_;
        for (const auto& callback : snapshot) callback(args...);
    }

private:
    std::vector<Callback<Args...>> callbacks_;
};

}  // namespace engine
