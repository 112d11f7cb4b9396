#pragma once
// Small registered components and a test asset type shared by the animation tests.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"  // before test_world.h: engine.h needs it complete
#include "engine/math/math.h"
#include "tests/support/test_world.h"

namespace engine::test {

// A picture stand-in: files "<path>.pic" whose text is the picture's name.
struct TestPicture {
  std::string name;
};

// Receives animation events and carries fields of every animatable kind.
class Receiver : public Component {
 public:
  std::shared_ptr<TestPicture> picture;
  Color tint = Color::white();
  float fill = 0;
  int level = 0;
  bool lit = false;
  Vector2 offset;
  std::string label;
  std::string playInUpdate;  // a state to Play from Update, once

  int hits = 0;
  std::vector<int> taken;
  std::vector<std::string> calls;

  void Hit() {
    ++hits;
    calls.push_back("Hit");
  }
  void Take(int v) {
    taken.push_back(v);
    calls.push_back("Take" + std::to_string(v));
  }
  void Vanish();
  void Update() override;
};

}  // namespace engine::test
