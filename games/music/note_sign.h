#pragma once
// NoteSign: the marker above the key the child must press next. Its animator plays "NoteShow"
// (the sign falls onto its place above the key), "NotePending" and "NoteVanish". A thrown sign
// flies on a parabola to a target in a set time (for animation events; the piano places signs
// directly). Positions are world units.

#include "engine/core/component.h"

namespace music {

class NoteSign : public engine::Component {
 public:
  float speedx = 0, speedy = 0;
  float xx = 0, yy = 0;
  float g = 0;
  float TargetTime = 0;
  float targetXX = -1, targetYY = -1;
  float ctime = 0;

  void StartShow();
  void StartPending();
  void StartVanish();
  // Throws the sign from where it is to (targetX, targetY), arriving after targetTime seconds.
  // A time of 0 or less puts it there at once (no speed can be computed from it).
  void StartThrow(float targetX, float targetY, float targetTime, bool topMost);
  void StartBounce();
  void SetType(int type);

  void FixedUpdate() override;

 private:
  void Play(const char* state);
};

}  // namespace music
