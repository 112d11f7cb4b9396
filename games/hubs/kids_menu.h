#pragma once
// menu: the kids menu's controller (scene "menu"). Its launchers open the colouring book, the
// drawing pad, the piano, the drum, the xylophone, the puzzles and the cake page, and start the
// host's cartoons; each plays the kids side's button sound and acts 0.4 s later (nothing
// blocks input here: two quick taps start two launches, each acting when its wait ends, unless
// the first one's scene has replaced the menu by then). Three pages
// of launchers sit on one strip (the third holds the big keyboard and the tracing book); the
// back key asks whether to quit the app (kit/quit_question.h) on a fresh press.
//
// Page positions are in the strip's scene units: one unit is 100 canvas units (the sprites'
// pixels per unit) and the origin is the middle of the screen. Page one is the strip at
// (0, 0, 0), page two at (-30, 0, 0), page three at (-60, 0, 0): each page's launchers are laid
// out 3000 canvas units to the right of the page before.
//
// The home button (GoHome) leads back to the home hub; without it the only way out of the kids
// menu would be quitting the app. When the menu starts, the home hub's car-wash song fades out
// and the kids song goes on (hub_music.h), so the two never play together.
//
// back: the return control of the scenes the kids menu opens: it resumes the kids music and
// loads "menu".

#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace bramblet {

class menu : public engine::Component {
 public:
  engine::Handle<engine::Text> VersionChannel;     // "<channel>_<version>", or "v<version>" without a channel
  // The strip of launchers (its object: a field typed as a transform cannot be set from a scene
  // file, since transforms are not registered component types).
  engine::Handle<engine::GameObject> ScrollContent;
  bool lastBackKey = false;                          // the back key was held last frame

  // One record per run (engine/core/run_state.h).
  struct State {
    int selectMode = 1;  // the last puzzle choice (1 to 5); the level selection reads it
  };
  static State& state();

  static constexpr float kLaunchDelay = 0.4f;
  // The strip's move from one page to the next, in strip units.
  static constexpr engine::Vector3 kPageStride{-30, 0, 0};
  static constexpr int kPageCount = 3;
  int page = 0;  // the page on the screen, 0 to kPageCount - 1
  // Canvas units per strip unit.
  static constexpr float kUnitsPerStripUnit = 100;

  // Launchers.
  void ShowPaint();        // colouring book ("SelectAlbum", in the background)
  void ShowEasypaint();    // drawing pad ("FreeDraw/FreeDraw", in the background)
  void ShowPiano();        // music paused; "piano" in the background
  void ShowDrum();         // music paused; "Drum" in the background
  void ShowXylophone();    // music paused; "Xylophone" in the background
  void ShowCartoon();      // music paused; the host's cartoon player
  void ShowKeyboard();     // music paused; "Keyboard" in the background
  void ShowTracing();      // the tracing book ("Tracing/Logo", in the background; its music pauses ours)
  // The puzzle and cake choice of the home hub; 1 to 5 are also kept in selectMode.
  void ChoseNextScene(int play);

  // Back to the home hub: the button sound, then "MainScene" 0.4 s later.
  void GoHome();

  // Paging: the button sound, then the strip to the next / the previous page (it stays at
  // the last / the first).
  void NextPage();
  void LastPage();

  // Routines: the launchers' delayed actions.
  engine::Routine LoadAfterDelay(std::string sceneName, bool pauseMusic);
  engine::Routine CartoonAfterDelay();
  engine::Routine PuzzleAfterDelay();

  void Start() override;
  void Update() override;

 private:
  void Launch(engine::Routine action);
  void SetStripPosition(engine::Vector3 stripUnits);
  void FitNextButton();
};

class back : public engine::Component {
 public:
  // Resumes the kids music (when it is not muted) and loads "menu" in place of this scene.
  void LoadMenuScene();
};

}  // namespace bramblet
