#pragma once
// Sharing a picture of the colouring book. The picture travels as a file path: the game never
// reads or sends image data itself, the host does.
//
// The host call, made synchronously on the main thread:
//   ShareImage(string imagePath, string text, string subject, string chooserTitle)
// A phone's host opens its share sheet (an image/png send of "file://" + imagePath with the text,
// the subject when it is not empty, under a chooser titled chooserTitle) and returns nothing.
// The desktop host has no share sheet: it saves a copy into the user's pictures folder and
// returns the copy's path ("" when it could not); see engine/host/desktop_host.h.
//
// Tintwell.Share is the older of the two share components (NativeShare is the newer): it shares
// a given picture file with fixed texts and reaches the host's gallery helpers. Its methods are
// bound to buttons; nothing else calls them.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/object.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace Tintwell {

inline constexpr std::string_view kShareImageCall = "ShareImage";
inline constexpr std::string_view kGalleryFolderCall = "returnGalleryFolder";
inline constexpr std::string_view kRefreshGalleryCall = "RefreshGallery";

// The app's persistent data folder: the run's one (LaunchSettings::dataFolder); empty when the
// program was started without one.
std::filesystem::path PersistentDataFolder();

// A path whose file name is plain (engine::IsPlainFileName) and which has no ".." part. The
// screenshots are always such paths; anything else is refused before the host hears of it.
bool IsShareablePath(const std::string& imagePath);

// Asks the host to share the picture. Returns the path of a saved copy when the host saved one
// (the desktop), else "" (also when the path is refused).
std::string ShareImageThroughHost(const std::string& imagePath, const std::string& text, const std::string& subject,
                                  const std::string& chooserTitle);

// What a child sees and hears after a picture was saved: the toast object pops in (scale from
// half to its own size, with an overshoot), stays, shrinks away and is hidden again
// kShownSeconds after it appeared; the sound plays on the kids side's effects player (when
// sound is on). A second save while the toast shows starts it again.
class SavedFeedback {
 public:
  static constexpr float kPopSeconds = 0.25f;
  static constexpr float kHideSeconds = 0.2f;
  static constexpr float kShownSeconds = 2.0f;  // from the save to hidden

  void Show(engine::GameObject* toast, const std::shared_ptr<engine::AudioClip>& sound);

 private:
  engine::Handle<engine::GameObject> toast_;  // the toast whose size restScale_ is
  engine::Vector3 restScale_{1, 1, 1};
  engine::TweenHandle animation_;
};

class Share : public engine::Component {
 public:
  static constexpr const char* kShareText = "Check out my new design!";
  static constexpr const char* kSubject = "Bramblet Colouring Book";
  static constexpr const char* kChooserTitle = "SHARE IMAGE USING:";

  // Both optional: shown and played when the host saved the picture (see SavedFeedback).
  engine::Handle<engine::GameObject> savedToast;
  std::shared_ptr<engine::AudioClip> savedSound;

  // Shares the picture file at `path` with the fixed text, subject and chooser title.
  void ShareScreenshot(std::string path);
  // The host's picture gallery folder ("" when the host knows none).
  std::string ReturnGalleryFolder();
  // Lets the host's media gallery pick up a new picture; the host does it on its interface
  // thread.
  void RefreshGalleryFolder(std::string path);

 private:
  SavedFeedback feedback_;
};

}  // namespace Tintwell
