// An audio clip: the resource path it was loaded from and its length, measured from the sound file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/data/Asset.h"

namespace platform {

class AudioClip : public Asset {
 public:
  AudioClip(std::string path, std::int64_t sampleFrames, int sampleRate, int channels);

  const std::string& Path() const { return path_; }
  // Seconds, single precision as the engine reports it.
  float Length() const { return length_; }
  std::int64_t SampleFrames() const { return sampleFrames_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }

  // Reads a RIFF/WAVE file of integer PCM. Throws std::runtime_error naming the file when it is not one.
  static std::shared_ptr<AudioClip> ReadWav(const std::filesystem::path& file, std::string resourcePath);

 private:
  std::string path_;
  std::int64_t sampleFrames_;
  int sampleRate_;
  int channels_;
  float length_;
};

}  // namespace platform
