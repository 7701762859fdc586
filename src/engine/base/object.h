#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {

/// The generation of each slot, as a flat array.
extern const std::uint32_t* generationOfSlot;

}  // namespace detail

/// Names one object for good: no later object gets the same id, even at the same address.
struct ObjectId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    /// Inline, since testing a Ref is the most frequent thing that the game does.
    bool IsAlive() const { return detail::generationOfSlot[slot] == generation; }
    auto operator<=>(const ObjectId&) const = default;
};

/// The base of anything that others may point at. Main thread only.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Identity() const { return identity_; }
    /// False once its owner has let go, although its memory lasts until the end of the frame.
    bool IsAlive() const { return identity_.IsAlive(); }

    /// Objects of one size are kept together, in large pages: each frame visits a crowd's parts kind by kind, and so
    /// reads memory in the order that it lies.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept {
        ::operator delete(memory, size, alignment);
    }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}

private:
    ObjectId identity_;
};

/// Memory of the objects' pool, for what an object keeps beside it: a small list taken here lies among the lists of the
/// objects made just before and after it, not wherever the heap has room. Main thread only.
void* TakePooled(std::size_t size);
void GivePooled(void* memory, std::size_t size) noexcept;

/// Makes every Ref to a heap object false now, and frees it at the end of the frame.
void Retire(Object* object);
/// Frees the retired objects. The engine calls it when no method of theirs can be running.
void FreeRetired();
/// How many objects are alive, for leak checks.
int LiveObjectCount();

namespace detail {

[[noreturn]] void ThrowDeadRef();
[[noreturn]] void ThrowNotAnObject();

template <class T>
const Object* AsObject(const T* pointer) {
    if constexpr (std::is_convertible_v<const T*, const Object*>) {
        return pointer;
    } else {
        const auto* object = dynamic_cast<const Object*>(pointer);
        if (pointer && !object) ThrowNotAnObject();
        return object;
    }
}

}  // namespace detail

/// A weak handle to an Object, or to an interface that one implements. It tests false once the object is gone, and
/// using it then throws. It keeps its identity, so it stays a valid key after the object's death.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : pointer_(pointer), id_(pointer ? detail::AsObject(pointer)->Identity() : ObjectId{}) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : pointer_(other.Get()), id_(other.Identity()) {}

    /// The object, or null when there is none any more.
    T* Get() const { return id_.IsAlive() ? pointer_ : nullptr; }
    T* operator->() const {
        if (!id_.IsAlive()) detail::ThrowDeadRef();
        return pointer_;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return id_.IsAlive(); }
    /// The id of the object it was made for, which stays the same after that object has gone.
    ObjectId Identity() const { return id_; }

    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !id_.IsAlive(); }

private:
    T* pointer_ = nullptr;
    ObjectId id_;
};

/// The one owner of an Object. Letting go retires it.
template <class T>
class Owned {
public:
    Owned() = default;
    Owned(std::nullptr_t) {}
    explicit Owned(T* pointer) : pointer_(pointer), object_(const_cast<Object*>(detail::AsObject(pointer))) {}
    Owned(Owned&& other) noexcept { Swap(other); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Owned(Owned<U>&& other) noexcept
        : pointer_(std::exchange(other.pointer_, nullptr)), object_(std::exchange(other.object_, nullptr)) {}
    Owned& operator=(Owned other) noexcept {
        Swap(other);
        return *this;
    }
    ~Owned() { Retire(object_); }

    /// Lets go: every Ref to the object tests false at once; its memory goes at the end of the frame.
    void Reset() { *this = nullptr; }
    /// Null when it holds nothing.
    T* Get() const { return pointer_; }
    T* operator->() const {
        if (!pointer_) detail::ThrowDeadRef();
        return pointer_;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return pointer_ != nullptr; }
    bool operator==(const T* other) const { return pointer_ == other; }

private:
    template <class>
    friend class Owned;

    void Swap(Owned& other) noexcept {
        std::swap(pointer_, other.pointer_);
        std::swap(object_, other.object_);
    }

    T* pointer_ = nullptr;
    Object* object_ = nullptr;
};

template <class T, class... Args>
Owned<T> MakeOwned(Args&&... args) {
    return Owned<T>(new T(std::forward<Args>(args)...));
}

}  // namespace engine
