// Synthesises the game's sound clips as 16-bit mono 44.1 kHz WAV files.
//
//   synth_sounds <output folder>
//
// Every clip is built from a few additive voices with smooth envelopes (no clicks), then all
// clips are brought to the same loudness (RMS over the part that sounds) at a level where none
// of them peaks above -1 dBFS. The tool prints peak and RMS per clip and fails if a written
// clip breaks either rule, so a bad change to a voice shows up in the build.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kPeakLimitDb = -1.5;     // leaves headroom under the -1 dBFS promise after rounding
constexpr double kTargetRmsDb = -18.0;    // loudness goal, lowered if a clip would peak too high
constexpr double kMaxSpreadDb = 2.0;      // clips must sit within this loudness range
constexpr double kWindowSeconds = 0.010;  // loudness window
constexpr double kSoundingRangeDb = 20.0;

using Samples = std::vector<double>;

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
double GainToDb(double gain) { return 20.0 * std::log10(std::max(gain, 1e-12)); }
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
std::size_t ToSamples(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

// Raised-cosine ramp from 0 to 1 over `length` seconds.
double Ramp(double t, double length) {
  if (t <= 0.0) return 0.0;
  if (t >= length) return 1.0;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

// Smooth attack, exponential decay, and a short fade at `end` so the tail never stops on a step.
double PluckEnvelope(double t, double attack, double decay, double end) {
  const double fadeLength = 0.03;
  return Ramp(t, attack) * std::exp(-t / decay) * Ramp(end - t, fadeLength);
}

struct Partial {
  double ratio;  // frequency relative to the fundamental
  double gain;
  double decay;  // seconds for the amplitude to fall by 1/e
};

// Adds one plucked note made of partials into `out`, starting at `start` seconds.
void AddPluck(Samples& out, double start, double hz, double gain, double length, const std::vector<Partial>& partials,
              double attack = 0.002) {
  const std::size_t first = ToSamples(start);
  const std::size_t count = ToSamples(length);
  if (out.size() < first + count) out.resize(first + count, 0.0);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0.0;
    for (const Partial& p : partials) {
      const double f = hz * p.ratio;
      if (f >= 12000.0) continue;  // overtones above this only sound shrill on phone speakers
      v += p.gain * PluckEnvelope(t, attack, p.decay, length) * std::sin(kTwoPi * f * t);
    }
    out[first + i] += gain * v;
  }
}

// A sustained soft tone (odd harmonics, gentle vibrato) with attack and release.
void AddSoftTone(Samples& out, double start, double hz, double gain, double length, double vibrato) {
  const std::size_t first = ToSamples(start);
  const std::size_t count = ToSamples(length);
  if (out.size() < first + count) out.resize(first + count, 0.0);
  double phase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double env = Ramp(t, 0.025) * Ramp(length - t, 0.12) * (0.85 + 0.15 * std::exp(-t / 0.15));
    const double f = hz * (1.0 + vibrato * Ramp(t, 0.3) * std::sin(kTwoPi * 5.0 * t));
    phase += kTwoPi * f / kRate;
    const double v = std::sin(phase) + 0.18 * std::sin(2.0 * phase) + 0.08 * std::sin(3.0 * phase);
    out[first + i] += gain * env * v;
  }
}

// Small ambience: a few decaying echoes under the dry sound, then `tail` seconds to let them ring.
Samples AddRoom(const Samples& dry, double tail) {
  constexpr double taps[][2] = {{0.000, 1.00}, {0.043, 0.22}, {0.079, 0.16},
                                {0.131, 0.11}, {0.197, 0.07}, {0.283, 0.04}};
  const std::size_t lastTap = ToSamples(taps[std::size(taps) - 1][0]);
  Samples out(dry.size() + std::max(lastTap, ToSamples(tail)), 0.0);
  for (const auto& tap : taps) {
    const std::size_t offset = ToSamples(tap[0]);
    for (std::size_t i = 0; i < dry.size(); ++i) out[i + offset] += tap[1] * dry[i];
  }
  return out;
}

// Deterministic noise so every build writes the same files.
class Noise {
 public:
  double Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
  }

 private:
  std::uint64_t state_ = 0x5eed;
};

