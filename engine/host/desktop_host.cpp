#include "engine/host/desktop_host.h"

#include <algorithm>
#include <array>

#include "engine/host/store_address.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Host methods that only matter on a phone (ads, notifications, cartoons, the UI thread).
constexpr std::array<std::string_view, 9> kPhoneOnlyMethods = {
    "AddBannerAds", "DestoryAds", "InitNativeAd", "ShowNativeAd", "HideNativeAd",
    "SendNotification", "CancelNotification", "PlayCartoon", "runOnUiThread"};

}  // namespace

DesktopHost::DesktopHost(std::function<void()> onExit, DesktopHostConfig config)
    : onExit_(std::move(onExit)), config_(std::move(config)), opener_(config_.urlHandler) {}

bool DesktopHost::SetStorePagePattern(std::string pattern) {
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
  const bool known = method == "GetPackChannel" || method == "DoExit" || method == "GoPrivacy" ||
                     method == "GoRate" || method == "GoLLK" || method == "GoGlimmo" ||
                     std::find(kPhoneOnlyMethods.begin(), kPhoneOnlyMethods.end(), method) !=
                         kPhoneOnlyMethods.end();
  if (!known) {
    Log::Warning("host: unknown method ", FormatHostCall(method, args));
    return {};
  }
  Log::Info("host: ", FormatHostCall(method, args));

  if (method == "GetPackChannel") return config_.channel;
  if (method == "DoExit") {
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

void DesktopHost::OpenStorePage(std::string_view method, std::string_view id) {
  if (id.empty() && method == "GoRate") {
    Log::Warning("host: GoRate: no store id is configured for this app; nothing opened");
    return;
  }
  if (!IsValidStoreId(id)) {
    Log::Warning("host: ", method, ": refused store id ", FormatHostValue(std::string(id)),
                 ": not a store identifier; nothing opened");
    return;
  }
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
  if (!IsWebAddress(url)) {
    Log::Warning("host: ", method, ": refused ", FormatHostValue(url), ": not an http or https address");
    return;
  }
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
