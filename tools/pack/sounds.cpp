/*
 * Turns the recipes in the YAML sound files into encoded audio assets. Each recipe gets its own
 * Mix: sox synthesizes the layers and notes as raw samples, which are added into one mono buffer;
 * then optional effects run over the whole buffer, a loop's tail is folded back onto its start,
 * and sox encodes the result. That order matters, because effects can lengthen the mix while a
 * loop needs the length from before them. Recipes are rendered in parallel and cached by their
 * spelled-out content, so a change to the code or constants here reaches cached sounds only
 * through a new recipe number.
 */
#include <cstring>

#include "engine/base/math.h"
#include "engine/base/strings.h"
#include "pack/job.h"
#include "pack/programs.h"
#include "pack/steps.h"

namespace pack {
namespace {

using engine::Value;
using Samples = std::vector<float>;

/// Raise the number when the same recipes would now give other sounds.
constexpr std::string_view kSoundRecipe = "sound 1 ";
// Raw f32 files carry no rate of their own, so each sox call and each conversion from seconds to
// samples must use this one.
constexpr int kSampleRate = 44100;
constexpr float kLongestLosslessSeconds = 4;
/// Ends a recipe that states no length, which would otherwise fill the disk.
constexpr int kLongestSeconds = 300;
// Full scale is 1, so this leaves a little headroom.
constexpr float kLoudestSample = 0.95f;
constexpr float kDefaultTempo = 120;

// A negative time gives 0, so an `at` below zero starts at the beginning instead of becoming a
// huge unsigned index. Half a second gives 22050.
std::size_t ToSampleCount(float seconds) {
    return std::max(0, engine::RoundToInt(seconds * kSampleRate));
}

// Turns decibels into a factor on the amplitude: 0 gives 1, -6 about 0.5 and 20 gives 10.
float GainOf(const Value& map) {
    return std::pow(10.0f, FloatOr(map, "gain", 0) / 20);
}

// Line breaks count as spaces and empty words are dropped, so a recipe can spread its chain over
// several lines. There is no quoting: a single argument can't contain a space.
std::vector<std::string> Words(std::string_view text) {
    auto words = engine::Split(engine::ReplaceAll(text, "\n", " "), ' ');
    std::erase(words, "");
    return words;
}

/// "A4" is 440 Hz; "C#3" and "Bb2" are notes too.
std::optional<float> PitchOf(std::string_view note) {
    // A letter's position is its number of semitones above C, with a space for each black key: D
    // is at 2, A at 9.
    constexpr std::string_view kScale = "C D EF G A B";
    constexpr int kStepsToA4 = 4 * 12 + 9;
    if (note.size() < 2 || kScale.find(note[0]) == kScale.npos) return std::nullopt;
    const int accidental = note[1] == '#' ? 1 : note[1] == 'b' ? -1 : 0;
    const auto octave = engine::ParseInt(note.substr(accidental ? 2 : 1));
    if (!octave) return std::nullopt;
    // For "C4" this is 48 + 0 - 57 = -9 semitones, about 261.63 Hz. The 12.0f keeps the sum in
    // floating point; in integers, the unsigned result of find would make a negative sum wrap
    // round.
    return 440 * std::exp2((*octave * 12.0f + kScale.find(note[0]) + accidental - kStepsToA4) / 12);
}

/// One sound in the making: sox makes its layers and notes, and they are mixed here.
class Mix {
public:
    std::string Render(const Value& recipe) {
        if (recipe.IsScalar()) {
            Add(Synthesize(recipe, recipe.AsText()), 0, 1);
            return Encode();
        }
        AllowOnly(recipe, {"layers", "effects", "tempo", "loop"});
        const float tempo = FloatOr(recipe, "tempo", kDefaultTempo);
        if (tempo <= 0) recipe.Fail("the tempo must be above 0");
        beatSeconds_ = 60 / tempo;
        for (const Value& layer : recipe.At("layers").AsList()) AddLayer(layer);
        const std::size_t dryLength = samples_.size();
        if (const Value* effects = recipe.Find("effects")) Apply(*effects);
        // The end of the notes comes first, because it counts closing rests and ignores a last
        // note that rings on past its beats. Without notes, the loop is as long as the layers were
        // before the effects.
        if (const Value* loop = recipe.Find("loop"); loop && loop->AsBool()) Wrap(musicEnd_ ? musicEnd_ : dryLength);
        return Encode();
    }

private:
    void AddLayer(const Value& layer) {
        if (layer.IsScalar()) return Add(Synthesize(layer, layer.AsText()), 0, 1);
        if (layer.Find("notes")) return AddNotes(layer);
        AllowOnly(layer, {"sox", "at", "gain"});
        Add(Synthesize(layer, layer.At("sox").AsText()), FloatOr(layer, "at", 0), GainOf(layer));
    }

