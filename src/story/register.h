/*
 * Declares the one entry point for registering the story types; the registry is only
 * forward-declared, which is enough for a reference.
 */
#pragma once

namespace engine {
class Registry;
}

void RegisterStory(engine::Registry& registry);
