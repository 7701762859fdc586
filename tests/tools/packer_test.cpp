/*
 * Packs small content folders and checks what comes out, either by reading the bytes and info of
 * packed entries or by letting the engine load, play and place them. Most tests go through
 * PackAndStart, which demands a pack without faults and then starts an engine on it. The last test
 * needs no engine: it packs one folder again and again and compares the reports.
 */
#include <gmock/gmock.h>

#include "engine/assets/asset_bundle.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/codec.h"
#include "engine/scene/scenes.h"
#include "pack/pixels/image.h"
#include "tools/content_folder.h"

namespace {

using namespace testing;
using Pixel = pack::Image::Pixel;

constexpr Pixel kRed{255, 0, 0, 255};

class Packer : public Test {
protected:
    void PackAndStart(const ContentFolder::Files& files) {
        // The old engine goes before the files it reads are packed anew.
        running.reset();
        ASSERT_THAT(content.Pack(files).faults, IsEmpty());
        running.emplace(content.Options());
    }

    static std::string Text(std::string_view key) { return engine::ContentEntry(key).bytes; }

    static std::vector<float> Numbers(std::string_view sprite, std::string_view name) {
        return engine::ReadAs<std::vector<float>>(engine::ContentEntry(sprite).info.At(name));
    }

    /// A pixel of the sprite's own picture, counted from its top left corner.
    static Pixel PixelOf(std::string_view sprite, int x, int y) { return pack::Image::FromPng(Text(sprite)).At(x, y); }

