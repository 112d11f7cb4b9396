#pragma once
// Tintwell.NativeShare: the colouring screen's share button. A tap takes a screenshot into the
// app's persistent data folder, waits until the file is there and hands it to the host's share
// call (see colouring/share.h). The button is off from the tap until the host has been called,
// so a second share cannot start in between. Where the host saves the picture (the desktop), a
// "saved" toast pops up for about two seconds with a sound.
//
// The screenshot is named "ScreenShot-" + local time "yyyy-MM-dd_HH-mm-ss" + ".png", so two
// shares in the same second write the same file: the older one is deleted before the new
// capture. If the file never appears the routine keeps looking every kPollSeconds and the
// button stays off; nothing is shown. Hiding the object (or disabling this component) drops a
// share being prepared and turns the button back on.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "games/colouring/share.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class AudioClip;
class Button;
class GameObject;
}  // namespace engine

namespace Tintwell {

// A wall-clock time as the device shows it (local time zone).
struct LocalTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The device's local time now.
LocalTime SystemLocalTime();

class NativeShare : public engine::Component {
 public:
  static constexpr const char* ScreenShotPrefix = "ScreenShot-";
  static constexpr const char* ScreenShotExtension = ".png";
  static constexpr float kPollSeconds = 0.05f;

  engine::Handle<engine::Button> shareButton;       // off while a share is prepared
  engine::Handle<engine::GameObject> savedToast;    // optional: shown after a save
  std::shared_ptr<engine::AudioClip> savedSound;    // optional: played after a save

  // Not fields: tests set them. The clock names the screenshot; the capture asks for the
  // screen to be written to a file (empty: the render system, at the end of this frame).
  std::function<LocalTime()> localTime = SystemLocalTime;
  std::function<void(const std::filesystem::path&)> captureScreen;

  // "ScreenShot-2026-12-23_09-05-07.png"
  static std::string ScreenshotFileName(const LocalTime& time);

  // The button's handler: a screenshot of the screen as it is at the end of this frame, shared
  // with `text` once written.
  void ShareScreenshotWithText(std::string text);
  // Hands the picture to the host's share call with `subject` as the chooser's title (and no
  // separate subject line). `url` is not used: the share carries the picture and the text only.
  // Shows the toast and plays the sound when the host saved the picture.
  void Share(const std::string& shareText, const std::string& imagePath, const std::string& url,
             const std::string& subject);

  // A share is being prepared (from the tap until the host was called).
  bool sharing() const { return sharing_; }

  void OnDisable() override;

 private:
  engine::Routine ShareWhenWritten(std::string text, std::filesystem::path path);
  void SetButton(bool on);

  bool sharing_ = false;
  engine::Coroutine routine_;
  SavedFeedback feedback_;
};

}  // namespace Tintwell
