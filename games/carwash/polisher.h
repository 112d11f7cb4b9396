#pragma once
// Polisher (tool "09", "Tools/Polisher"): buffs the wax the cloth laid on. Every 0.5 s of dragging
// the first wax part under the finger gets a hit, if it is polishable (waxed and not yet
// polished); four hits fade the wax (it only ever gets fainter) and the fourth starts the part's
// sparkles ("CAR/Sparkles/sp1" … "sp5") and earns a star. waxStatus is -1 for a part that cannot
// be polished, else the polisher hits so far; the cloth sets it back to 0.

#include <array>
#include <string>

#include "engine/core/routine.h"
#include "engine/ui/event_handlers.h"
#include "games/carwash/hand_tool.h"

namespace engine {
class ParticleSystem;
}

namespace bramblet {

class Polisher : public HandTool,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
 public:
  static constexpr int kParts = 5;
  static constexpr int kPolishedAt = 3;
  std::array<engine::Handle<engine::ParticleSystem>, kParts> psSparkles{};
  std::array<int, kParts> waxStatus{-1, -1, -1, -1, -1};

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  // Turns every sparkle's emission off (the cloth waxes again).
  void StopSparcles();
  void TestWax();
  engine::Routine CleanWax(std::string name);

 private:
  void Place(engine::Vector2 screen);
  bool fetched_ = false;
};

}  // namespace bramblet
