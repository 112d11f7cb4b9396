#pragma once
// SongSelectPanel: the piano's list of the song book, three columns of seven items. The first
// time the panel is shown it places its close button for the screen's shape and fills the list:
// item 0 is the template item SongItem itself (as the scene placed and labelled it), every later
// song gets a copy of it named "songItem" + the song's name, placed on the grid and labelled
// "N.name" (names of more than five characters are cut to four and "...").

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "games/music/piano_game.h"

namespace engine {
class GameObject;
}

namespace music {

class SongSelectPanel : public engine::Component {
 public:
  engine::Handle<engine::GameObject> songPanelClose;
  engine::Handle<engine::GameObject> SongItem;
  std::vector<engine::Handle<engine::GameObject>> SongItemArray;
  PianoMode NextMode = PianoMode::Play;
  float dx = 553;
  float dy = -114;
  int maxY = 7;  // items per column
  float x0 = -550;
  float y0 = 290;

  // The label of song `index` (0-based) with its name.
  static std::string ItemLabel(int index, const std::string& name);
  // Where item i goes (with maxY 0 every item sits in one column at x0).
  engine::Vector2 ItemPosition(int i) const;

  void OnEnable() override;

 private:
  void Layout();
  bool laidOut_ = false;
};

}  // namespace music
