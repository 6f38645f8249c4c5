/*
 * Turns a JSON description into sound by adding up notes in one shared buffer of samples.
 * Synthesise reads the settings, then lets each VoiceLine add its notes to `mix`, with Overtones
 * or NoiseBand giving the raw wave and Envelope shaping it. Echo, the loop fold and ToWav then
 * work on the finished mix, in that order, since the echo lengthens the tail that the fold wraps
 * around. Levels are free until ToWav scales the loudest sample to the wanted volume. The noise is
 * seeded from a note's position, so equal descriptions give equal samples.
 */
#include "content/Synthesiser.h"

#include <numbers>
#include <random>
#include <sstream>

#include "engine/assets/JsonFields.h"

namespace Content {
namespace {

using namespace Engine;
using Samples = std::vector<float>;

constexpr int SampleRate = 44100;
constexpr double FullTurn = 2 * std::numbers::pi;
constexpr double LongestSound = 600;  // Seconds.
constexpr float Inaudible = 0.001f;   // Of the loudest sample.

enum class Wave { sine, triangle, square, saw, noise };
NAME_ENUM(Wave, sine, triangle, square, saw, noise)

std::size_t SampleAt(double seconds) {
    // Written as a negated range so that NaN fails too. 1.5 seconds give sample 66150.
    if (!(seconds >= 0 && seconds <= LongestSound)) throw ContentError("a time is negative or far too long");
    return static_cast<std::size_t>(std::lround(seconds * SampleRate));
}

// "A4", "F#3", "Bb5" or a number, in hertz.
double ReadPitch(std::string_view text) {
    // An empty optional compares as not greater than 0, so text that is no number goes on to be
    // read as a note.
    if (const auto hertz = TryParse<double>(text); hertz > 0) return *hertz;
    // The index in this string is the number of semitones above C, with dots for the black keys.
    // "F#3" has letter 5, shift 1 and octave 3: 440 * 2^(-1 + (5 + 1 - 9) / 12), about 185 hertz.
    const auto letter = text.size() < 2 ? text.npos : std::string_view("C.D.EF.G.A.B").find(text[0]);
    const int shift = letter == text.npos ? 0 : text[1] == '#' ? 1 : text[1] == 'b' ? -1 : 0;
    const auto octave = letter == text.npos ? std::nullopt : TryParse<std::int16_t>(text.substr(shift == 0 ? 1 : 2));
    if (!octave) throw ContentError("\"" + std::string(text) + "\" is no pitch");
    return 440 * std::exp2(*octave - 4 + (int(letter) + shift - 9) / 12.0);
}

// A sum of sine waves. Each overtone comes from the two below it, which spares a call for each.
class Overtones {
public:
    Overtones(const std::vector<float>& levels, float damping, double pitch) {
        // Overtones at or above half the sample rate can't be represented and would fold back as
        // false tones. At 4000 hertz the fifth, 20000, is kept and the sixth is not.
        for (std::size_t i = 0; i < levels.size() && double(i + 1) * pitch < SampleRate / 2; ++i) {
            // The fundamental keeps its level, and higher overtones fade faster. With damping 2,
            // the fourth partial (i = 3) falls to e^-6 of its level in one second.
            partials.push_back({levels[i], std::exp(-damping * double(i) / SampleRate)});
        }
    }

    double Next(double pitch) {
        // The phase is accumulated rather than computed from the time, so a sliding pitch bends
        // the wave without a jump.
        phase += FullTurn * pitch / SampleRate;
        const double twiceCosine = 2 * std::cos(phase);
        double sum = 0, below = 0, sine = std::sin(phase);
        for (Partial *partial = partials.data(), *end = partial + partials.size(); partial != end; ++partial) {
            sum += sine * (partial->level *= partial->keeps);
            // sin((n+1)x) = 2 cos(x) sin(nx) - sin((n-1)x). For x = 30 degrees, 0.5 leads to 1.732
            // * 0.5 - 0 = 0.866, then to 1.732 * 0.866 - 0.5 = 1. Silent partials have to stay in
            // the list, since the next ones are reached through them.
            const double above = twiceCosine * sine - below;
            below = sine;
            sine = above;
        }
        return sum;
    }

private:
    struct Partial {
        double level;
        double keeps;  // From one sample to the next.
    };

