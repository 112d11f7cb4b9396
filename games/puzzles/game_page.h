#pragma once
// Tessera.GamePage: the controller of the scene "GamePage", which plays one puzzle level of the
// shared selection. Colour-block mode places the level's piece template twice (the playable
// pieces and their black silhouettes) behind a cover shown at least 3 s; classic mode cuts the
// level's picture by its mask into 4, 6, 9 or 16 pieces over a grey board. Each snap shows the
// sparkle for 0.3 s; the finished picture plays the win sound and opens "Vectory".

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/run_state.h"
#include "engine/math/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "games/puzzles/board_page.h"
#include "games/puzzles/classic_cut.h"

namespace engine {
class GameObject;
class Prefab;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Tessera {

class PuzzleModule;

class GamePage : public BoardPage {
 public:
  // The first one started (for this run: engine/core/run_state.h)
  static engine::Handle<GamePage>& instance() { return engine::RunInstance<GamePage>(); }

  engine::Handle<engine::GameObject> image;           // the cover while the level is built
  engine::Handle<engine::GameObject> Canvas;          // parent of the board
  std::shared_ptr<engine::Prefab> PuzzleBackCommon;   // the classic board's frame
  engine::Handle<engine::GameObject> particalEffect;  // the snap sparkle
  std::vector<engine::Handle<engine::SpriteRenderer>> blackParts;
  int nParts = 0;
  double startDateTime = 0;  // game time when the page started, seconds

  void Retry();
  void GoBack();

  // The board of this page (null before it is built).
  PuzzleModule* Board() const { return board_.Get(); }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // How long the colour-block cover stays at the least, seconds.
  static constexpr double kCoverSeconds = 3.0;

 private:
  engine::Routine InitLater();
  engine::Routine BackLater();
  bool LoadColorBlocks();
  bool LoadClassicMode();
  void LeaveForMissingLevel();

  engine::Handle<PuzzleModule> board_;
  bool leaving_ = false;
};

}  // namespace Tessera
