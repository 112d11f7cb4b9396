/*
 * Hands a picture's path to the host and, when the host answers with the path of a saved copy,
 * shows a toast and plays a sound. ShareScreenshot goes through ShareImageThroughHost, which
 * checks the path, waits for the host's answer and clears away the source picture; only a
 * non-empty result reaches SavedFeedback. SavedFeedback runs a single tween sequence at a time and
 * keeps the toast's rest size between shows. The two gallery methods are plain host calls, one
 * answered at once and one passed to the interface thread.
 */
#include "games/colouring/share.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/host/launch_settings.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/store/settings.h"
#include "kit/host_bridge.h"
#include "games/colouring/tintwell_audio_sources.h"
#include "kit/tessera_audio_sources.h"

namespace Tintwell {

using engine::HostValue;

// The launch folder wins; failing that, the folder that holds the settings file is used. With
// neither the path is empty, so a caller has to test for that before joining a file name to it.
std::filesystem::path PersistentDataFolder() {
  const auto& launch = engine::LaunchSettings::Current();
  if (!launch.dataFolder.empty()) return launch.dataFolder;
  if (const engine::SettingsStore* store = engine::Settings::Current(); store && !store->File().empty())
    return store->File().parent_path();
  return {};
}

bool IsShareablePath(const std::string& imagePath) {
  const std::filesystem::path path(imagePath);
  // Whole path parts are compared, not text: "shots/../x.png" is refused, while the dots in
  // "shots/a..b/x.png" are no ".." part.
  return engine::IsPlainFileName(path.filename().string()) &&
         std::none_of(path.begin(), path.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

std::string ShareImageThroughHost(const std::string& imagePath, const std::string& text, const std::string& subject,
                                  const std::string& chooserTitle) {
  if (!IsShareablePath(imagePath)) {
    engine::Log::Warning("share: refused ", engine::FormatHostValue(imagePath), ": not a plain picture path");
    return {};
  }
  engine::Log::Info("share: sharing ", imagePath);
  const HostValue result = engine::Host::Current().Call(
      kShareImageCall, {HostValue{imagePath}, HostValue{text}, HostValue{subject}, HostValue{chooserTitle}});
  // An answer that is not a string gives null here, so a host that returns nothing and one that
  // returns "" end the same way: no copy, and the source picture stays.
  const std::string* saved = std::get_if<std::string>(&result);
  if (!saved || saved->empty()) return {};
  // The host answered with the copy it keeps: the screenshot in the data folder was only the
  // hand-over and would pile up there, one per share. (A host that reads the file later, as a
  // phone's share sheet does, answers nothing, and the file stays for it.)
  std::error_code ec;
  // A host may answer with the very path it was given; removing that file would delete the saved
  // picture itself. The error_code form of remove reports a failure instead of throwing, and the
  // copy's path is returned even then.
  if (std::filesystem::path(*saved) != std::filesystem::path(imagePath)) std::filesystem::remove(imagePath, ec);
  if (ec) engine::Log::Warning("share: cannot remove the shared screenshot ", imagePath, ": ", ec.message());
  return *saved;
}

void SavedFeedback::Show(engine::GameObject* toast, const std::shared_ptr<engine::AudioClip>& sound) {
  // The colouring book's effects player; the kids side's where the colouring service is absent.
  if (sound) {
    if (AudioSources* own = AudioSources::Instance()) own->PlaySFXClip(sound, false);
    else if (Tessera::AudioSources* audio = Tessera::AudioSources::Instance()) audio->PlaySFXClip(sound, false);
  }
  // The sound has been dealt with by now, so a missing toast drops only the animation.
  if (!toast) return;
  engine::Transform* t = toast->transform();
  // The size the toast rests at is read once; a later show may find it mid-animation.
  if (toast_.Get() != toast) {
    toast_ = toast;
    restScale_ = t->localScale();
  }
  // The earlier sequence must end first: its remaining steps would go on changing the scale, and
  // its callback would hide the toast in the middle of the new show.
  animation_.Kill();
  toast->SetActive(true);
  t->SetLocalScale(restScale_ * 0.5f);
  // The callback runs about two seconds later, when the toast may be gone with its scene, so it
  // holds a handle and its own copy of the rest size, and nothing of this object.
  const engine::Handle<engine::GameObject> shown(toast);
  const engine::Vector3 rest = restScale_;
  animation_ = engine::Tween::Sequence(toast);
  // The wait in the middle is what the two animations leave over: 2.0 - 0.25 - 0.2 = 1.55 seconds.
  animation_.Append(engine::Tween::Scale(t, rest, kPopSeconds).SetEase(engine::Ease::OutBack))
      .AppendInterval(kShownSeconds - kPopSeconds - kHideSeconds)
      .Append(engine::Tween::Scale(t, rest * 0.0f, kHideSeconds).SetEase(engine::Ease::InBack))
      .AppendCallback([shown, rest] {
        if (engine::GameObject* go = shown.Get()) {
          go->SetActive(false);
          // The shrink ended at scale zero; the rest size is put back while the toast is hidden,
          // so that whoever shows or measures it next finds its real size.
          go->transform()->SetLocalScale(rest);
        }
      });
}

void Share::ShareScreenshot(std::string path) {
  const std::string saved = ShareImageThroughHost(path, kShareText, kSubject, kChooserTitle);
  if (!saved.empty()) feedback_.Show(savedToast.Get(), savedSound);
}

std::string Share::ReturnGalleryFolder() { return engine::Host::Current().CallString(kGalleryFolderCall); }

void Share::RefreshGalleryFolder(std::string path) {
  // The path is captured by value because the call may run on the other thread after this method
  // has returned.
  bramblet::HostActivity::RunOnUiThread(
      [path] { engine::Host::Current().Call(kRefreshGalleryCall, {HostValue{path}}); });
}

BRAMBLET_REGISTER(Share, "Tintwell.Share", engine::Component) {
  t.Field("savedToast", &Share::savedToast);
  t.Field("savedSound", &Share::savedSound);
  t.Method("ShareScreenshot", &Share::ShareScreenshot);
  t.Method("ReturnGalleryFolder", &Share::ReturnGalleryFolder);
  t.Method("RefreshGalleryFolder", &Share::RefreshGalleryFolder);
}

}  // namespace Tintwell
