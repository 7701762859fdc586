/*
 * Drives a running engine as a player does. Input goes through Send, which posts one event and
 * steps one frame, so the game has had a frame to react when the call returns. PositionOf turns a
 * Spot into pixels, and a press first goes through Reach, which throws unless the pointer would
 * land on the target. Texts are read from the scene's objects, not from drawn pixels.
 */
#include "support/player.h"

#include <unistd.h>

#include <cstdio>
#include <span>

#include "engine/base/strings.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/frame.h"
#include "support/engine_test.h"
#include "support/two_machines.h"

using namespace engine;

namespace {

constexpr int kDragFrames = 6;

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
    throw std::runtime_error(fmt::format(format, std::forward<Args>(args)...));
}

// Searches depth first and skips an inactive node with all that is below it. For "Window/Button",
// a node named Window has Button sought at any depth below it, not just among its children.
Node* FindShown(std::span<Node* const> nodes, std::string_view path) {
    const std::size_t slash = path.find('/');
    for (Node* node : nodes) {
        if (!node->IsActiveInHierarchy()) continue;
        if (node->Name() == path.substr(0, slash)) {
            if (slash == path.npos) return node;
            if (Node* found = FindShown(node->Children(), path.substr(slash + 1))) return found;
        }
        // Also reached when the name matched but the rest was not found, so a second Window nested
        // in the first still gets its turn.
        if (Node* found = FindShown(node->Children(), path)) return found;
    }
    return nullptr;
}

Rect WholeScreen() {
    return {{0, 0}, Screen::Size()};
}

bool IsOnCanvas(const Node& node) {
    return node.GetInParents<Canvas>() != nullptr;
}

/// From the back to the front.
std::vector<Text*> TextsOnScreen() {
    std::vector<Text*> texts;
    for (const auto& [graphic, look] : ShownGraphics()) {
        auto* text = dynamic_cast<Text*>(graphic);
        // Both alphas count: an opaque text under a tint of alpha 0 is left out, and so is a line
        // with no letter revealed yet.
        if (!text || ShownWords(*text).empty() || text->GetColor().a * look.tint.a <= 0) continue;
        const Rect place = text->GetNode().GetRect().WorldRect();
        if (place.Overlaps(WholeScreen()) && place.Overlaps(look.clip.value_or(place))) texts.push_back(text);
    }
    return texts;
}

template <class Kind>
void AppendTextsInView(std::vector<std::string>& texts) {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    for (const Kind* text : Scenes::FindAll<Kind>()) {
        const Node& node = text->GetNode();
        if (!text->IsEnabled() || text->GetText().empty() || text->GetColor().a <= 0 || IsOnCanvas(node)) continue;
        if (camera->View().Contains(Vec2(node.Position()))) texts.push_back(StripMarkup(text->GetText()));
    }
}

/// A label or an icon counts as hit when the press goes to the control that it is part of.
bool IsHitAt(const Node& node, Vec2 position) {
    const Node* front = Pointer::NodeAt(position);
    // For a node of the world, any node that the pointer finds there counts as a cover.
    if (!IsOnCanvas(node)) return !front;
    if (front && front->IsWithin(node)) return true;
    const auto* control = dynamic_cast<const Component*>(node.GetInParents<PressListener>());
    return control && Pointer::PressTargetAt(position) == &control->GetNode();
}

}  // namespace

std::string ShownWords(const Text& text) {
    std::string words = StripMarkup(text.GetText());
    const std::optional<std::size_t> shown = text.ShownLetters();
    if (!shown) return words;
    // Counts letters as code points, since cutting the bytes could split a character: "né!" with 2
    // letters shown gives "né", which is 3 bytes.
    const std::u32string letters = DecodeUtf8(words);
    return EncodeUtf8(std::u32string_view(letters).substr(0, std::min(*shown, letters.size())));
}

void Player::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        TwoMachines::BeforeFrame();
        running_.value().Step();
        if (afterEachFrame) afterEachFrame();
    }
}

void Player::Pass(float seconds) {
    Step(RoundToInt(seconds * kFramesPerSecond));
}

float Player::StepUntil(const std::function<bool()>& condition, float limitSeconds, std::source_location caller) {
    int frames = 0;
    // The limit counts frames, not real time, and stretches with the build: 10 seconds at a
    // slowness of 3 allow 30 seconds of frames.
    const float framesAllowed = limitSeconds * TwoMachines::Slowness() * kFramesPerSecond;
    // Tested before the first step, so a condition that already holds gives 0 seconds, and once
    // more after the last allowed frame.
    for (; !condition(); ++frames) {
        if (frames >= framesAllowed) {
            Fail("{}:{}: the condition did not hold within {} seconds", caller.file_name(), caller.line(),
                 framesAllowed / kFramesPerSecond);
        }
        Step();
    }
    return frames * kFrameSeconds;
}

Node& Player::Shown(std::string_view path) const {
    Node* node = FindShown(Scenes::Roots(), path);
    if (!node) Fail("\"{}\" is not shown", path);
    return *node;
}

bool Player::IsShown(std::string_view path) const {
    return FindShown(Scenes::Roots(), path) != nullptr;
}

Node& Player::Labelled(std::string_view words) const {
    const std::vector<Text*> texts = TextsOnScreen();
    // The list runs from back to front, so the walk from its end meets the front text first.
    for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
        if (ShownWords(**text).find(words) != std::string::npos) return (*text)->GetNode();
    }
    Fail("none of these texts says \"{}\": {}", words, fmt::join(Texts(), " | "));
}

