#include "kit/gated_host.h"

#include <algorithm>
#include <array>
#include <string>

#include "kit/parental_gate.h"
#include "kit/quit_question.h"

namespace bramblet {

namespace {
// Store pages and rating, the promoted apps, the sibling game, the privacy page, the cartoons.
constexpr std::array<std::string_view, 5> kLeavesApp = {"GoRate", "GoLLK", "GoGlimmo", "GoPrivacy", "PlayCartoon"};
}  // namespace

bool GatedHost::IsGated(std::string_view method) const {
  if (method == "ShareImage") return shareLeavesApp_;
  return std::find(kLeavesApp.begin(), kLeavesApp.end(), method) != kLeavesApp.end();
}

engine::HostValue GatedHost::Call(std::string_view method, const std::vector<engine::HostValue>& args) {
  if (method == "DoExit") {
    QuitQuestion::Ask([this] { inner_.Call("DoExit", {}); });
    return {};
  }
  if (!IsGated(method)) return inner_.Call(method, args);
  ParentalGate::Ask([this, name = std::string(method), args] { inner_.Call(name, args); });
  return {};
}

}  // namespace bramblet
