#pragma once
// Letterwood.ShapesManager: one album of the tracing book (lowercase, uppercase, numbers,
// words). Its entries are traced in order; entry i has ID i + 1. The four managers are scene
// objects named "LShapesManager", "UShapesManager", "NShapesManager" and "SShapesManager": the
// first of each name made in a run is kept across scene loads, later ones remove themselves.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/reflect/field_codec.h"
#include "engine/render/sprite.h"

namespace Letterwood {

class ShapesManager : public engine::Component {
 public:
  struct Shape {
    std::shared_ptr<engine::Prefab> gamePrefab;  // the shape or word traced and shown
    std::shared_ptr<engine::Sprite> picture;     // the illustration on the game screen
    static void Describe(engine::RecordFields<Shape>& f) {
      f.Field("gamePrefab", &Shape::gamePrefab);
      f.Field("picture", &Shape::picture);
    }
  };

  std::vector<Shape> shapes;
  std::string shapeLabel = "Shape";   // the word the game's texts use ("Letter", "Number")
  std::string shapePrefix = "Shape";  // prefix of the album's stored keys
  std::string sceneName;              // the album's table scene

  // The live manager of that object name; null when there is none (an empty name included).
  static ShapesManager* Find(std::string_view objectName);
  // The manager the book's selection names; null (and the error "You have to start the game
  // from the Main scene" logged) when no album was chosen or its manager is gone.
  static ShapesManager* Selected();
  int Count() const { return static_cast<int>(shapes.size()); }
  // The entry of a 1-based ID; null when out of range.
  const Shape* Entry(int id) const;

  void Awake() override;
};

}  // namespace Letterwood
