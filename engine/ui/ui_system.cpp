/*
 * Lays out, draws and hit-tests the interface trees. Components register themselves in lists of
 * handles; PrepareFrame runs layout and OnGUI once a frame, and drawing asks for it first. One
 * recursive walk, WalkCanvas into WalkNode, serves both drawing and hit testing: inherited state
 * is copied down the tree, while the target list, surface matrix, hit point and depth counter are
 * members that the entry points set beforehand. Screen canvases are drawn through DrawOverlay and
 * DrawInto; world-space ones are listed by CollectSorted and later drawn by DrawSorted, using the
 * index it handed out.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/text/font_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

// The value carries nothing; its initialiser registers the factory during static initialisation.
const bool kRegistered = [] {
  RegisterEngineSystem({"ui", 90, [](Engine& e) { return std::make_unique<UiSystem>(e); }});
  return true;
}();

// Compares by id, so registering the same component twice keeps one entry and its first position
// in the list.
template <class T> void AddUnique(std::vector<Handle<T>>& list, T* item) {
  if (!item) return;
  for (const auto& h : list)
    if (h.Id() == item->Id()) return;
  list.emplace_back(item);
}

template <class T> void RemoveItem(std::vector<Handle<T>>& list, T* item) {
  if (!item) return;
  // Handles that no longer resolve are swept out in the same pass.
  std::erase_if(list, [item](const Handle<T>& h) { return h.Id() == item->Id() || !h.Get(); });
}

// Destruction is a flag on the object, so a pointer that is not null may still belong to a
// destroyed component.
bool Live(const Component* c) { return c && !const_cast<Component*>(c)->engineState().destroyed; }

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not overlap give a size of 0, not a negative one: 0..10 and 20..30 give x0
  // = 20, x1 = 10 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Screen-aligned bounds of a rectangle under a world matrix.
Rect WorldBounds(const Affine2D& world, const Rect& r) {
  // All four corners are needed because the matrix may rotate. A 10 x 10 square turned by 45
  // degrees gets bounds about 14.1 wide, so a mask on a rotated node clips to this box and not to
  // its tilted edges.
  Vector2 p[4] = {world.Apply({r.xMin(), r.yMin()}), world.Apply({r.xMin(), r.yMax()}),
                  world.Apply({r.xMax(), r.yMax()}), world.Apply({r.xMax(), r.yMin()})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vector2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Folds one node into the walk state: its world matrix, its canvas groups, its masks and the
// press effect of its controls. Returns true when the node adds a mask.
bool Fold(Transform* t, UiSystem::WalkState& st) {
  // Must come before the loop: mask bounds and the centre of the press effect are computed with
  // this node's own world matrix.
  st.world = st.world * t->LocalMatrix();
  GameObject* go = t->gameObject();
  RectTransform* rt = go->rectTransform();
  bool masked = false;
  for (const auto& owned : go->components()) {
    Component* c = owned.get();
    if (!c->enabled() || !Live(c)) continue;
    if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
      // Replaces what the parents contributed instead of combining with it: under a parent alpha
      // of 0.5, a group with alpha 0.5 gives 0.25, or 0.5 when it ignores its parents.
      if (g->ignoreParentGroups) {
        st.alpha = g->alpha;
        st.interactable = g->interactable;
        st.blocksRaycasts = g->blocksRaycasts;
      } else {
        st.alpha *= g->alpha;
        st.interactable = st.interactable && g->interactable;
        st.blocksRaycasts = st.blocksRaycasts && g->blocksRaycasts;
      }
    } else if (rt && (dynamic_cast<RectMask2D*>(c) || dynamic_cast<Mask*>(c))) {
      Rect bounds = WorldBounds(st.world, rt->rect());
      // st.clip has no meaning until clipped is set, so the first mask takes its bounds as they
      // are. Two masks on one node are both intersected here but still report a single true, which
      // matches the single PushClip in WalkNode.
      st.clip = st.clipped ? Intersect(st.clip, bounds) : bounds;
      st.clipped = true;
      masked = true;
    } else if (auto* s = dynamic_cast<Selectable*>(c)) {
      float k = s->visualScale();
      if (rt && s->transition == Transition::Scale && k != 1) {
        Vector2 centre = st.world.Apply(rt->rect().center());
        // Maps p to k * p + (1 - k) * centre, so the centre stays put: with k 0.9 and centre x 100
        // the offset is 10, and 100 maps to 90 + 10. The effect is kept out of st.world, so clips
        // and hit tests ignore it and a shrunken button keeps its full hit area.
        Affine2D scaleAboutCentre{k, 0, 0, k, centre.x - k * centre.x, centre.y - k * centre.y};
        st.visual = st.visual * scaleAboutCentre;
      }
    }
  }
  return masked;
}

// Tells whether a mask wants its own node's graphics undrawn. The children are still drawn, and
// the hit test does not ask.
bool HidesOwnGraphic(const GameObject* go) {
  for (const auto& c : go->components())
    if (auto* m = dynamic_cast<const Mask*>(c.get()); m && m->enabled() && !m->showMaskGraphic) return true;
  return false;
}

// Such a canvas ends its parent's walk in WalkNode, because it is sorted and walked as a layer of
// its own; without this it would be drawn twice.
bool IsSeparateCanvas(const GameObject* go) {
  for (const auto& c : go->components())
    if (auto* cv = dynamic_cast<const Canvas*>(c.get()); cv && cv->enabled() && cv->overrideSorting && Live(cv))
      return true;
  return false;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
  canvases_.reserve(16);
  layout_.reserve(32);
  guis_.reserve(8);
  order_.reserve(16);
  layoutItems_.reserve(32);
  guiOrder_.reserve(8);
  guiCalls_.reserve(8);
}

UiSystem::~UiSystem() {
  // A library that someone else initialised is left running.
  if (fontsStartedHere_ && FontLibrary::IsInitialised()) FontLibrary::Shutdown();
}

// A failed start is remembered in fontsTried_ and not repeated, so later calls return false
// cheaply unless the library has been initialised elsewhere meanwhile.
bool UiSystem::EnsureFonts() {
  if (FontLibrary::IsInitialised()) return true;
  if (fontsTried_) return false;
  fontsTried_ = true;
  fontsStartedHere_ = FontLibrary::Init();
  return fontsStartedHere_;
}

UiSystem* UiSystem::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::AddCanvas(Canvas* c) { AddUnique(canvases_, c); }
void UiSystem::RemoveCanvas(Canvas* c) { RemoveItem(canvases_, c); }
void UiSystem::AddLayoutComponent(Component* c) { AddUnique(layout_, c); }
void UiSystem::RemoveLayoutComponent(Component* c) { RemoveItem(layout_, c); }
void UiSystem::AddGuiBehaviour(GuiBehaviour* b) { AddUnique(guis_, b); }
void UiSystem::RemoveGuiBehaviour(GuiBehaviour* b) { RemoveItem(guis_, b); }

void UiSystem::UpdateCanvases() {
  int w = engine_.screenWidth(), h = engine_.screenHeight();
  // Canvases are fitted before the layout runs, so that layout starts from sizes that match the
  // current screen.
  for (const auto& hc : canvases_)
    if (Canvas* c = hc.Get(); Live(c) && c->isActiveAndEnabled()) c->FitToScreen(w, h);

  layoutItems_.clear();
  for (const auto& hl : layout_) {
    Component* c = hl.Get();
    if (!Live(c) || !c->isActiveAndEnabled()) continue;
    // Depth is the number of ancestors, 0 for a root object; the sorted list is then read
    // backwards for the fitters and forwards for the groups.
    int depth = 0;
    for (Transform* p = c->transform()->parent(); p; p = p->parent()) ++depth;
    // Insertion keeps equal depths in registration order: outermost first.
    auto at = std::upper_bound(layoutItems_.begin(), layoutItems_.end(), depth,
                               [](int d, const LayoutItem& item) { return d < item.depth; });
    layoutItems_.insert(at, {c, depth});
  }
  // Sizes from the inside out, then positions from the outside in.
  for (auto it = layoutItems_.rbegin(); it != layoutItems_.rend(); ++it)
    if (auto* fitter = dynamic_cast<ContentSizeFitter*>(it->component)) fitter->SetLayout();
  // layout_ mixes fitters and groups, so each loop passes over components of the other kind.
  for (const LayoutItem& item : layoutItems_)
    if (auto* group = dynamic_cast<LayoutGroup*>(item.component)) group->SetLayout();
}

const std::vector<Canvas*>& UiSystem::CanvasesInDrawOrder() {
  order_.clear();
  for (const auto& hc : canvases_) {
    Canvas* c = hc.Get();
    if (!Live(c) || !c->isActiveAndEnabled() || !c->drawsSeparately()) continue;
    // upper_bound inserts after equal values, so canvases with the same sorting order stay in
    // registration order: 0, 5, 0 becomes 0, 0, 5 with the later 0 second. Callers iterate over
    // this shared buffer, so it must not be rebuilt during a walk.
    auto at = std::upper_bound(order_.begin(), order_.end(), c->sortingOrder,
                               [](int order, const Canvas* other) { return order < other->sortingOrder; });
    order_.insert(at, c);
  }
  return order_;
}

// Collects the ancestors from the parent upwards, then folds them from the outermost down, since
// matrices and group settings build on those above. The node itself is left out because WalkNode
// folds it. At most the 64 nearest ancestors take part.
UiSystem::WalkState UiSystem::StateAbove(Transform* t, const Affine2D& base) const {
  WalkState st;
  st.world = base;
  Transform* chain[64];
  int n = 0;
  for (Transform* p = t->parent(); p && n < 64; p = p->parent()) chain[n++] = p;
  for (int i = n - 1; i >= 0; --i) Fold(chain[i], st);
  return st;
}

void UiSystem::WalkCanvas(Canvas* canvas, Pass pass) {
  walkCanvas_ = canvas;
  walkSortingOrder_ = canvas->sortingOrder;
  Transform* root = canvas->transform();
  // A world-space tree is seen through its camera and clipped to the camera's rectangle.
  Canvas* treeRoot = canvas->rootCanvas();
  // Starting from the ancestors' state lets a nested canvas with its own sorting still inherit the
  // alpha, raycast blocking and masks of the tree it sits in.
  WalkState st = StateAbove(root, treeRoot->WorldToScreenMatrix());
  if (Rect view; treeRoot->ScreenClip(view)) {
    st.clip = st.clipped ? Intersect(st.clip, view) : view;
    st.clipped = true;
  }
  bool pushed = false;
  if (pass == Pass::Draw && st.clipped) {
    const Rect& c = st.clip;
    // The surface has y down, so the corner with the largest y becomes the top-left pixel. With
    // screen and surface both 600 high, a clip from y 100 to 300 becomes rows 300 to 500.
    Vector2 a = screenToSurface_.Apply({c.xMin(), c.yMax()}), b = screenToSurface_.Apply({c.xMax(), c.yMin()});
    // The edges are rounded, not the size, so two clips that meet on the screen still meet in
    // pixels.
    int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
    int x1 = static_cast<int>(std::lround(b.x)), y1 = static_cast<int>(std::lround(b.y));
    draw_.list().PushClip({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    pushed = true;
  }
  // Passing true keeps a canvas with overrideSorting from being rejected by the separate-canvas
  // test on its own root.
  WalkNode(root, st, pass, true);
  if (pushed) draw_.list().PopClip();
}

void UiSystem::WalkNode(Transform* t, const WalkState& parent, Pass pass, bool isCanvasRoot) {
  GameObject* go = t->gameObject();
  // Returns before folding, so an inactive or template object hides its whole subtree.
  if (!go->activeSelf() || go->isTemplate) return;
  if (!isCanvasRoot && IsSeparateCanvas(go)) return;  // drawn as its own layer
  // A copy, so what this node adds reaches its children but not its siblings.
  WalkState st = parent;
  bool masked = Fold(t, st);
  if (masked && pass == Pass::Draw) {
    const Rect& c = st.clip;
    Vector2 a = screenToSurface_.Apply({c.xMin(), c.yMax()}), b = screenToSurface_.Apply({c.xMax(), c.yMin()});
    int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
    int x1 = static_cast<int>(std::lround(b.x)), y1 = static_cast<int>(std::lround(b.y));
    draw_.list().PushClip({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  }
  if (RectTransform* rt = go->rectTransform()) {
    bool hideOwn = pass == Pass::Draw && HidesOwnGraphic(go);
    const auto& comps = go->components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
      auto* g = dynamic_cast<Graphic*>(comps[i].get());
      if (!g || !g->enabled() || !Live(g)) continue;
      // Counted before the tests below, so graphics that are skipped also take a number.
      int depth = depthCounter_++;
      if (pass == Pass::Draw) {
        // Alpha is tested for drawing alone; a fully transparent graphic can still be hit.
        if (hideOwn || st.alpha <= 0) continue;
        // Applied from right to left: local to world, then the press effects, then the flip and
        // scale to surface pixels.
        draw_.localToSurface = screenToSurface_ * st.visual * st.world;
        draw_.groupAlpha = st.alpha;
        g->Draw(draw_, rt->rect());
      } else {
        if (!g->raycastTarget || !st.blocksRaycasts) continue;
        // The clip is compared in screen space, whereas the graphic's rectangle needs the point
        // taken back to local space below.
        if (st.clipped && !st.clip.Contains(hitPoint_)) continue;
        Vector2 local = st.world.Inverse().Apply(hitPoint_);
        Rect r = rt->rect();
        if (!r.Contains(local) || !g->IsRaycastLocationValid(local, r)) continue;
        RaycastResult hit;
        hit.gameObject = go;
        hit.graphic = g;
        hit.canvas = walkCanvas_;
        hit.sortingOrder = walkSortingOrder_;
        hit.depth = depth;
        hit.screenPosition = hitPoint_;
        // Undoes the root canvas's view matrix alone, giving the point in the canvas's world and
        // not in the graphic's local space.
        hit.worldPosition = walkCanvas_->rootCanvas()->WorldToScreenMatrix().Inverse().Apply(hitPoint_);
        hits_->push_back(hit);
      }
    }
  }
  for (std::size_t i = 0; i < t->childCount(); ++i) WalkNode(t->GetChild(i), st, pass, false);
  // Popped after the children, so the mask covers the whole subtree and pushes and pops stay
  // balanced.
  if (masked && pass == Pass::Draw) draw_.list().PopClip();
}

void UiSystem::RaycastGraphics(Vector2 screenPoint, std::vector<RaycastResult>& out) {
  out.clear();
  hits_ = &out;
  // The walk reads these members, so they must be set before the first WalkCanvas; hits_ is
  // cleared afterwards because the vector belongs to the caller.
  hitPoint_ = screenPoint;
  depthCounter_ = 0;
  const auto& canvases = CanvasesInDrawOrder();
  for (std::size_t i = 0; i < canvases.size(); ++i) WalkCanvas(canvases[i], Pass::Raycast);
  hits_ = nullptr;
  std::reverse(out.begin(), out.end());  // drawn last is on top
}

void UiSystem::PrepareFrame() {
  if (preparedFrame_ == Time::frameCount) return;
  // Marked before the work starts, so a call made from inside an OnGUI returns at once instead of
  // recursing.
  preparedFrame_ = Time::frameCount;
  UpdateCanvases();

  guiOrder_.clear();
  for (const auto& hg : guis_) {
    GuiBehaviour* b = hg.Get();
    if (!Live(b) || !b->isActiveAndEnabled()) continue;
    // Sorts by falling guiDepth, with equal depths in registration order: 0, 5, 5 runs as 5, 5, 0.
    auto at = std::upper_bound(guiOrder_.begin(), guiOrder_.end(), b->guiDepth,
                               [](int depth, const GuiBehaviour* other) { return depth > other->guiDepth; });
    guiOrder_.insert(at, b);
  }
  guiCalls_.clear();
  for (GuiBehaviour* b : guiOrder_) guiCalls_.emplace_back(b);
  gui_.Begin(engine_.screenHeight());
  // By handle: an OnGUI may hide or destroy another behaviour.
  for (const auto& h : guiCalls_)
    if (GuiBehaviour* b = h.Get(); Live(b) && b->isActiveAndEnabled()) b->OnGUI();
  gui_.End();
}

void UiSystem::DrawInto(DrawList& list, int surfaceWidth, int surfaceHeight) {
  PrepareFrame();
  // The screen size is held to at least 1 to avoid dividing by zero.
  float sx = static_cast<float>(surfaceWidth) / static_cast<float>(std::max(1, engine_.screenWidth()));
  float sy = static_cast<float>(surfaceHeight) / static_cast<float>(std::max(1, engine_.screenHeight()));
  // Scales and flips y. For an 800 x 600 screen on a 1600 x 1200 surface, (100, 150) becomes (200,
  // 1200 - 300) = (200, 900).
  screenToSurface_ = {sx, 0, 0, -sy, 0, static_cast<float>(surfaceHeight)};
  draw_.SetList(&list);
  depthCounter_ = 0;
  const auto& canvases = CanvasesInDrawOrder();
  for (std::size_t i = 0; i < canvases.size(); ++i)
    if (canvases[i]->rootCanvas()->renderMode != RenderMode::WorldSpace) WalkCanvas(canvases[i], Pass::Draw);
  // Emitted after the canvases, so the GUI layer lies on top.
  gui_.Emit(list, sx, sy);
  draw_.SetList(nullptr);
}

void UiSystem::CollectSorted(const Camera& camera, int cullingMask, std::vector<Item>& out) {
  // Cleared once per frame and not per call: several cameras may collect in one frame, and the
  // indices given to earlier ones must stay valid.
  if (Time::frameCount != sortedFrame_) {
    sortedFrame_ = Time::frameCount;
    sortedCanvases_.clear();
  }
  const unsigned mask = static_cast<unsigned>(cullingMask);
  for (Canvas* c : CanvasesInDrawOrder()) {
    Canvas* root = c->rootCanvas();
    if (root->renderMode != RenderMode::WorldSpace || root->viewCamera() != &camera) continue;
    int layer = c->gameObject()->layer;
    // The range test comes first because shifting a 32-bit value by a negative amount or by 32 or
    // more is undefined. A mask of 4 admits layer 2 alone.
    if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) continue;
    // The item's index is the list size before the handle is appended, which is the slot the
    // handle then takes.
    out.push_back({SortingLayerIndex(c->sortingLayerName), c->sortingOrder, c->transform()->position().z, c->creationOrder(),
                   static_cast<int>(sortedCanvases_.size())});
    sortedCanvases_.emplace_back(c);
  }
}

void UiSystem::DrawSorted(int index, DrawList& list, int surfaceWidth, int surfaceHeight) {
  if (index < 0 || index >= static_cast<int>(sortedCanvases_.size())) return;
  // Looked up through a handle because the canvas may have been disabled or destroyed since it was
  // collected.
  Canvas* c = sortedCanvases_[static_cast<std::size_t>(index)].Get();
  if (!Live(c) || !c->isActiveAndEnabled()) return;
  PrepareFrame();
  float sx = static_cast<float>(surfaceWidth) / static_cast<float>(std::max(1, engine_.screenWidth()));
  float sy = static_cast<float>(surfaceHeight) / static_cast<float>(std::max(1, engine_.screenHeight()));
  screenToSurface_ = {sx, 0, 0, -sy, 0, static_cast<float>(surfaceHeight)};
  draw_.SetList(&list);
  WalkCanvas(c, Pass::Draw);
  draw_.SetList(nullptr);
}

void UiSystem::Draw() {
  // Tried again on each drawing turn until a RenderSystem is found, then registered once.
  if (!overlayAdded_)
    if (RenderSystem* r = engine_.GetSystem<RenderSystem>()) {
      r->AddOverlayPass(this);
      r->AddSortedSource(this);
      overlayAdded_ = true;
    }
  PrepareFrame();
}

// Withdraws both registrations so the renderer keeps no pointer to this system; clearing the flag
// lets a later Draw register again.
void UiSystem::Quit() {
  if (overlayAdded_)
    if (RenderSystem* r = engine_.GetSystem<RenderSystem>()) {
      r->RemoveOverlayPass(this);
      r->RemoveSortedSource(this);
    }
  overlayAdded_ = false;
}

void UiSystem::DrawOverlay(DrawList& list, int surfaceWidth, int surfaceHeight) { DrawInto(list, surfaceWidth, surfaceHeight); }

}  // namespace engine
