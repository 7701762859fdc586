#include "engine/base/object.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SHELTER_OBJECTS_FROM_THE_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SHELTER_OBJECTS_FROM_THE_HEAP 1
#endif

namespace engine {
namespace {

struct Slots {
    /// Slot 0 is never handed out, and its generation never matches that of the empty id.
    std::vector<std::uint32_t> generations{1};
    std::vector<std::uint32_t> unused;
    std::vector<Object*> retired;
};

/// Before any object, slot 0 alone, whose generation never matches that of the empty id.
constexpr std::uint32_t kNoGenerations[] = {1};

Slots& TheSlots() {
    static auto* slots = new Slots;  // Never freed: an object of static storage may end after any other.
    return *slots;
}

ObjectId TakeSlot() {
    Slots& slots = TheSlots();
    if (slots.unused.empty()) {
        slots.unused.push_back(static_cast<std::uint32_t>(slots.generations.size()));
        slots.generations.push_back(1);
        detail::generationOfSlot = slots.generations.data();
    }
    const std::uint32_t slot = slots.unused.back();
    slots.unused.pop_back();
    return {slot, detail::generationOfSlot[slot]};
}

void GiveBackSlot(ObjectId id) {
    if (!id.IsAlive()) return;
    Slots& slots = TheSlots();
    ++slots.generations[id.slot];
    slots.unused.push_back(id.slot);
}

#ifndef SHELTER_OBJECTS_FROM_THE_HEAP
/// Objects are carved from runs of one size each, so that the parts of one kind that a crowd's frame visits one after
/// another lie side by side, in the order they were made; runs come from chunks the size of a large page, so that a
/// crowd spread over many megabytes costs few page-table walks. What is freed goes back to its size's list.
///
/// A large page is cleared whole when it is first touched, and on a machine that lends its memory lazily that may take
/// several milliseconds: a cost that a frame which loads a place can bear, but not one of a list that grows a few rows
/// a frame. So a chunk taken in the same frame as the one before it, in a burst such as a place and its crowd, is a
/// large page from the start; any other comes in small pages, one at a time as objects fill it, and is offered to be
/// gathered into a large page, in the background, once it is full.
class ObjectPool {
public:
    /// At the end of each frame.
    void EndFrame() { ++frame_; }

    void* Take(std::size_t size) {
        SizeClass& kind = kinds_[(size - 1) / kGrain];
        if (FreeBlock* block = kind.free) {
            kind.free = block->next;
            return block;
        }
        const std::size_t bytes = ((size - 1) / kGrain + 1) * kGrain;
        if (kind.end - kind.next < static_cast<std::ptrdiff_t>(bytes)) {
            kind.next = TakeRun();
            kind.end = kind.next + kRunBytes;
        }
        return std::exchange(kind.next, kind.next + bytes);
    }
    void Give(void* memory, std::size_t size) {
        SizeClass& kind = kinds_[(size - 1) / kGrain];
        kind.free = ::new (memory) FreeBlock{kind.free};
    }

    static constexpr std::size_t kLargest = 4096;

private:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kRunBytes = 64 << 10;
    static constexpr std::size_t kChunkBytes = 2 << 20;

    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        char* next = nullptr;
        char* end = nullptr;
    };

    char* TakeRun() {
        if (chunkNext_ == chunkEnd_) {
            const bool bBurst = chunkEnd_ && frameOfChunk_ == frame_;
            if (chunkEnd_) madvise(chunkEnd_ - kChunkBytes, kChunkBytes, MADV_HUGEPAGE);
            chunkNext_ = MapChunk(bBurst);
            chunkEnd_ = chunkNext_ + kChunkBytes;
            frameOfChunk_ = frame_;
        }
        return std::exchange(chunkNext_, chunkNext_ + kRunBytes);
    }
    /// A chunk aligned to its size, which the kernel may back with one large page, at once if asked.
    static char* MapChunk(bool bLargePage) {
        void* mapped = mmap(nullptr, 2 * kChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        char* start = static_cast<char*>(mapped);
        char* aligned = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(start) + kChunkBytes - 1) &
                                                ~(std::uintptr_t{kChunkBytes} - 1));
        if (aligned > start) munmap(start, static_cast<std::size_t>(aligned - start));
        if (char* tail = aligned + kChunkBytes; tail < start + 2 * kChunkBytes) {
            munmap(tail, static_cast<std::size_t>(start + 2 * kChunkBytes - tail));
        }
        if (bLargePage) madvise(aligned, kChunkBytes, MADV_HUGEPAGE);
        return aligned;
    }

    SizeClass kinds_[kLargest / kGrain];
    char* chunkNext_ = nullptr;
    char* chunkEnd_ = nullptr;
    std::uint64_t frame_ = 0;
    std::uint64_t frameOfChunk_ = 0;
};

ObjectPool& ThePool() {
    static auto* pool = new ObjectPool;  // Never freed, like the slots.
    return *pool;
}
#endif

}  // namespace

void* TakePooled(std::size_t size) {
    size = std::max<std::size_t>(size, 1);
#ifdef SHELTER_OBJECTS_FROM_THE_HEAP
    return ::operator new(size);
#else
    return size <= ObjectPool::kLargest ? ThePool().Take(size) : ::operator new(size);
#endif
}

void GivePooled(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    size = std::max<std::size_t>(size, 1);
#ifdef SHELTER_OBJECTS_FROM_THE_HEAP
    ::operator delete(memory, size);
#else
    if (size <= ObjectPool::kLargest) {
        ThePool().Give(memory, size);
    } else {
        ::operator delete(memory, size);
    }
#endif
}

void* Object::operator new(std::size_t size) {
    return TakePooled(size);
}

void Object::operator delete(void* memory, std::size_t size) noexcept {
    GivePooled(memory, size);
}

const std::uint32_t* detail::generationOfSlot = kNoGenerations;

Object::Object() : identity_(TakeSlot()) {}

Object::~Object() {
    GiveBackSlot(identity_);
}

void Retire(Object* object) {
    if (!object) return;
    GiveBackSlot(object->Identity());
    TheSlots().retired.push_back(object);
}

void FreeRetired() {
    auto& retired = TheSlots().retired;
    while (!retired.empty()) {
        for (Object* object : std::exchange(retired, {})) delete object;
    }
#ifndef SHELTER_OBJECTS_FROM_THE_HEAP
    ThePool().EndFrame();
#endif
}

int LiveObjectCount() {
    const Slots& slots = TheSlots();
    return static_cast<int>(slots.generations.size() - slots.unused.size()) - 1;
}

void detail::ThrowDeadRef() {
    throw std::logic_error("use of an object that is gone or was never set");
}

void detail::ThrowNotAnObject() {
    throw std::logic_error("a handle needs a class that derives from engine::Object");
}

}  // namespace engine
