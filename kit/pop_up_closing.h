#pragma once
// Closing a pop-up of a car-wash scene from a control inside the pop-up (its close button, the
// rate pop-up's choices), the way the scene's pop-up manager closes it: the pop-up's Menu plays
// its close animation, MenuManager::state().activeMenu is cleared when it names this pop-up, the hide
// sound plays 0.4 s later and the pop-up's own back-key entry is removed (no other).

namespace engine {
class GameObject;
}

namespace bramblet {

// Through the MenuManager above the pop-up when there is one, else by the same steps here.
// Null does nothing.
void ClosePopUp(engine::GameObject* popUp);

}  // namespace bramblet
