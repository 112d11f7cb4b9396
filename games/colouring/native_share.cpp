/*
 * Turns a tap into a screenshot file and then a call to the host. ShareScreenshotWithText picks
 * the path, clears any old file there, asks for the capture and starts ShareWhenWritten, which
 * polls for the file and passes it to Share. The sharing_ flag spans the steps in between: it
 * turns away a second tap and tells OnDisable whether there is a routine to stop and a button to
 * restore.
 */
#include "games/colouring/native_share.h"

#include <cstdio>
#include <ctime>
#include <system_error>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/host/desktop_host.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"

namespace Tintwell {

namespace fs = std::filesystem;
using engine::Log;

LocalTime SystemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string NativeShare::ScreenshotFileName(const LocalTime& t) {
  // Six ints of at most 11 characters, five separators and the ending zero need 72 bytes.
  char stamp[96];  // room for any int in every place
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return std::string(ScreenShotPrefix) + stamp + ScreenShotExtension;
}

void NativeShare::SetButton(bool on) {
  if (engine::Button* button = shareButton.Get()) button->interactable = on;
}

void NativeShare::ShareScreenshotWithText(std::string text) {
  if (sharing_) {
    Log::Info("NativeShare: a share is already being prepared");
    return;
  }
  const fs::path folder = PersistentDataFolder();
  if (folder.empty()) {
    Log::Warning("NativeShare: no persistent data folder is known; nothing shared");
    return;
  }
  const std::string name = ScreenshotFileName(localTime ? localTime() : SystemLocalTime());
  if (!engine::IsPlainFileName(name)) {
    Log::Warning("NativeShare: the screenshot name ", name, " is not a plain file name; nothing shared");
    return;
  }
  const fs::path path = folder / name;

  sharing_ = true;
  SetButton(false);
  // A share in the same second reuses the name; the poll below must not find the old picture.
  std::error_code ec;
  // The result of the removal is not looked at, since having no old file is the usual case; only a
  // file that is still there afterwards stops the share.
  fs::remove(path, ec);
  if (fs::exists(path, ec)) {
    Log::Error("NativeShare: cannot remove the old screenshot ", path.string(), "; nothing shared");
    sharing_ = false;
    SetButton(true);
    return;
  }
  if (captureScreen) {
    captureScreen(path);
  } else if (engine::RenderSystem* render = engine::RenderSystem::Current()) {
    render->CaptureScreenshot(path);
  } else {
    Log::Error("NativeShare: no screen to capture");
  }
  // The handle is kept so that OnDisable can stop the polling.
  routine_ = StartCoroutine(ShareWhenWritten(std::move(text), path));
}

// Both parameters are taken by value because the coroutine outlives the call that starts it;
// references to the caller's text or path would dangle after the first wait.
engine::Routine NativeShare::ShareWhenWritten(std::string text, fs::path path) {
  std::error_code ec;
  while (!fs::exists(path, ec)) co_await engine::WaitForSeconds{kPollSeconds};
  // Cleared before the host is called, so if Share leads to this component being disabled,
  // OnDisable returns early and does not stop the routine that is running it.
  sharing_ = false;
  routine_ = {};
  Share(text, path.string(), "", "");
  SetButton(true);
}

void NativeShare::Share(const std::string& shareText, const std::string& imagePath, const std::string& /*url*/,
                        const std::string& subject) {
  // An empty result means the host saved no picture, so neither toast nor sound follows.
  const std::string saved = ShareImageThroughHost(imagePath, shareText, "", subject);
  if (!saved.empty()) feedback_.Show(savedToast.Get(), savedSound);
}

void NativeShare::OnDisable() {
  // Hiding the object ends the routine that would finish the share, and nothing else would turn
  // the button on again. (Disabling only the component leaves routines running: stopped here so
  // both ways end alike.)
  if (!sharing_) return;
  StopCoroutine(routine_);
  routine_ = {};
  sharing_ = false;
  SetButton(true);
}

BRAMBLET_REGISTER(NativeShare, "Tintwell.NativeShare", engine::Component) {
  t.Field("shareButton", &NativeShare::shareButton);
  t.Field("savedToast", &NativeShare::savedToast);
  t.Field("savedSound", &NativeShare::savedSound);
  t.Method("ShareScreenshotWithText", &NativeShare::ShareScreenshotWithText);
}

}  // namespace Tintwell
