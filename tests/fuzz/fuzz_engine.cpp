#include "fuzz/fuzz_engine.h"

#include <cstdlib>
#include <filesystem>

#include "app/register.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace {

/// Never ended: the process-wide state that it would reset at exit may be gone by then.
engine::Engine* running = nullptr;

}  // namespace

void StartFuzzEngine() {
    if (running) return;
    char pattern[] = "/tmp/shelter-fuzz-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    running = new engine::Engine(engine::EngineOptions{.folders = {folder, folder / "no-content"}}, RegisterGame);
    // Damaged input is logged as it is rejected; a run of millions of inputs must not print each of them.
    engine::RedirectLog([](engine::LogLevel, std::string_view) {});
}
