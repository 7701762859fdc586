#include "support/player.h"

#include "engine/platform/screen.h"
#include "engine/render/frame.h"
#include "support/engine_test.h"

using engine::Node;

namespace {

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
    throw std::runtime_error(fmt::format(format, std::forward<Args>(args)...));
}

Node* FindShown(const std::vector<Node*>& nodes, std::string_view path) {
    const std::size_t slash = path.find('/');
    for (Node* node : nodes) {
        if (!node->IsActiveInHierarchy()) continue;
        if (node->Name() == path.substr(0, slash)) {
            if (slash == path.npos) return node;
            if (Node* found = FindShown(node->Children(), path.substr(slash + 1))) return found;
        }
        if (Node* found = FindShown(node->Children(), path)) return found;
    }
    return nullptr;
}

}  // namespace

void Player::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) running_.value().Step();
}

void Player::Pass(float seconds) {
    Step(engine::RoundToInt(seconds * engine::kFramesPerSecond));
}

float Player::StepUntil(const std::function<bool()>& condition, float limitSeconds, std::source_location caller) {
    int frames = 0;
    for (; !condition(); ++frames) {
        if (frames >= limitSeconds * engine::kFramesPerSecond) {
            Fail("{}:{}: the condition did not hold within {} seconds", caller.file_name(), caller.line(),
                 limitSeconds);
        }
        Step();
    }
    return frames * engine::kFrameSeconds;
}

Node& Player::Shown(std::string_view path) const {
    Node* node = FindShown(engine::Scenes::Roots(), path);
    if (!node) Fail("\"{}\" is not shown", path);
    return *node;
}

bool Player::IsShown(std::string_view path) const {
    return FindShown(engine::Scenes::Roots(), path) != nullptr;
}

void Player::ResizeScreen(int width, int height) {
    engine::Screen::SetResolution(width, height, false);
    Step();
}

std::shared_ptr<engine::Texture> Player::Look() const {
    return engine::CaptureFrame();
}

std::shared_ptr<engine::Texture> Player::Screenshot(const std::string& name) const {
    const auto folder = PackedContent().parent_path().parent_path() / "screenshots";
    const auto frame = Look();
    std::filesystem::create_directories(folder);
    if (!engine::ReplaceFile(folder / (name + ".png"), frame->ToPng())) Fail("\"{}\" cannot be saved", name);
    return frame;
}
