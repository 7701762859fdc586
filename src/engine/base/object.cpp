#include "engine/base/object.h"

#include <stdexcept>
#include <vector>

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

}  // namespace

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
