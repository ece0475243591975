#include "player/AudioTrace.h"

#include <string>

#include "platform/device/Audio.h"

namespace player {

void TraceAudio(Trace& trace) {
  platform::AudioSystem::Get().SetObserver(
      [&trace](platform::AudioEventKind kind, const platform::AudioSource& s) {
        if (kind == platform::AudioEventKind::Play) {
          trace.Line("audio", "play " + (s.Clip() ? s.Clip()->Path() : std::string()));
        } else {
          trace.Line("audio", "stop");
        }
      });
}

}  // namespace player
