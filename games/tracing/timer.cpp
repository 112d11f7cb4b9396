/*
 * Counts seconds while running and passes them to a text and a progress bar. Update feeds each
 * frame's time to Wait, which hands the bar the fractional count but rewrites the text only when
 * the whole second changes.
 */
#include "games/tracing/timer.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/text.h"
#include "games/tracing/progress.h"

namespace Letterwood {

void Timer::Awake() {
  if (!uiText) uiText = GetComponent<engine::Text>();
}

void Timer::Start() { StartTimer(); }

void Timer::StartTimer() {
  if (isRunning) return;
  timeInSeconds = 0;
  timeCounter = 0;
  sleepTime = 0.01f;
  isRunning = true;
  ApplyTime();
  if (Progress* p = progress.Get()) p->SetProgress(timeCounter);
}

// The count stays readable after stopping, but StartTimer begins again from 0 and does not resume
// it.
void Timer::Stop() { isRunning = false; }

void Timer::Reset() {
  Stop();
  // Stop has to come first, because StartTimer returns at once while the timer is running.
  StartTimer();
}

void Timer::Update() {
  if (isRunning) Wait(engine::Time::deltaTime);
}

void Timer::Wait(float seconds) {
  timeCounter += seconds;
  // For example, 2.98 plus 0.03 gives 3.01, so the text goes from 2 to 3.
  const int whole = static_cast<int>(std::floor(timeCounter));
  if (whole != timeInSeconds) {
    timeInSeconds = whole;
    ApplyTime();
  }
  if (Progress* p = progress.Get()) p->SetProgress(timeCounter);
}

void Timer::ApplyTime() {
  if (engine::Text* t = uiText.Get()) t->SetText(std::to_string(timeInSeconds));
}

std::string Timer::GetNumberWithZeroFormat(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

BRAMBLET_REGISTER(Timer, "Letterwood.Timer", engine::Component) {
  t.Field("uiText", &Timer::uiText);
  t.Field("timeInSeconds", &Timer::timeInSeconds);
  t.Field("progress", &Timer::progress);
  t.Field("isRunning", &Timer::isRunning);
  t.Field("timeCounter", &Timer::timeCounter);
  t.Field("sleepTime", &Timer::sleepTime);
  t.Method("Stop", &Timer::Stop);
  t.Method("Reset", &Timer::Reset);
  t.Method("ApplyTime", &Timer::ApplyTime);
}

}  // namespace Letterwood
