/*
 * Each call is matched by name against the known methods, logged, and then answered with a
 * configured value, the quit callback, a picture copy or a web page. Page requests all end in
 * OpenPage; store pages pass through OpenStorePage first, which checks the id and builds the
 * address from the pattern. The folders, addresses and pattern are looked up when a call arrives,
 * so a setter takes effect from the next call. A request that cannot be carried out leaves a
 * warning in the log, and the caller gets monostate or an empty string.
 */
#include "engine/host/desktop_host.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "engine/host/launch_settings.h"
#include "engine/host/store_address.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Host methods that only matter on a phone (ads, notifications, cartoons, the UI thread).
constexpr std::array<std::string_view, 9> kPhoneOnlyMethods = {
    "AddBannerAds", "DestoryAds", "InitNativeAd", "ShowNativeAd", "HideNativeAd",
    "SendNotification", "CancelNotification", "PlayCartoon", "runOnUiThread"};

// Copies of one picture in the pictures folder: "a.png", "a (2).png" ... "a (9999).png".
constexpr int kMaxCopies = 9999;

// A folder as the same folder whatever way it was written: "a/./b/" and "a/b" compare equal.
std::filesystem::path SameFolder(const std::filesystem::path& folder) {
  // Compares text only: symbolic links are not resolved, and a relative path never equals the
  // absolute path of the same folder.
  std::filesystem::path p = folder.lexically_normal();
  // A trailing slash leaves an empty file name, so "a/b/" becomes "a/b" here; a bare root has no
  // relative part and stays whole.
  if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  return p;
}

// Gives null both for a missing argument and for one of another type. The pointer refers into
// `args`, so it must not outlive that vector.
const std::string* StringArg(const std::vector<HostValue>& args, std::size_t i) {
  return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as below 0x20,
    // refusing non-ASCII names.
    const auto u = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || u < 0x20 || u == 0x7F;
  });
}

// opener_ reads the member config_, since the parameter has been moved from by then. This relies
// on config_ being declared before opener_ in the class.
DesktopHost::DesktopHost(std::function<void()> onExit, DesktopHostConfig config)
    : onExit_(std::move(onExit)), config_(std::move(config)), opener_(config_.urlHandler) {}

bool DesktopHost::SetStorePagePattern(std::string pattern) {
  // Tries the pattern with the valid id "a", so an empty result can only be the pattern's fault.
  if (BuildStoreAddress(pattern, "a").empty()) {
    Log::Warning("host: ignored store page pattern ", FormatHostValue(pattern),
                 ": it needs \"{id}\" and must give an http or https address");
    return false;
  }
  config_.storePagePattern = std::move(pattern);
  return true;
}

std::string DesktopHost::StorePageUrl(std::string_view id) const {
  return BuildStoreAddress(config_.storePagePattern, id);
}

HostValue DesktopHost::Call(std::string_view method, const std::vector<HostValue>& args) {
  // A method handled further down must also be listed here, or it is turned away as unknown before
  // its branch is reached. RefreshGallery and the phone-only names match no branch and fall
  // through to the empty result.
  const bool known = method == "GetPackChannel" || method == "DoExit" || method == "GoPrivacy" ||
                     method == "GoRate" || method == "GoLLK" || method == "GoGlimmo" ||
                     method == "ShareImage" || method == "returnGalleryFolder" || method == "RefreshGallery" ||
                     std::find(kPhoneOnlyMethods.begin(), kPhoneOnlyMethods.end(), method) !=
                         kPhoneOnlyMethods.end();
  if (!known) {
    Log::Warning("host: unknown method ", FormatHostCall(method, args));
    return {};
  }
  Log::Info("host: ", FormatHostCall(method, args));

  if (method == "GetPackChannel") return config_.channel;
  if (method == "ShareImage") return SaveSharedPicture(args);
  if (method == "returnGalleryFolder") return PicturesFolder().string();
  if (method == "DoExit") {
    // Calling an empty std::function throws, so a host built without a callback only logs the
    // request.
    if (onExit_)
      onExit_();
    else
      Log::Warning("host: DoExit: no quit callback is set");
  } else if (method == "GoPrivacy") {
    OpenPage(method, config_.privacyUrl);
  } else if (method == "GoGlimmo") {
    OpenPage(method, config_.siblingGameUrl);
  } else if (method == "GoRate") {
    OpenStorePage(method, config_.appId);
  } else if (method == "GoLLK") {
    // GoLLK(packageName) and GoLLK(id, name): the first argument names the store page.
    const std::string* id = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    if (!id)
      Log::Warning("host: GoLLK needs a store id string as its first argument; nothing opened");
    else
      OpenStorePage(method, *id);
  }
  return {};
}

std::filesystem::path DesktopHost::DataFolder() const {
  return LaunchSettings::Current().dataFolder;
}

std::filesystem::path DesktopHost::PicturesFolder() const {
  return config_.picturesFolder.empty() ? LaunchSettings::Current().picturesFolder : config_.picturesFolder;
}

