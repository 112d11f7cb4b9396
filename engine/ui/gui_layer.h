#pragma once
// GuiLayer: the state behind the Gui calls for one engine: the pointers of this frame, which
// control each pointer holds, and the textures drawn, as commands in screen pixels (top-left
// origin) kept until the interface system draws them. Owned by the UiSystem; engine
// bookkeeping, not for game code.

#include <array>
#include <vector>

#include "engine/math/math.h"

namespace engine {

class DrawList;
class Texture;
struct GuiStyle;

class GuiLayer {
 public:
  GuiLayer();

  // Starts a frame's GUI pass: reads the pointers from Input (screenHeight: pixels, to turn
  // bottom-left positions into top-left ones) and forgets last frame's drawing.
  void Begin(int screenHeight);
  // Ends the pass: pointers released this frame let go of their controls.
  void End();
  bool inPass() const { return inPass_; }

  void DrawTexture(Rect guiRect, const Texture* texture, Rect uv, Color tint);
  void DrawStyle(Rect guiRect, const GuiStyle& style, bool active);
  bool Button(Rect guiRect, const GuiStyle& style, const Texture* image);
  float HorizontalSlider(Rect guiRect, float value, float left, float right, const GuiStyle& slider,
                         const GuiStyle& thumb);

  // Adds this frame's drawing to the list; sx, sy: surface pixels per screen pixel.
  void Emit(DrawList& list, float sx, float sy) const;
  std::size_t commandCount() const { return commands_.size(); }

 private:
  struct Pointer {
    int id = 0;
    Vector2 gui;  // position in GUI units
    bool down = false, up = false, held = false, cancelled = false;
  };
  struct Hold {
    int pointerId = 0;
    int control = 0;
    float grabOffset = 0;  // sliders: pointer x minus thumb centre at the grab, GUI units
    bool used = false;
  };
  struct Command {
    const Texture* texture;
    Vector2 corners[4];  // screen pixels, top-left origin: TL, TR, BR, BL
    Rect uv;
    Color color;
  };

  Hold* HoldOf(int pointerId);
  Hold* Claim(int pointerId, int control);
  Vector2 ToGui(Vector2 screenTopLeft) const;
  Rect ToScreen(Rect guiRect) const;

  static constexpr std::size_t kMaxPointers = 16;
  std::vector<Pointer> pointers_;
  std::array<Hold, kMaxPointers> holds_{};
  std::vector<Command> commands_;
  int nextControl_ = 0;
  bool inPass_ = false;
};

}  // namespace engine
