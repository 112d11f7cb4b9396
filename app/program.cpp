#include "app/program.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/frame_pacer.h"
#include "app/quit_signals.h"
#include "app/script_runner.h"
#include "app/sdl_input.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/host/launch_settings.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/net/web_client.h"
#include "engine/render/render_system.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "kit/config.h"
#include "kit/gated_host.h"
#include "kit/parental_gate.h"
#include "kit/quit_question.h"

namespace bramblet {

using namespace engine;

Program::Program(Options options) : options_(std::move(options)) {}

namespace {

// Screen pixels far outside any window: where the pointer is once it has left the window.
constexpr float kOffScreen = 100000.0f;

// The folder of the running program (through /proc; empty when it cannot be read).
std::filesystem::path ProgramFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path InstalledShareDir(const char* name) {
  const std::filesystem::path bin = ProgramFolder();
  if (bin.empty()) return {};
  std::error_code ec;
  const std::filesystem::path dir = bin.parent_path() / "share" / "bramblet" / name;
  return std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path();
}

}  // namespace

std::filesystem::path Program::InstalledContentDir() { return InstalledShareDir("content"); }
std::filesystem::path Program::InstalledGeneratedDir() { return InstalledShareDir("content-generated"); }

Program::~Program() { Shutdown(); }

bool Program::Setup(std::string& error) {
  std::error_code ec;
  if (options_.dataDir.empty()) options_.dataDir = DefaultDataDir();
  std::filesystem::create_directories(options_.dataDir, ec);
  if (ec) {
    error = "cannot make the data folder " + options_.dataDir.string() + ": " + ec.message();
    return false;
  }
  // An installed program reads the content installed beside it; one in the build folder reads
  // the source tree's.
  if (options_.contentDir.empty()) options_.contentDir = InstalledContentDir();
  if (options_.contentDir.empty()) options_.contentDir = std::filesystem::path(BRAMBLET_SOURCE_DIR) / "content";
  if (!std::filesystem::is_directory(options_.contentDir, ec)) {
    error = "the content folder " + options_.contentDir.string() + " is missing";
    return false;
  }
  if (options_.generatedDir.empty()) options_.generatedDir = InstalledGeneratedDir();
  if (options_.generatedDir.empty()) options_.generatedDir = BRAMBLET_GENERATED_CONTENT;
  InstallQuitSignals();

  LaunchSettings& launch = LaunchSettings::Current();
  // The one source of the data folder: the log, the store and the host ask the launch settings.
  launch.dataFolder = options_.dataDir;
  Log::OpenFile(LaunchSettings::DataFile("bramblet.log"));
  launch.channel = options_.channel;
  // A headless run (a check, a script) keeps the pictures it saves in its own data folder, away
  // from the user's pictures.
  launch.picturesFolder = options_.headless ? options_.dataDir / "Pictures" / "Bramblet" : DefaultPicturesDir() / "Bramblet";
  if (options_.server.empty()) {
    // The remote folder that ships with the program, read through the same web client.
    launch.promotionServer = "file://" + std::filesystem::absolute(options_.contentDir / "remote", ec).string() + "/";
  } else {
    launch.promotionServer = options_.server;
  }
  if (launch.promotionServer.back() != '/') launch.promotionServer += '/';
  Log::Info("Bramblet ", AppVersion(), " starting; data folder ", options_.dataDir.string(), "; content ",
            options_.contentDir.string());

  settings_ = std::make_unique<SettingsStore>();
  settings_->Open(LaunchSettings::DataFile("settings.json"));
  Settings::SetCurrent(settings_.get());

  DesktopHostConfig hostConfig;
  hostConfig.channel = options_.channel;
  // The app's own pages; the store page address pattern is the host's default.
  hostConfig.appId = "com.tovaro.Bramblet";
  hostConfig.privacyUrl = "https://tovaro.com/bramblet/privacy";
  hostConfig.siblingGameUrl = "https://tovaro.com/glimmo";
  hostConfig.openPages = !options_.headless;
  host_ = std::make_unique<DesktopHost>([this] { if (engine_) engine_->RequestQuit(); }, hostConfig);
  launch.parentalGate = !options_.noGate;
  gatedHost_ = std::make_unique<GatedHost>(*host_);
  Host::SetCurrent(gatedHost_.get());

  if (!options_.headless) {
    SdlInput::ConfigureHints();
    // Signals are ours (quit_signals.h), the same with and without a window; and closing the
    // window is a request that the quit question answers, not an SDL_QUIT.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (auto stored = WindowState::Load(WindowStateFile())) windowState_ = *stored;
    if (options_.sizeGiven || !std::filesystem::exists(WindowStateFile(), ec)) {
      windowState_.width = options_.width;
      windowState_.height = options_.height;
    }
    if (options_.fullscreen) windowState_.fullscreen = true;
    // Mesa's software rasteriser starts a drawing thread per core; for a 2D picture of this
    // size two draw a frame about as fast, and the rest only cost wake-ups and memory. A GPU
    // driver ignores it; a value the user set is kept.
    setenv("LP_NUM_THREADS", "2", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("no display for a window (") + SDL_GetError() + "); try --headless";
      return false;
    }
    sdlVideo_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (windowState_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Bramblet", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowState_.width,
                               windowState_.height, flags);
    if (!window_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
  }

  // Without a window there is no sound card either: the mixer renders into memory, paced by
  // the injected clock, and can keep what it rendered for --audio-out.
  if (options_.headless) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    AudioSettings audio;
    audio.record = !options_.audioOut.empty();
    AudioSystem::Init(AudioBackend::Loopback, audio);
  } else {
    AudioSystem::Init(AudioBackend::Device);
  }

  EngineOptions eo;
  eo.contentRoots = {options_.contentDir, options_.generatedDir};
  eo.headless = options_.headless;
  eo.screenWidth = options_.width;
  eo.screenHeight = options_.height;
  eo.randomSeed = options_.seed;
  if (!options_.now.empty()) eo.now = DateTime::Parse(options_.now);
  engine_ = std::make_unique<Engine>(eo);
  // The seed is logged so that any run can be repeated with --seed.
  Log::Info("random seed ", engine_->random().seed());
  if (eo.now) Log::Info("clock starts at ", eo.now->ToString());
  // Headless, only a screenshot looks at the pixels: the other frames are not drawn.
  if (auto* r = engine_->GetSystem<RenderSystem>(); r && options_.headless) r->drawOnlyCapturedFrames = true;
  if (window_) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    engine_->SetScreenSize(w, h);
    // The display's density; when SDL cannot tell, the engine keeps its documented default.
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
      engine_->SetScreenDpi(ddpi);
    Log::Info("screen ", w, "x", h, " pixels, ", engine_->screenDpi(), " dpi");
    if (auto* r = engine_->GetSystem<RenderSystem>()) r->AttachWindow(window_);
  }

