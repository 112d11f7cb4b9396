#pragma once
// HostActivity: the host activity's methods as game code calls them, one function per method,
// each a synchronous call by name through engine::Host on the main thread. Nothing is returned
// unless listed, and no caller looks at an outcome: a host without the method (the desktop, a
// test) simply does nothing.
//
// The ad methods (AddBannerAds, DestoryAds, InitNativeAd, ShowNativeAd, HideNativeAd) are not
// here on purpose: every ad call goes through the switchboard, promo/ads_manager.h, which
// decides whether the host hears of it.

#include <functional>
#include <string>

namespace bramblet {

class HostActivity {
 public:
  // The distribution channel of the installed build ("huawei", "xiaomi" ...). Empty when the
  // host does not answer with a string (a desktop without a configured channel).
  static std::string GetPackChannel();
  // Asks the host to end (or offer to end) the app.
  static void DoExit();
  // Shows the privacy policy.
  static void GoPrivacy();
  // Opens the store's rating page of this app (the argument 1 the host expects).
  static void GoRate();
  // Opens the store page of the app with this package name.
  static void GoLLK(const std::string& packageName);
  // Opens the store page of a promoted app, by store id and display name.
  static void GoLLK(const std::string& id, const std::string& name);
  // Opens the page of the sibling game.
  static void GoGlimmo();
  // Starts the host's cartoon player (the caller pauses its music first).
  static void PlayCartoon();
  // Schedules a local notification `delaySeconds` from now (decimal digits) with this text.
  static void SendNotification(const std::string& delaySeconds, const std::string& message, int id);
  // Drops the pending notification with this id.
  static void CancelNotification(int id);
  // Runs `task` on the host's interface thread. The desktop has one thread: the host is told
  // (so the call shows in its log) and the task runs at once, before this returns.
  static void RunOnUiThread(const std::function<void()>& task);
};

}  // namespace bramblet
