/*
 * Ties audio players to the engine's frame loop and to scene objects. Static initialisation
 * registers an engine system and a clip loader; from then on each source lists itself while it
 * exists. At the end of a frame the system copies every listed source's fields into its player,
 * then lets the mixer advance or reclaim finished voices.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"

namespace engine {
namespace {

// Holds plain pointers without owning them; the AudioSource constructor and destructor keep the
// list free of dead entries.
std::vector<AudioSource*>& LiveSources() {
  static std::vector<AudioSource*> sources;
  return sources;
}

// Paces the mixer: in a window the device pulls sound itself; without a sound card the mixer
// renders exactly the frame's time into memory at the end of each frame.
class AudioEngineSystem : public EngineSystem {
 public:
  explicit AudioEngineSystem(Engine& e) {
    // An audio system that is already running keeps its backend, and the destructor then leaves it
    // running as well.
    if (!AudioSystem::IsInitialized()) {
      ownsDevice_ = true;
      AudioSystem::Init(e.options().headless ? AudioBackend::Loopback : AudioBackend::Device);
    }
  }
  ~AudioEngineSystem() override {
    if (ownsDevice_) AudioSystem::Shutdown();
  }
  void EndOfFrame() override {
    // Fields are synced before rendering, so changes made during this frame are heard in this
    // frame's sound.
    for (AudioSource* s : LiveSources()) s->Sync();
    if (AudioSystem::Backend() == AudioBackend::Loopback) AudioSystem::Render(Time::unscaledDeltaTime);
    else AudioSystem::Update();
  }

 private:
  bool ownsDevice_ = false;
};

const bool kRegistered = [] {
  RegisterEngineSystem({"audio", 400, [](Engine& e) { return std::make_unique<AudioEngineSystem>(e); }});
  Assets::RegisterLoader<AudioClip>({".wav", ".ogg"}, [](const std::filesystem::path& file, const std::string&,
                                                         std::string& error) -> std::shared_ptr<AudioClip> {
    auto clip = AudioClip::Load(file, &error);
    return clip;  // a damaged file gives a silent clip (logged by the decoder): it never stops a scene
  });
  return true;
}();

}  // namespace

AudioSource::AudioSource() { LiveSources().push_back(this); }

AudioSource::~AudioSource() {
  auto& v = LiveSources();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// Comparing first spares the pool needless updates. A new clip stops the main sound, and an
// out-of-range field is pushed on each call: volume 2 is held as 1 and so never matches.
void AudioSource::Sync() {
  if (player_.clip() != clip) player_.SetClip(clip);
  if (player_.volume() != volume) player_.SetVolume(volume);
  if (player_.mute() != mute) player_.SetMute(mute);
  if (player_.pitch() != pitch) player_.SetPitch(pitch);
  if (player_.loop() != loop) player_.SetLoop(loop);
}

void AudioSource::Play() {
  Sync();
  player_.Play();
}
void AudioSource::Stop() { player_.Stop(); }
void AudioSource::Pause() { player_.Pause(); }
void AudioSource::UnPause() {
  // Applies fields changed during the pause before sound returns; if the clip was changed, only
  // the one-shots continue.
  Sync();
  player_.UnPause();
}
void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  Sync();
  player_.PlayOneShot(oneShot, volumeScale);
}

AudioSource* AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume) {
  // Written as a negated comparison so that a NaN volume is refused along with zero and negative
  // ones.
  if (!clip || clip->length() <= 0 || !(volume > 0)) return nullptr;
  Engine& e = Engine::Current();
  GameObject* go = e.CreateObject("one shot audio", e.activeScene(), false);
  go->transform()->SetPosition(position);
  auto* source = go->AddComponent<AudioSource>();
  // The clip is still null while the component is added, so enabling it there plays nothing; this
  // keeps a later enable from replaying it.
  source->playOnAwake = false;
  source->loop = false;
  source->clip = clip;
  source->volume = std::min(volume, 1.0f);
  source->Play();
  // The delay fits pitch 1. If the caller sets pitch 0.5 on the returned source, a 2 s clip is cut
  // about halfway.
  e.Destroy(go, clip->length());
  return source;
}

void AudioSource::OnEnable() {
  // Like the usual engines: each time the source is shown again it starts again.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { player_.Stop(); }

// Scene files and by-name setters use these strings, so a renamed member must keep its string.
BRAMBLET_REGISTER(AudioSource, "AudioSource", Component) {
  t.Field("clip", &AudioSource::clip);
  t.Field("volume", &AudioSource::volume);
  t.Field("mute", &AudioSource::mute);
  t.Field("pitch", &AudioSource::pitch);
  t.Field("loop", &AudioSource::loop);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Method("Play", &AudioSource::Play);
  t.Method("Stop", &AudioSource::Stop);
  t.Method("Pause", &AudioSource::Pause);
  t.Method("UnPause", &AudioSource::UnPause);
}

}  // namespace engine
