#include <SDL.h>

#include "engine/platform/device.h"
#include "engine/platform/window.h"
#include "engine/scene/engine.h"

namespace engine {

void Window::PumpEvents() {
    if (!Device::FindWindow()) return;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) Engine::RequestQuit();
    }
}

}  // namespace engine
