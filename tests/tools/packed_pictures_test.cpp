/*
 * Packs pictures and clips from source, then plays them in a running engine and reads back the
 * colours shown. Start has to come first in a test, as spawning and looking need the engine that
 * it creates.
 */
#include "content_folder.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/video_player.h"
#include "support/engine_test.h"
#include "support/player.h"

using namespace engine;

namespace {

/// Red above blue.
const std::string kDawn =
    Svg("viewBox='0 0 64 32'", "<rect width='64' height='32' fill='blue'/><rect width='64' height='16' fill='red'/>");

class PackedPictures : public testing::Test {
protected:
    void Start(const ::ContentFolder::Files& files) {
        content.Pack(files);
        running.emplace(content.Options());
    }

    ::ContentFolder content;
    std::optional<Engine> running;
    // Takes the optional while it is still empty; Start fills it later.
    Player player{running};
};

TEST_F(PackedPictures, ASpriteIsDrawnUprightAtItsSize) {
    Start({{"art/sky/dawn.svg", kDawn}, {"art/sky/blank.svg", Svg("viewBox='0 0 90 70'", "")}});
    player.ResizeScreen(200, 100);
    Spawn("{Camera: {size: 0.5, background: [0, 0, 0]}, SpriteRenderer: {sprite: dawn.png}}");

    const auto frame = player.Look();

    // At 100 screen pixels to a world unit, the 64 by 32 picture covers 100 by 50: from 50 to 150
    // across and 25 to 75 up. Rows count from the bottom, so red is at 72, and 152 is just
    // outside.
    EXPECT_EQ(frame->GetPixel(52, 72), (Color{1, 0, 0}));
    EXPECT_EQ(frame->GetPixel(147, 27), (Color{0, 0, 1}));
    EXPECT_EQ(frame->GetPixel(152, 27), (Color{0, 0, 0}));
}

TEST_F(PackedPictures, AClipPlaysThroughAPauseAndSaysOnceWhenItEnds) {
    Start({{"video/intro.yaml",
            "{width: 72, height: 36, fps: 5, frames: [{svg: dawn, seconds: 1}, {svg: day, seconds: 1}]}"},
           {"video/intro/dawn.svg", kDawn},
           {"video/intro/day.svg", Svg("viewBox='0 0 2 1'", "<rect width='2' height='1' fill='lime'/>")}});
    Node& screen = Spawn("{SpriteRenderer: {}, VideoPlayer: {clip: intro.ogv}}");
    const auto shown = [&](float y) { return screen.Get<SpriteRenderer>()->GetSprite()->PixelAt({0.5f, y}); };
    auto& video = *screen.Get<VideoPlayer>();
    int ends = 0;
    video.onEnd.Add([&] { ++ends; });
    // Stops game time; the clip must run on regardless.
    Time::SetScale(0);

    video.Play();
    player.Pass(0.9f);
    // 0.9 seconds in, the first picture still shows; at 1.9 it is the second, and 2.4 is past the
    // end.
    EXPECT_GT(shown(0.8f).r, 0.9f);
    EXPECT_GT(shown(0.2f).b, 0.9f);
    player.Pass(1);
    EXPECT_GT(shown(0.5f).g, 0.9f);
    EXPECT_EQ(ends, 0);
    player.Pass(0.5f);
    EXPECT_EQ(ends, 1);

    // A clip cut off halfway must still report its end.
    video.clip->bytes.resize(video.clip->bytes.size() / 2);
    video.Play();
    player.StepUntil([&] { return ends == 2; }, 2);
}

}  // namespace
