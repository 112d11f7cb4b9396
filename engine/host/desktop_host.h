#pragma once
// The host of the desktop program. It logs every call as one info line
// (`host: GoLLK("com.example.app", "Name")`), answers GetPackChannel with the configured
// channel, ends the app on DoExit through the quit callback, and opens store, privacy and
// sibling-game pages in the desktop's browser. Ads, notifications, cartoons and runOnUiThread
// have no desktop counterpart: they are logged and do nothing. Unknown methods are logged as
// warnings and return monostate.
//
// Pictures. A phone shares a picture through its share sheet; the desktop has none, so
//   ShareImage(string imagePath, string text, string subject, string chooserTitle)
// copies the picture into the pictures folder (created when missing) and returns the path of
// the copy as a string, or "" when nothing was saved. An existing file is never replaced: the
// copy of "a.png" becomes "a (2).png", "a (3).png" ... The picture must be a ".png" file that
// lies directly in the data folder: the path's folder must be the data folder itself and its
// name a plain file name (IsPlainFileName); both paths are rebuilt from the configured folders
// and that name, so nothing outside them is read or written. Text, subject and chooser title
// only matter to a share sheet and are logged.
//   returnGalleryFolder() returns the pictures folder as a string ("" when none is known).
//   RefreshGallery(string path) tells a phone's media gallery about a new file: logged only.
//
// Store pages are built from a pattern in which "{id}" stands for the store identifier. An
// identifier that arrives as an argument is accepted only when IsValidStoreId holds; a
// rejected one is logged and nothing opens.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/host_bridge.h"
#include "engine/host/url_opener.h"

namespace engine {

// The default store-page pattern: the public web page of an Android package in the main
// Android app store. The app sets its own through DesktopHostConfig.
inline constexpr std::string_view kDefaultStorePagePattern =
    "https://play.google.com/store/apps/details?id={id}";

struct DesktopHostConfig {
  std::string channel;                                    // GetPackChannel's answer
  std::string appId;                                      // this app's store id, for GoRate
  std::string storePagePattern{kDefaultStorePagePattern}; // GoRate and GoLLK; contains "{id}"
  std::string privacyUrl;                                 // GoPrivacy's page
  std::string siblingGameUrl;                             // GoGlimmo's page
  bool openPages = true;       // false: log and remember the address but start no browser
  std::string urlHandler = "xdg-open";
  // Where ShareImage saves pictures. Empty: LaunchSettings::Current()'s picturesFolder at the
  // time of the call. It reads them from the run's data folder (LaunchSettings::dataFolder).
  std::filesystem::path picturesFolder;
};

// A name that stays inside the folder it is joined to: not empty, not "." or "..", and
// without '/', '\\' or control characters.
bool IsPlainFileName(std::string_view name);

class DesktopHost : public HostBridge {
 public:
  // `onExit` is called on DoExit and should end the app (for instance stop the frame loop).
  explicit DesktopHost(std::function<void()> onExit = {}, DesktopHostConfig config = {});

  HostValue Call(std::string_view method, const std::vector<HostValue>& args) override;

  void SetChannel(std::string channel) { config_.channel = std::move(channel); }
  void SetAppId(std::string appId) { config_.appId = std::move(appId); }
  // Returns false (and keeps the old pattern) unless the pattern contains "{id}" and yields
  // a web address for a valid id.
  bool SetStorePagePattern(std::string pattern);
  void SetPrivacyUrl(std::string url) { config_.privacyUrl = std::move(url); }
  void SetSiblingGameUrl(std::string url) { config_.siblingGameUrl = std::move(url); }
  // Headless runs and tests switch real opening off; addresses are still logged and kept.
  void SetOpenPages(bool open) { config_.openPages = open; }
  void SetPicturesFolder(std::filesystem::path folder) { config_.picturesFolder = std::move(folder); }
  const DesktopHostConfig& Config() const { return config_; }

  // The store page for an identifier, or empty when the identifier is not valid.
  std::string StorePageUrl(std::string_view id) const;

  // The last address opened, or that would have been opened with opening switched off
  // (empty when none). OpenCount counts them.
  const std::string& LastOpenedUrl() const { return lastOpenedUrl_; }
  int OpenCount() const { return openCount_; }
  // Called with every address as it is opened (or would be).
  void SetOpenObserver(std::function<void(const std::string&)> observer) { observer_ = std::move(observer); }

  // The folders ShareImage uses now: the run's data folder, and the configured pictures folder
  // or else the launch settings' one.
  std::filesystem::path DataFolder() const;
  std::filesystem::path PicturesFolder() const;

  // Waits for the browser launchers started so far to end (tests).
  void WaitForLaunchers() { opener_.WaitForHandlers(); }
  // At most `seconds` (quitting); true when none is left running.
  bool WaitForLaunchers(double seconds) { return opener_.WaitForHandlers(seconds); }

 private:
  void OpenPage(std::string_view method, const std::string& url);
  void OpenStorePage(std::string_view method, std::string_view id);
  // ShareImage: the saved copy's path, or "" (with a warning saying why).
  std::string SaveSharedPicture(const std::vector<HostValue>& args);

  std::function<void()> onExit_;
  DesktopHostConfig config_;
  UrlOpener opener_;
  std::string lastOpenedUrl_;
  int openCount_ = 0;
  std::function<void(const std::string&)> observer_;
};

}  // namespace engine
