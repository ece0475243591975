// Audio sources: a clip played from its beginning, stopped, paused, looped or muted, with a playback
// position that the frame clock advances. Headless, so nothing is heard: the position and the
// playing state are what the app and the tests read.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/data/AudioClip.h"

namespace platform {

class AudioSystem;

// Rules:
// - Play starts the clip from its beginning, also while it plays. Without a clip, or on an object
//   that is not active, it does nothing (the second with a warning line).
// - Every frame's Clock phase advances the position of a playing, unpaused source by that frame's
//   interval; muting does not stop it.
// - A source that does not loop ends when the position reaches the clip's length: the position then
//   reads exactly the length (as Time() == clip->Length(), compared as floats) and the source stops
//   playing; the position stays there until the next Play, Stop or change of clip. Before the end it
//   always reads below the length.
// - A looping source wraps around and never ends; turning the loop flag off lets it end at the next
//   pass over the length.
// - Stop ends the playing and puts the position back to 0. Pause holds the position; UnPause goes on
//   from it; Play restarts.
// - Setting another clip stops the source and puts the position back to 0.
// - Disabling the source's object stops it.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  // Editor data.
  bool loop = false;
  bool mute = false;

  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip);

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Playing and not paused.
  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return playing_ && paused_; }
  // The playback position in seconds.
  float Time() const;

 protected:
  void OnCreated() override;
  void OnDisabled() override;

 private:
  friend class AudioSystem;
  void Advance(double seconds);
  void StopPlaying();

  std::shared_ptr<AudioClip> clip_;
  bool playing_ = false;
  bool paused_ = false;
  bool ended_ = false;  // reached the end of a clip that does not loop
  double position_ = 0;
  AudioSystem* system_ = nullptr;
};

enum class AudioEventKind { Play, Stop };

// The runtime's audio facility: it advances the sources in the Clock phase, and holds the one
// observer of every source's starts and stops (a stop is any end of playing: Stop, the end of the
// clip, a change of clip or the object's disabling).
class AudioSystem {
 public:
  using Observer = std::function<void(AudioEventKind, const AudioSource&)>;

  AudioSystem();
  static AudioSystem& Get();

  void SetObserver(Observer observer) { observer_ = std::move(observer); }

 private:
  friend class AudioSource;
  void Add(AudioSource& source);
  void Remove(const AudioSource& source);
  void Notify(AudioEventKind kind, const AudioSource& source) const;
  void AdvanceAll();

  std::vector<AudioSource*> sources_;  // creation order
  Observer observer_;
};

}  // namespace platform
