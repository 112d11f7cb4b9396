#pragma once
// Inside the audio module only: the running system's state and the pool of voices (OpenAL
// sources) that players borrow. Nothing outside engine/audio includes this header.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioPlayer;

namespace audio_internal {

enum class VoiceState { Stopped, Playing, Paused };

struct Voice {
  unsigned source = 0;
  AudioPlayer* owner = nullptr;  // null while the voice is free
  bool oneShot = false;
  float volumeScale = 1.0f;               // a one-shot's own scale; 1 for a main voice
  std::shared_ptr<const AudioClip> clip;  // keeps the attached buffer alive
  std::uint64_t serial = 0;               // start order, for stealing the oldest one-shot
};

// A fixed set of sources made once when the system starts. Acquire and Release only move
// indices on a free list whose capacity is reserved up front, so playing allocates nothing.
class VoicePool {
 public:
  // Generates up to `wanted` sources, all relative to the listener with no distance
  // attenuation. Returns how many it got.
  int Create(int wanted, float monoGain);
  // Releases every voice (telling its owner) and deletes the sources.
  void Destroy();

  // A free voice for `owner`, or -1. When none is free, the oldest one-shot of any player is
  // stopped and taken instead; with no one-shot to take, -1.
  int Acquire(AudioPlayer* owner, bool oneShot);
  // Stops the voice, detaches its clip, tells its owner and puts it back on the free list.
  void Release(int index);
  // Releases every owned voice whose sound has ended.
  void ReclaimFinished();

  // Attaches the clip's buffer and starts it at `startFrame` (a frame of the clip).
  void Start(int index, std::shared_ptr<const AudioClip> clip, unsigned buffer, float gain, float pitch, bool loop,
             double startFrame);
  void SetGain(int index, float gain);  // the player's gain; the voice's own scale is applied here
  void SetPitch(int index, float pitch);
  void SetLoop(int index, bool loop);
  void Pause(int index);
  void Resume(int index);
  VoiceState State(int index) const;
  // Playback position in frames of the clip (fractional), 0 when stopped.
  double Position(int index) const;
  void Seek(int index, double frame);

  Voice& at(int index) { return voices_[static_cast<std::size_t>(index)]; }
  const Voice& at(int index) const { return voices_[static_cast<std::size_t>(index)]; }
  int size() const { return static_cast<int>(voices_.size()); }
  int freeCount() const { return static_cast<int>(free_.size()); }

 private:
  float ClipGain(const Voice& voice, float gain) const;

  std::vector<Voice> voices_;
  std::vector<int> free_;  // a stack; capacity == voices_.size()
  std::uint64_t serial_ = 0;
  std::uint64_t exhausted_ = 0;
  float monoGain_ = 1.0f;
};

// The running system, or null before Init and after Shutdown.
struct Runtime {
  VoicePool pool;
  std::uint32_t epoch = 0;
};
Runtime* Current();

// The device buffer of a clip, made on first use; 0 for a silent clip or when the system is
// not running.
unsigned BufferFor(const AudioClip& clip);
// Called by a clip's destructor with the buffer it holds.
void DeleteBuffer(std::uint32_t buffer, std::uint32_t epoch);

}  // namespace audio_internal

// Lets the pool and the system reach the private parts they maintain.
struct AudioClipAccess {
  static std::uint32_t& Buffer(const AudioClip& clip);
  static std::uint32_t& Epoch(const AudioClip& clip);
  static void ReleaseSamples(const AudioClip& clip);
};
struct AudioPlayerAccess {
  // The pool took back voice `index` of `player` (its sound ended, was stolen or the system
  // stopped).
  static void VoiceReleased(AudioPlayer& player, int index, bool oneShot);
};

}  // namespace engine
