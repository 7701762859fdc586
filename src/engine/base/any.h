#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

/// The base of records that an Any should also hand out as one of their base classes.
struct Record {
    Record() = default;
    Record(const Record&) = default;
    Record& operator=(const Record&) = default;
    virtual ~Record() = default;
};

/// A value of any type, or none, checked when it is read: a wrong type reads as none. Copies share the value.
class Any {
public:
    Any() = default;
    Any(std::nullptr_t) {}
    Any(const char* text) : Any(std::string(text)) {}
    /// Shares the object; it is read back as a T.
    template <class T>
    Any(std::shared_ptr<T> shared) : type_(&typeid(T)) {
        auto* value = const_cast<std::remove_const_t<T>*>(shared.get());
        if constexpr (std::is_base_of_v<Record, T>) record_ = value;
        value_ = std::shared_ptr<void>(shared, value);
    }
    template <class T>
        requires(!std::is_same_v<T, Any> && !std::is_pointer_v<T>)
    Any(T value) : Any(std::make_shared<T>(std::move(value))) {}

    explicit operator bool() const { return value_ != nullptr; }

    /// The value when it is a T, else null.
    template <class T>
    T* Get() const {
        if (!value_) return nullptr;
        if constexpr (std::is_base_of_v<Record, T>) return dynamic_cast<T*>(record_);
        return *type_ == typeid(T) ? static_cast<T*>(value_.get()) : nullptr;
    }
    /// Like Get, for keeping the value beyond the life of this Any.
    template <class T>
    std::shared_ptr<T> Share() const {
        T* value = Get<T>();
        return value ? std::shared_ptr<T>(value_, value) : nullptr;
    }
    template <class T>
    T GetOr(T fallback) const {
        const T* value = Get<T>();
        return value ? *value : fallback;
    }

private:
    std::shared_ptr<void> value_;
    Record* record_ = nullptr;
    const std::type_info* type_ = nullptr;
};

}  // namespace engine