// Music-box tine: strong fundamental, weak inharmonic overtones that die quickly.
const std::vector<Partial> kTine = {{1.0, 1.0, 0.55}, {2.0, 0.18, 0.25}, {5.4, 0.10, 0.06}, {8.9, 0.04, 0.03}};
// Marimba-like bar for the win jingle: fundamental and its fourth partial.
const std::vector<Partial> kBar = {{1.0, 1.0, 0.35}, {3.9, 0.22, 0.06}, {9.2, 0.05, 0.015}};

Samples Intro() {
  Samples s;
  // A rising phrase that settles on the tonic, in the music-box register.
  const double notes[][3] = {// start, midi note, gain
                             {0.00, 84, 0.9}, {0.22, 88, 0.8}, {0.44, 91, 0.8}, {0.66, 96, 0.9}, {0.99, 95, 0.7},
                             {1.21, 91, 0.7}, {1.54, 88, 0.6}, {1.54, 91, 0.5}, {1.54, 96, 0.8}};
  for (const auto& n : notes) {
    const double length = std::min(1.1, 2.35 - n[0]);
    AddPluck(s, n[0], MidiToHz(n[1]), n[2], length, kTine);
  }
  return AddRoom(s, 0.32);
}

Samples Merge() {
  // A soft drop: a sine whose pitch rises quickly, like a bubble.
  Samples s(ToSamples(0.20), 0.0);
  double phase = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = 330.0 + 380.0 * (1.0 - std::exp(-t / 0.035));
    phase += kTwoPi * f / kRate;
    const double env = Ramp(t, 0.004) * std::exp(-t / 0.05) * Ramp(0.20 - t, 0.03);
    s[i] = env * (std::sin(phase) + 0.12 * std::sin(2.0 * phase));
  }
  return s;
}

Samples Wrong() {
  // Two dull knocks on wood: low damped modes and a muffled noise tap. The upper modes carry the
  // knock on phone speakers, which hardly play the fundamental.
  const std::vector<Partial> wood = {{1.0, 1.0, 0.045}, {2.3, 0.6, 0.025}, {3.9, 0.3, 0.012}};
  Samples s;
  AddPluck(s, 0.00, 240.0, 1.0, 0.16, wood, 0.0015);
  AddPluck(s, 0.12, 225.0, 0.75, 0.16, wood, 0.0015);
  Noise noise;
  double low = 0.0;
  for (double start : {0.0, 0.12}) {
    const std::size_t first = ToSamples(start);
    for (std::size_t i = 0; i < ToSamples(0.03) && first + i < s.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      low += 0.08 * (noise.Next() - low);  // one-pole low-pass keeps it dull
      s[first + i] += 0.9 * Ramp(t, 0.001) * std::exp(-t / 0.006) * Ramp(0.03 - t, 0.01) * low;
    }
  }
  return s;
}

Samples Win() {
  Samples s;
  // Up the major chord, then the chord together.
  const double notes[][3] = {{0.00, 72, 0.8}, {0.11, 76, 0.8},  {0.22, 79, 0.8},
                             {0.36, 84, 0.9}, {0.36, 76, 0.45}, {0.36, 79, 0.45}};
  for (const auto& n : notes) AddPluck(s, n[0], MidiToHz(n[1]), n[2], 1.0, kBar);
  return AddRoom(s, 0.3);
}

Samples Loss() {
  Samples s;
  // A gentle slide down by semitones; the last note holds with a little vibrato.
  AddSoftTone(s, 0.00, MidiToHz(67), 0.8, 0.30, 0.0);
  AddSoftTone(s, 0.28, MidiToHz(66), 0.8, 0.30, 0.0);
  AddSoftTone(s, 0.56, MidiToHz(65), 0.8, 0.30, 0.0);
  AddSoftTone(s, 0.84, MidiToHz(64), 0.8, 0.75, 0.006);
  return AddRoom(s, 0.25);
}

