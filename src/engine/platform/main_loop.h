#pragma once

namespace engine {

class Engine;

/// From now on SIGINT and SIGTERM end the main loop in place of the process.
void CatchStopSignals();
/// Whether SIGINT or SIGTERM has come since `CatchStopSignals`.
bool StopSignalled();

/// Steps the engine at its fixed pace, until the game asks to quit, the window is closed or a stop signal has come.
void RunMainLoop(Engine& engine);

}  // namespace engine