    ContentFolder content;
    // Declared after the folder, so it is destroyed first.
    std::optional<engine::Engine> running;
};

TEST_F(Packer, JoinsTopicFilesByColumnName) {
    PackAndStart({{"tables/Item/a.csv", "\xEF\xBB\xBFID,Name\nid,name\nint,text\n# wood\n1,Log\n\n"},
                  {"tables/Item/b.csv", "Heat,ID\r\nheat,id\r\nfloat,int\r\n2.5,2"}});

    // Columns stand in the order they are first met, and a cell that a file has no column for is
    // left empty. The byte order mark, the comment and the blank line are gone, and mixed line
    // ends become one kind.
    EXPECT_EQ(Text("Item.csv"), "ID,Name,Heat\r\nid,name,heat\r\nint,text,float\r\n1,Log,\r\n2,,2.5\r\n");
    EXPECT_EQ(engine::ContentEntry("Item.csv").info.At("rows").AsList()[0].place.ToString(),
              "content/tables/Item/a.csv:5");
}

TEST_F(Packer, WritesAFileForEachLanguageWithMarkupEscaped) {
    PackAndStart({{"text/bag.yaml", "7: {cn: 背包, hk: 行囊, en: Bag<P>& more}"}});

    EXPECT_THAT(Text("hk.xml"), HasSubstr(R"(<text id="7">行囊</text>)"));
    EXPECT_THAT(Text("en.xml"), HasSubstr("Bag&lt;P&gt;&amp; more"));
}

TEST_F(Packer, CutsASheetIntoSpritesThatShareItsStyles) {
    PackAndStart({{"art/things/sheet.svg", Svg("data-ppu='32' fill='#0000ff'", R"(
        <style>.hot { fill: #ff0000 }</style>
        <symbol id='flag' viewBox='-4 -2 8 4' data-pivot='0.25 0' data-border='1 2 3 0'>
          <rect class='hot' x='-4' y='-2' width='4' height='4'/>
        </symbol>
        <symbol id='mist' viewBox='0 0 5 5' data-scale='1'><rect width='50' height='50' opacity='0.5'/></symbol>)")},
                  {"art/things/more/dot.svg", Svg("viewBox='0 0 3 3' width='300' height='300'",
                                                  "<rect x='2' y='2' width='1' height='1' fill='red'/>")}});

    const pack::Image flag = pack::Image::FromPng(Text("flag.png"));
    // Pictures are drawn at twice their viewBox unless data-scale says otherwise: 8 by 4 becomes
    // 16 by 8 pixels, while the size in info stays 8 by 4.
    EXPECT_EQ(flag.Width(), 16);
    EXPECT_EQ(flag.Height(), 8);
    EXPECT_THAT(Numbers("flag.png", "size"), ElementsAre(8, 4));
    EXPECT_THAT(Numbers("flag.png", "pivot"), ElementsAre(0.25f, 0));
    EXPECT_THAT(Numbers("flag.png", "border"), ElementsAre(1, 2, 3, 0));
    EXPECT_EQ(engine::ContentEntry("flag.png").info.At("ppu").AsInt(), 32);
    // The red half runs from -4 to 0, which is pixel columns 0 to 7; column 8 is the first clear
    // one.
    EXPECT_EQ(PixelOf("flag.png", 7, 7), kRed);
    EXPECT_EQ(PixelOf("flag.png", 8, 3), (Pixel{255, 0, 0, 0})) << "the colour bleeds into the clear part";
    // Blue comes from the fill on the sheet's root, and half opacity may round either way.
    EXPECT_THAT(PixelOf("mist.png", 4, 4), FieldsAre(0, 0, 255, AnyOf(127, 128)));
    // The 3 by 3 viewBox gives 6 by 6 pixels, with the red square on 4 and 5. Had the width of 300
    // counted, this pixel would be clear.
    EXPECT_EQ(PixelOf("dot.png", 5, 5), kRed);
    EXPECT_EQ(PixelOf("dot.png", 3, 3).a, 0);
}

TEST_F(Packer, TimesSoundsByTheirLayersAndLoopsByTheirBeats) {
    PackAndStart({{"sound/test.yaml", R"(
click: synth 0.25 sine 900
crackle.wav: synth 0.3 brownnoise
echo: {layers: [synth 0.1 sine 400, {sox: synth 0.1 sine 500, at: 0.4}], effects: pad 0 0.5}
tune:
  tempo: 60
  loop: true
  layers: [{voice: synth 2 pluck $pitch, notes: "C4 -:0.5 | F#3+Bb3", repeat: 2}]
)"}});

    // The second layer of echo ends at 0.4 + 0.1 seconds, and the padding adds 0.5 to make 1. At
    // tempo 60 a beat is a second: 1 for C4, 0.5 of rest and 1 for the chord make 2.5, and twice
    // that is 5. The two-second plucks that ring on past the last beat do not lengthen the loop.
    for (const auto& [key, seconds] :
         {std::pair{"click.mp3", 0.25}, {"crackle.wav", 0.3}, {"echo.mp3", 1}, {"tune.mp3", 5}}) {
        EXPECT_NEAR(engine::LoadAsset<engine::AudioClip>(key)->Length(), seconds, 0.001) << key;
    }
}

TEST_F(Packer, PlaysNotesAtTheirPitch) {
    // At tempo 20 a beat lasts three seconds, so each note fills one of the three-second renders
    // below.
    PackAndStart({{"sound/test.yaml", "tune: {tempo: 20, layers: [{voice: synth $length sine $pitch, notes: A3 C#5}]}"},
                  {"scenes/hall.yaml", "children: {Band: {AudioSource: {clip: tune.mp3, playOnEnable: true}}}"}});
    // Opened before the scene loads, since the band starts to play as soon as it is enabled.
    engine::OpenAudioLoopback();
    engine::Scenes::Load("hall");

    for (const float hertz : {220.0f, 554.4f}) {
        const std::vector<float> mix = engine::RenderAudioLoopback(3);
        int waves = 0;
        // Steps by two to follow one channel of the interleaved stereo mix. Each rise through zero
        // is one wave, so the count over three seconds gives the pitch.
        for (std::size_t i = 2; i < mix.size(); i += 2) waves += mix[i - 2] < 0 && mix[i] >= 0;
        EXPECT_NEAR(waves / 3.0f, hertz, 2);
    }
}

TEST_F(Packer, MakesAClipFromPictures) {
    PackAndStart({{"video/intro.yaml", "{width: 64, height: 48, fps: 5, frames: [{svg: dawn, fade: 1, seconds: 1}]}"},
                  {"video/intro/dawn.svg", Svg("viewBox='0 0 4 3'", "<rect width='4' height='3' fill='red'/>")}});

    // "OggS" opens every Ogg page, and a Theora stream names itself in its header.
    EXPECT_THAT(Text("intro.ogv"), AllOf(StartsWith("OggS"), HasSubstr("theora")));
}

// A chain to follow changes through: the town scene uses the bell, which builds on the post; the
// wild mood builds on the base one in the same way.
const ContentFolder::Files kSmallWorld = {
    {"templates/base/post.yaml", "scale: 2"},
    {"templates/town/bell.yaml", "from: base/post\nAudioSource: {clip: ring.mp3}"},
    {"scenes/town.yaml", "children: {Bell: {from: town/bell, at: [3, 4]}}"},
    {"scenes/desert.yaml", "children: {}"},
    {"sound/town.yaml", "ring: synth 0.1 sine 800"},
    {"art/town/well.svg", Svg("viewBox='0 0 4 4'", "")},
    {"data/base.mood.yaml", "{calm: 1, angry: 2}"},
    {"data/wild.mood.yaml", "{from: base, angry: 9}"},
};

TEST_F(Packer, FlattensDocumentsAndListsWhatTheirBundlesNeed) {
    PackAndStart(kSmallWorld);

    ASSERT_TRUE(engine::Scenes::Load("town"));
    // The scale of 2 comes from the post by way of the bell: 3 + 2 * 1 = 5 across, and 4 up from
    // the scene.
    EXPECT_EQ(engine::Scenes::FindNode("Bell")->ToWorld({1, 0, 0}), engine::Vec3(5, 4, 0));
    const engine::Value mood = engine::LoadAsset<engine::DataAsset>("wild.mood")->data;
    EXPECT_EQ(mood.At("angry").AsInt(), 9);
    // An inherited value keeps the place where it was written, not that of the file that inherits
    // it.
    EXPECT_EQ(mood.At("calm").place.ToString(), "content/data/base.mood.yaml:1");
    // The bell's clip is in the sound bundle. The template bundles are not listed, as their
    // content is already flattened into the scene.
    EXPECT_THAT(engine::ContentIndex()->DependenciesOf("scenes_town"), ElementsAre("sound"));
}

TEST_F(Packer, RepacksOnlyWhatHasChanged) {
    content.Pack(kSmallWorld);
    // The first field of the report holds the faults, the last the bundles written.
    EXPECT_THAT(content.Pack(), FieldsAre(IsEmpty(), 0, IsEmpty()));
    std::filesystem::remove(content.Output() / "sound");
    // A missing output is made again, and it alone, though no source has changed.
    EXPECT_THAT(content.Pack(), FieldsAre(IsEmpty(), 0, ElementsAre("sound")));

    // The change reaches all that is built on the post, but not the desert, the sounds or the
    // pictures.
    EXPECT_THAT(content.Pack({{"templates/base/post.yaml", "scale: 3"}}).written,
                ElementsAre("scenes_town", "templates_base", "templates_town", "AssetBundles"));
    // With a fault nothing is written.
    EXPECT_THAT(content.Pack({{"templates/base/post.yaml", "scale: ["}}), FieldsAre(SizeIs(1), _, IsEmpty()));

    std::filesystem::remove(content.Source() / "scenes/desert.yaml");
    // Mends the post as well, so that this pack goes through and clears away the bundle whose
    // source is gone.
    content.Pack({{"templates/base/post.yaml", "scale: 3"}});
    EXPECT_FALSE(std::filesystem::exists(content.Output() / "scenes_desert"));
}

}  // namespace
