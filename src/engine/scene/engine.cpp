/*
 * Runs one game on top of process-wide globals. The constructor fills in the clock, folders,
 * random source and stores before anything registers, then runs the start steps. Each frame goes
 * through the hooks, scheduler and registered phases in a fixed order, and the destructor takes
 * everything down again. A request to quit only sets a flag in the shared run state; the loop that
 * steps the engine has to read it and stop.
 */
#include "engine/scene/engine.h"

#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/base/preferences.h"
#include "engine/base/random.h"
#include "engine/register.h"
#include "engine/scene/clock.h"
#include "engine/scene/frame_hooks.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_list.h"
#include "engine/scene/scheduler.h"

namespace engine {
namespace {

/// After a long frame the simulation falls behind rather than making the next frame longer still.
constexpr int kMostPhysicsSteps = 8;

struct RunState {
    double unsimulated = 0;
    bool quitRequested = false;
    std::function<bool()> closeHandler;
    bool ending = false;
    std::string failure;
};

void RunPhysicsSteps() {
    Clock& clock = Global<Clock>();
    double& unsimulated = Global<RunState>().unsimulated;
    // The cap limits the backlog, not just this frame: if a step were 0.02 s, a frame of 1 s would
    // leave 0.16 s to simulate, and the rest would be dropped for good. Time short of a whole step
    // stays in the run state for the next frame.
    unsimulated = std::min(unsimulated + clock.delta, double{kPhysicsStepSeconds} * kMostPhysicsSteps);
    clock.inPhysicsStep = true;
    for (; HasCome(kPhysicsStepSeconds, unsimulated); unsimulated -= kPhysicsStepSeconds) {
        Global<FrameHooks>().RunPhysicsStep();
        Registry::Shared().RunSteps(Phase::PhysicsStep);
    }
    clock.inPhysicsStep = false;
}

void GiveQuitNotice() {
    for (const Node* root : Scenes::Roots()) {
        for (Component* component : root->GetAllInChildren<Component>(Inactive::Include))
            FrameHooks::RunQuit(*component);
    }
}

}  // namespace

Engine::Engine(EngineOptions options, const std::function<void(Registry&)>& registerGame) {
    // Made first, so that they are reset last.
    Global<RunState>();
    Global<FrameHooks>();
    Global<Scheduler>();
    Global<Folders>() = options.folders;
    Global<Clock>() = {.calendarAtStart = options.calendar, .repeatable = options.repeatable};
    Random::Shared() = Random(options.seed);
    if (!options.folders.data.empty()) {
        Preferences::Shared().Open(options.folders.data / "preferences.json");
        Settings::Shared().Open(options.folders.data / "settings.ini");
    }

    Registry& registry = Registry::Shared();
    Global<SceneList>();
    RegisterEngine(registry);
    if (registerGame) registerGame(registry);
    // After the game's own registration, so that start steps it has added run too.
    registry.RunSteps(Phase::Start);
}

Engine::~Engine() {
    // Set before the notice, so that quit hooks already see IsEnding() answer true.
    Global<RunState>().ending = true;
    GiveQuitNotice();
    // The quit hooks have run by now, with the scenes still standing; the stop steps below find
    // the nodes gone.
    Global<SceneList>().DestroyEverything();
    FreeRetired();
    Registry::Shared().RunSteps(Phase::Stop);
    // After the stop steps, so that preferences set by them or by a hook during destruction are
    // still written.
    Preferences::Shared().Flush();
    ResetGlobals();
}

void Engine::Step(float seconds) {
    const Registry& services = Registry::Shared();
    FrameHooks& hooks = Global<FrameHooks>();
    Scheduler& scheduler = Global<Scheduler>();

    // Comes first, since the physics steps take their time from the clock's delta.
    Global<Clock>().BeginFrame(seconds);
    Global<SceneList>().RunBackgroundLoads();
    services.RunSteps(Phase::Input);
    // Before the physics and frame hooks, which pass over any component that has not had its first
    // frame.
    hooks.RunFirstFrame();
    RunPhysicsSteps();
    hooks.RunFrame();
    scheduler.RunCalls();
    scheduler.RunRoutines();
    for (const Phase phase : {Phase::Tweens, Phase::Animators, Phase::Timelines}) services.RunSteps(phase);
    hooks.RunLateFrame();
    for (const Phase phase : {Phase::Cameras, Phase::Layout, Phase::Draw}) services.RunSteps(phase);
    scheduler.RunEndOfFrameRoutines();
    // Destruction waits until the phases and end-of-frame routines are over, and only then is the
    // memory of retired objects freed.
    scheduler.RunDestructions();
    FreeRetired();
}

bool Engine::IsRepeatable() {
    return Global<Clock>().repeatable;
}

void Engine::RequestQuit() {
    Global<RunState>().quitRequested = true;
}

bool Engine::IsQuitRequested() {
    return Global<RunState>().quitRequested;
}

void Engine::RequestClose() {
    // A copy, since the handler may set another.
    const std::function<bool()> handler = Global<RunState>().closeHandler;
    // With no handler the close is granted at once; a handler that answers false leaves the quit
    // flag as it was.
    if (!handler || handler()) RequestQuit();
}

void Engine::SetCloseHandler(std::function<bool()> handler) {
    Global<RunState>().closeHandler = std::move(handler);
}

void Engine::Fail(std::string reason) {
    LogError("{}", reason);
    RunState& state = Global<RunState>();
    if (state.failure.empty()) state.failure = std::move(reason);
    state.quitRequested = true;
}

const std::string& Engine::FailureReason() {
    return Global<RunState>().failure;
}

bool Engine::IsEnding() {
    return Global<RunState>().ending;
}

}  // namespace engine
