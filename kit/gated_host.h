#pragma once
// GatedHost: the host bridge every game reaches (engine::Host::Current()) once the program has
// installed it around the real host. It is the one place that sees every outbound call, so no
// game needs code of its own for it:
//   - calls that leave the app or reach the outside world wait behind the parental gate and
//     reach the real host only once it is passed (IsGated);
//   - DoExit waits behind the quit question and reaches the real host only on Yes;
//   - everything else (the channel, ads, notifications, saving a picture into the pictures
//     folder, the gallery) goes straight through.
// A gated call returns monostate at once: none of them has a result.
//
// Sharing: the desktop host's ShareImage only saves into the user's pictures folder, which
// needs no gate. A host whose ShareImage opens a share sheet (sending the picture out) must be
// wrapped with shareLeavesApp set, and then ShareImage is gated too (it returns "" at once).

#include <string_view>
#include <vector>

#include "engine/host/host_bridge.h"

namespace bramblet {

class GatedHost : public engine::HostBridge {
 public:
  explicit GatedHost(engine::HostBridge& inner, bool shareLeavesApp = false)
      : inner_(inner), shareLeavesApp_(shareLeavesApp) {}

  engine::HostValue Call(std::string_view method, const std::vector<engine::HostValue>& args) override;

  // Whether a call of this method waits behind the parental gate on this host.
  bool IsGated(std::string_view method) const;

 private:
  engine::HostBridge& inner_;
  bool shareLeavesApp_;
};

}  // namespace bramblet
