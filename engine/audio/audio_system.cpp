#include "engine/audio/audio_system.h"
#include "engine/audio/master_limiter.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_internal.h"
#include "engine/audio/audio_player.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Asked of OpenAL: enough for two voices per key of an 88-key keyboard plus a scene's other
// players and overlapping one-shots. OpenAL Soft's limit is their sum.
constexpr ALCint kMonoSources = 256;
constexpr ALCint kStereoSources = 32;
// Loopback mixes in pieces of this many frames through a buffer made once at Init. OpenAL
// glides a gain or pitch change over the piece that follows it, so this matches the real
// device's period: a change lands within about 6 ms, without a click, in both backends.
constexpr std::int64_t kChunkFrames = 256;
// The name OpenAL Soft gives its null driver, which plays to nowhere on wall-clock time.
constexpr const char* kNullDeviceName = "No Output";

struct LoopbackApi {
  LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
  LPALCISRENDERFORMATSUPPORTEDSOFT formatSupported = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;

  bool Load() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    return open && formatSupported && render;
  }
};

struct System {
  audio_internal::Runtime runtime;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  AudioBackend backend = AudioBackend::Loopback;
  int frequency = 0;
  bool floatBuffers = false;
  LoopbackApi loopback;
  std::vector<float> scratch;     // kChunkFrames stereo frames
  MasterLimiter limiter;          // loopback: what OpenAL's own limiter does on a sound card
  double frameClock = 0.0;        // frames asked for by Render so far (fractional)
  std::int64_t clockFrames = 0;   // frames Render has mixed
  std::int64_t renderedFrames = 0;
  std::unique_ptr<AudioPlayer> freePlayer;  // owner of PlayClip's sounds
};

System* gSystem = nullptr;
std::uint32_t gEpoch = 0;
float gListenerVolume = 1.0f;

// Recording outlives the system, so a program can write it after Shutdown.
struct Recording {
  bool on = false;
  std::vector<float> samples;
  std::size_t maxSamples = 0;
  int frequency = 44100;
  bool fullLogged = false;
} gRecording;

std::vector<ALCint> LoopbackAttributes(int frequency) {
  return {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
          ALC_FREQUENCY, frequency, ALC_MONO_SOURCES, kMonoSources, ALC_STEREO_SOURCES, kStereoSources,
          ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
}

// The level at which OpenAL pans a mono source to the centre of a stereo output (about 0.6 in
// OpenAL Soft 1.19), measured on a throw-away loopback device, so that players can undo it and
// a mono clip comes out at its own level in both channels. Returns the correcting factor.
float MeasureMonoCorrection(const LoopbackApi& api) {
  constexpr int kFrames = 256;
  ALCdevice* device = api.open(nullptr);
  if (!device) return 1.0f;
  const std::vector<ALCint> attributes = LoopbackAttributes(44100);
  ALCcontext* context = alcCreateContext(device, attributes.data());
  if (!context) {
    alcCloseDevice(device);
    return 1.0f;
  }
  alcMakeContextCurrent(context);
  std::vector<float> ones(kFrames, 1.0f);
  ALuint buffer = 0;
  ALuint source = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, ones.data(), kFrames * static_cast<ALsizei>(sizeof(float)), 44100);
  alGenSources(1, &source);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcePlay(source);
  std::vector<float> out(kFrames * 2, 0.0f);
  api.render(device, out.data(), kFrames);
  // Skip the first half: OpenAL ramps a new voice's gain in.
  double sum = 0.0;
  for (int i = kFrames / 2; i < kFrames; ++i) sum += out[2 * i];
  const float level = static_cast<float>(sum / (kFrames / 2));
  alDeleteSources(1, &source);
  alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(device);
  return level > 0.1f && level < 2.0f ? 1.0f / level : 1.0f;
}

