#include "engine/platform/main_loop.h"

#include <atomic>
#include <csignal>
#include <thread>

#include "engine/platform/window.h"
#include "engine/scene/engine.h"

namespace engine {
namespace {

using Frames = std::chrono::duration<std::int64_t, std::ratio<1, kFramesPerSecond>>;

/// After a longer stall the game goes on where it was, rather than leaping ahead.
constexpr Frames kLongestStep{6};

/// Not a Global, which a signal handler could not reach safely.
std::atomic<bool> stopSignalled = false;

}  // namespace

void CatchStopSignals() {
    struct sigaction action{};
    action.sa_handler = [](int) { stopSignalled = true; };
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

bool StopSignalled() {
    return stopSignalled;
}

void RunMainLoop(Engine& engine) {
    const auto start = std::chrono::steady_clock::now();
    for (Frames done{0}; !Engine::IsQuitRequested() && !stopSignalled;) {
        std::this_thread::sleep_until(start + done + Frames{1});
        // Steps are whole frames long, so that each holds a whole number of physics steps.
        const Frames due = std::max(done + Frames{1}, floor<Frames>(std::chrono::steady_clock::now() - start));
        Window::PumpEvents();
        engine.Step(std::min(due - done, kLongestStep).count() * kFrameSeconds);
        done = due;
    }
}

}  // namespace engine
