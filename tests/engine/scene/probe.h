#pragma once

#include "engine/base/globals.h"
#include "support/engine_test.h"

/// Writes its hooks into the diary of the running test, and lets the test act inside them.
class Probe : public engine::Component {
public:
    struct Diary {
        std::vector<std::string> lines;
        std::map<std::string, std::function<void()>> reactions;
    };

    void Note(std::string_view what) {
        auto& diary = engine::Global<Diary>();
        const std::string line = fmt::format("{} {}", GetNode().Name(), what);
        diary.lines.push_back(line);
        if (auto reaction = diary.reactions.extract(line)) reaction.mapped()();
    }

private:
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("on"); }
    void OnDisabled() override { Note("off"); }
    void OnDestroyed() override { Note("destroyed"); }
};

class ProbeTest : public EngineTest {
protected:
    ProbeTest() { engine::Registry::Shared().Add<Probe>(); }

    /// What has been noted since the last call, joined by commas.
    static std::string Noted() {
        return fmt::format("{}", fmt::join(std::exchange(engine::Global<Probe::Diary>().lines, {}), ", "));
    }
    /// Runs the reaction, once, inside the hook that notes this line.
    static void When(const std::string& line, std::function<void()> reaction) {
        engine::Global<Probe::Diary>().reactions[line] = std::move(reaction);
    }
};
