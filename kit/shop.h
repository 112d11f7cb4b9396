#pragma once
// Shop: the star-award service of the car wash (one per run, kept across scene loads). It owns
// the run's GameData, loads it when it is created, and adds stars with a counting display: the
// reward for a watched video (50 stars) and the garage's count-up after a wash.
//
// Counting: the shown value climbs by random whole steps of about a fifth of the award every
// 0.05 s and always ends on the exact total, whatever the award (steps are at least one star).
// The stars are stored before the counting starts.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/singleton.h"
#include "kit/game_data.h"
#include "kit/star_account.h"

namespace engine {
class Text;
}

namespace bramblet {

class Shop : public engine::Component, public engine::Singleton<Shop>, public StarAccount {
 public:
  static constexpr int kVideoReward = 50;
  static constexpr float kCountStepSeconds = 0.05f;

  GameData gameData;

  int StarsToAdd = 0;
  int StarsToAddStart = 0;
  bool bShopWatchVideo = false;  // set in the scene: the next watched video pays 50 stars
  std::vector<engine::Handle<engine::Text>> txtDispalyStars;  // refreshed by an award; may be empty
  std::vector<engine::Handle<engine::Text>> txtFields;        // driven by the value count-up
  int StartVal = 0;
  int ValToAdd = 0;

  // Logs "WATCH VIDEO"; the desktop has no videos to show.
  void WatchVideo();
  // Called by the host when a rewarded video ends.
  void FinishWatchingVideo(bool bVideoOdgledan);
  // Adds stars, stores them, and counts `txtStars` (message + value) or every star display up.
  void AnimiranjeDodavanjaZvezdica(int starsToAdd, engine::Text* txtStars, const std::string& message);
  // Counts the texts of txtFields from start to start + add without touching the stars.
  void AnimiranjeDodavanjaVrednosti(int start, int add, const std::string& message);

  engine::Routine animShopCoins(engine::Handle<engine::Text> txtStars, std::string message);
  engine::Routine animShopStarsAllTextFilds();
  engine::Routine animValue(std::string message);

  // The next step of a count-up of `total`: between the two bounds, at least 1.
  static int CountStep(int lowerBound, int upperBound);

  // The star account of the run (kit/star_account.h): the shell's daily reward pays here.
  int Stars() const override { return gameData.TotalStars; }
  void DepositWithoutSaving(int stars) override;

  void Awake() override;
  void OnDestroy() override;

 private:
  void RestartCoinsSound();
};

}  // namespace bramblet
