#pragma once
// Tessera.LevelSelect: the level browser "LevelSelect": one large preview of the current level
// of the current theme, next and previous (wrapping), play, and back to the mode's theme screen.
// When it opens it checks the selection against the catalogue (the level count of the theme; a
// level outside it becomes 1; a theme that is not there goes back to the theme screen).

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Tessera {

class LevelSelect : public engine::Component {
 public:
  engine::Handle<engine::Image> image;  // the preview
  engine::Handle<engine::Text> label;   // "3 / 7" under the preview (optional)

  void UpdateLevelText();
  void GoNext();
  void GoLast();
  void GoGamePage();
  void GoBack();

  void Start() override;
  void Update() override;

 private:
  engine::Routine AfterPhysicsStep();
  bool ready_ = false;
  bool leaving_ = false;
};

}  // namespace Tessera
