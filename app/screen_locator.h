#pragma once
// Where things are on screen, for scripts that tap objects and buttons by name.
// Positions are screen pixels with the origin at the bottom left (the engine's convention).

#include <optional>
#include <string>

#include "engine/math/math.h"
#include "engine/reflect/value.h"

namespace engine {
class GameObject;
}

namespace bramblet {

// The centre of an object on screen: an interface element's rectangle (through its canvas's
// camera on a world-space canvas), or a world object's position seen by the main camera. Null
// when it is not on screen.
std::optional<engine::Vector2> ScreenCentreOf(const engine::GameObject* go);

// The shown, interactable button whose click is bound to this method (and argument, when
// given); null when there is none.
engine::GameObject* FindButtonBoundTo(const std::string& method, const engine::Value* argument);

// What is shown of the buttons bound to this method (and argument, when given): one shown and
// interactable; shown ones, none interactable; none shown.
enum class BoundButtonState { Interactable, NotInteractable, Absent };
BoundButtonState StateOfButtonsBoundTo(const std::string& method, const engine::Value* argument);

// Finds an object by path in the loaded scenes, inactive ones included: from a root, else
// under a holder at any depth (see GameObject::FindPath).
engine::GameObject* FindByPathIncludingInactive(const std::string& path);

}  // namespace bramblet
