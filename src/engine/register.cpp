#include "engine/register.h"

#include "engine/scene/registry.h"

namespace engine {

void RegisterEngine([[maybe_unused]] Registry& registry) {
    // Steps of one phase run in this order.
}

}  // namespace engine
