#pragma once
// NotificationsManager: the reminder notification, scheduled through the host each time the
// component starts (on the home hub). The first start ever stores its time under "LastTime" and
// reminds in one day with "Please, help me clean my car"; every later start cancels the pending
// reminder and schedules one of four messages, picked at random, in two days. Every reminder
// has the id 11223380, so there is never more than one pending.
//
// With the parents' switch off (RewardSettings, "RewardsOn" 0) nothing is scheduled and any
// pending reminder is cancelled.

#include <array>
#include <string>

#include "engine/core/component.h"

namespace bramblet {

class NotificationsManager : public engine::Component {
 public:
  static constexpr int kNotificationId = 11223380;
  static constexpr int kFirstDelaySeconds = 86400;
  static constexpr int kLaterDelaySeconds = 172800;
  static constexpr const char* kLastTimeKey = "LastTime";
  static constexpr std::array<const char*, 4> kMessages{"Please, help me clean my car", "Help policeman and wash his car",
                                                        "Car Wash today?", "Good day for Car Wash!"};

  // The host calls: "SendNotification" with the delay as decimal text, the message and the id;
  // "CancelNotification" with the id.
  static void Schedule(int delaySeconds, const std::string& message);
  static void Cancel();

  // The platform's own registration and bulk cancel; the desktop needs neither.
  void CancelAllNotifications() {}
  void RegisterForLocalNottifications() {}

  void Start() override;
};

}  // namespace bramblet
