/*
 * Keeps each source's playback position as a running sum of frame intervals and reports starts and
 * stops to a single observer. A source joins the system's list when it is created and leaves it in
 * its destructor, and the system's per-frame work calls Advance on the listed sources. Stopping
 * funnels through StopPlaying, which tells the observer only if the source was playing.
 */
#include "platform/device/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineLog.h"
#include "platform/core/Runtime.h"

namespace platform {

// --- AudioSource ------------------------------------------------------------------------------

AudioSource::~AudioSource() {
  // The pointer is still null if OnCreated did not run, and then there is no list entry to take
  // out.
  if (system_ != nullptr) system_->Remove(*this);
}

void AudioSource::OnCreated() {
  Component::OnCreated();
  system_ = &AudioSystem::Get();
  system_->Add(*this);
}

void AudioSource::OnDisabled() {
  Component::OnDisabled();
  StopPlaying();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  // Stops before the swap, so an observer of the stop still sees the old clip and the old
  // position.
  StopPlaying();
  clip_ = std::move(clip);
  position_ = 0;
  ended_ = false;
}

void AudioSource::Play() {
  if (!clip_) return;
  if (!IsAlive() || !Object().ActiveInHierarchy()) {
    EngineLog::Warning("Can not play a disabled audio source");
    return;
  }
  playing_ = true;
  paused_ = false;
  ended_ = false;
  position_ = 0;
  if (system_ != nullptr) system_->Notify(AudioEventKind::Play, *this);
}

void AudioSource::Stop() {
  StopPlaying();
  position_ = 0;
  ended_ = false;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

float AudioSource::Time() const {
  if (!clip_) return 0.0f;
  const float length = clip_->Length();
  // The flag, not a comparison of positions, marks the end, so a caller's equality test with the
  // clip's length holds exactly.
  if (ended_) return length;
  // Rounding to single precision must not make a position short of the end read as the end.
  const auto time = static_cast<float>(position_);
  // With a 1 s clip, a position of 0.99999999 rounds to 1.0f; the nearest float below 1 is
  // returned instead.
  return time < length ? time : std::nextafter(length, 0.0f);
}

// Leaves the position alone, so each caller decides what it becomes. The flags change before the
// notice, so the observer already reads the source as stopped.
void AudioSource::StopPlaying() {
  if (!playing_) return;
  playing_ = false;
  paused_ = false;
  if (system_ != nullptr) system_->Notify(AudioEventKind::Stop, *this);
}

void AudioSource::Advance(double seconds) {
  if (!IsPlaying() || !clip_) return;
  const auto length = static_cast<double>(clip_->Length());
  position_ += seconds;
  // A running sum of frame intervals falls a hair short of a whole length: 30 thirtieths make 1 s.
  if (position_ + 1e-9 < length) return;
  if (loop) {
    // Keeps the overshoot: in a 2 s clip, 1.9 plus a 0.2 s frame gives 2.1 and wraps to 0.1. A
    // clip of zero length stays at 0, since fmod by zero gives NaN.
    position_ = length > 0 ? std::fmod(position_ + 1e-9, length) : 0.0;
    return;
  }
  // Position and end flag are set before the stop is announced, so an observer reading Time() gets
  // the full length.
  position_ = length;
  ended_ = true;
  StopPlaying();
}

// --- AudioSystem ------------------------------------------------------------------------------

AudioSystem::AudioSystem() {
  Runtime::Current().AddPhaseWork(FrameSlot::AudioPositions, [this] { AdvanceAll(); });
}

AudioSystem& AudioSystem::Get() { return Runtime::Current().Facility<AudioSystem>(); }

void AudioSystem::Add(AudioSource& source) { sources_.push_back(&source); }

void AudioSystem::Remove(const AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::Notify(AudioEventKind kind, const AudioSource& source) const {
  if (observer_) observer_(kind, source);
}

void AudioSystem::AdvanceAll() {
  const double seconds = Runtime::Current().DeltaTime();
  // Sources made meanwhile (by an observer) start advancing at the next frame.
  const std::size_t count = sources_.size();
  // The size is read again on each pass because an observer may destroy a source and shorten the
  // list.
  for (std::size_t i = 0; i < count && i < sources_.size(); ++i) sources_[i]->Advance(seconds);
}

}  // namespace platform
