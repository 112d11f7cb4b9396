/*
 * Flips the stored reward switch once the parental gate has been passed. RewardsOnOff goes through
 * the gate while unlocked_ is false and straight to Toggle afterwards; OnEnable locks the row
 * again.
 */
#include "kit/reward_settings.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/store/settings.h"
#include "engine/ui/image.h"
#include "kit/daily_rewards.h"
#include "kit/notifications_manager.h"
#include "kit/parental_gate.h"
#include "kit/sound_manager.h"

namespace bramblet {

void RewardSettings::OnEnable() {
  unlocked_ = false;
  ShowMarker();
}

void RewardSettings::ShowMarker() const {
  engine::GameObject* go = gameObject()->FindChild("RewardsOnOff");
  if (auto* marker = go ? go->GetComponent<engine::Image>() : nullptr) marker->SetEnabled(!DailyRewards::RewardsOn());
}

void RewardSettings::Toggle() {
  const bool on = !DailyRewards::RewardsOn();
  engine::Settings::SetInt(kKey, on ? 1 : 0);
  engine::Settings::Save();
  if (!on) NotificationsManager::Cancel();
  if (SoundManager* s = SoundManager::Instance()) s->Play_ButtonClick();
  // Reads RewardsOn() again, so it has to come after SetInt.
  ShowMarker();
}

void RewardSettings::RewardsOnOff() {
  if (unlocked_) {
    Toggle();
    return;
  }
  // The row may be gone by the time the gate calls back; the handle then gives null, where a
  // captured this would dangle.
  const engine::Handle<RewardSettings> self(this);
  ParentalGate::Ask([self] {
    RewardSettings* row = self.Get();
    if (!row) return;
    row->unlocked_ = true;
    row->Toggle();
  });
}

BRAMBLET_REGISTER(RewardSettings, "RewardSettings", engine::Component) {
  t.Method("RewardsOnOff", &RewardSettings::RewardsOnOff);
}

}  // namespace bramblet