// OpenAL Soft 1.19 ignores ALC_REFRESH for playback and reads its period from its
// configuration files, once, when the library first starts. While alive, this points
// ALSOFT_CONF at a private file with the wanted period (unless the user set ALSOFT_CONF).
class PeriodConfig {
 public:
  PeriodConfig(int periodFrames, int periods) {
    if (const char* user = std::getenv("ALSOFT_CONF"); user && *user) return;
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (dir / "bramblet-alsoft-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return;
    const std::string text = "[general]\nperiod_size = " + std::to_string(periodFrames) +
                             "\nperiods = " + std::to_string(periods) + "\n";
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    path_ = pattern;
    if (!written || setenv("ALSOFT_CONF", path_.c_str(), 1) != 0) {
      std::remove(path_.c_str());
      path_.clear();
    }
  }
  ~PeriodConfig() {
    if (path_.empty()) return;
    unsetenv("ALSOFT_CONF");
    std::remove(path_.c_str());
  }
  PeriodConfig(const PeriodConfig&) = delete;
  PeriodConfig& operator=(const PeriodConfig&) = delete;

 private:
  std::string path_;
};

const char* DeviceName(ALCdevice* device) {
  const char* name = alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT")
                         ? alcGetString(device, ALC_ALL_DEVICES_SPECIFIER)
                         : alcGetString(device, ALC_DEVICE_SPECIFIER);
  return name ? name : "";
}

// Opens the default output device, or returns null with the reason when there is no sound card.
ALCdevice* OpenRealDevice(const AudioSettings& settings, std::string& reason) {
  PeriodConfig config(std::max(settings.devicePeriodFrames, 64), std::max(settings.devicePeriods, 2));
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    reason = "no output device could be opened";
    return nullptr;
  }
  if (std::strcmp(DeviceName(device), kNullDeviceName) == 0) {
    alcCloseDevice(device);
    reason = "only OpenAL's null driver is available";
    return nullptr;
  }
  return device;
}

void KeepRecording(const float* samples, std::size_t count) {
  const std::size_t room = gRecording.maxSamples - std::min(gRecording.maxSamples, gRecording.samples.size());
  if (count > room) {
    if (!gRecording.fullLogged) {
      Log::Warning("AudioSystem: recording is full (", gRecording.maxSamples / 2,
                   " frames); later audio is not kept");
      gRecording.fullLogged = true;
    }
    count = room;
  }
  gRecording.samples.insert(gRecording.samples.end(), samples, samples + count);
}

}  // namespace

