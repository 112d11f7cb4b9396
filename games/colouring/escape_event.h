#pragma once
// Tintwell.EscapeEvent: the back key of the colouring book's scenes (album choice, album tables,
// the colouring screen), one per scene. A back press (the frame the key goes down) or the
// scene's home button (OnHomeButtonClick) either leads to `sceneName` or, with
// `leaveTheApplication`, back to the kids menu "menu" with the colouring music paused, so the
// kids menu's own song is the only one (the colouring book never quits the app).
//
// "Album" stands for the current album set's table: with UIEvents::state().flag 2 the back key loads
// "AlbumB", with any other flag "Album".
//
// When the scene starts the component also places the promotion (the list at the left edge in
// every scene; the tile at the container's top right corner, 120 units in and 120 down in
// "SelectAlbum" and "Album", 260 down in "Game", scaled 1.3; other scenes keep the tile they
// had) and sets the ads: "SelectAlbum" shows the banner, "Album" shows it and hides the
// native ad, "Game" closes the banner, other scenes leave them.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/routine.h"

namespace Tintwell {

class EscapeEvent : public engine::Component {
 public:
  std::string sceneName;            // where the back key leads; empty: nowhere
  bool leaveTheApplication = false;  // back to the kids menu instead

  // The kids menu's scene.
  static constexpr std::string_view kMenuScene = "menu";
  // The tile's place, from the container's top right corner, and its scale.
  static constexpr engine::Vector2 kTileOffset{-120, -120};
  static constexpr engine::Vector2 kGameTileOffset{-120, -260};
  static constexpr float kTileScale = 1.3f;

  // The scene a back press loads for a configured name and album flag: "Album" follows the
  // flag (2: "AlbumB"), every other name is itself. Empty for an empty name.
  static std::string TargetScene(std::string_view sceneName, int albumFlag);

  // What the back key does. A load started here and not yet done makes further presses do
  // nothing, so a child pressing twice does not load the scene twice (or restart the music).
  void OnEscapeClick();
  // The scene's home button: the colouring menus' click (SoundManager), then OnEscapeClick.
  void OnHomeButtonClick();

  void Start() override;
  void Update() override;

 private:
  engine::Routine LoadAndWait(std::string name);
  void PlacePromotion(std::string_view scene) const;
  static void SetAds(std::string_view scene);

  bool loading_ = false;
};

}  // namespace Tintwell