    std::vector<Partial> partials;
    double phase = 0;
};

// White noise through a band-pass filter.
class NoiseBand {
public:
    explicit NoiseBand(std::size_t seed) : random(seed + 1) {}

    double Next(double pitch) {
        const double tuning = std::min(FullTurn * pitch / SampleRate, 1.0);
        const double white = std::uniform_real_distribution(-1.0, 1.0)(random);
        low += tuning * band;
        band += tuning * (white - low - band);
        return band / std::sqrt(tuning);  // A low band is narrow, and would otherwise be faint.
    }

private:
    std::minstd_rand random;
    double low = 0;
    double band = 0;
};

class VoiceLine {
public:
    explicit VoiceLine(const Json& json) {
        JsonFields fields(json);
        fields("step", step)("start", start)("repeat", repeat)("wave", wave)("harmonics", harmonics);
        fields("damping", damping)("attack", attack)("decay", decay)("sustain", sustain)("release", release);
        fields("slide", slide)("vibrato", vibrato)("volume", volume);
        if (const Json* given = fields.Take("notes")) {
            // The added space keeps the last note of one line apart from the first of the next.
            for (const Json& line : *given) notes += JsonFields::Value<std::string>(line) + " ";
        }
        fields.Finish();
        if (harmonics.empty()) harmonics = HarmonicsOf(wave);
    }

    // Gives the time at which its last beat ends.
    double Play(Samples& mix, double beat) const {
        double time = start * beat;
        for (int round = 0; round < repeat; ++round) {
            std::istringstream words(ReplaceAll(notes, "|", " "));
            for (std::string word; words >> word;) {
                const auto pieces = Split(word, ':');
                // Lengths are in beats. With a beat of 0.5 seconds and step 1, "A4:2 C4+E4 -:0.5"
                // gives a note of 1 second, a chord of 0.5 and a rest of 0.25.
                const double length = beat * (pieces.size() > 1 ? Parse<double>(pieces[1]) : step);
                if (pieces[0] != "-") {
                    for (const std::string& pitch : Split(pieces[0], '+'))
                        PlayNote(mix, time, length, ReadPitch(pitch));
                }
                time += length;
            }
        }
        return time;
    }

private:
    static std::vector<float> HarmonicsOf(Wave wave) {
        std::vector<float> levels{1};
        for (int n = 2; n <= 15 && wave != Wave::sine; ++n) {
            // Triangle signs alternate over the odd harmonics: 1, -1/9, 1/25. Even ones are stored
            // as 0 for square and triangle, so that a level's index still tells its harmonic.
            const float level = wave == Wave::triangle ? (n % 4 == 1 ? 1.0f : -1.0f) / float(n * n) : 1.0f / float(n);
            levels.push_back(n % 2 == 1 || wave == Wave::saw ? level : 0);
        }
        return levels;
    }

    double Envelope(double time, double length) const {
        // Tested before the attack, so a note shorter than its attack fades from the level it had
        // reached. Halfway through the release, a quarter of that level is left.
        if (time > length) return Envelope(length, length) * std::pow(std::max(1 - (time - length) / release, 0.0), 2);
        if (time < attack) return time / attack;
        return sustain + (1 - sustain) * (time < attack + decay ? std::pow(1 - (time - attack) / decay, 2) : 0);
    }

    void PlayNote(Samples& mix, double at, double length, double pitch) const {
        const std::size_t first = SampleAt(at);
        const std::size_t count = SampleAt(length + release);
        mix.resize(std::max(mix.size(), first + count));
        Overtones tone(harmonics, damping, pitch);
        NoiseBand noise(first);
        // Taken after the resize, which may move the samples.
        float* out = mix.data() + first;
        for (std::size_t i = 0; i < count; ++i) {
            const double time = double(i) / SampleRate;
            // The slide is in semitones, reaches its full amount at the note's end and holds it
            // through the release.
            double semitones = time < length ? slide * time / length : slide;
            if (vibrato.y != 0) semitones += vibrato.y * std::sin(FullTurn * vibrato.x * time);
            const double now = semitones == 0 ? pitch : pitch * std::exp2(semitones / 12);
            out[i] += float(volume * Envelope(time, length) * (wave == Wave::noise ? noise.Next(now) : tone.Next(now)));
        }
    }

