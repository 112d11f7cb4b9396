#pragma once
// Letterwood.Timer: the tracing time of the shape on screen, shown as whole seconds, and the
// three-star bar (Progress) that follows it. The count is the frames' real duration: a frame
// of 1/60 s adds 1/60 s, however often a timed call could have run in it.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace Letterwood {

class Progress;

class Timer : public engine::Component {
 public:
  engine::Handle<engine::Text> uiText;  // the text on this object when unset
  int timeInSeconds = 0;
  engine::Handle<Progress> progress;
  bool isRunning = false;
  float timeCounter = 0;  // seconds
  float sleepTime = 0.01f;  // the shortest step the display is refreshed by (seconds)

  // Starts counting from 0 unless it already counts.
  void StartTimer();
  void Stop();
  void Reset();
  // Adds `seconds` of tracing time and shows it.
  void Wait(float seconds);
  void ApplyTime();
  static std::string GetNumberWithZeroFormat(int n);

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace Letterwood