  if (!engine_->LoadSceneNow(options_.startScene)) {
    error = "the start scene '" + options_.startScene + "' could not be loaded";
    return false;
  }
  return true;
}

void Program::RunFrame(double seconds) {
  if (int sig = QuitSignal(); sig != 0 && !engine_->quitRequested()) {
    Log::Info("quitting on signal ", sig);
    engine_->RequestQuit();
    return;
  }
  // Headless frames take far less wall time than their game time: a scene read in the
  // background is waited for, so a load is ready in the frame a window would see it ready,
  // whatever the machine's load (checks stay exact).
  if (options_.headless && !engine_->FinishSceneParses(10.0)) Log::Warning("a scene is still loading after 10 s");
  engine_->Frame(seconds);
}

void Program::RequestClose() {
  if (engine_) AskToQuit();
}

void Program::SaveWindowState() {
  if (!window_) return;
  windowState_.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  windowState_.Save(WindowStateFile());
}

bool Program::Screenshot(const std::string& file) {
  auto* r = engine_->GetSystem<RenderSystem>();
  if (!r) return false;
  std::error_code ec;
  std::filesystem::path p(file);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::filesystem::remove(p, ec);
  r->CaptureScreenshot(p);
  RunFrame(1.0 / options_.fps);
  return std::filesystem::exists(p, ec);
}

void Program::ToggleFullscreen() {
  if (!window_) return;
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  SaveWindowState();
}

void Program::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (auto* r = engine_->GetSystem<RenderSystem>()) r->SetWindowHidden(hidden);
  AudioSystem::SetDevicePaused(hidden);
  engine_->SendApplicationPause(hidden);
  Log::Info(hidden ? "window hidden: drawing and sound paused" : "window shown again");
}

bool Program::PumpWindowEvents() {
  static SdlInput input;
  bool fed = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      // The session ends (logout): no question, the normal quit saves everything.
      quit_ = true;
      continue;
    }
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          int w = 0, h = 0;
          SDL_GetWindowSizeInPixels(window_, &w, &h);
          engine_->SetScreenSize(w, h);
          // Full screen fills the desktop; the size to come back to is the last windowed one.
          if (!(SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED))) {
            SDL_GetWindowSize(window_, &windowState_.width, &windowState_.height);
          }
          break;
        }
        case SDL_WINDOWEVENT_CLOSE: RequestClose(); break;
        // Outside the window the pointer is the desktop's again; a screen that draws its own
        // cursor gets it back when the pointer returns.
        case SDL_WINDOWEVENT_LEAVE:
          SDL_ShowCursor(SDL_ENABLE);
          // The pointer is nowhere on the screen now: a drawn cursor that follows it leaves too
          // instead of staying frozen at the edge.
          Input::Push({InputEvent::Kind::MouseMove, 0, {-kOffScreen, -kOffScreen}});
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: SetHidden(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: SetHidden(false); break;
        // The window system lost what the window showed: the still frame is drawn again.
        case SDL_WINDOWEVENT_EXPOSED:
          if (auto* r = engine_->GetSystem<RenderSystem>()) r->RequestRedraw();
          break;
        default: break;
      }
      continue;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
    input.Feed(e, engine_->screenWidth(), engine_->screenHeight());
    fed = true;
  }
  return fed;
}

