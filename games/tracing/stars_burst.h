#pragma once
// Letterwood.StarsBurst: the motion of the stars effect (prefabs/tracing/StarsEffect): every
// child Image of this object is one little star. When it starts, each star gets a direction
// all round (a little upwards on average), a speed in [minSpeed, maxSpeed] canvas units per
// second and a spin; then it flies out, falls with `gravity` (units per second squared), shrinks
// and fades over `lifetime` seconds. When the lifetime is over the object destroys itself.
// Directions, speeds and spins come from the run's seeded random source, so a run with --seed
// repeats the same burst. It runs on the unscaled clock (the win dialog shows while the game
// may be paused).

#include <vector>

#include "engine/math/math.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
}

namespace Letterwood {

class StarsBurst : public engine::Component {
 public:
  float lifetime = 1.1f;   // seconds
  float minSpeed = 380, maxSpeed = 900;
  float gravity = 1400;
  float maxSpin = 360;     // degrees per second, either way

  // Seconds since it started.
  float age() const { return age_; }
  // Stars flying (the children with an Image).
  std::size_t starCount() const { return stars_.size(); }

  void Start() override;
  void Update() override;

 private:
  struct Star {
    engine::Handle<engine::Image> image;
    engine::Vector2 start, velocity;
    float spin = 0, size = 1, alpha = 1;
  };
  void Place(float t);
  std::vector<Star> stars_;
  float age_ = 0;
};

}  // namespace Letterwood
