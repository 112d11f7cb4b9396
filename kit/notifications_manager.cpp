/*
 * Decides on each start which reminder, if any, should be pending. Start checks the parents'
 * switch first, then whether a first start was recorded, and acts through Schedule and Cancel.
 * Both use the same id, so a later start can withdraw what an earlier one scheduled.
 */
#include "kit/notifications_manager.h"

#include "engine/core/random.h"
#include "engine/core/wall_clock.h"
#include "engine/reflect/type_builder.h"
#include "engine/store/settings.h"
#include "kit/daily_rewards.h"
#include "kit/host_bridge.h"

namespace bramblet {

void NotificationsManager::Schedule(int delaySeconds, const std::string& message) {
  HostActivity::SendNotification(std::to_string(delaySeconds), message, kNotificationId);
}

void NotificationsManager::Cancel() { HostActivity::CancelNotification(kNotificationId); }

void NotificationsManager::Start() {
  // Returning before the key is stored means the first-start message is still to come once the
  // switch is turned on.
  if (!DailyRewards::RewardsOn()) {
    Cancel();
    return;
  }
  if (!engine::Settings::HasKey(kLastTimeKey)) {
    engine::Settings::SetString(kLastTimeKey, engine::WallClock::Now().ToString());
    engine::Settings::Save();
    Schedule(kFirstDelaySeconds, kMessages[0]);
    return;
  }
  // The index must stay within 0 to 3, so this relies on Range excluding its upper bound, 4.
  const int pick = engine::Random::Range(0, static_cast<int>(kMessages.size()));
  Cancel();
  Schedule(kLaterDelaySeconds, kMessages[static_cast<std::size_t>(pick)]);
}

BRAMBLET_REGISTER(NotificationsManager, "NotificationsManager", engine::Component) {
  t.Method("CancelAllNotifications", &NotificationsManager::CancelAllNotifications);
  t.Method("RegisterForLocalNottifications", &NotificationsManager::RegisterForLocalNottifications);
}

}  // namespace bramblet
