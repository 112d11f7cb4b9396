#pragma once
// A headless world for the colouring tests: the fill service, the kids-side sound services and
// the undo and redo buttons in a scene, and helpers to make textures from text pictures.

#include <memory>
#include <string>
#include <vector>

#include "games/colouring/flood_fill.h"
#include "games/colouring/shapes_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/games/colouring/fill_fixture.h"
#include "tests/support/test_world.h"

namespace Tintwell::test {

inline engine::test::TestWorldOptions RealContent() {
  engine::test::TestWorldOptions o;
  o.useRealContent = true;
  return o;
}

class ColouringWorld : public ::testing::Test {
 public:
  ColouringWorld() : world(RealContent()) {}

  void SetUp() override {
    world.WriteContent("scenes/Colouring.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "FloodFill", "components": [{"type": "Tintwell.FloodFill"}]},
      {"prefab": "prefabs/TesseraAudio"},
      {"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"}], "children": [
        {"name": "UndoButton", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "RedoButton", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");
    world.LoadScene("Colouring");
    world.Step();
    fill = FloodFill::Instance();
    ASSERT_NE(fill, nullptr);
  }

  // What the colouring screen does at its start: its brush colours become fillable, so that
  // undo (a fill from the brush colour back) and fills over colour are not dropped.
  void AllowBrushes() {
    for (Color32 c : {kRed, kBlue, kGreen}) fill->allowedColors.push_back(c);
  }

  static bool Interactable(const char* name) {
    return engine::GameObject::Find(name)->GetComponent<engine::Button>()->interactable;
  }

  // An on-screen image showing a texture made from a text picture.
  static engine::Image* ImageOf(const std::vector<std::string>& rows, const std::string& name = "Shape") {
    auto texture = std::make_shared<engine::Texture>(Picture(rows));
    engine::GameObject* go = engine::GameObject::Create(name, true);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Create(texture);
    return image;
  }
  static std::vector<std::string> RowsOf(const engine::Image* image) { return Rows(image->sprite->texture()->pixels()); }

  // A manager created with the given albums in place before it loads the stored histories.
  static ShapesManager* MakeManager(std::vector<ShapesManager::Album> albums, int selectedAlbum = 0) {
    engine::GameObject* go = engine::GameObject::Create("ShapesManager");
    go->SetActive(false);
    auto* manager = go->AddComponent<ShapesManager>();
    manager->albums = std::move(albums);
    manager->selectedAlbum = selectedAlbum;
    go->SetActive(true);
    return manager;
  }
  static ShapesManager::Album AlbumOf(int shapes) {
    ShapesManager::Album a;
    a.shapes.resize(static_cast<std::size_t>(shapes));
    return a;
  }

  engine::test::TestWorld world;
  FloodFill* fill = nullptr;
};

}  // namespace Tintwell::test