std::vector<std::string> Player::Texts() const {
    std::vector<std::string> texts;
    AppendTextsInView<WorldText>(texts);
    AppendTextsInView<Text>(texts);
    for (const Text* text : TextsOnScreen()) texts.push_back(ShownWords(*text));
    return texts;
}

bool Player::Sees(std::string_view words) const {
    return std::ranges::any_of(Texts(), [&](const std::string& text) { return text.find(words) != text.npos; });
}

void Player::Press(Key key) {
    Hold(key);
    Release(key);
}

void Player::Hold(Key key) {
    Send(KeyChange{key, true});
}

void Player::Release(Key key) {
    Send(KeyChange{key, false});
}

void Player::HoldFor(Key key, float seconds) {
    Hold(key);
    // Hold has already stepped one frame of the time: at 60 frames a second, 0.5 seconds are 1
    // frame there and 29 here.
    Pass(seconds - kFrameSeconds);
    Release(key);
}

void Player::Type(std::string text) {
    Send(Typing{std::move(text)});
}

void Player::Click(const Spot& spot, int pointer) {
    PressPointer(spot, pointer);
    ReleasePointer(pointer);
}

void Player::Drag(const Spot& from, const Spot& to, int pointer) {
    // Both ends are fixed before the press, so a target that moves during the drag is not
    // followed. Only the start is checked by Reach; the end may be covered or off the screen.
    const Vec2 start = PositionOf(from);
    const Vec2 end = PositionOf(to);
    PressPointer(from, pointer);
    // Starts at 1 because the press was already at the start: from x 0 to 60, the moves go to 10,
    // 20 and so on up to 60.
    for (int frame = 1; frame <= kDragFrames; ++frame)
        MovePointer(Lerp(start, end, 1.0f * frame / kDragFrames), pointer);
    ReleasePointer(pointer);
}

void Player::PressPointer(const Spot& spot, int pointer) {
    const Vec2 position = pointers_[pointer] = Reach(spot);
    // The mouse is moved there first, in the same frame as the press. Its buttons share one
    // position, posted under kLeftMouse, while fingers are numbered above it and skip this move.
    if (pointer <= kLeftMouse) Input::Post(PointerMove{kLeftMouse, position});
    Send(PointerChange{pointer, position, true});
}

void Player::MovePointer(const Spot& spot, int pointer) {
    pointers_[pointer] = PositionOf(spot);
    Send(PointerMove{std::max(pointer, kLeftMouse), pointers_[pointer]});
}

void Player::ReleasePointer(int pointer) {
    Send(PointerChange{pointer, pointers_[pointer], false});
}

void Player::TurnWheel(const Spot& over, float notches) {
    MovePointer(Reach(over));
    Send(WheelTurn{notches});
}

Vec2 Player::PositionOf(const Spot& spot) const {
    Node* node = NodeOf(spot);
    if (!node) return *spot.point;
    if (IsOnCanvas(*node)) return node->FindRect() ? node->GetRect().WorldRect().Center() : Vec2(node->Position());
    if (!Camera::Main()) Fail("no camera shows \"{}\"", node->Path());
    return Camera::Main()->WorldToScreen(node->Position());
}

void Player::ResizeScreen(int width, int height) {
    Screen::SetResolution(width, height, false);
    Step();
}

std::shared_ptr<Texture> Player::Look() const {
    return CaptureFrame();
}

std::shared_ptr<Texture> Player::Screenshot(const std::string& name) const {
    const auto folder = PackedContent().parent_path().parent_path() / "screenshots";
    const auto frame = Look();
    std::filesystem::create_directories((folder / name).parent_path());
    const std::string_view machine = TwoMachines::ThisMachine();
    const std::string file = machine.empty() ? name + ".png" : fmt::format("{}.{}.png", name, machine);
    // Tests that run side by side may save a picture of one name: each writes a file of its own and puts it in place
    // whole, the last one winning, rather than two racing for the one file that is being written.
    const std::filesystem::path path = folder / file;
    // The process id keeps the names apart, and staying in the same folder lets the rename replace
    // the picture in one step.
    const std::filesystem::path mine = fmt::format("{}.{}", path.string(), getpid());
    if (!ReplaceFile(mine, frame->ToPng()) || std::rename(mine.c_str(), path.c_str()) != 0) {
        std::remove(mine.c_str());
        Fail("\"{}\" cannot be saved", name);
    }
    return frame;
}

// A point wins over a node, and a node over a path. A path is looked up anew at each call, so it
// can lead to another node once the scene has changed.
Node* Player::NodeOf(const Spot& spot) const {
    if (spot.point) return nullptr;
    if (spot.node && !spot.node->IsActiveInHierarchy()) Fail("\"{}\" is not shown", spot.node->Path());
    return spot.node ? spot.node : &Shown(spot.path);
}

Vec2 Player::Reach(const Spot& spot) const {
    const Vec2 position = PositionOf(spot);
    const Node* node = NodeOf(spot);
    if (!WholeScreen().Contains(position)) {
        Fail("\"{}\" is off the screen, at ({}, {})", node ? node->Path() : "the point", position.x, position.y);
    }
    if (!node || IsHitAt(*node, position)) return position;
    const Node* front = Pointer::NodeAt(position);
    // Only a canvas node gets here, since a node of the world is refused only when some node is in
    // front.
    if (!front) Fail("nothing catches the pointer at \"{}\"", node->Path());
    Fail("\"{}\" is covered: the pointer lands on \"{}\"", node->Path(), front->Path());
}

void Player::Send(InputEvent event) {
    Input::Post(std::move(event));
    Step();
}
