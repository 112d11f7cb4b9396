#pragma once
// Letterwood.Progress: the three-star bar beside the timer. The bar empties over the two-star
// time plus one second; up to the shape's three-star time all three stars shine (green), up to
// its two-star time two (yellow), after that one (red).

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Letterwood {

class GameManager;

// WinDialog.StarsNumber: the stars a result earns, as ONE 0, TWO 1, THREE 2.
enum class StarsNumber { ONE = 0, TWO = 1, THREE = 2 };

class Progress : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> starOff, starOn;
  std::vector<engine::Handle<engine::Image>> levelStars;  // three
  engine::Handle<GameManager> gameManager;
  engine::Handle<engine::Image> progressImage;  // this object's image when unset
  StarsNumber starsNumber = StarsNumber::THREE;

  void SetProgress(float time);
  // The stars of `time` for a shape with these limits (seconds).
  static StarsNumber StarsFor(float time, int threeStars, int twoStars);

  void Awake() override;

 private:
  void ShowStars(int on);
};

}  // namespace Letterwood
