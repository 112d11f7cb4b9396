/*
 * Runs a pop-up's open and close as two halves around an animation. OpenMenu and CloseMenu fire
 * the trigger and block input; MenuOpened and MenuClosed, called when the animation ends, release
 * it again. The blocker and the animator are looked up on first use and kept in handles.
 */
#include "kit/menu.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "kit/block_all.h"

namespace bramblet {

// The blocker under "Canvas" is preferred. A handle that reads as null is looked up again, and the
// result may still be null.
engine::CanvasGroup* Menu::Blocker() {
  if (!BlockAll) {
    engine::CanvasGroup* found = FindBlockAll("Canvas/BlockAll");
    if (!found) found = FindBlockAll("BlockAll");
    BlockAll = found;
  }
  return BlockAll.Get();
}

engine::Animator* Menu::Animator() {
  if (!_animtor) _animtor = GetComponent<engine::Animator>();
  return _animtor.Get();
}

void Menu::Awake() {
  if (engine::RectTransform* rt = gameObject()->rectTransform()) {
    // Anchors at the parent's corners with no offset and no extra size give exactly the parent's
    // rectangle: 800 by 600 in a parent of 800 by 600.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 0};
  }
}

void Menu::OpenMenu() {
  engine::Animator* a = Animator();
  if (!a) {
    // No animation will report its end here, so the second half is run directly.
    MenuOpened();
    return;
  }
  a->SetTrigger("tOpen");
  a->ResetTrigger("tClose");
  ApplyBlockAll(Blocker(), true);
}

void Menu::CloseMenu() {
  engine::Animator* a = Animator();
  if (!a) {
    MenuClosed();
    return;
  }
  a->SetTrigger("tClose");
  a->ResetTrigger("tOpen");
  ApplyBlockAll(Blocker(), true);
}

void Menu::MenuOpened() { ApplyBlockAll(Blocker(), false); }

void Menu::MenuClosed() {
  ApplyBlockAll(Blocker(), false);
  gameObject()->SetActive(false);
}

void Menu::ResetObject() { gameObject()->SetActive(false); }

void Menu::DisableObject(std::string objectName) {
  if (engine::GameObject* go = engine::GameObject::Find(objectName)) go->SetActive(false);
}

BRAMBLET_REGISTER(Menu, "Menu", engine::Component) {
  t.Field("_animtor", &Menu::_animtor);
  t.Field("BlockAll", &Menu::BlockAll);
  t.Method("OpenMenu", &Menu::OpenMenu);
  t.Method("CloseMenu", &Menu::CloseMenu);
  t.Method("MenuOpened", &Menu::MenuOpened);
  t.Method("MenuClosed", &Menu::MenuClosed);
  t.Method("ResetObject", &Menu::ResetObject);
  t.Method("DisableObject", &Menu::DisableObject);
}

}  // namespace bramblet
