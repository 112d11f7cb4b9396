#pragma once
// Letterwood.GameManager: the game screen of the tracing book. It shows one album entry at a
// time (a letter, a digit, or a word of several letters) with its number, instruction line,
// picture and pencils; hands the pointer to the stroke being traced (see Path for the fills);
// and when every stroke is traced it stores the result (stars by time, the next entry
// unlocked, each stroke's colour; one save of the store) and shows the win dialog.
//
// Units: world units of the main camera for positions; seconds for times.

#include <memory>
#include <string>

#include "engine/core/run_state.h"
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/object.h"

namespace engine {
class AudioClip;
class Collider2D;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine

namespace Letterwood {

class CompoundShape;
class Path;
class Pencil;
class Shape;
class ShapesManager;
class Timer;
class WinDialog;

class GameManager : public engine::Component {
 public:
  // The scene's game manager; null when there is none.
  static GameManager* Instance() { return instance_().Get(); }

  bool isRunning = true;
  engine::Handle<Pencil> currentPencil;
  engine::Handle<engine::Text> shapeOrder;
  engine::Handle<engine::Text> writeText;
  engine::Handle<engine::GameObject> shapeParent;
  engine::Handle<Shape> shape;
  // Tracing state.
  engine::Handle<Path> path;
  engine::Handle<engine::Image> pathFillImage;
  engine::Vector2 clickPostion;
  engine::Vector2 direction;
  float angle = 0, angleOffset = 0, fillAmount = 0, clockWiseSign = 1;
  float targetQuarter = 90;

  engine::Handle<engine::GameObject> hand;  // the hand that follows the pointer
  engine::Vector3 cursorDefaultSize{1, 1, 1}, cursorClickSize{1, 1, 1};
  engine::Handle<engine::GameObject> brightEffect;  // sparkles under the pointer while it is down
  engine::Handle<engine::ParticleSystem> completeEffect;
  engine::Handle<Timer> timer;
  engine::Handle<WinDialog> winDialog;
  std::shared_ptr<engine::AudioClip> completedSFX, correctSFX, lockedSFX;
  engine::Handle<ShapesManager> shapesManager;
  engine::Handle<engine::Image> shapePicture;

  // The entry on screen: 1-based ID in the album.
  int SelectedID() const;

  void CreateShape();
  void NextShape();
  void PreviousShape();
  void ResetShape();
  void OnShapeComplete();
  void StartAutoTracing(Shape* s);
  void PlayCorrectSFX();
  void EnableHand();
  void DisableHand();
  void SetHandDefaultSize();
  void SetHandClickSize();
  void EnableGameManager() { isRunning = true; }
  void DisableGameManager() { isRunning = false; }
  void SetShapeOrderColor();

  // Tracing.
  void OnStartHitCollider(engine::Collider2D* collider);
  void RadialFill();
  void LinearFill();
  void PointFill();
  void CheckPathComplete();
  bool CheckShapeComplete() const;
  void ResetPath();
  void ReleasePath();
  void ResetTargetQuarter() { targetQuarter = 90; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SaveShapeStatus();
  void ShowPicture();
  void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);
  // The collider tagged `tag` under a world point; null when there is none.
  static engine::Collider2D* ColliderAt(engine::Vector2 world, std::string_view tag);
  engine::Vector2 pointerWorld_;
  // The running manager, for this run (engine/core/run_state.h)
  static engine::Handle<GameManager>& instance_() { return engine::RunInstance<GameManager>(); }
};

}  // namespace Letterwood
