#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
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
/// A member function, or a lambda that captures only a pointer or two, is held in place and copied with the callback;
/// anything larger is held once, shared by the copies. A call never sees what an earlier one changed in the captures
/// of a lambda that changes them: each call runs a copy.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class Function>
        requires(!std::same_as<Function, Callback> && std::invocable<Function&, Args...>)
    Callback(Function function) {
        Hold(std::move(function));
    }
    template <class Owner, class Function>
    Callback(Owner* owner, Function function) : owner_(detail::AsObject(owner)->Identity()) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            method_ = function;
            Hold([owner, function](Args... args) { (owner->*function)(std::forward<Args>(args)...); });
        } else {
            Hold(std::move(function));
        }
    }

    explicit operator bool() const { return (callHeld_ || shared_) && (owner_ == ObjectId{} || owner_.IsAlive()); }
    void operator()(Args... args) const {
        if (!*this) return;
        // What runs is a copy, apart from this callback, which the call may replace or clear.
        if (callHeld_) {
            const auto call = callHeld_;
            Storage running = held_;
            return call(running.data(), std::forward<Args>(args)...);
        }
        if (copiedOnCall_) {
            const std::function<void(Args...)> running = *shared_;
            return running(std::forward<Args>(args)...);
        }
        const auto running = shared_;
        (*running)(std::forward<Args>(args)...);
    }
    /// Empties the callback and then calls what it held.
    void CallOnce(Args... args) { std::exchange(*this, nullptr)(std::forward<Args>(args)...); }

    /// What a removal matches on: the owner (none for a bare lambda) and the member function (none for a lambda).
    ObjectId OwnerIdentity() const { return owner_; }
    MethodId MethodIdentity() const { return method_; }

private:
    using Storage = std::array<std::byte, 3 * sizeof(void*)>;
    template <class Function>
    static constexpr bool kHeldInPlace = sizeof(Function) <= sizeof(Storage) && alignof(Function) <= alignof(void*) &&
                                         std::is_trivially_copyable_v<Function>;

    template <class Function>
    void Hold(Function function) {
        if constexpr (std::is_pointer_v<Function>) {
            if (!function) return;
        }
        if constexpr (kHeldInPlace<Function>) {
            std::construct_at(reinterpret_cast<Function*>(held_.data()), std::move(function));
            callHeld_ = [](void* held, Args... args) {
                (*std::launder(static_cast<Function*>(held)))(std::forward<Args>(args)...);
            };
        } else {
            copiedOnCall_ = !std::invocable<const Function&, Args...>;
            auto shared = std::make_shared<const std::function<void(Args...)>>(std::move(function));
            if (*shared) shared_ = std::move(shared);
        }
    }

    alignas(void*) Storage held_{};
    void (*callHeld_)(void* held, Args... args) = nullptr;
    std::shared_ptr<const std::function<void(Args...)>> shared_;
    ObjectId owner_;
    MethodId method_;
    bool copiedOnCall_ = false;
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
