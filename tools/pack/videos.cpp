/*
 * Turns each clip description into an Ogg Theora video by drawing its SVG pictures, writing them
 * as numbered PNG files and running an encoder over these. Each picture is held for its time and
 * can fade in from the one before. Clips are made in parallel and cached under the digests of the
 * description and of the pictures in the clip's folder, so a changed picture renews the clip even
 * if no frame uses it.
 */
#include "engine/base/math.h"
#include "pack/job.h"
#include "pack/pixels/svg_picture.h"
#include "pack/programs.h"
#include "pack/steps.h"

namespace pack {
namespace {

using engine::Value;
using SourceFiles = std::vector<const SourceFile*>;

/// Raise the number when the same sources would now give another clip.
constexpr std::string_view kVideoRecipe = "video 1 ";
constexpr int kLongestSide = 1920;

Image DrawFrame(const Value& name, const SourceFiles& pictures, int width, int height) {
    const auto file = std::ranges::find(pictures, name.AsText(), &SourceFile::Stem);
    if (file == pictures.end()) name.Fail(fmt::format("the clip's folder has no {}.svg", name.AsText()));
    try {
        return SvgPicture((*file)->text).Render(width, height);
    } catch (const std::runtime_error& error) {
        // A fault in drawing is placed in the picture's file, not at the frame that names it.
        throw engine::ContentError((*file)->Place(), error.what());
    }
}

std::string MakeClip(const Value& clip, const SourceFiles& pictures) {
    AllowOnly(clip, {"width", "height", "fps", "frames"});
    const int width = clip.At("width").AsInt(), height = clip.At("height").AsInt(), rate = clip.At("fps").AsInt();
    if (std::min({width, height, rate}) < 1 || std::max(width, height) > kLongestSide) {
        clip.Fail(fmt::format("width and height are 1 to {}, and fps is at least 1", kLongestSide));
    }

    const Workbench bench;
    int written = 0;
    // The encoder reads the files by the pattern %06d, so the numbers must run on without a gap
    // across fades and held pictures.
    const auto write = [&](std::string_view png) { WriteFile(bench.File(fmt::format("{:06}.png", written++)), png); };
    // The first picture has none before it, so its fade starts from this fresh image.
    Image previous(width, height);
    for (const Value& frame : clip.At("frames").AsList()) {
        AllowOnly(frame, {"svg", "seconds", "fade"});
        const Image image = DrawFrame(frame.At("svg"), pictures, width, height);
        const int fading = engine::RoundToInt(FloatOr(frame, "fade", 0) * rate);
        for (int i = 0; i < fading; ++i) {
            Image blended = previous;
            // Three fading frames get shares of 1/4, 2/4 and 3/4. The pure pictures at either end
            // are left out, as they are shown while held.
            blended.Blend(image, float(i + 1) / (fading + 1));
            write(blended.ToPng());
        }
        const std::string png = image.ToPng();
        // Half a second at 24 fps gives 12 frames, in addition to the fade. At least one is
        // written, even without `seconds`.
        for (int i = std::max(1, engine::RoundToInt(FloatOr(frame, "seconds", 0) * rate)); i > 0; --i) write(png);
        previous = image;
    }
    // -f and -F are the numerator and denominator of the frame rate.
    bench.Run({"theora_png2theora", "-v", "8", "-f", std::to_string(rate), "-F", "1", "-o", "clip.ogv", "./%06d.png"});
    return bench.Read("clip.ogv");
}

}  // namespace

void PackVideos(Job& job) {
    const SourceFiles clips = job.Files("video", ".yaml");
    InParallel(clips.size(), [&](std::size_t i) {
        const SourceFile& clip = *clips[i];
        const SourceFiles pictures = job.Files("video/" + clip.Stem(), ".svg");
        std::string recipe = std::string(kVideoRecipe) + clip.digest;
        for (const SourceFile* picture : pictures) recipe += picture->digest;
        const auto make = [&] {
            return PackedAssets{{clip.Stem() + ".ogv", {}, MakeClip(clip.ReadYaml(), pictures), clip.Place()}};
        };
        job.Attempt(clip.Place(), [&] { job.Add("video", job.Cached(recipe, make)); });
    });
}

}  // namespace pack
