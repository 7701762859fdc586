#pragma once

#include <functional>

#include "engine/base/object.h"

namespace engine {

/// Guarded for a culprit that need not be a component: a component is logged with its node's path and class, any
/// other object with its class.
void Guarded(const Object* culprit, const std::function<void()>& call);

}  // namespace engine
