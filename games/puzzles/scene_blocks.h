#pragma once
// Tessera.SceneBlocks: the cake's board: the drag-and-snap board with the cake's rules. Pieces
// whose names end in the same two characters are interchangeable ("part0102" and "part0202"
// are both cherries), so a drop takes the nearest free home slot of its kind within reach; a
// slot is filled once. Pieces come two at a time to the tray points "model" and "model1", and
// the silhouettes of a slot are named "character" + the last four characters of its name.

#include <string>
#include <vector>

#include "games/puzzles/puzzle_module.h"

namespace Tessera {

class SceneBlocks : public PuzzleModule {
 public:
  static inline engine::Handle<SceneBlocks> Instance;

  std::vector<std::string> partContainer;  // names of the home slots already filled
  bool isPlace = false;                    // the last drop found its slot taken
  engine::Vector3 modelPotion, modelPotion1;
  float xfactor = 600, yfactor = 150, distance = 300;  // authored, read by no step

  void InitPartsCakeBlock();
  void Retry() override;
  void CheckFinish() override;

  void Start() override;
  void OnDestroy() override;

 protected:
  void OnPress(int index) override;
  void OnRelease(engine::Vector3 pointer) override;
  void Relayout() override;

 private:
  void RepackCake();
  void ShowCakeSilhouette(const std::string& pieceName, bool shown);
  void ReadTrayPoints();
};

}  // namespace Tessera
