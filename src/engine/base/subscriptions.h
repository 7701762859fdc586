#pragma once

#include <concepts>
#include <functional>
#include <utility>
#include <vector>

#include "engine/base/object.h"
#include "engine/base/signal.h"

namespace engine {

/// The registrations that one owner holds on the signals of other objects and on process-wide ones, kept as a member
/// of that owner. `Clear` removes each of them, one registration apiece as `Signal::Remove` does, and skips a source
/// that is gone; the list also clears itself when it is destroyed with its owner, so that no signal calls an owner
/// that has ended. It cannot be copied: a copy would end what the original holds.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Clear(); }

    /// Adds `method` of `owner` to the signal `member` of `source` (or of a base of it), until `Clear`. `owner`
    /// must be the object that holds this list, or outlive it.
    template <class Source, class Holder, class Owner, class Method, class... Args>
        requires std::derived_from<Source, Holder>
    void Add(Source& source, Signal<Args...> Holder::* member, Owner* owner, Method method) {
        (source.*member).Add(owner, method);
        ends_.push_back([ref = Ref<Source>(&source), member, owner, method] {
            if (Source* pSource = ref.Get()) (pSource->*member).Remove(owner, method);
        });
    }

    /// Adds `method` of `owner`, a member function or a lambda, to the process-wide signal that `signal()` gives, until
    /// `Clear`. The signal is asked for again at the end, so that the registration ends on the one that is there then.
    template <class Find, class Owner, class Method>
        requires std::invocable<Find&>
    void Add(Find signal, Owner* owner, Method method) {
        signal().Add(owner, method);
        MethodId id;
        if constexpr (std::is_member_function_pointer_v<Method>) id = method;
        ends_.push_back([signal, owner, id]() mutable { signal().Remove(owner, id); });
    }

    /// Ends every registration, latest first; nothing when there are none.
    void Clear() {
        auto ends = std::exchange(ends_, {});
        for (auto end = ends.rbegin(); end != ends.rend(); ++end) (*end)();
    }

    /// True before the first `Add` and after `Clear`.
    bool IsEmpty() const { return ends_.empty(); }

private:
    std::vector<std::function<void()>> ends_;
};

}  // namespace engine
