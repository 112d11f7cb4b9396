/*
 * Handles one stroke of a shape: its fill, its numbers and the collider where tracing starts.
 * AutoFill and Reset run opposing routines on the same fill image, one raising the amount to 1 and
 * the other draining it to 0, so both stop running routines first. Whether the owning shape
 * enforces an order decides if a stroke that is not selected can still be started. Children are
 * found by name or tag on each call, so prefabs must keep these.
 */
#include "games/tracing/path.h"

#include <charconv>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "games/tracing/shape.h"

namespace Letterwood {

namespace {

engine::GameObject* Child(const engine::GameObject* go, std::string_view name) {
  engine::Transform* t = go->transform()->Find(name);
  return t ? t->gameObject() : nullptr;
}

// A stroke without a shape counts as ordered.
bool EnforcesOrder(const engine::Handle<Shape>& shape) { return !shape || shape->enablePriorityOrder; }

}  // namespace

void Path::Awake() {
  // A shape set beforehand is kept; otherwise the nearest one found through the parents is used.
  if (!shape) shape = gameObject()->GetComponentInParent<Shape>();
}

engine::Image* Path::FillImage() const {
  for (engine::Transform* child : transform()->children())
    if (child->gameObject()->tag() == "Fill") return child->gameObject()->GetComponent<engine::Image>();
  return nullptr;
}

engine::Collider2D* Path::StartCollider() const {
  engine::GameObject* start = Child(gameObject(), "Start");
  return start ? start->GetComponent<engine::Collider2D>() : nullptr;
}

// Reads the two numbers after the first and second hyphens: "Path-1-2" gives 1 and 2, and
// "Path-1-2-b" gives the same, since text from a third hyphen on is dropped. "Path-1" fails.
bool Path::ParseName(std::string_view name, int& from, int& to) {
  const std::size_t first = name.find('-');
  if (first == std::string_view::npos) return false;
  const std::size_t second = name.find('-', first + 1);
  if (second == std::string_view::npos) return false;
  const std::string_view a = name.substr(first + 1, second - first - 1);
  std::string_view b = name.substr(second + 1);
  if (const std::size_t third = b.find('-'); third != std::string_view::npos) b = b.substr(0, third);
  auto parse = [](std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole piece must be a number, so "2a" is refused instead of being read as 2.
    return ec == std::errc() && end == text.data() + text.size();
  };
  return parse(a, from) && parse(b, to);
}

void Path::AutoFill() {
  StopAllCoroutines();
  StartCoroutine(AutoFillRoutine());
}

engine::Routine Path::AutoFillRoutine() {
  // The image is looked up again at each step, so the routine ends by itself if the image is gone.
  while (engine::Image* fill = FillImage()) {
    if (fill->fillAmount >= 1) break;
    fill->SetFillAmount(fill->fillAmount + kFillStep);
    co_await engine::WaitForSeconds{kAutoFillWait};
  }
}

void Path::Reset() {
  // A stroke may still be filling up (or draining): its routine stops before the release
  // starts, or the two would fight over the amount and leave it stuck.
  StopAllCoroutines();
  SetNumbersVisibility(true);
  completed = false;
  // Without a fixed order all strokes are open, so this one becomes startable again right away; in
  // an ordered shape its turn is left to the shape.
  if (!EnforcesOrder(shape)) SetNumbersStatus(true);
  StartCoroutine(ReleaseRoutine());
}

engine::Routine Path::ReleaseRoutine() {
  while (engine::Image* fill = FillImage()) {
    if (fill->fillAmount <= 0) break;
    fill->SetFillAmount(fill->fillAmount - kFillStep);
    co_await engine::WaitForSeconds{kReleaseWait};
  }
}

void Path::SetNumbersStatus(bool status) {
  engine::GameObject* numbers = Child(gameObject(), "Numbers");
  // The collider is switched before the check for numbers, so a stroke without a "Numbers" child
  // still opens and closes. With status false, an untraced stroke of an unordered shape stays
  // open.
  if (status) EnableStartCollider();
  else if (EnforcesOrder(shape) || completed) DisableStartCollider();
  if (!numbers) return;
  for (engine::Transform* child : numbers->transform()->children()) {
    engine::GameObject* number = child->gameObject();
    if (number->tag() != "Number") continue;
    engine::Animator* animator = number->GetComponent<engine::Animator>();
    engine::Image* image = number->GetComponent<engine::Image>();
    if (status) {
      if (animator) animator->SetBool("Select", true);
      // The selected stroke's numbers are opaque; in an ordered shape the others fade to alpha
      // 0.3.
      if (image) image->color = {1, 1, 1, 1};
    } else if (EnforcesOrder(shape)) {
      if (animator) animator->SetBool("Select", false);
      if (image) image->color = {1, 1, 1, 0.3f};
    }
  }
}

// Hides or shows the number objects themselves, apart from the dimming done by SetNumbersStatus.
void Path::SetNumbersVisibility(bool visible) {
  engine::GameObject* numbers = Child(gameObject(), "Numbers");
  if (!numbers) return;
  for (engine::Transform* child : numbers->transform()->children())
    if (child->gameObject()->tag() == "Number") child->gameObject()->SetActive(visible);
}

void Path::EnableStartCollider() {
  if (engine::Collider2D* c = StartCollider()) c->SetEnabled(true);
}

void Path::DisableStartCollider() {
  if (engine::Collider2D* c = StartCollider()) c->SetEnabled(false);
}

BRAMBLET_REGISTER(Path, "Letterwood.Path", engine::Component) {
  t.Field("fillMethod", &Path::fillMethod);
  t.Field("type", &Path::type);
  t.Field("offset", &Path::offset);
  t.Field("flip", &Path::flip);
  t.Field("completeOffset", &Path::completeOffset);
  t.Field("quarterRestriction", &Path::quarterRestriction);
  t.Field("radialAngleOffset", &Path::radialAngleOffset);
  t.Field("completed", &Path::completed);
  t.Field("shape", &Path::shape);
  t.Method("AutoFill", &Path::AutoFill);
  t.Method("Reset", &Path::Reset);
  t.Method("EnableStartCollider", &Path::EnableStartCollider);
  t.Method("DisableStartCollider", &Path::DisableStartCollider);
}

}  // namespace Letterwood
