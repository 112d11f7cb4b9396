/*
 * Gathers the pointer events that the recorder components receive into one process-wide log, plus
 * a copy of the latest event, so a test can send input and then compare names and order.
 */
#include "tests/engine/ui/ui_test_util.h"

#include "engine/reflect/type_builder.h"

namespace engine::test {
namespace {

// Take() leaves this alone, so after a drain it still holds the previous event.
PointerEventData gLast;

void Record(const Component* c, const char* what, PointerEventData& e) {
  PointerRecorder::Log().push_back(Cat(c->gameObject()->name(), ":", what));
  gLast = e;
}

}  // namespace

std::vector<std::string>& PointerRecorder::Log() {
  static std::vector<std::string> log;
  return log;
}

// The copy comes before the clear because Log() hands out the live list; a second call in a row
// returns an empty one.
std::vector<std::string> PointerRecorder::Take() {
  auto out = Log();
  Log().clear();
  return out;
}

PointerEventData& PointerRecorder::Last() { return gLast; }

void PointerRecorder::Note(const char* what, PointerEventData& e) { Record(this, what, e); }

// These recorders share PointerRecorder's log, so events of different objects and recorder types
// stay in the order they arrived.
void ClickRecorder::OnPointerDown(PointerEventData& e) { Record(this, "Down", e); }
void ClickRecorder::OnPointerUp(PointerEventData& e) { Record(this, "Up", e); }
void ClickRecorder::OnPointerClick(PointerEventData& e) { Record(this, "Click", e); }
void DragRecorder::OnBeginDrag(PointerEventData& e) { Record(this, "BeginDrag", e); }
void DragRecorder::OnDrag(PointerEventData& e) { Record(this, "Drag", e); }
void DragRecorder::OnEndDrag(PointerEventData& e) { Record(this, "EndDrag", e); }
void HoverRecorder::OnPointerEnter(PointerEventData& e) { Record(this, "Enter", e); }
void HoverRecorder::OnPointerExit(PointerEventData& e) { Record(this, "Exit", e); }

BRAMBLET_REGISTER(PointerRecorder, "Test.PointerRecorder", Component) {}
BRAMBLET_REGISTER(ClickRecorder, "Test.ClickRecorder", Component) {}
BRAMBLET_REGISTER(DragRecorder, "Test.DragRecorder", Component) {}
BRAMBLET_REGISTER(HoverRecorder, "Test.HoverRecorder", Component) {}

}  // namespace engine::test
