#pragma once
// CleaningCloth (tool "08", "Tools/CleaningCloth"): rubbed over the body it lays wax on the five
// parts "CAR/Mask/Wax/Wax1" … "Wax5". Every 0.5 s of dragging the first wax part under the finger
// gets a hit; the wax shows up over four hits (invisible, a quarter, two thirds, nearly opaque) and
// the fourth earns a star. Every hit makes its part polishable again for the Polisher and turns
// all sparkles off.

#include <array>
#include <string>

#include "engine/core/routine.h"
#include "engine/ui/event_handlers.h"
#include "games/carwash/hand_tool.h"

namespace bramblet {

class Polisher;

// The wax part a name stands for: "Wax1" … "Wax5" give 1 … 5, anything else 0.
int WaxPartOf(const std::string& name);

class CleaningCloth : public HandTool,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
 public:
  static constexpr int kParts = 5;
  static constexpr int kWaxedAt = 3;  // the count before the hit that finishes the wax
  std::array<int, kParts> waxStatus{};
  engine::Handle<Polisher> polisher;

  void Awake() override;
  void OnDisable() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  void TestWax();
  engine::Routine AddWax(std::string name);

 private:
  void Place(engine::Vector2 screen, bool turn);
};

}  // namespace bramblet
