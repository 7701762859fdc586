/*
 * Declares the registration entry point; the forward declaration spares includers the registry's
 * header.
 */
#pragma once

namespace engine {
class Registry;
}

void RegisterData(engine::Registry& registry);
