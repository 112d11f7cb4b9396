#pragma once
// ButtonSelectTool: a tool button with its five stars ("HolderStars/Star1" … "Star5", each with
// an animator flag "starAchieved"). ButtonControll is the same press behaviour without stars.
//
// Press behaviour: a press arms the button; sliding off it disarms it (non-interactable, trigger
// "Highlighted") until the next press, so a finger that slides away does not click.

#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace bramblet {

class ButtonControll : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerExitHandler {
 public:
  bool changeInteractable = true;
  bool bPointerIn = false;
  bool bPointerUp = true;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;

 protected:
  engine::Animator* Anim() const;
  engine::Button* Btn() const;
};

class ButtonSelectTool : public ButtonControll {
 public:
  int stars = 0;  // the stars shown (0 … 5)

  // Lights star 1 … 5 (other values are ignored) with the "Star" sound; the fifth finishes the
  // button: trigger "ActionComplete" and no more clicks.
  void AddStar(int value);
  // Clears the five stars and makes the button clickable again.
  void ResetAllStars();
};

}  // namespace bramblet
