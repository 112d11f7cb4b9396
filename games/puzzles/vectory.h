#pragma once
// Tessera.Vectory: the win screen "Vectory": the finished picture (or, after a cake, the cake
// level's background) and the celebration of floating balloons, bubbles or rockets. Ten
// seconds in, the next-level button moves to the middle of the screen (one move, started once).
// The next level wraps from the theme's last level to its first.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace Tessera {

class Vectory : public engine::Component {
 public:
  engine::Handle<engine::Image> image;             // the finished picture
  engine::Handle<engine::GameObject> nextLevel;    // the next-level button
  float timeSpace = 0;                             // seconds since the screen started
  std::shared_ptr<engine::Sprite> cakeBg1, cakeBg2;
  engine::Handle<engine::GameObject> background;  // the cake's backdrop (hidden until a cake is won)

  static constexpr float kNextLevelDelay = 10;    // seconds before the button comes in
  static constexpr float kNextLevelMove = 2;      // seconds the move takes

  void GoNextLevel();
  // Whether the button's move to the middle has started.
  bool nextLevelMoving() const { return moveStarted_; }

  void Start() override;
  void Update() override;

 private:
  engine::Routine StartCelebration();
  bool moveStarted_ = false;
  bool leaving_ = false;
};

}  // namespace Tessera
