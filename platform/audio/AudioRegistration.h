#pragma once
// The audio layer's registration for scene files: the AudioSource component (with Play, Stop,
// SetVolume and SetMute for actions wired to buttons) and the AudioClip asset loader ("sounds/click" ->
// assets/sounds/click.wav). Calling it again is harmless.

namespace Engine {

void RegisterAudioComponents();

}  // namespace Engine
