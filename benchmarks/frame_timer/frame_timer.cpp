// A frame timer to preload into the game (LD_PRELOAD), so that frames are timed from outside, as a player gets them:
// each time a frame is shown it writes one line to the file that SHELTER_FRAME_LOG names, with the clock's
// nanoseconds and the nanoseconds of processor time that the whole process has used so far.

#include <dlfcn.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

/// Frames are written in bursts, so that timing them costs the game next to nothing.
constexpr int kFramesPerFlush = 30;

std::int64_t Nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

std::FILE* Log() {
    static std::FILE* log = [] {
        const char* path = std::getenv("SHELTER_FRAME_LOG");
        return path ? std::fopen(path, "w") : nullptr;
    }();
    return log;
}

}  // namespace

extern "C" void SDL_RenderPresent(void* renderer) {
    using Present = void (*)(void*);
    static const auto present = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static int frames = 0;
    present(renderer);
    if (std::FILE* log = Log()) {
        std::fprintf(log, "%lld %lld\n", static_cast<long long>(Nanoseconds(CLOCK_MONOTONIC)),
                     static_cast<long long>(Nanoseconds(CLOCK_PROCESS_CPUTIME_ID)));
        if (++frames % kFramesPerFlush == 0) std::fflush(log);
    }
}
