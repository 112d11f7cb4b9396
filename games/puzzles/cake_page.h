#pragma once
// Tessera.CakePage: the controller of "CakePage" (theme 8): the child picks one of three cakes,
// which slides onto the dish; picks one of three piping bags, which pipes cream dollops around
// the cake (13 on level 1, 12 in a cross on level 2); then places the decorations on the cake's
// board (Tessera.SceneBlocks) two at a time. The finished cake opens "Vectory". Back goes to
// the kids menu "menu".

#include <array>
#include <memory>
#include <vector>

#include "engine/core/run_state.h"
#include "engine/math/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "games/puzzles/board_page.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Tessera {

class SceneBlocks;

class CakePage : public BoardPage {
 public:
  // The first one started (for this run: engine/core/run_state.h)
  static engine::Handle<CakePage>& instance() { return engine::RunInstance<CakePage>(); }

  float screenScale = 1;  // 0.9 on wide screens
  engine::Handle<engine::GameObject> cream;  // the dollops' parent (children hidden at first)
  std::shared_ptr<engine::Sprite> cream1, cream2, cream3;
  engine::Handle<engine::GameObject> Canvas;    // parent of the board
  engine::Handle<engine::GameObject> CakeDish;  // where the chosen cake goes (+212 in x)
  engine::Handle<engine::GameObject> particalEffect;
  std::vector<engine::Handle<engine::SpriteRenderer>> blackParts;
  int nParts = 0;
  std::array<engine::Vector3, 4> SootherPositions{};

  void SelectCake(int num);
  void SelectCream(int num);
  void Retry();
  void GoBack();

  SceneBlocks* Board() const { return board_.Get(); }
  // Dollops piped so far.
  int dollops() const { return dollops_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Level 2's dollops: four arms of three in a cross, world positions and rotations.
  struct Dollop {
    engine::Vector3 position;
    float rotation;
    bool mirrored;
  };
  static const std::array<Dollop, 12> kLevel2Dollops;

 private:
  engine::Routine CreamAppend(int num);
  engine::Routine CreamCircle(int num);
  engine::Routine BackLater();
  void LoadCakeBlocks();
  // Moves an interface object to a point given in world units (the page's canvas is scaled so
  // that a canvas unit is a world unit, both centred on the screen).
  static void MoveTo(engine::GameObject* go, engine::Vector3 world, float seconds);

  engine::Handle<SceneBlocks> board_;
  int dollops_ = 0;
  bool cakeChosen_ = false, creamChosen_ = false, leaving_ = false;
};

}  // namespace Tessera
