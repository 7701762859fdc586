#pragma once

#include <utility>

namespace engine {

namespace detail {

template <class T>
inline T* global = nullptr;

void OnResetGlobals(void (*destroy)());

}  // namespace detail

/// The process's one T, made on first use. All process-wide state lives here, so that a second game can start afresh.
template <class T>
T& Global() {
    if (!detail::global<T>) {
        detail::global<T> = new T();
        detail::OnResetGlobals([] { delete std::exchange(detail::global<T>, nullptr); });
    }
    return *detail::global<T>;
}

/// The process's one T, or null. Tear-down code uses this, so that it brings nothing back to life.
template <class T>
T* FindGlobal() {
    return detail::global<T>;
}

/// Destroys every global, newest first, and frees the retired objects.
void ResetGlobals();

}  // namespace engine
