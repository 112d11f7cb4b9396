#pragma once
// UiSystem: the interface's turn in the frame (an EngineSystem, order 90: its drawing turn
// runs just before the drawing system's). It keeps the enabled canvases, layout components and
// GUI behaviours, and:
//   - before the interface events (called by the EventSystem) and again before drawing: fits
//     every root canvas to the screen and runs the layout (UpdateCanvases);
//   - in the drawing turn: calls every GuiBehaviour's OnGUI;
//   - as the drawing system's one overlay pass: draws every canvas, bottom to top, then the
//     GUI layer, into the frame's draw list.
// Drawing walks each canvas's tree in hierarchy order (parents before children, siblings in
// order), so later siblings are drawn over earlier ones; CanvasGroup alpha multiplies, masks
// clip. The hit test walks the same trees with the same rules and reports the top first.
// Nothing is allocated per frame once the buffers have grown.

#include <cstdint>
#include <vector>

// game_object.h first: engine.h uses GameObject in a template body.
#include "engine/core/game_object.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/overlay_pass.h"
#include "engine/render/sorted_draw_source.h"
#include "engine/ui/gui_layer.h"
#include "engine/ui/raycast_result.h"
#include "engine/ui/ui_draw_context.h"

namespace engine {

class Canvas;
class Component;
class GuiBehaviour;
class Transform;
class DrawList;

class UiSystem : public EngineSystem, public OverlayPass, public SortedDrawSource {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The interface system of the current engine; null when there is none.
  static UiSystem* Current();

  // Registration, by the components' OnEnable / OnDisable.
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  void AddLayoutComponent(Component* layoutGroupOrFitter);
  void RemoveLayoutComponent(Component* layoutGroupOrFitter);
  void AddGuiBehaviour(GuiBehaviour* behaviour);
  void RemoveGuiBehaviour(GuiBehaviour* behaviour);

  // Fits the root canvases to the screen, then runs every size fitter (innermost first) and
  // every layout group (outermost first).
  void UpdateCanvases();
  // The canvases drawn as layers of their own, bottom to top (a buffer rebuilt by each call).
  const std::vector<Canvas*>& CanvasesInDrawOrder();

  // Every graphic with raycastTarget under the screen point (pixels, bottom-left origin) on
  // every canvas, top first: higher sorting order first, then later in drawing order first.
  // Graphics under a CanvasGroup that does not block raycasts, outside a mask that clips them,
  // disabled or inactive are left out. `out` is cleared first.
  void RaycastGraphics(Vector2 screenPoint, std::vector<RaycastResult>& out);

  // World-space canvases are drawn by their camera among its sprites and particles (see
  // canvas.h); overlay canvases by the overlay pass after every camera.
  void CollectSorted(const Camera& camera, int cullingMask, std::vector<Item>& out) override;
  void DrawSorted(int index, DrawList& list, int surfaceWidth, int surfaceHeight) override;

  // Layout and OnGUI for this frame, once (drawing calls it when needed).
  void PrepareFrame();
  // Draws every canvas and the GUI layer into `list` for a surface of this many pixels.
  void DrawInto(DrawList& list, int surfaceWidth, int surfaceHeight);

  GuiLayer& gui() { return gui_; }

  // Labels need the font library. When nobody has set it up (a tool, a test), the interface
  // starts it with its default fonts, once per engine, and shuts it down with the engine.
  // True when fonts are available.
  bool EnsureFonts();

  // EngineSystem
  void Draw() override;
  void Quit() override;
  // OverlayPass: interface canvases lie over every camera.
  int OverlayOrder() const override { return 1000; }
  void DrawOverlay(DrawList& list, int surfaceWidth, int surfaceHeight) override;

  // Walk state: what the objects above a node contribute to it.
  struct WalkState {
    Affine2D world;   // parent's local-to-world
    Affine2D visual;  // press effects, in world space, applied after `world`
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // world space (screen pixels), valid when clipped
  };

 private:
  enum class Pass { Draw, Raycast };
  void WalkCanvas(Canvas* canvas, Pass pass);
  void WalkNode(Transform* t, const WalkState& parent, Pass pass, bool isCanvasRoot);
  WalkState StateAbove(Transform* t, const Affine2D& base) const;

  Engine& engine_;
  bool overlayAdded_ = false;
  bool fontsTried_ = false;
  bool fontsStartedHere_ = false;
  std::uint64_t preparedFrame_ = ~std::uint64_t{0};

  std::vector<Handle<Canvas>> canvases_;
  std::vector<Handle<Component>> layout_;
  std::vector<Handle<GuiBehaviour>> guis_;
  // Scratch, kept between frames.
  std::vector<Canvas*> order_;
  std::vector<Handle<Canvas>> sortedCanvases_;  // this frame's world-space canvases, by item index
  std::uint64_t sortedFrame_ = ~0ull;
  struct LayoutItem {
    Component* component;
    int depth;
  };
  std::vector<LayoutItem> layoutItems_;
  std::vector<GuiBehaviour*> guiOrder_;
  std::vector<Handle<GuiBehaviour>> guiCalls_;

  // The walk in progress.
  UiDrawContext draw_;
  Affine2D screenToSurface_;
  std::vector<RaycastResult>* hits_ = nullptr;
  Vector2 hitPoint_;
  int depthCounter_ = 0;
  Canvas* walkCanvas_ = nullptr;
  int walkSortingOrder_ = 0;

  GuiLayer gui_;
};

}  // namespace engine
