#pragma once
// AudioSystem: the process-wide sound device (one at a time) over OpenAL Soft.
//
// Two backends:
//  - Device: the default output device, mixed by OpenAL's own thread in real time, with a
//    short period (AudioSettings::devicePeriodFrames) so that a struck key is heard within
//    about 20 ms. When there is no sound card (no device, or only OpenAL's "No Output" null
//    driver) Init logs it and falls back to Loopback.
//  - Loopback: no sound card and no driver; nothing plays until Render mixes it into memory.
//    The engine calls Render with each frame's time from its clock, so every position, end
//    and IsPlaying advances exactly with that clock and nothing depends on wall time.
//
// Output is stereo. A mono clip at volume 1 comes out at its own level in both channels; a
// stereo clip keeps its channels apart. In Loopback no limiter is applied, so overlapping
// sounds add exactly (floats may exceed 1; WriteWav's 16-bit output clips them).
//
// Players (audio_player.h) borrow voices from a pool made once at Init: about 288 sources
// (256 mono + 32 stereo asked for; the log line of Init says how many were granted).
// All calls belong on the main thread.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/wav_codec.h"

namespace engine {

class AudioClip;

enum class AudioBackend { Device, Loopback };

struct AudioSettings {
  // Mixing rate of the loopback device in Hz. The real device keeps its own rate.
  int loopbackFrequency = 44100;
  // Real device: frames per mixing period and number of periods. 256 x 3 at 44.1 kHz is about
  // 17 ms. OpenAL Soft 1.19 takes these from its configuration, so Init hands them over
  // through a private configuration file, unless the user has set ALSOFT_CONF.
  int devicePeriodFrames = 256;
  int devicePeriods = 3;
  // Loopback: keep everything rendered in memory (RenderedSamples, WriteWav), up to this many
  // seconds (352 KB a second at 44.1 kHz); later audio is mixed but not kept (logged once).
  bool record = false;
  double maxRecordSeconds = 300.0;
};

class AudioSystem {
 public:
  // Opens the device and makes the voice pool. A running system is shut down first. Returns
  // false (logged) when no device of either kind can be opened; players then stay silent.
  static bool Init(AudioBackend backend, const AudioSettings& settings = {});
  // Stops every sound, detaches every player's voices and closes the device. Clips and
  // players survive and work again after the next Init.
  static void Shutdown();
  static bool IsInitialized();
  // The backend actually in use (Loopback after a fallback). Meaningless when not initialized.
  static AudioBackend Backend();
  // Output rate in Hz (0 when not initialized).
  static int Frequency();

  // Advances audio by one frame's time, in seconds of the engine's clock. Loopback: mixes
  // exactly that much audio (fractions of a frame carry over to the next call, so any sequence
  // of calls renders round(total * Frequency()) frames). Both backends then take back the
  // voices whose sounds ended. Negative or non-finite times render nothing.
  static void Render(double seconds);
  // Loopback: mixes exactly `frames` frames, then takes back ended voices as Render does.
  static void RenderFrames(std::int64_t frames);
  // Takes back the voices whose sounds ended (Render does it too).
  static void Update();
  // Device backend: holds the device's mixing (every sound stops where it is and its thread
  // sleeps) or lets it go on, for an app that is hidden and comes back. Sounds started while
  // held are heard when it goes on. Loopback: nothing (it mixes only when asked). Safe to call
  // repeatedly; Shutdown forgets it.
  static void SetDevicePaused(bool paused);
  static bool DevicePaused();
  // Loopback: frames mixed since Init.
  static std::int64_t RenderedFrames();

  // Master gain applied to every sound, 0..1 (clamped); kept across Shutdown and Init.
  static void SetListenerVolume(float volume);
  static float ListenerVolume();

  // Loopback recording (see AudioSettings::record). Turning it on keeps what is mixed from
  // then on, after what was kept before.
  static void SetRecording(bool on);
  static bool IsRecording();
  // Everything kept: interleaved stereo floats at Frequency(). Empty when not recording.
  static const std::vector<float>& RenderedSamples();
  static void ClearRenderedSamples();
  // Writes RenderedSamples() as a stereo WAV file at Frequency(). The bytes go to a temporary
  // file beside `path` that is then renamed over it. Returns false with a message on failure.
  static bool WriteWav(const std::filesystem::path& path, WavEncoding encoding = WavEncoding::Pcm16,
                       std::string* error = nullptr);

  // Plays `clip` once at `volume` (0..1) on a voice of its own that belongs to no player, so no
  // player's mute, volume or pitch reaches it and no Stop ends it (a sound "at a point" of a 2D
  // scene). Overlaps everything else; does nothing for a null or silent clip.
  static void PlayClip(std::shared_ptr<AudioClip> clip, float volume = 1.0f);

  // Voices in the pool, and how many are free right now.
  static int VoiceCount();
  static int FreeVoiceCount();
};

}  // namespace engine
