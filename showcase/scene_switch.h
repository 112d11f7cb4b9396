#pragma once
// Gallery.SceneSwitch: loads another scene from a button ("arg": the scene's name).

#include <string>

#include "engine/core/component.h"

namespace bramblet::gallery {

class SceneSwitch : public engine::Component {
 public:
  // Loads the scene at the start of the next frame; a scene that does not exist is logged and
  // the current one stays.
  void Load(std::string scene);
};

}  // namespace bramblet::gallery
