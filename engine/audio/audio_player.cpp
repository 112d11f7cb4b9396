/*
 * Plays sound for one owner by borrowing voices from the runtime's pool: at most one for the main
 * clip, remembered by index, and others for one-shots, remembered only as a count. Setters store
 * the value first and then push it to the voices held, so settings survive while Current() returns
 * null. Releasing a voice reports back through VoiceReleased, which keeps the index and the count
 * in step with the pool.
 */
#include "engine/audio/audio_player.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_internal.h"
#include "engine/log/log.h"

namespace engine {

using audio_internal::Current;
using audio_internal::VoiceState;

void AudioPlayerAccess::VoiceReleased(AudioPlayer& player, int index, bool oneShot) {
  if (oneShot) {
    --player.oneShots_;
  } else if (player.mainVoice_ == index) {
    player.mainVoice_ = -1;
  }
}

namespace {

// std::clamp would let a NaN through, so non-finite input takes the fallback. Infinity does too:
// SetVolume(1.5) gives 1, but SetVolume(infinity) keeps the old volume.
float ClampFinite(float v, float lo, float hi, float fallback) {
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

}  // namespace

AudioPlayer::~AudioPlayer() { Stop(); }

// One-shots are found by owner, and the scan ends once the counted number has turned up: with two,
// at indices 3 and 7, it stops after 7. A count below the real number would leave voices
// unvisited.
template <class Fn> void AudioPlayer::ForEachOneShot(Fn fn) const {
  if (oneShots_ == 0) return;
  audio_internal::Runtime* rt = Current();
  if (!rt) return;
  int left = oneShots_;
  for (int i = 0; i < rt->pool.size() && left > 0; ++i) {
    const audio_internal::Voice& v = rt->pool.at(i);
    if (v.owner == this && v.oneShot) {
      --left;
      fn(i);
    }
  }
}

void AudioPlayer::ReleaseMain() {
  if (mainVoice_ < 0) return;
  if (audio_internal::Runtime* rt = Current()) rt->pool.Release(mainVoice_);
  // Cleared without a runtime too, since the index means nothing once its pool is gone.
  mainVoice_ = -1;
}

void AudioPlayer::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  ReleaseMain();
  clip_ = std::move(clip);
  // The stored position was in seconds of the old clip and could lie past the new one's end.
  startTime_ = 0.0f;
}

void AudioPlayer::ApplyGain() {
  audio_internal::Runtime* rt = Current();
  if (!rt) return;
  // Muting makes this 0 but leaves volume_ alone, so unmuting restores the old level.
  const float gain = Gain();
  if (mainVoice_ >= 0) rt->pool.SetGain(mainVoice_, gain);
  ForEachOneShot([&](int i) { rt->pool.SetGain(i, gain); });
}

void AudioPlayer::SetVolume(float volume) {
  volume_ = ClampFinite(volume, 0.0f, 1.0f, volume_);
  ApplyGain();
}

void AudioPlayer::SetMute(bool mute) {
  mute_ = mute;
  ApplyGain();
}

void AudioPlayer::SetPitch(float pitch) {
  pitch_ = ClampFinite(pitch, 0.0f, kMaxPitch, pitch_);
  audio_internal::Runtime* rt = Current();
  if (!rt) return;
  if (mainVoice_ >= 0) rt->pool.SetPitch(mainVoice_, pitch_);
  ForEachOneShot([&](int i) { rt->pool.SetPitch(i, pitch_); });
}

void AudioPlayer::SetLoop(bool loop) {
  loop_ = loop;
  if (audio_internal::Runtime* rt = Current(); rt && mainVoice_ >= 0) rt->pool.SetLoop(mainVoice_, loop_);
}

void AudioPlayer::Play() {
  if (!clip_ || clip_->empty()) return;
  audio_internal::Runtime* rt = Current();
  if (!rt) return;
  // Fetched before a voice is acquired, so a clip without a buffer takes no voice from the pool.
  const unsigned buffer = audio_internal::BufferFor(*clip_);
  if (buffer == 0) return;
  if (mainVoice_ < 0) {
    mainVoice_ = rt->pool.Acquire(this, /*oneShot=*/false);
    if (mainVoice_ < 0) return;
  }
  // SetTime accepts the clip's full length, which is one frame past the last: for 44100 samples at
  // 44100 Hz, 1.0 s gives frame 44100, capped here to 44099.
  const double startFrame = std::min<double>(static_cast<double>(startTime_) * clip_->frequency(),
                                             static_cast<double>(clip_->samples() - 1));
  rt->pool.Start(mainVoice_, clip_, buffer, Gain(), pitch_, loop_, startFrame);
  startTime_ = 0.0f;
  // The main voice has just been started, so only the one-shots still need resuming.
  if (paused_) {
    ForEachOneShot([&](int i) { rt->pool.Resume(i); });
    paused_ = false;
  }
}

void AudioPlayer::Stop() {
  ReleaseMain();
  if (audio_internal::Runtime* rt = Current()) {
    // Release edits the one-shot count that ForEachOneShot walks, so walk the pool directly.
    for (int i = 0; i < rt->pool.size() && oneShots_ > 0; ++i) {
      const audio_internal::Voice& v = rt->pool.at(i);
      if (v.owner == this && v.oneShot) rt->pool.Release(i);
    }
  }
  startTime_ = 0.0f;
  paused_ = false;
}

void AudioPlayer::Pause() {
  audio_internal::Runtime* rt = Current();
  if (rt) {
    if (mainVoice_ >= 0) rt->pool.Pause(mainVoice_);
    ForEachOneShot([&](int i) { rt->pool.Pause(i); });
  }
  paused_ = true;
}

void AudioPlayer::UnPause() {
  if (!paused_) return;
  paused_ = false;
  audio_internal::Runtime* rt = Current();
  if (!rt) return;
  if (mainVoice_ >= 0) rt->pool.Resume(mainVoice_);
  ForEachOneShot([&](int i) { rt->pool.Resume(i); });
}

void AudioPlayer::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip || clip->empty()) return;
  audio_internal::Runtime* rt = Current();
  if (!rt) return;
  const unsigned buffer = audio_internal::BufferFor(*clip);
  if (buffer == 0) return;
  const int index = rt->pool.Acquire(this, /*oneShot=*/true);
  if (index < 0) return;
  // Raised only once a voice is held, so a failed Acquire leaves the count right.
  ++oneShots_;
  rt->pool.at(index).volumeScale = ClampFinite(volumeScale, 0.0f, 16.0f, 1.0f);
  rt->pool.Start(index, std::move(clip), buffer, Gain(), pitch_, /*loop=*/false, 0.0);
}

