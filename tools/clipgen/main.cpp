// Writes one short, distinct WAVE clip (16-bit PCM, mono) for every sound of the catalogue, so the
// repository carries no audio: each category has its own kind of sound and each number varies it.
// It also writes the click of the app's buttons, "Audio/UI/Click".
// Usage: prank-clipgen SOUND_DATABASE_JSON OUTPUT_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/data/JsonFields.h"

namespace {

// Turns the catalogue into WAVE files: main walks each list, Synthesize picks a recipe by the
// sound's type and varies it by id, and WriteWav stores the result under the sound's clip path.
// Samples travel as doubles and become 16-bit integers only when written. The recipes keep
// oscillator, filter and noise state between samples, so each must be run once per sample, in time
// order. An exception while parsing, synthesizing or writing ends the run with exit code 1.
constexpr int kRate = 22050;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Deterministic noise, so a rebuild writes the same bytes.
class Noise {
 public:
  // A zero state would stay zero through every shift and xor, so a zero seed is replaced.
  explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
  double Next() {  // in [-1, 1]
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The divisor is half of 4294967295, so the largest state maps to 1 and the smallest, 1, to
    // just above -1.
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
  }

 private:
  std::uint32_t state_;
};

double Square(double phase) { return std::sin(phase) >= 0 ? 1.0 : -1.0; }
// Takes radians and subtracts the nearest whole turn: a quarter turn gives 0.5, and at half a turn
// the wave drops to -1.
double Saw(double phase) { return 2.0 * (phase / kTwoPi - std::floor(phase / kTwoPi + 0.5)); }

// Rises over 10 ms and falls over the last 30 ms, so no clip starts or ends with a click.
double Edges(double t, double length) { return std::min({1.0, t / 0.01, std::max(0.0, length - t) / 0.03}); }

std::vector<double> Synthesize(const std::string& type, int n) {
  const auto k = static_cast<double>(n);
  // The number is part of the seed, so clips of one type draw different noise.
  Noise noise(static_cast<std::uint32_t>(std::hash<std::string>{}(type)*31u + static_cast<std::uint32_t>(n)));
  double length = 0.5;
  std::function<double(double)> voice;
  // These live outside the lambdas and are captured by reference, so they carry over from one
  // sample to the next.
  double phase = 0, phase2 = 0, low = 0;
  const double dt = 1.0 / kRate;
  if (type == "FARTING") {
    length = 0.5 + 0.1 * k;
    voice = [&, k](double t) {
      // The pitch changes over time, so the phase is summed step by step; multiplying the current
      // frequency by t would distort the sweep. For number 1 the pitch swings between 48 and 78
      // Hz.
      phase += kTwoPi * (55 + 8 * k + 15 * std::sin(kTwoPi * (3 + k) * t)) * dt;
      // A simple low-pass filter: low moves a fifth of the way towards fresh noise on each sample.
      low += 0.2 * (noise.Next() - low);
      return (0.7 * Saw(phase) + 0.3 * low) * std::exp(-1.2 * t);
    };
  } else if (type == "AIRHORN") {
    length = 1.0 + 0.15 * k;
    voice = [&, k](double t) {
      const double f = 220 * (1 + 0.06 * k);
      return (Square(kTwoPi * f * t) + Square(kTwoPi * f * 1.26 * t) + Square(kTwoPi * f * 1.5 * t)) / 3.0;
    };
  } else if (type == "HORROR") {
    length = 1.5 + 0.05 * k;
    voice = [k](double t) {
      const double f = 50 + 6 * k;
      // Two tones 6% apart beat against each other, at 3.36 Hz for number 1. Their sum can exceed
      // 1 and is clamped in the sample loop.
      return (std::sin(kTwoPi * f * t) + 0.6 * std::sin(kTwoPi * f * 1.06 * t)) *
             (0.6 + 0.4 * std::sin(kTwoPi * 6 * t));
    };
  } else if (type == "MEME") {
    length = 0.4 + 0.08 * k;
    voice = [k](double t) {
      static constexpr double steps[] = {1.0, 1.25, 1.5, 2.0, 1.5, 1.25};
      // Notes last 80 ms and the number shifts the starting step: number 2 at 0.1 s gives note 3,
      // so 660 Hz.
      const int note = static_cast<int>(t / 0.08) + static_cast<int>(k);
      return 0.6 * Square(kTwoPi * 330 * steps[note % 6] * t);
    };
  } else if (type == "TASER") {
    length = 0.6 + 0.1 * k;
    voice = [&, k](double t) {
      const bool on = std::sin(kTwoPi * (18 + 3 * k) * t) > 0.2;
      return on ? 0.5 * noise.Next() + 0.5 * Square(kTwoPi * 2400 * t) : 0.0;
    };
  } else if (type == "ANIMAL") {
    length = 0.5 + 0.1 * k;
    voice = [&, k](double t) {
      const double chirps = 1 + static_cast<double>(n % 3);
      const double within = std::fmod(t * chirps / 0.5, 1.0);
      phase += kTwoPi * (500 + 40 * k + 700 * within) * dt;
      // The sine envelope is zero at both ends of each chirp, which hides the pitch's jump back to
      // its start.
      return std::sin(phase) * std::sin(std::numbers::pi * within);
    };
  } else if (type == "GUN") {
    length = 0.35 + 0.05 * k;
    voice = [&, k](double t) {
      // The noise burst fades more slowly as the number rises, and stops fading at 14.
      return 0.8 * noise.Next() * std::exp(-(14 - k) * t) +
             0.6 * std::sin(kTwoPi * (70 + 5 * k) * t) * std::exp(-8 * t);
    };
  } else if (type == "SIREN") {
    length = 1.5 + 0.05 * k;
    voice = [&, k](double t) {
      phase += kTwoPi * (900 + 300 * std::sin(kTwoPi * (0.8 + 0.3 * k) * t)) * dt;
      return std::sin(phase);
    };
  } else if (type == "CARHORN") {
    length = 0.8 + 0.1 * k;
    voice = [k](double t) {
      return 0.5 * (Square(kTwoPi * (350 + 20 * k) * t) + Square(kTwoPi * (440 + 20 * k) * t));
    };
  } else if (type == "HAIRCUT") {
    length = 1.2 + 0.1 * k;
    voice = [k](double t) {
      return Saw(kTwoPi * (110 + 12 * k) * t) * (0.7 + 0.3 * std::sin(kTwoPi * 9 * t));
    };
  } else if (type == "DOORBELL") {
    length = 1.2 + 0.1 * k;
    voice = [k](double t) {
      const double f = t < 0.5 ? 660 + 30 * k : 520 + 30 * k;
      // Time restarts at the second tone, so it is struck at full strength.
      const double since = t < 0.5 ? t : t - 0.5;
      return std::sin(kTwoPi * f * t) * std::exp(-3 * since);
    };
  } else if (type == "NOTIFICATION") {
    length = 0.3 + 0.1 * k;
    voice = [k](double t) {
      const bool on = std::fmod(t, 0.1) < 0.06;
      return on ? std::sin(kTwoPi * (880 + 110 * k) * t) : 0.0;
    };
  } else if (type == "EXPLOSION") {
    length = 1.6 + 0.08 * k;
    voice = [&, k](double t) {
      low += (0.02 + 0.004 * k) * (noise.Next() - low);
      return 4.0 * low * std::exp(-2.0 * t);
    };
  } else if (type == "BREAKING") {
    length = 0.7 + 0.1 * k;
    voice = [&](double t) {
      // About one sample in 400 passes this threshold, roughly 55 clicks a second.
      const double click = noise.Next() > 0.995 ? 1.0 : 0.0;
      return (0.5 * noise.Next() + click) * std::exp(-3 * t);
    };
  } else if (type == "ASMR") {
    length = 1.5 + 0.05 * k;
    voice = [&, k](double t) {
      low += 0.05 * (noise.Next() - low);
      return 2.0 * low * (0.5 + 0.5 * std::sin(kTwoPi * (0.7 + 0.1 * k) * t));
    };
  } else {  // CHRISMAST and anything new: a small bell tune
    length = 1.2 + 0.2 * k;
    voice = [&, k](double t) {
      static constexpr double tune[] = {1.0, 1.0, 1.5, 1.33, 1.0, 1.12};
      const int note = static_cast<int>(t / 0.2);
      const double since = t - 0.2 * note;
      // For number 1 at 0.5 s, note 2 picks tune entry 3, giving about 1064 Hz.
      const double f = 784 * tune[(note + n) % 6] * (1 + 0.02 * k);
      phase2 = since;
      return (std::sin(kTwoPi * f * t) + 0.4 * std::sin(kTwoPi * 2.76 * f * t)) * std::exp(-5 * phase2);
    };
  }
  // Must precede the sample count and Edges, which both rely on the final length; FARTING number
  // 20 asks for 2.5 s and gets 2.
  length = std::clamp(length, 0.3, 2.0);
  const auto count = static_cast<std::size_t>(length * kRate);
  std::vector<double> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Clamping comes before the fades, so loud voices still start and end at silence; peaks stay
    // within 0.8.
    samples[i] = std::clamp(voice(t), -1.0, 1.0) * Edges(t, length) * 0.8;
  }
  return samples;
}

