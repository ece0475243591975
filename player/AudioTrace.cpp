/*
 * Installs one observer on the audio system and one on the sound-effects manager, both writing to
 * the same trace. They hold it by reference, so the trace must outlive their use.
 */
#include "player/AudioTrace.h"

#include <string>

#include "platform/device/Audio.h"
#include "platform/device/SoundEffects.h"

namespace player {

void TraceAudio(Trace& trace) {
  platform::AudioSystem::Get().SetObserver(
      [&trace](platform::AudioEventKind kind, const platform::AudioSource& s) {
        if (kind == platform::AudioEventKind::Play) {
          // A muted source still plays, unheard.
          const std::string clip = s.Clip() ? s.Clip()->Path() : std::string();
          // A source without a clip still gets its line, with an empty name after "play".
          trace.Line("audio", "play " + clip + (s.mute ? " muted" : ""));
        } else {
          trace.Line("audio", "stop");
        }
      });
  platform::SoundEffects::Current().SetObserver(
      [&trace](platform::SoundEffects::EventKind kind, const platform::AudioClip* clip) {
        if (kind == platform::SoundEffects::EventKind::Play) {
          trace.Line("audio", "effect " + (clip != nullptr ? clip->Path() : std::string()));
        } else {
          trace.Line("audio", "effects stop");
        }
      });
}

}  // namespace player