    void AddNotes(const Value& layer) {
        AllowOnly(layer, {"voice", "notes", "repeat", "at", "gain"});
        const auto steps = Words(layer.At("notes").AsText());
        // A double, so that rounding errors don't add up over a long run of steps.
        double time = FloatOr(layer, "at", 0);
        for (int round = engine::RoundToInt(FloatOr(layer, "repeat", 1)); round > 0; --round) {
            for (const std::string& step : steps) {
                if (step != "|") time += AddStep(layer, step, time);
            }
        }
        musicEnd_ = std::max(musicEnd_, ToSampleCount(time));
    }

    /// Plays "C4", "C4+E4:2" (a chord of two beats), "x" (a hit without a pitch) or "-" (a rest), and gives its length.
    float AddStep(const Value& layer, const std::string& step, float time) {
        const auto parts = engine::Split(step, ':');
        // At tempo 120 a beat lasts 0.5 seconds, so "C4+E4:2" gives 1 second, and both notes start
        // at the same time. Without a colon the step lasts one beat.
        const auto beats = parts.size() == 1 ? 1.0f : engine::ParseFloat(parts[1]);
        if (!beats || *beats <= 0) layer.At("notes").Fail(fmt::format("\"{}\" has no length in beats", step));
        const float seconds = *beats * beatSeconds_;
        if (parts[0] == "-") return seconds;

        const Value& voice = layer.At("voice");
        const std::string timed = engine::ReplaceAll(voice.AsText(), "$length", fmt::format("{:.4f}", seconds));
        for (const std::string& note : engine::Split(parts[0], '+')) {
            const auto pitch = PitchOf(note == "x" ? "A4" : note);
            if (!pitch) layer.At("notes").Fail(fmt::format("\"{}\" is not a note", note));
            const std::string chain = engine::ReplaceAll(timed, "$pitch", fmt::format("{:.3f}", *pitch));
            Add(Synthesize(voice, chain), time, GainOf(layer));
        }
        return seconds;
    }

    // Runs sox once for each different chain, so a note that returns with the same pitch and
    // length costs nothing more. The key is the chain alone, which is why start and gain are left
    // to Add. References into a std::map stay valid when entries are added.
    const Samples& Synthesize(const Value& source, const std::string& chain) {
        const auto [entry, isNew] = synthesized_.try_emplace(chain);
        if (isNew) entry->second = RunSox(source, "-n", chain);
        return entry->second;
    }

    void Add(const Samples& sound, float seconds, float gain) {
        const std::size_t start = ToSampleCount(seconds);
        samples_.resize(std::max(samples_.size(), start + sound.size()));
        // Taken after the resize, which may move the samples. Overlapping sounds simply add up and
        // may exceed full scale until WriteMix.
        float* to = samples_.data() + start;
        for (const float *from = sound.data(), *end = from + sound.size(); from != end;) *to++ += *from++ * gain;
    }

    void Apply(const Value& effects) {
        WriteMix();
        samples_ = RunSox(effects, "mix.f32", effects.AsText());
    }

    /// What rings on after the end is heard over the beginning, so that the loop has no seam.
    void Wrap(std::size_t length) {
        // With a length of 100 and 130 samples, samples 100 to 129 are added onto 0 to 29. The
        // modulo lets a tail longer than the loop go round several times, and the check on the
        // length avoids a division by zero. A mix that is too short is padded with silence by the
        // resize.
        for (std::size_t i = length; length > 0 && i < samples_.size(); ++i) samples_[i % length] += samples_[i];
        samples_.resize(length);
    }

