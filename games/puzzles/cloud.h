#pragma once
// Tessera.Cloud: a cloud drifting left at 1 to 1.9 units a second (picked when it starts); past
// x = -13 it jumps 36 units to the right. Units are those of its parent (the scenes hang the
// clouds under a holder scaled so that a unit is 100 reference pixels).

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace Tessera {

class Cloud : public engine::Component {
 public:
  float speed = 1;
  engine::Vector3 move;

  void Start() override;
  void Update() override;
};

// Tessera.BackGround: a world background picture widened on wide screens: scale (120, 100, 1)
// when width / height is above 1.8888888, else (100, 100, 1); wider still when the screen
// would otherwise show past its edges.
class BackGround : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  void Fit();
  int w_ = 0, h_ = 0;
};

}  // namespace Tessera

namespace Tessera {

// Tessera.ScreenEdge: keeps a world object `fromRight` world units left of the right edge of the
// main camera's view, whatever the screen's shape (the tray column, its top and the cake's
// tray points follow the edge on every screen and after a resize).
class ScreenEdge : public engine::Component {
 public:
  float fromRight = 200;

  void Awake() override;
  void Update() override;

 private:
  void Fit();
  int w_ = 0, h_ = 0;
};

}  // namespace Tessera