double Peak(const Samples& s) {
  double peak = 0.0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

// RMS over the windows that sound, i.e. within kSoundingRangeDb of the loudest window, so a
// long quiet tail does not make a clip count as soft.
double SoundingRms(const Samples& s) {
  const std::size_t window = ToSamples(kWindowSeconds);
  std::vector<double> energies;
  for (std::size_t begin = 0; begin + window <= s.size(); begin += window) {
    double sum = 0.0;
    for (std::size_t i = begin; i < begin + window; ++i) sum += s[i] * s[i];
    energies.push_back(sum / static_cast<double>(window));
  }
  if (energies.empty()) return 0.0;
  const double loudest = *std::max_element(energies.begin(), energies.end());
  const double threshold = loudest * DbToGain(-kSoundingRangeDb) * DbToGain(-kSoundingRangeDb);
  double sum = 0.0;
  std::size_t count = 0;
  for (double e : energies) {
    if (e >= threshold) {
      sum += e;
      ++count;
    }
  }
  return std::sqrt(sum / static_cast<double>(count));
}

std::vector<std::int16_t> Quantise(const Samples& s, double gain) {
  std::vector<std::int16_t> out(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double v = std::clamp(s[i] * gain, -1.0, 1.0);
    out[i] = static_cast<std::int16_t>(std::lround(v * 32767.0));
  }
  return out;
}

Samples FromPcm(const std::vector<std::int16_t>& pcm) {
  Samples s(pcm.size());
  for (std::size_t i = 0; i < pcm.size(); ++i) s[i] = pcm[i] / 32767.0;
  return s;
}

void PutU32(std::ofstream& f, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
  f.write(b, 4);
}
void PutU16(std::ofstream& f, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
  f.write(b, 2);
}

void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& pcm) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) throw std::runtime_error("cannot write " + path.string());
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  f.write("RIFF", 4);
  PutU32(f, 36 + dataBytes);
  f.write("WAVEfmt ", 8);
  PutU32(f, 16);  // fmt chunk size
  PutU16(f, 1);   // PCM
  PutU16(f, 1);   // mono
  PutU32(f, kRate);
  PutU32(f, kRate * 2);  // bytes per second
  PutU16(f, 2);          // block align
  PutU16(f, 16);         // bits per sample
  f.write("data", 4);
  PutU32(f, dataBytes);
  for (std::int16_t v : pcm) PutU16(f, static_cast<std::uint16_t>(v));
  if (!f) throw std::runtime_error("failed writing " + path.string());
}

struct Clip {
  std::string name;
  Samples samples;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const std::vector<Clip> clips = {
        {"intro", Intro()}, {"merge", Merge()}, {"wrong", Wrong()}, {"win", Win()}, {"loss", Loss()}};

    // One common loudness for all clips: the goal, or lower if some clip's crest would clip.
    double targetRms = DbToGain(kTargetRmsDb);
    for (const Clip& c : clips) {
      const double crest = Peak(c.samples) / SoundingRms(c.samples);
      targetRms = std::min(targetRms, DbToGain(kPeakLimitDb) / crest);
    }

    // Check every clip as it will be written before writing any, so a failed check leaves no
    // fresh-looking files behind for the next build to trust.
    bool ok = true;
    double quietest = 1e9, loudest = -1e9;
    std::vector<std::vector<std::int16_t>> pcms;
    for (const Clip& c : clips) {
      pcms.push_back(Quantise(c.samples, targetRms / SoundingRms(c.samples)));
      const Samples written = FromPcm(pcms.back());
      const double peakDb = GainToDb(Peak(written));
      const double rmsDb = GainToDb(SoundingRms(written));
      quietest = std::min(quietest, rmsDb);
      loudest = std::max(loudest, rmsDb);
      std::printf("Sounds/%-6s %5.2f s  peak %6.2f dBFS  rms %6.2f dBFS\n", c.name.c_str(),
                  static_cast<double>(written.size()) / kRate, peakDb, rmsDb);
      if (peakDb >= -1.0) {
        std::fprintf(stderr, "Sounds/%s peaks at %.2f dBFS (limit -1)\n", c.name.c_str(), peakDb);
        ok = false;
      }
    }
    if (loudest - quietest > kMaxSpreadDb) {
      std::fprintf(stderr, "clip loudness spreads over %.2f dB (limit %.1f)\n", loudest - quietest, kMaxSpreadDb);
      ok = false;
    }
    if (!ok) return 1;
    for (std::size_t i = 0; i < clips.size(); ++i) WriteWav(folder / (clips[i].name + ".wav"), pcms[i]);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "synth_sounds: %s\n", e.what());
    return 1;
  }
}
