/*
 * Measures a WAVE file without reading its samples. ReadWav walks the chunks in file order, takes
 * channels, rate and sample width from the format chunk and stops at the data chunk, whose
 * declared size gives the number of frames. The constructor turns frames and rate into seconds. A
 * refused file is reported by an exception whose text begins with the file's name.
 */
#include "platform/data/AudioClip.h"

#include <array>
#include <fstream>
#include <stdexcept>

namespace platform {
namespace {

// Each byte is widened before its shift, since a top byte of 128 or more shifted by 24 would not
// fit a signed int.
std::uint32_t Le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

AudioClip::AudioClip(std::string path, std::int64_t sampleFrames, int sampleRate, int channels)
    : path_(std::move(path)),
      sampleFrames_(sampleFrames),
      sampleRate_(sampleRate),
      channels_(channels),
      length_(sampleRate > 0 ? static_cast<float>(static_cast<double>(sampleFrames) / sampleRate) : 0.0f) {}

std::shared_ptr<AudioClip> AudioClip::ReadWav(const std::filesystem::path& file, std::string resourcePath) {
  const auto fail = [&](const char* why) -> std::runtime_error {
    return std::runtime_error(file.string() + ": " + why);
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) throw fail("cannot open");
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) throw fail("too short for a WAVE file");
  if (std::string(riff.begin(), riff.begin() + 4) != "RIFF" ||
      std::string(riff.begin() + 8, riff.end()) != "WAVE")
    throw fail("not a RIFF/WAVE file");

  int channels = 0, sampleRate = 0, bitsPerSample = 0;
  bool haveFormat = false;
  for (;;) {
    std::array<unsigned char, 8> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) throw fail("no data chunk");
    const std::string id(header.begin(), header.begin() + 4);
    const std::uint32_t size = Le32(header.data() + 4);
    if (id == "fmt ") {
      if (size < 16) throw fail("format chunk too short");
      std::array<unsigned char, 16> format{};
      if (!in.read(reinterpret_cast<char*>(format.data()), format.size()))
        throw fail("format chunk cut short");
      if (Le16(format.data()) != 1) throw fail("not integer PCM");
      channels = Le16(format.data() + 2);
      // A rate above 2147483647 turns negative here and is refused by the test below.
      sampleRate = static_cast<int>(Le32(format.data() + 4));
      bitsPerSample = Le16(format.data() + 14);
      if (channels <= 0 || sampleRate <= 0 || bitsPerSample <= 0 || bitsPerSample % 8 != 0)
        throw fail("bad format values");
      haveFormat = true;
      // Only 16 bytes were read, so the rest is skipped, plus the pad byte that follows an
      // odd-sized chunk: a size of 18 skips 2.
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (id == "data") {
      if (!haveFormat) throw fail("data chunk before the format chunk");
      // At least 1, because channels and whole bytes per sample were checked. Stereo at 16 bits
      // gives 4, so 176400 bytes at 44100 Hz are 44100 frames, one second; a partial last frame is
      // dropped.
      const auto frameBytes = static_cast<std::uint32_t>(channels * (bitsPerSample / 8));
      return std::make_shared<AudioClip>(std::move(resourcePath),
                                         static_cast<std::int64_t>(size / frameBytes), sampleRate, channels);
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
  }
}

}  // namespace platform