namespace audio_internal {

Runtime* Current() { return gSystem ? &gSystem->runtime : nullptr; }

unsigned BufferFor(const AudioClip& clip) {
  if (!gSystem || clip.empty()) return 0;
  std::uint32_t& id = AudioClipAccess::Buffer(clip);
  std::uint32_t& epoch = AudioClipAccess::Epoch(clip);
  if (id != 0 && epoch == gSystem->runtime.epoch) return id;

  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) {
    Log::Error("AudioSystem: no buffer for clip '", clip.name(), "'");
    return 0;
  }
  const bool stereo = clip.channels() == 2;
  std::vector<std::int16_t> converted;  // only without float buffer support
  const void* data = nullptr;
  std::size_t bytes = 0;
  ALenum format = stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  if (clip.format() == SampleFormat::Int16) {
    data = clip.pcm16().data();
    bytes = clip.pcm16().size_bytes();
  } else if (gSystem->floatBuffers) {
    format = stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
    data = clip.pcmFloat().data();
    bytes = clip.pcmFloat().size_bytes();
  } else {
    converted.reserve(clip.pcmFloat().size());
    for (float v : clip.pcmFloat())
      converted.push_back(static_cast<std::int16_t>(std::lrint(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    data = converted.data();
    bytes = converted.size() * sizeof(std::int16_t);
  }
  alBufferData(buffer, format, data, static_cast<ALsizei>(bytes), clip.frequency());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    Log::Error("AudioSystem: the device refused clip '", clip.name(), "'");
    return 0;
  }
  id = buffer;
  epoch = gSystem->runtime.epoch;
  converted = {};
  AudioClipAccess::ReleaseSamples(clip);  // the device's copy is the one played from now on
  return buffer;
}

void DeleteBuffer(std::uint32_t buffer, std::uint32_t epoch) {
  if (buffer == 0 || !gSystem || epoch != gSystem->runtime.epoch) return;  // gone with its device
  ALuint id = buffer;
  alDeleteBuffers(1, &id);
}

}  // namespace audio_internal

bool AudioSystem::Init(AudioBackend backend, const AudioSettings& settings) {
  if (gSystem) Shutdown();
  auto system = std::make_unique<System>();

  std::string fallbackReason;
  ALCdevice* device = nullptr;
  if (backend == AudioBackend::Device) {
    device = OpenRealDevice(settings, fallbackReason);  // first: it must precede any other AL call
    if (!device) Log::Info("AudioSystem: no sound card (", fallbackReason, "); rendering into memory instead");
  }
  const bool haveLoopback = system->loopback.Load();
  const float monoCorrection = haveLoopback ? MeasureMonoCorrection(system->loopback) : 1.0f;

  std::vector<ALCint> attributes;
  if (device) {
    system->backend = AudioBackend::Device;
    const int refresh = std::max(1, 44100 / std::max(settings.devicePeriodFrames, 64));
    // OpenAL's own output limiter keeps a loud mix from clipping on the sound card.
    attributes = {ALC_REFRESH, refresh, ALC_MONO_SOURCES, kMonoSources, ALC_STEREO_SOURCES, kStereoSources,
                  ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
  } else {
    if (!haveLoopback) {
      Log::Error("AudioSystem: OpenAL has no loopback device (ALC_SOFT_loopback); sound is off");
      return false;
    }
    system->backend = AudioBackend::Loopback;
    const int frequency = std::clamp(settings.loopbackFrequency, 8000, 192000);
    device = system->loopback.open(nullptr);
    if (!device || !system->loopback.formatSupported(device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
      if (device) alcCloseDevice(device);
      Log::Error("AudioSystem: cannot open a stereo float loopback device at ", frequency, " Hz; sound is off");
      return false;
    }
    attributes = LoopbackAttributes(frequency);
  }

  ALCcontext* context = alcCreateContext(device, attributes.data());
  if (!context && system->backend == AudioBackend::Device) {
    const ALCint plain[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
    context = alcCreateContext(device, plain);
  }
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    if (system->backend == AudioBackend::Device && haveLoopback) {
      Log::Warning("AudioSystem: the sound card refused a context; rendering into memory instead");
      return Init(AudioBackend::Loopback, settings);
    }
    Log::Error("AudioSystem: cannot create an OpenAL context; sound is off");
    return false;
  }
  system->device = device;
  system->context = context;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &system->frequency);
  system->floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32");

  ALCint mono = 0;
  ALCint stereo = 0;
  alcGetIntegerv(device, ALC_MONO_SOURCES, 1, &mono);
  alcGetIntegerv(device, ALC_STEREO_SOURCES, 1, &stereo);
  const int voices = system->runtime.pool.Create(std::max(mono + stereo, 1), monoCorrection);
  system->runtime.epoch = ++gEpoch;
  alListenerf(AL_GAIN, gListenerVolume);

  if (system->backend == AudioBackend::Loopback) {
    system->scratch.assign(static_cast<std::size_t>(kChunkFrames) * 2, 0.0f);
    system->limiter = MasterLimiter(system->frequency);
    gRecording.samples.clear();
    gRecording.fullLogged = false;
    gRecording.on = settings.record;
    gRecording.frequency = system->frequency;
    gRecording.maxSamples = static_cast<std::size_t>(std::max(0.0, settings.maxRecordSeconds) * system->frequency) * 2;
    Log::Info("AudioSystem: loopback at ", system->frequency, " Hz, ", voices, " voices");
  } else {
    ALCint refresh = 0;
    alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
    Log::Info("AudioSystem: device '", DeviceName(device), "' at ", system->frequency,
              " Hz, mixing period ", refresh > 0 ? system->frequency / refresh : 0, " frames, ", voices, " voices");
  }
  if (voices < mono + stereo) Log::Warning("AudioSystem: asked for ", mono + stereo, " voices, got ", voices);
  gSystem = system.release();
  gSystem->freePlayer = std::make_unique<AudioPlayer>();
  return true;
}

namespace {
bool gDevicePaused = false;  // SetDevicePaused's hold on the real device
}  // namespace

void AudioSystem::Shutdown() {
  if (!gSystem) return;
  // Releasing voices may drop the last reference to a clip, whose buffer is then deleted, so
  // the system stays current until every voice is gone.
  gSystem->freePlayer.reset();
  gSystem->runtime.pool.Destroy();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(gSystem->context);
  alcCloseDevice(gSystem->device);  // frees the buffers of clips that outlive the system
  gRecording.on = false;
  gDevicePaused = false;
  delete gSystem;
  gSystem = nullptr;
}

bool AudioSystem::IsInitialized() { return gSystem != nullptr; }

AudioBackend AudioSystem::Backend() { return gSystem ? gSystem->backend : AudioBackend::Loopback; }

int AudioSystem::Frequency() { return gSystem ? gSystem->frequency : 0; }

void AudioSystem::Render(double seconds) {
  if (!gSystem) return;
  if (gSystem->backend != AudioBackend::Loopback || !std::isfinite(seconds) || seconds <= 0.0) {
    Update();
    return;
  }
  // Round the running total, not each frame, so frame times that are not whole frames (1/60 s
  // at 44.1 kHz is 735 frames, 1/30 of a frame off in binary) never drift.
  gSystem->frameClock += seconds * gSystem->frequency;
  const auto target = static_cast<std::int64_t>(std::llround(gSystem->frameClock));
  const std::int64_t frames = target - gSystem->clockFrames;
  gSystem->clockFrames = target;
  RenderFrames(frames);
}

void AudioSystem::RenderFrames(std::int64_t frames) {
  if (!gSystem) return;
  if (gSystem->backend == AudioBackend::Loopback) {
    while (frames > 0) {
      const std::int64_t n = std::min(frames, kChunkFrames);
      gSystem->loopback.render(gSystem->device, gSystem->scratch.data(), static_cast<ALCsizei>(n));
      gSystem->limiter.Process(gSystem->scratch.data(), static_cast<std::size_t>(n));
      if (gRecording.on) KeepRecording(gSystem->scratch.data(), static_cast<std::size_t>(n) * 2);
      gSystem->renderedFrames += n;
      frames -= n;
    }
  }
  Update();
}

void AudioSystem::SetDevicePaused(bool paused) {
  if (!gSystem || gSystem->backend != AudioBackend::Device || paused == gDevicePaused) return;
  if (!alcIsExtensionPresent(gSystem->device, "ALC_SOFT_pause_device")) return;
  using PauseFn = void(ALC_APIENTRY*)(ALCdevice*);
  auto fn = reinterpret_cast<PauseFn>(
      alcGetProcAddress(gSystem->device, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
  if (!fn) return;
  fn(gSystem->device);
  gDevicePaused = paused;
}

bool AudioSystem::DevicePaused() { return gDevicePaused; }

void AudioSystem::Update() {
  if (gSystem) gSystem->runtime.pool.ReclaimFinished();
}

std::int64_t AudioSystem::RenderedFrames() { return gSystem ? gSystem->renderedFrames : 0; }

void AudioSystem::SetListenerVolume(float volume) {
  gListenerVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : gListenerVolume;
  if (gSystem) alListenerf(AL_GAIN, gListenerVolume);
}

float AudioSystem::ListenerVolume() { return gListenerVolume; }

void AudioSystem::SetRecording(bool on) { gRecording.on = on && gSystem && gSystem->backend == AudioBackend::Loopback; }

bool AudioSystem::IsRecording() { return gRecording.on; }

const std::vector<float>& AudioSystem::RenderedSamples() { return gRecording.samples; }

void AudioSystem::ClearRenderedSamples() {
  gRecording.samples.clear();
  gRecording.fullLogged = false;
}

bool AudioSystem::WriteWav(const std::filesystem::path& path, WavEncoding encoding, std::string* error) {
  auto fail = [&](std::string message) {
    Log::Error("AudioSystem: cannot write '", path.string(), "': ", message);
    if (error) *error = std::move(message);
    return false;
  };
  std::vector<std::uint8_t> bytes;
  if (!EncodeWav(gRecording.samples, 2, gRecording.frequency, encoding, bytes)) return fail("the recording is too large");
  std::filesystem::path temp = path;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot create the file");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temp);
      return fail("write failed");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return fail("cannot rename the finished file");
  }
  return true;
}

void AudioSystem::PlayClip(std::shared_ptr<AudioClip> clip, float volume) {
  if (!gSystem) return;
  // The level rides on the one-shot's own scale: the shared player stays at volume 1, so one
  // call never changes the level of sounds started by earlier calls.
  gSystem->freePlayer->PlayOneShot(std::move(clip), std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f);
}

int AudioSystem::VoiceCount() { return gSystem ? gSystem->runtime.pool.size() : 0; }

int AudioSystem::FreeVoiceCount() { return gSystem ? gSystem->runtime.pool.freeCount() : 0; }

}  // namespace engine