int Program::RunWindow() {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto seconds = [start](Clock::time_point t) { return std::chrono::duration<double>(t - start).count(); };
  auto* render = engine_->GetSystem<RenderSystem>();
  FramePacer pacer;
  auto last = Clock::now();
  bool firstFrameLogged = false;
  // For the measuring tool (tools/measure): the frame counts every few seconds.
  const bool logFrameCounts = std::getenv("BRAMBLET_FRAME_COUNTS") != nullptr;
  double nextCountLog = 5.0;
  while (!quit_ && !engine_->quitRequested() && QuitSignal() == 0) {
    FramePacer::Frame frame;
    frame.input = PumpWindowEvents();
    auto now = Clock::now();
    frame.began = seconds(now);
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    RunFrame(dt);
    // A screen may hide the system's pointer to draw its own; only while the pointer is over
    // the window (SDL_GetMouseFocus), so leaving the window always shows the system's again.
    bool wantCursor = engine::Input::cursorVisible() || SDL_GetMouseFocus() != window_;
    if (wantCursor != (SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE)) SDL_ShowCursor(wantCursor ? SDL_ENABLE : SDL_DISABLE);
    frame.ended = seconds(Clock::now());
    frame.drawn = render && render->lastFrameDrawn();
    frame.hidden = hidden_;
    frame.loading = engine_->sceneLoadPending();
    frame.scheduledIn = engine_->SecondsUntilScheduledWork();
    if (frame.drawn && !firstFrameLogged) {
      Log::Info("first frame shown after ", frame.ended, " s of the window's loop");
      firstFrameLogged = true;
    }
    if (logFrameCounts && render && frame.ended >= nextCountLog) {
      Log::Info("frame counts at ", frame.ended, " s: ", render->framesDrawn(), " drawn, ", Time::frameCount, " run");
      nextCountLog += 5.0;
    }
    const FramePacer::Wait wait = pacer.After(frame);
    if (wait.seconds <= 0) continue;
    if (wait.untilEvent) {
      // Blocks in the window system's queue: no frame, no drawing, until input or the time.
      SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(wait.seconds * 1000.0 + 0.5)));
    } else {
      std::this_thread::sleep_for(std::chrono::duration<double>(wait.seconds));
    }
  }
  if (int sig = QuitSignal()) Log::Info("quitting on signal ", sig);
  if (render)
    Log::Info("drew ", render->framesDrawn(), " frames of ", Time::frameCount, " in ", seconds(Clock::now()), " s");
  return 0;
}

int Program::RunHeadless() {
  if (!options_.script.empty()) {
    std::string error;
    auto script = LoadScript(options_.script, error);
    if (!script) {
      std::fprintf(stderr, "bramblet: %s\n", error.c_str());
      return 2;
    }
    ScriptRunner runner(*this, std::move(*script), options_.fps);
    int code = runner.Run();
    if (code != 0) std::fprintf(stderr, "bramblet: script failed: %s\n", runner.message().c_str());
    return code;
  }
  int frames = options_.frames < 0 ? 120 : options_.frames;
  for (int i = 0; i < frames && !engine_->quitRequested(); ++i) RunFrame(1.0 / options_.fps);
  return 0;
}

int Program::Run() {
  std::string error;
  if (!Setup(error)) {
    std::fprintf(stderr, "bramblet: %s\n", error.c_str());
    Log::Error(error);
    return 2;
  }
  int code = 0;
  if (options_.headless || !options_.script.empty()) {
    // A script steps the injected clock, in a window too.
    code = RunHeadless();
    if (window_ && code == 0 && options_.script.empty()) code = RunWindow();
  } else {
    code = RunWindow();
  }
  Shutdown();
  return code;
}

void Program::Shutdown() {
  SaveWindowState();
  if (engine_) {
    engine_->SendApplicationQuit();
    if (settings_) settings_->Save();
    engine_.reset();
  }
  if (AudioSystem::IsInitialized()) {
    if (!options_.audioOut.empty()) {
      std::string error;
      if (AudioSystem::WriteWav(options_.audioOut, WavEncoding::Pcm16, &error))
        Log::Info("audio written to ", options_.audioOut.string());
      else
        Log::Error("audio could not be written to ", options_.audioOut.string(), ": ", error);
    }
    AudioSystem::Shutdown();
  }
  WebClient::Shutdown();
  if (host_) host_->WaitForLaunchers();
  Host::SetCurrent(nullptr);
  gatedHost_.reset();
  Settings::SetCurrent(nullptr);
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (sdlVideo_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlVideo_ = false;
  }
}

}  // namespace bramblet
