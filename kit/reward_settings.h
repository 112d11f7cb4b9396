#pragma once
// RewardSettings: the parents' switch for the daily reward pop-up and the reminder
// notifications, a row of the settings pop-up. It sits on its own switch object and shows the
// "off" marker (the Image of its child "RewardsOnOff") while the switch is off. The choice is
// stored under "RewardsOn" (1 on, the default; 0 off) and saved at once. Turning it off cancels
// the pending reminder; the home hub then offers no reward and schedules no reminder. Turning it
// on again takes effect at the next start of the home hub.
//
// Like the sound switches it waits behind the parental gate the first time it is tapped after
// the pop-up opened.

#include "engine/core/component.h"

namespace bramblet {

class RewardSettings : public engine::Component {
 public:
  static constexpr const char* kKey = "RewardsOn";

  void RewardsOnOff();
  void OnEnable() override;

 private:
  void Toggle();
  void ShowMarker() const;
  bool unlocked_ = false;
};

}  // namespace bramblet
