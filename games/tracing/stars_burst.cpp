/*
 * Throws the child images of one object outwards and destroys that object when its time is up.
 * Start records where each star rests and draws its random motion; after that nothing is
 * accumulated but the age. Place works out each pose afresh from the age and the recorded start,
 * so a long frame still lands on the same curve.
 */
#include "games/tracing/stars_burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"

namespace Letterwood {

void StarsBurst::Start() {
  stars_.clear();
  for (engine::Transform* child : transform()->children()) {
    auto* image = child->gameObject()->GetComponent<engine::Image>();
    if (!image) continue;
    Star s;
    s.image = engine::Handle<engine::Image>(image);
    const engine::Vector3 p = child->localPosition();
    s.start = {p.x, p.y};
    // All round, leaning upwards: the stars rise first and then rain down.
    const float angle = engine::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float speed = engine::Random::Range(minSpeed, maxSpeed);
    // The added 0.35 tilts the burst: at speed 400 a star sent straight up leaves at 460, one sent
    // straight down at only 180.
    s.velocity = {std::cos(angle) * speed, std::sin(angle) * speed * 0.8f + 0.35f * speed};
    s.spin = engine::Random::Range(-maxSpin, maxSpin);
    s.size = child->localScale().x;
    s.alpha = image->color.a;
    stars_.push_back(s);
  }
  age_ = 0;
  Place(0);
}

void StarsBurst::Update() {
  age_ += engine::Time::unscaledDeltaTime;
  if (age_ >= lifetime) {
    engine::Destroy(gameObject());
    return;
  }
  Place(age_);
}

void StarsBurst::Place(float t) {
  // A lifetime of zero or less counts as finished, which avoids dividing by zero.
  const float life = lifetime > 0 ? std::clamp(t / lifetime, 0.0f, 1.0f) : 1.0f;
  // Full size for the first third, then shrinking to nothing; fully opaque for half the life.
  const float size = life < 0.33f ? 1.0f : 1.0f - (life - 0.33f) / 0.67f;
  // At life 0.75 a star has half its alpha and about 0.37 of its size.
  const float fade = life < 0.5f ? 1.0f : 1.0f - (life - 0.5f) / 0.5f;
  for (Star& s : stars_) {
    engine::Image* image = s.image.Get();
    if (!image) continue;
    engine::Transform* tr = image->transform();
    tr->SetLocalPosition({s.start.x + s.velocity.x * t, s.start.y + s.velocity.y * t - 0.5f * gravity * t * t, 0});
    tr->SetLocalRotation(s.spin * t);
    // The floor at zero keeps rounding near the end from giving a negative, flipped scale.
    const float k = s.size * std::max(0.0f, size);
    tr->SetLocalScale({k, k, 1});
    image->color.a = s.alpha * std::max(0.0f, fade);
  }
}

BRAMBLET_REGISTER(StarsBurst, "Letterwood.StarsBurst", engine::Component) {
  t.Field("lifetime", &StarsBurst::lifetime);
  t.Field("minSpeed", &StarsBurst::minSpeed);
  t.Field("maxSpeed", &StarsBurst::maxSpeed);
  t.Field("gravity", &StarsBurst::gravity);
  t.Field("maxSpin", &StarsBurst::maxSpin);
}

}  // namespace Letterwood
