#pragma once
// Transform: position, rotation (degrees about the view axis) and scale of a game object
// relative to its parent, and the parent/child links of the scene graph. z of a position is
// kept for authoring and sorting only; the maps between spaces are 2D.
//
// RectTransform: the transform of an interface element. Its rectangle is placed inside the
// parent's rectangle by anchors (fractions of the parent's size), a pivot (fraction of its own
// size), an anchored position (pivot offset from the anchor point, in the parent's units) and a
// size delta (its size minus the anchors' span). On a canvas, world units are screen pixels.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class Transform : public Component {
 public:
  Transform* parent() const { return parent_; }
  // Re-parents this transform (null makes it a root of its scene). With worldPositionStays the
  // world position, rotation and scale are kept; otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const { return children_.size(); }
  Transform* GetChild(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view path) const;  // a descendant by relative path, inactive too
  bool IsChildOf(const Transform* ancestor) const;
  Transform* root() const;

  // Order among siblings; drawing and hit testing of interface elements follow it.
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

  virtual Vector3 localPosition() const;
  virtual void SetLocalPosition(Vector3 p);
  float localRotation() const { return localRotation_; }  // degrees, counter-clockwise
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotation() const;  // world rotation in degrees
  void SetRotation(float worldDegrees);
  Vector3 lossyScale() const;
  void Translate(Vector3 delta);  // in world space

  Affine2D LocalMatrix() const;
  Affine2D LocalToWorld() const;
  Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
  Vector2 InverseTransformPoint(Vector2 world) const { return WorldToLocal().Apply(world); }

  // Engine bookkeeping.
  void DetachFromParent();
  void AttachChild(Transform* child, int index = -1);

 protected:
  Vector3 localPosition_;
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};

 private:
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

class RectTransform : public Transform {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  // The rectangle in its own local space (the pivot at the origin).
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // Sets the size along one axis, keeping the anchors (sizeDelta adjusts).
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Corners in world space: bottom left, top left, top right, bottom right.
  void GetWorldCorners(Vector2 out[4]) const;
  // True when the world point lies inside the rectangle.
  bool ContainsWorldPoint(Vector2 world) const;

  Vector3 localPosition() const override;
  void SetLocalPosition(Vector3 p) override;  // moves anchoredPosition to match

  // The size a parent gives its children when it has no RectTransform (a canvas root sets its
  // own sizeDelta instead; a root without canvas uses this rectangle of 0 by 0).
  Rect ParentRect() const;
  Vector2 AnchorReference() const;  // the anchor point under the pivot, in the parent's space
};

}  // namespace engine

// GameObject lookups that walk the hierarchy need Transform complete.
namespace engine {

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (activeInHierarchy_ || includeInactive)
    if (T* t = GetComponent<T>()) return t;
  for (std::size_t i = 0; i < transform_->childCount(); ++i) {
    GameObject* child = transform_->GetChild(i)->gameObject();
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    if (!includeInactive && !g->activeInHierarchy()) continue;
    for (T* t : g->GetComponents<T>()) out.push_back(t);
    for (std::size_t i = g->transform()->childCount(); i-- > 0;)
      stack.push_back(g->transform()->GetChild(i)->gameObject());
  }
  return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace engine
