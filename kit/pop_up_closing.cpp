/*
 * Closes a pop-up by handing it to the MenuManager above it or, without one, by doing the closing
 * steps itself.
 */
#include "kit/pop_up_closing.h"

#include "engine/core/game_object.h"
#include "kit/escape_button_manager.h"
#include "kit/menu.h"
#include "kit/menu_manager.h"
#include "kit/sound_manager.h"

namespace bramblet {

void ClosePopUp(engine::GameObject* popUp) {
  if (!popUp) return;
  if (MenuManager* manager = popUp->GetComponentInParent<MenuManager>()) {
    manager->ClosePopUpMenu(popUp);
    return;
  }
  if (Menu* menu = popUp->GetComponent<Menu>()) menu->CloseMenu();
  if (MenuManager::state().activeMenu == popUp->name()) MenuManager::state().activeMenu.clear();
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_PopUpHide(0.4f);
  // The key carries the object's name, so renaming an open pop-up would leave its entry behind.
  EscapeButtonManager::RemoveEscapeButonFunction("ClosePopUpMenuEsc*" + popUp->name());
}

}  // namespace bramblet