// A short tick: a high tone that dies away within 60 ms.
std::vector<double> Click() {
  const auto count = static_cast<std::size_t>(0.06 * kRate);
  std::vector<double> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The decay leaves under 1% by the end, so only the start needs a ramp.
    samples[i] = 0.6 * std::sin(kTwoPi * 2200 * t) * std::exp(-80 * t) * std::min(1.0, t / 0.002);
  }
  return samples;
}

// Writes the lowest byte first whatever the host's byte order: 22050 in four bytes is 22 56 00 00
// in hex.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

void WriteWav(const std::filesystem::path& file, const std::vector<double>& samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 11025 samples take 22050 data bytes, so 22086
  // is stored.
  PutLe(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // integer PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, kRate, 4);
  PutLe(out, kRate * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out += "data";
  PutLe(out, dataBytes, 4);
  for (const double s : samples) {
    // Samples must lie within -1 to 1 to fit 16 bits.
    const auto v = static_cast<std::int16_t>(std::lround(s * 32767.0));
    PutLe(out, static_cast<std::uint16_t>(v), 2);
  }
  std::filesystem::create_directories(file.parent_path());
  // A clip that is not written must fail the build, or the stamp hides the gap until the player runs.
  std::ofstream stream(file, std::ios::binary);
  stream << out;
  // Closing flushes the buffer, so the check below also catches a failure in the last bytes.
  stream.close();
  if (!stream) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: prank-clipgen SOUND_DATABASE_JSON OUTPUT_FOLDER\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  try {
    const auto database = platform::JsonFieldReader::Parse(text.str());
    // Every field of the catalogue is a list of sounds, so the file alone says which lists there are.
    for (const std::string& list : database.Names()) {
      for (const auto& sound : database.Objects(list)) {
        std::string type, clip;
        int id = 0;
        sound.Read("type", type);
        sound.Read("id", id);
        sound.Read("soundEffect", clip);
        // Joining a path that starts with a slash would discard the output folder, and ".." could
        // climb out of it; such sounds are skipped without a message, as are those with no clip.
        if (clip.empty() || clip.find("..") != std::string::npos || clip.front() == '/') continue;
        WriteWav(std::filesystem::path(argv[2]) / (clip + ".wav"), Synthesize(type, id));
      }
    }
    WriteWav(std::filesystem::path(argv[2]) / "Audio" / "UI" / "Click.wav", Click());
  } catch (const std::exception& e) {
    // Write failures also arrive here, prefixed with the catalogue's path; clips already written
    // remain.
    std::cerr << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
