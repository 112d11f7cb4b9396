/*
 * Shares a fixed set of OpenAL sources among players by index. Acquire takes an index from the
 * free stack, Start attaches a clip and plays it, and Release stops the source, drops the clip and
 * gives the index back. An ended sound keeps its voice until ReclaimFinished notices it or someone
 * releases it. A non-null owner marks a voice as in use.
 */
#include <AL/al.h>
#include <AL/alext.h>

#include <limits>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_internal.h"
#include "engine/log/log.h"

namespace engine::audio_internal {
namespace {

// Upper bound of a source's gain (player volume x one-shot scale x mono level).
constexpr float kMaxSourceGain = 16.0f;

// Looked up again by each Create. While it is null, Position falls back to the float query.
LPALGETSOURCEDSOFT getSourceDouble = nullptr;

}  // namespace

// Needs a current context. Existing sources must go through Destroy first, because clearing
// voices_ does not delete them. The result may be smaller than wanted.
int VoicePool::Create(int wanted, float monoGain) {
  monoGain_ = monoGain;
  voices_.clear();
  voices_.reserve(static_cast<std::size_t>(wanted));
  free_.clear();
  free_.reserve(static_cast<std::size_t>(wanted));
  getSourceDouble = alIsExtensionPresent("AL_SOFT_source_latency")
                        ? reinterpret_cast<LPALGETSOURCEDSOFT>(alGetProcAddress("alGetSourcedSOFT"))
                        : nullptr;
  // Drops any stale error, so that the first check in the loop sees only what alGenSources did.
  alGetError();
  for (int i = 0; i < wanted; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;
    // A 2D game: every sound sits on the listener, panned centre, never attenuated.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    // OpenAL's default maximum is 1, which would cut the larger gains that ClipGain can return.
    alSourcef(source, AL_MAX_GAIN, kMaxSourceGain);
    Voice voice;
    voice.source = source;
    voices_.push_back(std::move(voice));
  }
  // Hand out low indices first: the stack pops from the back.
  for (int i = size() - 1; i >= 0; --i) free_.push_back(i);
  return size();
}

// Owned voices go through Release first, so their owners are told and their clips let go while the
// sources still exist.
void VoicePool::Destroy() {
  for (int i = 0; i < size(); ++i)
    if (voices_[static_cast<std::size_t>(i)].owner) Release(i);
  for (Voice& voice : voices_) alDeleteSources(1, &voice.source);
  voices_.clear();
  free_.clear();
}

// Returns -1 when every voice is busy and none is a one-shot. owner must not be null, or Release
// would ignore the voice and its index would never return to the free stack.
int VoicePool::Acquire(AudioPlayer* owner, bool oneShot) {
  if (free_.empty()) {
    int oldest = -1;
    for (int i = 0; i < size(); ++i) {
      const Voice& v = voices_[static_cast<std::size_t>(i)];
      // The lowest serial is the oldest: among one-shots 7, 3 and 9, number 3 is cut.
      if (v.owner && v.oneShot && (oldest < 0 || v.serial < voices_[static_cast<std::size_t>(oldest)].serial))
        oldest = i;
    }
    // Logged on the first shortage and then every 256th, so a busy scene does not flood the log.
    if (exhausted_++ % 256 == 0)
      Log::Warning("AudioSystem: all ", size(), " voices are busy; ",
                   oldest >= 0 ? "cutting the oldest one-shot" : "a sound is dropped");
    if (oldest < 0) return -1;
    Release(oldest);
  }
  const int index = free_.back();
  free_.pop_back();
  Voice& v = voices_[static_cast<std::size_t>(index)];
  v.owner = owner;
  v.oneShot = oneShot;
  v.volumeScale = 1.0f;
  v.serial = ++serial_;
  return index;
}

void VoicePool::Release(int index) {
  Voice& v = voices_[static_cast<std::size_t>(index)];
  // Makes a second Release harmless; without it the index would be on the free stack twice and two
  // sounds would share a source.
  if (!v.owner) return;
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, 0);  // before the clip may die with the reset below
  // Copied because the voice is cleared and back on the stack before the owner hears of it.
  AudioPlayer* owner = v.owner;
  const bool oneShot = v.oneShot;
  v.owner = nullptr;
  v.clip.reset();
  free_.push_back(index);
  AudioPlayerAccess::VoiceReleased(*owner, index, oneShot);
}

