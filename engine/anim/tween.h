#pragma once
// Tweens: a property driven from its current value to a target over a duration along an
// easing curve.
//
//   Tween::Move(piece->transform(), home, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Snap(); });
//   Tween::Scale(t, Vector3::one(), 0.3f).ReplaceRunning();
//   Tween::Fade(image, 0.0f, 0.2f).SetDelay(1.0f);
//   auto s = Tween::Sequence(gameObject());
//   s.Append(Tween::MoveLocal(t, a, 1)).Join(Tween::Fade(img, 1, 1)).AppendInterval(0.5f)
//    .AppendCallback([] { ... });
//   co_await s.WaitForCompletion();               // from a routine
//
// Timing. Tweens run in the engine's animation phase, before animators, on scaled game time
// (SetUpdate(true): unscaled). A tween made before the animation phase (in Update, a routine,
// between frames) advances by that frame's time in it — so a move re-issued every frame still
// makes headway; one made by a tween callback during the phase starts in the next frame.
// After the delay the tween reads its start value, then writes
// start + (target − start) × Ease(progress) every frame; at the end it writes the target
// exactly, calls OnComplete once and is gone. Duration 0 ends in the first animation phase.
//
// Ownership. A tween belongs to a game object (the transform's or component's object, or the
// owner given to To and Sequence). When that object — or the tweened component — is
// destroyed the tween is killed silently: no further writes, no callback. A tween without an
// owner lives until it ends or is killed. Handles are plain values: a handle of a finished,
// killed or destroyed tween is inactive and every call on it does nothing.
//
// Rotations are degrees about z; by default a rotation takes the shorter way round (350° to
// 10° turns +20°); RotateMode::Full turns the whole numeric difference (0° to 720° is two
// turns). The default ease is Ease::OutQuad.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/anim/ease.h"
#include "engine/math/math.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
class GameObject;
class Transform;

enum class LoopType : unsigned char { Restart, Yoyo };
enum class RotateMode : unsigned char { Shortest, Full };

class TweenHandle {
 public:
  TweenHandle() = default;

  // ---- settings (chainable; meant right after creation) ----
  TweenHandle& SetEase(Ease::Type ease);
  // Seconds to wait before starting (the start value is read after the delay).
  TweenHandle& SetDelay(float seconds);
  // Plays `loops` times in all (-1: forever). Restart jumps back to the start value; Yoyo
  // plays every second loop backwards. The delay is waited once. Sequences loop by Restart.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: advances by unscaled time (runs while the game is paused by Time::timeScale = 0).
  TweenHandle& SetUpdate(bool unscaledTime);
  // The target is an offset from the start value instead of an absolute value.
  TweenHandle& SetRelative(bool relative = true);
  // Called once when the tween ends by itself or by Complete(); never when it is killed or its
  // owner is destroyed. Replaces an earlier callback.
  TweenHandle& OnComplete(std::function<void()> callback);
  // Kills every other running tween of the same kind on the same target (position, scale,
  // rotation, or the same field of the same component), so that this one alone drives it.
  TweenHandle& ReplaceRunning();

  // ---- sequences (on a handle made by Tween::Sequence; logged and ignored otherwise) ----
  // The tween given must be new (not yet started, not in another sequence); from then on the
  // sequence drives it.
  TweenHandle& Append(TweenHandle tween);  // after everything added so far
  TweenHandle& Join(TweenHandle tween);    // together with the previous Append/Join/Insert
  TweenHandle& Insert(float atSeconds, TweenHandle tween);
  TweenHandle& AppendInterval(float seconds);
  TweenHandle& AppendCallback(std::function<void()> callback);
  TweenHandle& InsertCallback(float atSeconds, std::function<void()> callback);

  // ---- control ----
  // True until the tween has ended, been killed, or lost its owner.
  bool IsActive() const;
  bool IsPlaying() const;  // active and not paused
  void Pause();
  void Play();
  // Stops it where it is, without the callback (with complete: as Complete()).
  void Kill(bool complete = false);
  // Jumps to the end value (a sequence: every part to its end, callbacks in order), calls
  // OnComplete, and ends the tween.
  void Complete();
  // Seconds played since the delay ended (0 before), all loops included.
  float Elapsed() const;
  // A wait for routines: co_await handle.WaitForCompletion() resumes once the tween is inactive.
  WaitUntil WaitForCompletion() const;

  bool operator==(const TweenHandle&) const = default;

  // Engine bookkeeping.
  TweenHandle(std::uint32_t index, std::uint64_t serial) : index_(index), serial_(serial) {}
  std::uint32_t index() const { return index_; }
  std::uint64_t serial() const { return serial_; }

 private:
  std::uint32_t index_ = 0;
  std::uint64_t serial_ = 0;  // 0: the empty handle
};

class Tween {
 public:
  Tween() = delete;

  // World position / local position / RectTransform anchored position to a target.
  static TweenHandle Move(Transform* transform, Vector3 target, float seconds);
  static TweenHandle MoveLocal(Transform* transform, Vector3 target, float seconds);
  static TweenHandle MoveAnchored(Transform* rectTransform, Vector2 target, float seconds);
  // Local scale.
  static TweenHandle Scale(Transform* transform, Vector3 target, float seconds);
  // World / local rotation in degrees about z.
  static TweenHandle Rotate(Transform* transform, float degrees, float seconds, RotateMode mode = RotateMode::Shortest);
  static TweenHandle RotateLocal(Transform* transform, float degrees, float seconds,
                                 RotateMode mode = RotateMode::Shortest);
  // The alpha of a component: its Color field `field` (default "color") when it has one,
  // otherwise its float field "alpha" (a canvas group). Found by name through reflection.
  static TweenHandle Fade(Component* component, float alpha, float seconds, std::string_view field = {});
  // The component `typeName` on the object ("Image", "CanvasGroup"), faded as above.
  static TweenHandle Fade(GameObject* object, std::string_view typeName, float alpha, float seconds);
  // A numeric field by name: float or int, or one channel of a vector / colour field
  // ("fillAmount", "color.a", "anchoredPosition.x").
  static TweenHandle Field(Component* component, std::string_view field, float target, float seconds);
  // A whole Color field by name.
  static TweenHandle ColorField(Component* component, std::string_view field, Color target, float seconds);
  // Any float through a getter and a setter; owner (may be null) bounds its life.
  static TweenHandle To(GameObject* owner, std::function<float()> getter, std::function<void(float)> setter,
                        float target, float seconds);
  // An empty sequence (see TweenHandle's sequence calls); owner (may be null) bounds its life.
  static TweenHandle Sequence(GameObject* owner = nullptr);

  // Kills every tween owned by the object (complete: completes them instead). Returns how many.
  static int Kill(GameObject* owner, bool complete = false);
  static void KillAll();
  // Number of tweens alive and not yet ended (sequence parts included).
  static int ActiveCount();
};

}  // namespace engine