std::string DesktopHost::SaveSharedPicture(const std::vector<HostValue>& args) {
  namespace fs = std::filesystem;
  const std::string* imagePath = StringArg(args, 0);
  if (!imagePath || imagePath->empty()) {
    Log::Warning("host: ShareImage needs the picture's path as its first argument; nothing saved");
    return {};
  }
  const fs::path dataFolder = DataFolder();
  const fs::path picturesFolder = PicturesFolder();
  if (dataFolder.empty() || picturesFolder.empty()) {
    Log::Warning("host: ShareImage: no ", dataFolder.empty() ? "data" : "pictures", " folder is known; nothing saved");
    return {};
  }
  // Only the name is taken from the argument; the folder it names must be the data folder.
  const fs::path given(*imagePath);
  const std::string name = given.filename().string();
  // A bare "a.png" is refused as well: its parent path is empty and so differs from the data
  // folder.
  const bool inDataFolder = SameFolder(given.parent_path()) == SameFolder(dataFolder);
  // Looks at the path as written, because normalizing folds "data/x/../a.png" into "data/a.png",
  // which would pass the folder test.
  const bool hasDots = std::any_of(given.begin(), given.end(), [](const fs::path& part) { return part == ".."; });
  // The extension test is case-sensitive, so "a.PNG" is refused; a file named just ".png" has no
  // extension and is refused too.
  if (!IsPlainFileName(name) || !inDataFolder || hasDots || given.extension() != ".png") {
    Log::Warning("host: ShareImage: refused ", FormatHostValue(*imagePath),
                 ": not a .png picture directly in the data folder; nothing saved");
    return {};
  }
  const fs::path source = dataFolder / name;
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) {
    Log::Warning("host: ShareImage: the picture ", source.string(), " does not exist; nothing saved");
    return {};
  }
  // The return value is false when the folder already exists, so only `ec` tells a failure.
  fs::create_directories(picturesFolder, ec);
  if (ec) {
    Log::Warning("host: ShareImage: cannot make the pictures folder ", picturesFolder.string(), ": ", ec.message());
    return {};
  }
  const std::string stem = fs::path(name).stem().string();
  // Takes the lowest free number: with "a.png" and "a (2).png" present, the first two attempts
  // fail and n = 3 saves "a (3).png". Trying the copy itself leaves no gap between a check for the
  // name and its use.
  for (int n = 1; n <= kMaxCopies; ++n) {
    const fs::path target = picturesFolder / (n == 1 ? name : stem + " (" + std::to_string(n) + ").png");
    // copy_options::none fails on an existing target instead of replacing it.
    if (fs::copy_file(source, target, fs::copy_options::none, ec)) {
      Log::Info("host: ShareImage: saved ", target.string());
      return target.string();
    }
    if (ec == std::errc::file_exists) continue;
    Log::Warning("host: ShareImage: cannot save ", target.string(), ": ", ec.message());
    std::error_code ignored;
    fs::remove(target, ignored);  // a half-written copy; the target did not exist before
    return {};
  }
  Log::Warning("host: ShareImage: ", kMaxCopies, " copies of ", name, " already exist in ", picturesFolder.string(),
               "; nothing saved");
  return {};
}

void DesktopHost::OpenStorePage(std::string_view method, std::string_view id) {
  // An empty id here means missing configuration and gets its own message; an empty id from GoLLK
  // fails the validity test below.
  if (id.empty() && method == "GoRate") {
    Log::Warning("host: GoRate: no store id is configured for this app; nothing opened");
    return;
  }
  if (!IsValidStoreId(id)) {
    Log::Warning("host: ", method, ": refused store id ", FormatHostValue(std::string(id)),
                 ": not a store identifier; nothing opened");
    return;
  }
  // The id has passed its check, so an empty address means that the pattern lacks "{id}" or does
  // not give a web address. A pattern given to the constructor is not checked before this point.
  std::string url = StorePageUrl(id);
  if (url.empty()) {
    Log::Warning("host: ", method, ": the store page pattern ", FormatHostValue(config_.storePagePattern),
                 " gives no web address; nothing opened");
    return;
  }
  OpenPage(method, url);
}

void DesktopHost::OpenPage(std::string_view method, const std::string& url) {
  if (url.empty()) {
    Log::Warning("host: ", method, ": no page address is configured; nothing opened");
    return;
  }
  // The privacy and sibling-game addresses are stored unchecked by their setters, so this is where
  // they are tested.
  if (!IsWebAddress(url)) {
    Log::Warning("host: ", method, ": refused ", FormatHostValue(url), ": not an http or https address");
    return;
  }
  // Recorded before the observer runs and before the openPages test, so the observer sees the new
  // values and suppressed openings count too. Refused addresses never get this far.
  lastOpenedUrl_ = url;
  ++openCount_;
  if (observer_) observer_(url);
  if (!config_.openPages) {
    Log::Info("host: page opening is off; would open ", url);
    return;
  }
  Log::Info("host: opening ", url);
  opener_.Open(url);
}

}  // namespace engine
