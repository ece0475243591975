/*
 * Records when effects started in simulated time and derives from the clock which of them still
 * play. Play adds entries and prunes ended ones, while PlayingEffects only filters, so the list
 * may hold finished effects between calls.
 */
#include "platform/device/SoundEffects.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace platform {

SoundEffects& SoundEffects::Current() { return Runtime::Current().Facility<SoundEffects>(); }

bool SoundEffects::Play(std::shared_ptr<AudioClip> clip, const EffectSettings& settings) {
  if (!clip || effectsMuted_) return false;
  const double now = Runtime::Current().Now();
  std::erase_if(started_, [this, now](const Playing& effect) { return !IsPlaying(effect, now); });
  Playing effect{std::move(clip), settings, now};
  // Defaults are put in at the start, so changing them later leaves effects already started as
  // they were.
  if (effect.settings.volume == EffectSettings::kDefault) effect.settings.volume = defaultVolume;
  if (effect.settings.pitch == EffectSettings::kDefault) effect.settings.pitch = defaultPitch;
  started_.push_back(effect);
  if (observer_) observer_(EventKind::Play, effect.clip.get());
  return true;
}

void SoundEffects::StopAllEffects() {
  const double now = Runtime::Current().Now();
  // Worked out before the list is cleared, since a list holding only ended effects must not report
  // a stop.
  const bool anyPlaying = std::any_of(started_.begin(), started_.end(),
                                      [this, now](const Playing& e) { return IsPlaying(e, now); });
  started_.clear();
  if (anyPlaying && observer_) observer_(EventKind::StopAll, nullptr);
}

std::vector<SoundEffects::Playing> SoundEffects::PlayingEffects() const {
  const double now = Runtime::Current().Now();
  std::vector<Playing> playing;
  for (const auto& effect : started_)
    if (IsPlaying(effect, now)) playing.push_back(effect);
  return playing;
}

bool SoundEffects::IsPlaying(const Playing& effect, double now) const {
  if (effect.settings.loop) return true;
  // A pitch of zero or below counts as 1. A 3 s clip at pitch 1.5, started at 10 with a 0.5 s
  // delay, ends at 10 + 0.5 + 2 = 12.5.
  const double pitch = effect.settings.pitch > 0 ? static_cast<double>(effect.settings.pitch) : 1.0;
  const double ends = effect.startedAt + static_cast<double>(effect.settings.delaySeconds) +
                      static_cast<double>(effect.clip->Length()) / pitch;
  // The clip's length is single precision: within that, the effect has ended.
  return now + 1e-6 < ends;
}

}  // namespace platform