bool AudioPlayer::IsMainPlaying() const {
  audio_internal::Runtime* rt = Current();
  return rt && mainVoice_ >= 0 && rt->pool.State(mainVoice_) == VoiceState::Playing;
}

bool AudioPlayer::IsPlaying() const {
  if (IsMainPlaying()) return true;
  bool any = false;
  ForEachOneShot([&](int i) { any = any || Current()->pool.State(i) == VoiceState::Playing; });
  return any;
}

float AudioPlayer::Time() const {
  audio_internal::Runtime* rt = Current();
  if (!rt || mainVoice_ < 0 || !clip_) return startTime_;
  // An ended clip can hold its voice until it is reclaimed; 0 is where the next Play would begin.
  if (rt->pool.State(mainVoice_) == VoiceState::Stopped) return 0.0f;
  return static_cast<float>(rt->pool.Position(mainVoice_) / clip_->frequency());
}

void AudioPlayer::SetTime(float seconds) {
  if (!clip_ || clip_->empty()) return;
  const float t = ClampFinite(seconds, 0.0f, clip_->length(), 0.0f);
  audio_internal::Runtime* rt = Current();
  // With an ended voice the position is kept for the next Play instead of seeking.
  if (rt && mainVoice_ >= 0 && rt->pool.State(mainVoice_) != VoiceState::Stopped) {
    const double frame = std::min<double>(static_cast<double>(t) * clip_->frequency(),
                                          static_cast<double>(clip_->samples() - 1));
    rt->pool.Seek(mainVoice_, frame);
    return;
  }
  startTime_ = t;
}

}  // namespace engine
