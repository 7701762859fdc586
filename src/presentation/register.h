/*
 * Declares the one call that registers the presentation components.
 */
#pragma once

namespace engine {
class Registry;
}

void RegisterPresentation(engine::Registry& rRegistry);