// State also reports a source that was never played as Stopped, so a voice must be started before
// the next call here or it is taken back. Paused voices stay.
void VoicePool::ReclaimFinished() {
  for (int i = 0; i < size(); ++i)
    if (voices_[static_cast<std::size_t>(i)].owner && State(i) == VoiceState::Stopped) Release(i);
}

float VoicePool::ClipGain(const Voice& voice, float gain) const {
  float g = gain * voice.volumeScale;
  if (voice.clip && voice.clip->channels() == 1) g *= monoGain_;
  return g < kMaxSourceGain ? g : kMaxSourceGain;
}

// clip must not be null, and buffer must be its own. Replaying the same clip skips the attach. The
// stop comes first because OpenAL refuses a new buffer on a playing or paused source.
void VoicePool::Start(int index, std::shared_ptr<const AudioClip> clip, unsigned buffer, float gain, float pitch,
                      bool loop, double startFrame) {
  Voice& v = voices_[static_cast<std::size_t>(index)];
  alSourceStop(v.source);
  if (v.clip != clip) {
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    v.clip = std::move(clip);
  }
  // Stereo clips keep left in left and right in right; mono is panned to the centre.
  alSourcei(v.source, AL_DIRECT_CHANNELS_SOFT, v.clip->channels() == 2 ? AL_TRUE : AL_FALSE);
  // ClipGain reads v.clip, so the clip has to be in place by now.
  alSourcef(v.source, AL_GAIN, ClipGain(v, gain));
  alSourcef(v.source, AL_PITCH, pitch);
  alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  // An offset set on a stopped source is where the next play begins.
  alSourcef(v.source, AL_SAMPLE_OFFSET, static_cast<ALfloat>(startFrame));
  alSourcePlay(v.source);
}

void VoicePool::SetGain(int index, float gain) {
  const Voice& v = voices_[static_cast<std::size_t>(index)];
  alSourcef(v.source, AL_GAIN, ClipGain(v, gain));
}

void VoicePool::SetPitch(int index, float pitch) { alSourcef(at(index).source, AL_PITCH, pitch); }

void VoicePool::SetLoop(int index, bool loop) { alSourcei(at(index).source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); }

void VoicePool::Pause(int index) {
  if (State(index) == VoiceState::Playing) alSourcePause(at(index).source);
}

// The state test matters: alSourcePlay on a playing or stopped source would start it again from
// the beginning.
void VoicePool::Resume(int index) {
  if (State(index) == VoiceState::Paused) alSourcePlay(at(index).source);
}

VoiceState VoicePool::State(int index) const {
  ALint state = AL_STOPPED;
  alGetSourcei(at(index).source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return VoiceState::Playing;
  if (state == AL_PAUSED) return VoiceState::Paused;
  return VoiceState::Stopped;
}

double VoicePool::Position(int index) const {
  const ALuint source = at(index).source;
  if (getSourceDouble) {
    ALdouble frame = 0.0;
    getSourceDouble(source, AL_SAMPLE_OFFSET, &frame);
    return frame;
  }
  // A float holds whole frames exactly only up to 16,777,216, about 380 seconds at 44.1 kHz.
  ALfloat frame = 0.0f;
  alGetSourcef(source, AL_SAMPLE_OFFSET, &frame);
  return frame;
}

void VoicePool::Seek(int index, double frame) {
  alSourcef(at(index).source, AL_SAMPLE_OFFSET, static_cast<ALfloat>(frame));
}

}  // namespace engine::audio_internal