    std::string notes;
    float step = 1, start = 0;
    int repeat = 1;
    Wave wave = Wave::sine;
    std::vector<float> harmonics;
    float damping = 0;
    float attack = 0.005f, decay = 0.2f, sustain = 1, release = 0.05f;
    float slide = 0;
    Vec2 vibrato{0};
    float volume = 1;
};

struct Echo {
    float delay = 0;
    float feedback = 0;
    float mix = 0;

    void Describe(Fields& fields) { fields("delay", delay)("feedback", feedback)("mix", mix); }

    void Apply(Samples& samples) const {
        if (delay <= 0 || mix <= 0) return;
        if (feedback < 0 || feedback >= 1) throw ContentError("echo.feedback: expected 0 up to, but not, 1");
        // Counts the repeats until they fall below Inaudible: feedback 0.5 needs 10, plus 1.
        // Feedback 0 gives 1, as the logarithm is then minus infinity.
        const double repeats = 1 + std::ceil(std::log(Inaudible) / std::log(feedback));
        samples.resize(samples.size() + SampleAt(delay * repeats));
        Samples ringing = samples;
        for (std::size_t gap = SampleAt(delay), i = gap; i < samples.size(); ++i) {
            // Going upwards, ringing[i - gap] already holds its own repeats. A single sample of 1
            // with feedback 0.5 and mix 0.4 echoes as 0.4, 0.2, 0.1.
            ringing[i] += ringing[i - gap] * feedback;
            samples[i] += ringing[i - gap] * mix;
        }
    }
};

void FoldIntoLoop(Samples& samples, std::size_t length) {
    // The tail sounds under the start of the next round. The remainder also handles tails longer
    // than the loop: with length 100, sample 230 is added to sample 30.
    for (std::size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

Bytes ToWav(const Samples& samples, float volume) {
    // Starting above 0 avoids a division by zero for silence.
    float loudest = Inaudible;
    for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
    const float gain = Clamp01(volume) * 32767 / loudest;

    Bytes wav;
    const auto text = [&](std::string_view letters) { wav.insert(wav.end(), letters.begin(), letters.end()); };
    const auto number = [&](std::int64_t value, int size) {
        // Lowest byte first, as WAV requires: 44100 in 4 bytes becomes 44 AC 00 00.
        for (int i = 0; i < size; ++i) wav.push_back(static_cast<std::uint8_t>(value >> 8 * i));
    };
    text("RIFF");
    number(36 + 2 * std::ssize(samples), 4);
    text("WAVEfmt ");
    // The format's length, plain samples, one channel, samples and bytes a second, bytes and bits a sample.
    for (const auto& [value, size] :
         {std::pair{16, 4}, {1, 2}, {1, 2}, {SampleRate, 4}, {2 * SampleRate, 4}, {2, 2}, {16, 2}}) {
        number(value, size);
    }
    text("data");
    number(2 * std::ssize(samples), 4);
    for (const float sample : samples) number(std::lround(sample * gain), 2);
    return wav;
}

}  // namespace

Bytes Synthesise(std::string_view json) {
    const Json root = ParseContentJson(json);
    float tempo = 60;
    float volume = 0.7f;
    bool loop = false;
    Echo echo;
    JsonFields fields(root);
    fields("tempo", tempo)("volume", volume)("loop", loop)("echo", echo);
    const Json& voices = fields.TakeList("voices");
    fields.Finish();

    Samples mix;
    std::size_t length = 0;
    for (std::size_t i = 0; i < voices.size(); ++i) {
        Within("voices[" + std::to_string(i) + "]",
               [&] { length = std::max(length, SampleAt(VoiceLine(voices[i]).Play(mix, 60.0 / tempo))); });
    }
    if (length == 0) throw ContentError("the sound has no notes");
    echo.Apply(mix);
    // A closing rest may outlast the last note's tail, and its silence belongs to the sound.
    mix.resize(std::max(mix.size(), length));
    if (loop) FoldIntoLoop(mix, length);
    return ToWav(mix, volume);
}

}  // namespace Content
