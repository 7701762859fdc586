/*
 * Drives a real SDL window without a display, by pushing SDL events and looking at what the input,
 * screen and main loop make of them. Receive takes an event through the whole path: into SDL's
 * queue, out through the window's pump, then one step of the game. The last test opens no window
 * and checks which addresses the desktop accepts.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <thread>

#include "engine/input/input.h"
#include "engine/platform/desktop.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/screen.h"
#include "engine/render/frame.h"
#include "support/engine_test.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

class InAWindow : public EngineTest {
protected:
    InAWindow() {
        // Must come before the window is opened, as SDL picks its video driver when it starts up.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Window::Open("Test");
        Screen::SetResolution(800, 600, false);
    }

    void Receive(SDL_Event event) {
        SDL_PushEvent(&event);
        Window::PumpEvents();
        Step();
    }
};

TEST_F(InAWindow, KeysAreKnownByTheirPlace) {
    for (const auto [place, key] : {std::pair{SDL_SCANCODE_W, Key::W},
                                    {SDL_SCANCODE_9, Key::Digit9},
                                    {SDL_SCANCODE_0, Key::Digit0},
                                    {SDL_SCANCODE_ESCAPE, Key::Escape}}) {
        Receive({.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.scancode = place}}});
        EXPECT_TRUE(Input::WentDown(key)) << place;
    }

    // No key was ever released, so W is up here only because losing the focus lets go of held
    // keys.
    Receive({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}});
    EXPECT_FALSE(Input::IsHeld(Key::W));
}

TEST_F(InAWindow, TheMouseCountsFromTheBottomLeft) {
    Receive(
        {.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .state = SDL_PRESSED, .x = 10, .y = 100}});

    EXPECT_TRUE(Input::PointerWentDown(kRightMouse));
    // SDL counts y from the top: 100 down in a window 600 high is 500 from the bottom.
    EXPECT_LT(glm::distance(Input::MousePosition(), Vec2(10, 500)), 1);
}

TEST_F(InAWindow, TheInputMethodComposesBeforeItTypes) {
    Receive({.edit = {.type = SDL_TEXTEDITING, .text = "mu"}});
    EXPECT_THAT(Input::Events().back(), testing::VariantWith<Typing>(testing::FieldsAre("mu", true)));

    Receive({.text = {.type = SDL_TEXTINPUT, .text = "木"}});
    EXPECT_THAT(Input::Events().back(), testing::VariantWith<Typing>(testing::FieldsAre("木", false)));
}

TEST_F(InAWindow, ItsSizeIsKeptForTheNextStart) {
    Restart();
    // No resolution is set after the restart, so the size must come from what the last run kept.
    Window::Open("Test");

    EXPECT_EQ(Screen::Size(), Vec2(800, 600));
}

TEST_F(InAWindow, GoesFullScreenOnTheDisplayItOffersAndBackToItsWindow) {
    const std::vector<DisplayMode> modes = Screen::Modes();
    ASSERT_FALSE(modes.empty());
    EXPECT_TRUE(std::ranges::is_sorted(modes));
    EXPECT_THAT(modes, testing::Contains(Screen::CurrentMode()));
    EXPECT_THAT(modes, testing::Each(testing::Field(&DisplayMode::width, testing::Gt(0))));

    Screen::SetFullScreen(true);
    Step();
    EXPECT_TRUE(Screen::IsFullScreen());

    Screen::SetFullScreen(false);
    Step();
    EXPECT_FALSE(Screen::IsFullScreen());
    EXPECT_EQ(Screen::Size(), Vec2(800, 600));
}

TEST_F(InAWindow, TheLoopDrawsEachFrameKeepsItsPaceAndEndsWhenTheWindowCloses) {
    int drawn = 0;
    OnDrawOverlay().Add([&](Painter&) {
        SDL_Event quit{.type = SDL_QUIT};
        if (++drawn == 1) std::this_thread::sleep_for(500ms);
        // The loop sees the event after this frame is under way and draws one more, hence 13 in
        // all.
        if (drawn == 12) SDL_PushEvent(&quit);
    });
    const auto start = std::chrono::steady_clock::now();

    RunMainLoop(*running);

    EXPECT_EQ(drawn, 13);
    // Thirteen frames are drawn but about 18 or more are counted, so some of the stall is caught
    // up by extra steps. The next check wants real time at least 0.3 seconds ahead of game time:
    // most of the half second is dropped.
    EXPECT_GE(Time::Unscaled(), 17.9f * kFrameSeconds) << "the stall is made up for, but only in part";
    EXPECT_GE(std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count(), Time::Unscaled() + 0.3f);
}

using WithoutAWindow = EngineTest;

TEST_F(WithoutAWindow, OnlyWebAddressesAndRealFoldersAreOpened) {
    const auto folder = dataFolder.Write("my saves; #1/save", "").parent_path();

    EXPECT_TRUE(Desktop::OpenAddress("https://example.com/a?b=c"));
    EXPECT_TRUE(Desktop::OpenFolder(folder));
    for (const char* address : {"", "file:///bin/sh", "--help", "/usr/bin/xterm"}) {
        EXPECT_FALSE(Desktop::OpenAddress(address)) << address;
    }
    // The path exists but is a file, not a folder.
    EXPECT_FALSE(Desktop::OpenFolder(folder / "save"));

    // What was refused leaves no entry, and the space, semicolon and hash in the folder's name are
    // escaped.
    EXPECT_THAT(Desktop::Opened(),
                testing::ElementsAre("https://example.com/a?b=c", testing::EndsWith("/my%20saves%3B%20%231")));
}

}  // namespace