    std::string Encode() {
        if (samples_.empty()) throw std::runtime_error("the sound is empty");
        WriteMix();
        const std::string file = samples_.size() > ToSampleCount(kLongestLosslessSeconds) ? "out.ogg" : "out.flac";
        // -R repeats the same random numbers on each run and -D turns off dithering, so the same
        // mix encodes alike each time.
        bench_.Run(Words(fmt::format("sox -R -D -r {} -c 1 mix.f32 -b 16 -C 3 {}", kSampleRate, file)));
        return bench_.Read(file);
    }

    /// A mix that would clip is turned down as a whole.
    void WriteMix() {
        // Starting at the limit makes the factor 1 for a mix that stays below it, so quiet mixes
        // are not turned up. A peak of 1.9 halves every sample.
        float peak = kLoudestSample;
        float* const end = samples_.data() + samples_.size();
        for (const float* sample = samples_.data(); sample != end; ++sample) peak = fmaxf(peak, fabsf(*sample));
        for (float* sample = samples_.data(); sample != end; ++sample) *sample *= kLoudestSample / peak;
        WriteFile(bench_.File("mix.f32"), {reinterpret_cast<char*>(samples_.data()), samples_.size() * sizeof(float)});
    }

    // Runs one chain and reads back its raw output. The closing trim cuts off a chain that would
    // run on, so a result that reaches the full 300 seconds is taken as endless. Failures are
    // reported at the recipe value the chain came from.
    Samples RunSox(const Value& source, std::string_view input, std::string_view chain) {
        try {
            bench_.Run(Words(fmt::format("sox -R -V1 -r {} -c 1 {} out.f32 {} trim 0 {}", kSampleRate, input, chain,
                                         kLongestSeconds)));
        } catch (const std::runtime_error& error) {
            source.Fail(error.what());
        }
        const std::string bytes = bench_.Read("out.f32");
        Samples samples(bytes.size() / sizeof(float));
        if (samples.empty()) source.Fail("the sound is empty");
        if (samples.size() >= ToSampleCount(kLongestSeconds)) source.Fail("the sound never ends");
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }

    // The file names in it are fixed and each run overwrites out.f32, so a result must be read
    // before the next run starts.
    Workbench bench_;
    std::map<std::string, Samples> synthesized_;
    Samples samples_;
    float beatSeconds_ = 0;
    // In samples; stays 0 until a layer with notes has been added.
    std::size_t musicEnd_ = 0;
};

/// A recipe without its places, so that moving it in its file does not render it again.
std::string Spell(const Value& value) {
    if (!value.IsList() && !value.IsMap()) return fmt::format("{}={}\n", value.key, value.AsText());
    std::string text = value.key + '(';
    for (const Value& item : value.IsList() ? value.AsList() : value.AsMap()) text += Spell(item);
    return text + ')';
}

/// A sound is an mp3 unless its name says that it is a wav; either holds whatever the mix was encoded as.
std::string SoundKey(const std::string& szName) {
    return szName.ends_with(".wav") ? szName : szName + ".mp3";
}

}  // namespace

void PackSounds(Job& job) {
    std::vector<Value> recipes;
    for (const SourceFile* file : job.Files("sound", ".yaml")) {
        job.Attempt(file->Place(), [&] { std::ranges::copy(file->ReadYaml().AsMap(), std::back_inserter(recipes)); });
    }
    // The recipes of all files are gathered first, so that the work is shared out by sound and not
    // by file.
    InParallel(recipes.size(), [&](std::size_t i) {
        const Value& recipe = recipes[i];
        job.Attempt(recipe.place, [&] {
            PackedAssets sound = job.Cached(std::string(kSoundRecipe) + Spell(recipe), [&] {
                return PackedAssets{{.key = SoundKey(recipe.key), .bytes = Mix().Render(recipe)}};
            });
            // Set after the cache has answered, since the place is not part of the key and the
            // recipe may have moved since the sound was stored.
            sound.front().place = recipe.place;
            job.Add("sound", std::move(sound));
        });
    });
}

}  // namespace pack
