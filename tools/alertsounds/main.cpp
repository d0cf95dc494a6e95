// Writes the alert sounds the program ships, as 16-bit mono PCM wave files:
//   siren.wav   the severe-weather alert: a tone sweeping up and down twice, like a warning siren.
//   chimes.wav  the default reminder sound: three bell strikes falling in pitch.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int SampleRate = 22050;

void PutLe(std::ofstream &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(char((value >> (8 * i)) & 0xFF));
}

bool WriteWave(const std::string &path, const std::vector<double> &samples)
{
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return false;
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);             // format chunk size
    PutLe(out, 1, 2);              // PCM
    PutLe(out, 1, 2);              // mono
    PutLe(out, SampleRate, 4);     // samples per second
    PutLe(out, SampleRate * 2, 4); // bytes per second
    PutLe(out, 2, 2);              // bytes per frame
    PutLe(out, 16, 2);             // bits per sample
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (const double sample : samples) {
        const double clipped = std::fmax(-1.0, std::fmin(1.0, sample));
        PutLe(out, std::uint32_t(std::int16_t(std::lround(clipped * 32000.0))), 2);
    }
    return bool(out);
}

// Two sweeps between 600 and 1250 Hz, each rising for 0.9 s and falling for 0.5 s. A few odd
// harmonics give the horn its edge; short fades keep the ends from clicking.
std::vector<double> Siren()
{
    constexpr double Low = 600.0, High = 1250.0, Rise = 0.9, Fall = 0.5, Fade = 0.04;
    constexpr int Sweeps = 2;
    const double length = Sweeps * (Rise + Fall);
    const auto total = std::size_t(length * SampleRate);
    std::vector<double> samples(total);
    double phase = 0.0;
    for (std::size_t i = 0; i < total; ++i) {
        const double t = double(i) / SampleRate;
        const double inSweep = std::fmod(t, Rise + Fall);
        const double position = inSweep < Rise ? inSweep / Rise : 1.0 - (inSweep - Rise) / Fall;
        // Eased, so the pitch lingers at both ends as a motor-driven siren does.
        const double eased = 0.5 - 0.5 * std::cos(std::numbers::pi * position);
        const double frequency = Low + (High - Low) * eased;
        phase += 2.0 * std::numbers::pi * frequency / SampleRate;
        const double tone =
            std::sin(phase) + 0.30 * std::sin(3.0 * phase) + 0.12 * std::sin(5.0 * phase);
        const double envelope = std::fmin(1.0, std::fmin(t / Fade, (length - t) / Fade));
        samples[i] = 0.55 * tone * envelope;
    }
    return samples;
}

// Three struck bells, E5, C5 and G4, a third of a second apart, each ringing out. A bell's
// partials are not whole multiples of its note, and the higher ones die away sooner.
std::vector<double> Chimes()
{
    constexpr double Notes[] = {659.26, 523.25, 392.00};
    constexpr double Gap = 0.36, Ring = 1.6, Attack = 0.004;
    constexpr struct
    {
        double ratio, level, decay; // decay: seconds to fall by e
    } Partials[] = {{1.0, 1.0, 0.55}, {2.0, 0.45, 0.32}, {2.76, 0.25, 0.22}, {5.4, 0.10, 0.10}};
    const double length = Gap * (std::size(Notes) - 1) + Ring;
    const auto total = std::size_t(length * SampleRate);
    std::vector<double> samples(total, 0.0);
    for (std::size_t n = 0; n < std::size(Notes); ++n) {
        const auto start = std::size_t(n * Gap * SampleRate);
        for (std::size_t i = start; i < total; ++i) {
            const double t = double(i - start) / SampleRate;
            double bell = 0.0;
            for (const auto &partial : Partials)
                bell += partial.level * std::exp(-t / partial.decay) *
                        std::sin(2.0 * std::numbers::pi * Notes[n] * partial.ratio * t);
            // A short rise keeps the strike from clicking; the end of the file fades to silence.
            const double envelope =
                std::fmin(1.0, std::fmin(t / Attack, (length - double(i) / SampleRate) / 0.05));
            samples[i] += 0.35 * bell * envelope;
        }
    }
    return samples;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: alertsounds <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const struct
    {
        const char *name;
        std::vector<double> samples;
    } sounds[] = {{"siren.wav", Siren()}, {"chimes.wav", Chimes()}};
    for (const auto &sound : sounds) {
        if (!WriteWave(folder + "/" + sound.name, sound.samples)) {
            std::fprintf(stderr, "Cannot write %s/%s\n", folder.c_str(), sound.name);
            return 1;
        }
    }
    return 0;
}
