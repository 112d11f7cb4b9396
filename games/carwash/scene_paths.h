#pragma once
// Finding the wash scene's objects by path. The vehicle "CAR" is not a root of the scene (it
// stands in its holder), so a path such as "CAR/Mask/Dirt/Dirt1" is looked up from the first
// shown object named "CAR" wherever it is; other paths are looked up as the engine does.

#include <string_view>

namespace engine {
class GameObject;
}

namespace bramblet {

// The shown object at `path`: from a root, or else from the first shown object named like the
// path's first part. Null when there is none (or it is hidden).
engine::GameObject* FindInScene(std::string_view path);
// The object at `path` below a shown first part, shown or hidden (tools wait hidden for their
// turn).
engine::GameObject* FindEvenHidden(std::string_view path);

}  // namespace bramblet
