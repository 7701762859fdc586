/*
 * Declares the audio module's registration; a reference needs no more than Registry's forward
 * declaration.
 */
#pragma once

namespace engine {

class Registry;

void RegisterAudio(Registry& registry);

}  // namespace engine
