/*
 * Maintains the parent and child links and converts positions, rotations and scales between local
 * and world space. No world value is stored: each query walks the parent chain, so a change to a
 * parent shows at once in its descendants. A transform without a parent is listed in its scene's
 * roots instead of a children list. RectTransform derives its local position from anchors by
 * overriding the virtual accessors, and the matrix and position code here goes through those
 * accessors, so it serves both kinds.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
// The list that holds t and sets its order: the parent's children, or the scene's roots. Null when
// t has neither parent nor scene.
std::vector<Transform*>* SiblingList(Transform* t) {
  if (Transform* p = t->parent()) return const_cast<std::vector<Transform*>*>(&p->children());
  Scene* s = t->gameObject()->scene();
  return s ? &s->roots : nullptr;
}
}  // namespace

// Leaves the object's scene pointer as it was; SetParent(null) relies on that to find the roots
// list to join.
void Transform::DetachFromParent() {
  std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
  if (!list) {
    Scene* s = gameObject()->scene();
    if (s) list = &s->roots;
  }
  if (list) list->erase(std::remove(list->begin(), list->end(), this), list->end());
  parent_ = nullptr;
}

// Does not remove the child from an earlier list, so detach it first or it will be listed twice. A
// negative index or one past the end appends.
void Transform::AttachChild(Transform* child, int index) {
  child->parent_ = this;
  if (index < 0 || index > static_cast<int>(children_.size())) children_.push_back(child);
  else children_.insert(children_.begin() + index, child);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
  // World values and the active state must be read before detaching, since they depend on the old
  // parent chain.
  Vector3 worldPos = position();
  float worldRot = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = gameObject()->activeInHierarchy();

  DetachFromParent();
  if (parent) {
    parent->AttachChild(this);
    gameObject()->SetSceneRecursive(parent->gameObject()->scene());
  } else {
    Scene* s = gameObject()->scene();
    if (s) s->roots.push_back(this);
  }

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Divides out the parent's scale per axis: world scale 2 under a parent of 4 gives local 0.5.
    // Where the parent's scale is 0 no local value could restore it, so the world scale is stored
    // as is.
    Vector3 ps = parent ? parent->lossyScale() : Vector3{1, 1, 1};
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                   ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
  }

  // A root counts as having an active parent. Moving an object can switch it on or off without its
  // own flag changing; the engine is told only when the effective state differs.
  bool parentActive = !parent || parent->gameObject()->activeInHierarchy();
  bool nowActive = gameObject()->activeSelf() && parentActive;
  if (nowActive != wasActive) {
    if (Engine* e = Engine::CurrentOrNull()) e->ActiveChanged(gameObject(), nowActive);
    else gameObject()->RefreshActiveInHierarchy(parentActive);
  } else {
    gameObject()->RefreshActiveInHierarchy(parentActive);
  }
}

// Walks one path segment at a time from this transform. Empty segments and "." stay put, so an
// empty path returns this transform and "a//b" equals "a/b"; ".." climbs and fails above a root.
// Among children of equal name the first in sibling order wins.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part == "..") {
      t = t->parent_;
      if (!t) return nullptr;
    } else if (!part.empty() && part != ".") {
      const Transform* next = nullptr;
      for (Transform* c : t->children_)
        if (c->gameObject()->name() == part) {
          next = c;
          break;
        }
      if (!next) return nullptr;
      t = next;
    }
    start = end + 1;
  }
  return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, since the walk starts there.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
  auto* list = SiblingList(const_cast<Transform*>(this));
  if (!list) return 0;
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
  auto* list = SiblingList(this);
  if (!list) return;
  list->erase(std::remove(list->begin(), list->end(), this), list->end());
  // Clamped after the removal, so the list size is the last valid position: with three siblings
  // two remain, and a huge index becomes 2, the end.
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, this);
}

Vector3 Transform::localPosition() const { return localPosition_; }
void Transform::SetLocalPosition(Vector3 p) { localPosition_ = p; }

Affine2D Transform::LocalMatrix() const {
  Vector3 p = localPosition();
  return Affine2D::TRS({p.x, p.y}, localRotation_, {localScale_.x, localScale_.y});
}

Affine2D Transform::LocalToWorld() const {
  Affine2D m = LocalMatrix();
  // Each ancestor's matrix goes on the left, so a point passes through the nearest space first and
  // the root's last.
  for (const Transform* t = parent_; t; t = t->parent_) m = t->LocalMatrix() * m;
  return m;
}

Vector3 Transform::position() const {
  Vector3 lp = localPosition();
  Vector2 p = parent_ ? parent_->LocalToWorld().Apply({lp.x, lp.y}) : Vector2{lp.x, lp.y};
  float z = lp.z;
  // z is a plain sum up the chain, untouched by scale or rotation; SetPosition subtracts the same
  // sum to invert it.
  for (const Transform* t = parent_; t; t = t->parent_) z += t->localPosition().z;
  return {p.x, p.y, z};
}

void Transform::SetPosition(Vector3 world) {
  float parentZ = 0;
  for (const Transform* t = parent_; t; t = t->parent_) parentZ += t->localPosition().z;
  Vector2 local = parent_ ? parent_->WorldToLocal().Apply({world.x, world.y}) : Vector2{world.x, world.y};
  SetLocalPosition({local.x, local.y, world.z - parentZ});
}

float Transform::rotation() const {
  float r = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) r += t->localRotation_;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  float parentRot = parent_ ? parent_->rotation() : 0;
  localRotation_ = worldDegrees - parentRot;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) {
    s.x *= t->localScale_.x;
    s.y *= t->localScale_.y;
    s.z *= t->localScale_.z;
  }
  return s;
}

void Transform::Translate(Vector3 delta) { SetPosition(position() + delta); }

// ---- RectTransform -------------------------------------------------------------------------

Rect RectTransform::ParentRect() const {
  // With no parent, or one that is a plain Transform, the zero rectangle makes anchors contribute
  // nothing, so the size is just sizeDelta. Otherwise rect() recurses up the chain.
  if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return {0, 0, 0, 0};
}

Vector2 RectTransform::AnchorReference() const {
  Rect pr = ParentRect();
  Vector2 amin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
  Vector2 amax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
  return {amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
}

Rect RectTransform::rect() const {
  Rect pr = ParentRect();
  // Anchors 0 to 1 in a parent 200 wide with sizeDelta -20 give a width of 180.
  float w = (anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x;
  float h = (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

Vector3 RectTransform::localPosition() const {
  Vector2 p = AnchorReference() + anchoredPosition;
  return {p.x, p.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
  // Inverse of localPosition(): the anchors stay and the offset absorbs the move. The x and y of
  // localPosition_ are not used for rectangles.
  anchoredPosition = Vector2{p.x, p.y} - AnchorReference();
  localPosition_.z = p.z;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect pr = ParentRect();
  if (axis == 0) sizeDelta.x = size - (anchorMax.x - anchorMin.x) * pr.width;
  else sizeDelta.y = size - (anchorMax.y - anchorMin.y) * pr.height;
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
  Rect r = rect();
  Affine2D m = LocalToWorld();
  out[0] = m.Apply({r.xMin(), r.yMin()});
  out[1] = m.Apply({r.xMin(), r.yMax()});
  out[2] = m.Apply({r.xMax(), r.yMax()});
  out[3] = m.Apply({r.xMax(), r.yMin()});
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
  // Tested in local space, so rotated and scaled rectangles need no special case. Points on the
  // edges count as inside.
  Vector2 local = InverseTransformPoint(world);
  Rect r = rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine

// Registered so that fields can refer to transforms of other objects ("Canvas/Content");
// an object's transform comes with it and is never added by type.
#include "engine/reflect/type_builder.h"
namespace engine {
BRAMBLET_REGISTER(Transform, "Transform", Component) {}
BRAMBLET_REGISTER(RectTransform, "RectTransform", Transform) {}
}  // namespace engine
