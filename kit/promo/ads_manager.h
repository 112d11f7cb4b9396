#pragma once
// AdsManager: the switchboard every banner and native-ad call of the games goes through. The
// host shows the ads; the game only says when. Two switches turn each kind off per
// distribution channel; they start on and are set once per run from the ad switch file
// "CarWashNEWAD1027.json" on the promotion server:
//
//   {"huawei": {"showNative": true, "showBanner": false}, "xiaomi": {...}, "vivo": {...},
//    "oppo": {...}}
//
// The channel the host reports is mapped to one of those four groups (ChannelGroup). A file
// that cannot be fetched or read leaves the switches as they are; nothing is shown to the child.
//
// The switches are the run's (state()); the calls are static. The registered component
// "AdsManager" only carries the download: the fetch runs on a hidden object kept across scene
// loads, so a slow server still sets the switches after the splash has handed over to the home hub.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace bramblet {

class AdsManager : public engine::Component {
 public:
  // Banner calls reach the host while this is true.
  // The switches and the channel: one record per run (engine/core/run_state.h), starting as below.
  struct State {
    bool showBanner = true;
    bool showNative = true;
    std::string Channel;
    engine::Handle<AdsManager> runner;  // the hidden object that carries the downloads
  };
  static State& state();
  // Native-ad calls reach the host while this is true.
  // The channel string the host reported at start-up; empty until the splash sets it. The
  // promotion list waits for it to become non-empty.

  // The name of the ad switch file on the promotion server.
  static constexpr std::string_view kConfigFile = "CarWashNEWAD1027.json";

  // The routine that fetches the switch file and sets both switches for `channel`. Logs
  // "读取CarWashNEWAD失败" when the request fails, else "channel=<lower-cased channel>", then
  // "showNative:True|False" and "showBanner:True|False". A group or field that is missing or
  // not a JSON boolean ends the routine where it is found (native is set before banner).
  static engine::Routine GetADInfo(std::string channel);
  // Starts GetADInfo(channel) on the run's download object (made on first use, kept across
  // scene loads). Returns the started routine.
  static engine::Coroutine StartGetADInfo(std::string channel);

  // The switch group of a channel, by its lower-cased name: "honor"/"huawei" -> "huawei";
  // "mi"/"xiaomi"/"redmi" -> "xiaomi"; "vivo" -> "vivo"; anything else (empty too) -> "oppo".
  static std::string ChannelGroup(std::string_view channel);

  // The ad calls. Each passes one integer 1 to the host when its switch allows it.
  // InitBanner: logs "显示banner", then AddBannerAds (only while showBanner).
  static void InitBanner();
  // CloseBanner: logs "关闭banner", then DestoryAds (always: a banner shown before the switch
  // went off must still be removable).
  static void CloseBanner();
  // InitNativeAd / ShowNativeAd / HideNativeAd, only while showNative. `where` names the
  // placement for the reader of the code; the host is not told.
  static void InitNativeAds();
  static void ShowNativeAds(std::string_view where);
  static void HideNativeAds();
};

// AdsInit: an empty marker component kept for scenes that carry it; it has no behaviour.
class AdsInit : public engine::Component {};

}  // namespace bramblet
