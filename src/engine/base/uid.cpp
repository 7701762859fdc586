/*
 * Numbers ids from one shared counter, starting at 1, as 0 is None.
 */
#include "engine/base/uid.h"

#include "engine/base/globals.h"

namespace engine {
namespace {

struct UidCounter {
    std::uint64_t last = 0;
};

}  // namespace

Uid NewUid() {
    return Uid{++Global<UidCounter>().last};
}

}  // namespace engine
