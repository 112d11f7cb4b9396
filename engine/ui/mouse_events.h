#pragma once
// The mouse callbacks of objects with 2D colliders, for game code written around them:
//
//   class Hose : public Component, public IMouseHandler {
//     void OnMouseDown() override { ... }   // pressed on my collider
//     void OnMouseDrag() override { ... }   // every frame while still held (moving or not)
//     void OnMouseUp() override { ... }     // released, wherever the pointer is then
//   };
//
// The mouse is the game code's mouse (input.h): the real left button or the lead finger, so
// these work under a finger and from scripts. The press goes to the top collider under the
// pointer seen by the main camera (no raycaster needed); an interface element under the
// pointer takes the press instead (interface in front wins, as in the event system). Every
// IMouseHandler component of the collider's object is called; OnMouseUpAsButton follows
// OnMouseUp when the release is over the same collider. Sent in the interface-events turn of
// the frame, after the event system.

namespace engine {

class IMouseHandler {
 public:
  virtual ~IMouseHandler() = default;
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
};

}  // namespace engine
