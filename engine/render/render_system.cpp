#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/image/image_codec.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/content_scale.h"
#include "engine/render/geometry_clip.h"
#include "engine/render/overlay_pass.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_uploader.h"

namespace engine {
namespace {

// SDL's software rasteriser overflows its fixed-point arithmetic on a textured triangle whose
// doubled area in pixels times the texture's larger side reaches 2^29: it then samples outside
// the texture (garbage, or a crash). Pairs of triangles that make an upright rectangle with
// upright texture coordinates are blitted instead and are safe at any size. Triangles over
// half that limit are cut in four, at their edges' midpoints, until they are under it.
constexpr double kSoftwareTriangleLimit = static_cast<double>(1 << 28);
constexpr int kMaxSplitDepth = 10;

double DoubledArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  return std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                   static_cast<double>(c.position.x - a.position.x) * (b.position.y - a.position.y));
}

// Whether the triangles t0 and t1 together cover an upright rectangle whose texture
// coordinates follow its axes (u with x only, v with y only): what SDL blits as a rectangle.
bool UprightRectanglePair(const SDL_Vertex* t0[3], const SDL_Vertex* t1[3]) {
  const SDL_Vertex* all[6] = {t0[0], t0[1], t0[2], t1[0], t1[1], t1[2]};
  float x0 = all[0]->position.x, x1 = x0, y0 = all[0]->position.y, y1 = y0;
  for (const SDL_Vertex* v : all) {
    x0 = std::min(x0, v->position.x), x1 = std::max(x1, v->position.x);
    y0 = std::min(y0, v->position.y), y1 = std::max(y1, v->position.y);
  }
  if (x0 == x1 || y0 == y1) return false;
  // Each edge of the rectangle has one texture coordinate along the other axis.
  struct EdgeCoordinate {
    bool seen = false;
    float value = 0;
    bool Agrees(float c) {
      if (!seen) seen = true, value = c;
      return value == c;
    }
  } left, right, top, bottom;
  for (const SDL_Vertex* v : all) {
    const bool atX0 = v->position.x == x0, atX1 = v->position.x == x1;
    const bool atY0 = v->position.y == y0, atY1 = v->position.y == y1;
    if (!(atX0 || atX1) || !(atY0 || atY1)) return false;  // a corner off the rectangle
    if (atX0 && !left.Agrees(v->tex_coord.x)) return false;
    if (atX1 && !right.Agrees(v->tex_coord.x)) return false;
    if (atY0 && !top.Agrees(v->tex_coord.y)) return false;
    if (atY1 && !bottom.Agrees(v->tex_coord.y)) return false;
  }
  // Two triangles on one diagonal cover the rectangle only when they are not the same half.
  double area = DoubledArea(*t0[0], *t0[1], *t0[2]) + DoubledArea(*t1[0], *t1[1], *t1[2]);
  return std::fabs(area - 2.0 * (static_cast<double>(x1) - x0) * (static_cast<double>(y1) - y0)) < 1e-3 * area;
}

// The midpoint of an edge, on a whole pixel like every position the software renderer gets.
SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  SDL_Vertex m;
  m.position = {std::round((a.position.x + b.position.x) * 0.5f), std::round((a.position.y + b.position.y) * 0.5f)};
  m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
  m.color = {static_cast<Uint8>((a.color.r + b.color.r + 1) / 2), static_cast<Uint8>((a.color.g + b.color.g + 1) / 2),
             static_cast<Uint8>((a.color.b + b.color.b + 1) / 2), static_cast<Uint8>((a.color.a + b.color.a + 1) / 2)};
  return m;
}

void AddSplit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double textureSide, int depth,
              std::vector<SDL_Vertex>& outV, std::vector<int>& outI) {
  if (depth >= kMaxSplitDepth || DoubledArea(a, b, c) * textureSide < kSoftwareTriangleLimit) {
    const int first = static_cast<int>(outV.size());
    outV.push_back(a);
    outV.push_back(b);
    outV.push_back(c);
    outI.push_back(first);
    outI.push_back(first + 1);
    outI.push_back(first + 2);
    return;
  }
  // Midpoints of shared edges come out the same from either side (the sums commute), so the
  // pieces of neighbouring triangles still meet without gaps.
  const SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
  AddSplit(a, ab, ca, textureSide, depth + 1, outV, outI);
  AddSplit(ab, b, bc, textureSide, depth + 1, outV, outI);
  AddSplit(ca, bc, c, textureSide, depth + 1, outV, outI);
  AddSplit(ab, bc, ca, textureSide, depth + 1, outV, outI);
}

// Rewrites indexed triangles for the software renderer when any of them is too large for it
// (see kSoftwareTriangleLimit); false (nothing written) when all are fine as they are.
bool SplitLargeTriangles(const SDL_Vertex* v, const int* idx, int indexCount, double textureSide,
                         std::vector<SDL_Vertex>& outV, std::vector<int>& outI) {
  auto tri = [&](int t, const SDL_Vertex* out[3]) {
    for (int k = 0; k < 3; ++k) out[k] = &v[idx[t * 3 + k]];
  };
  const int triangles = indexCount / 3;
  bool any = false;
  for (int t = 0; t < triangles && !any; ++t) {
    const SDL_Vertex* a[3];
    tri(t, a);
    if (DoubledArea(*a[0], *a[1], *a[2]) * textureSide < kSoftwareTriangleLimit) continue;
    const SDL_Vertex* b[3];
    if (t + 1 < triangles && (tri(t + 1, b), UprightRectanglePair(a, b))) {
      ++t;
      continue;
    }
    if (t > 0 && (tri(t - 1, b), UprightRectanglePair(b, a))) continue;
    any = true;
  }
  if (!any) return false;
  outV.clear();
  outI.clear();
  for (int t = 0; t < triangles; ++t) {
    const SDL_Vertex* a[3];
    tri(t, a);
    const SDL_Vertex* b[3];
    if (t + 1 < triangles && (tri(t + 1, b), UprightRectanglePair(a, b))) {
      // Kept whole, so that SDL still recognises the rectangle and blits it.
      for (const SDL_Vertex* p : {a[0], a[1], a[2], b[0], b[1], b[2]}) {
        outI.push_back(static_cast<int>(outV.size()));
        outV.push_back(*p);
      }
      ++t;
      continue;
    }
    AddSplit(*a[0], *a[1], *a[2], textureSide, 0, outV, outI);
  }
  return true;
}

std::vector<RenderSystem*>& LiveSystems() {
  static std::vector<RenderSystem*> live;
  return live;
}

SDL_BlendMode ToSdl(BlendMode mode) {
  switch (mode) {
    case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    // Exact for opaque and fully transparent source pixels (the usual case); SDL has no
    // straight-alpha multiply for partial alpha.
    case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
    case BlendMode::None: return SDL_BLENDMODE_NONE;
    case BlendMode::Erase:
      return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                        SDL_BLENDOPERATION_ADD);
  }
  return SDL_BLENDMODE_BLEND;
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
}

const bool kRegistered = [] {
  RegisterEngineSystem({"render", 100, [](Engine& e) { return std::make_unique<RenderSystem>(e); }});
  return true;
}();

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : engine_(engine), whiteTexel_(1, 1) {
  whiteTexel_.SetPixel(0, 0, Color::white());
  whiteTexel_.filterMode = FilterMode::Point;
  whiteTexel_.name = "white texel";
  LiveSystems().push_back(this);
}

RenderSystem::~RenderSystem() {
  auto& live = LiveSystems();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  DestroyRenderer();
}

RenderSystem* RenderSystem::Current() {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return nullptr;
  for (RenderSystem* s : LiveSystems())
    if (&s->engine_ == e) return s;
  return nullptr;
}

void RenderSystem::OverlayPassDestroyed(OverlayPass* pass) {
  for (RenderSystem* s : LiveSystems()) s->RemoveOverlayPass(pass);
}

SortedDrawSource::~SortedDrawSource() { RenderSystem::SortedSourceDestroyed(this); }

void RenderSystem::SortedSourceDestroyed(SortedDrawSource* source) {
  for (RenderSystem* s : LiveSystems()) s->RemoveSortedSource(source);
}

void RenderSystem::AddSortedSource(SortedDrawSource* source) {
  if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void RenderSystem::RemoveSortedSource(SortedDrawSource* source) { std::erase(sources_, source); }

// ---- the renderer ------------------------------------------------------------------------

void RenderSystem::DestroyRenderer() {
  uploader_.reset();  // its SDL textures die before their renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

bool RenderSystem::AttachWindow(SDL_Window* window) {
  DestroyRenderer();
  window_ = nullptr;
  if (!window) return false;
  renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    Log::Warning("no accelerated renderer (", SDL_GetError(), "); drawing in software");
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Log::Error("cannot draw into the window: ", SDL_GetError());
    return false;
  }
  window_ = window;
  uploader_ = std::make_unique<TextureUploader>(renderer_);
  forceRedraw_ = true;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) engine_.SetScreenSize(w, h);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) Log::Info("drawing with the '", info.name, "' renderer");
  return true;
}

void RenderSystem::DetachWindow() {
  if (!window_) return;
  DestroyRenderer();
  window_ = nullptr;
}

bool RenderSystem::EnsureRenderer() {
  if (window_) {
    if (!renderer_) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0 &&
        (w != engine_.screenWidth() || h != engine_.screenHeight()))
      engine_.SetScreenSize(w, h);
    return true;
  }
  const int w = engine_.screenWidth(), h = engine_.screenHeight();
  if (renderer_ && surface_ && surface_->w == w && surface_->h == h) return true;
  DestroyRenderer();
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    Log::Error("cannot make a ", w, "x", h, " drawing surface: ", SDL_GetError());
    return false;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error("cannot make a software renderer: ", SDL_GetError());
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    return false;
  }
  uploader_ = std::make_unique<TextureUploader>(renderer_);
  forceRedraw_ = true;
  return true;
}

SDL_Renderer* RenderSystem::sdlRenderer() { return EnsureRenderer() ? renderer_ : nullptr; }

int RenderSystem::surfaceWidth() const { return engine_.screenWidth(); }
int RenderSystem::surfaceHeight() const { return engine_.screenHeight(); }
float RenderSystem::contentScale() const { return ContentScaleForSurfaceHeight(engine_.screenHeight()); }

// ---- overlay passes ----------------------------------------------------------------------

void RenderSystem::AddOverlayPass(OverlayPass* pass) {
  if (!pass) return;
  for (const OverlayEntry& e : overlays_)
    if (e.pass == pass) return;
  overlays_.push_back({pass, overlaysAdded_++});
}

void RenderSystem::RemoveOverlayPass(OverlayPass* pass) {
  for (OverlayEntry& e : overlays_)
    if (e.pass == pass) {
      e.pass = nullptr;  // compacted once no pass is being drawn
      overlaysNeedCompaction_ = true;
    }
  if (!drawingOverlays_) CompactOverlays();
}

void RenderSystem::CompactOverlays() {
  if (!overlaysNeedCompaction_) return;
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [](const OverlayEntry& e) { return !e.pass; }),
                  overlays_.end());
  overlaysNeedCompaction_ = false;
}

void RenderSystem::DrawOverlays(int w, int h) {
  // Orders are read once, before any pass draws.
  overlayOrder_.clear();
  for (std::size_t i = 0; i < overlays_.size(); ++i)
    if (overlays_[i].pass) overlayOrder_.push_back({overlays_[i].pass->OverlayOrder(), overlays_[i].added, i});
  std::sort(overlayOrder_.begin(), overlayOrder_.end(), [](const OverlaySortEntry& a, const OverlaySortEntry& b) {
    return a.order != b.order ? a.order < b.order : a.added < b.added;
  });
  drawingOverlays_ = true;
  for (const OverlaySortEntry& e : overlayOrder_) {
    OverlayPass* pass = overlays_[e.index].pass;
    if (!pass) continue;  // removed by an earlier pass this frame
    list_.Clear();
    pass->DrawOverlay(list_, w, h);
    Submit(list_);
  }
  drawingOverlays_ = false;
  CompactOverlays();
}

// ---- drawing -----------------------------------------------------------------------------

bool RenderSystem::FrameOp::SameAs(const FrameOp& o) const {
  // The texture's address is left out: serials are never reused, addresses may be.
  return fill == o.fill && x == o.x && y == o.y && width == o.width && height == o.height &&
         std::memcmp(rgba, o.rgba, sizeof rgba) == 0 && textureSerial == o.textureSerial &&
         textureVersion == o.textureVersion && blend == o.blend && point == o.point &&
         firstVertex == o.firstVertex && vertexCount == o.vertexCount && firstIndex == o.firstIndex &&
         indexCount == o.indexCount;
}

void RenderSystem::FrameRecord::Clear(int w, int h) {
  width = w;
  height = h;
  ops.clear();
  vertices.clear();
  indices.clear();
}

bool RenderSystem::FrameRecord::SameAs(const FrameRecord& o) const {
  if (width != o.width || height != o.height || ops.size() != o.ops.size() || vertices.size() != o.vertices.size() ||
      indices.size() != o.indices.size())
    return false;
  for (std::size_t i = 0; i < ops.size(); ++i)
    if (!ops[i].SameAs(o.ops[i])) return false;
  static_assert(sizeof(SDL_Vertex) == 20, "SDL_Vertex is compared as bytes: it has no padding");
  return (vertices.empty() || std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0) &&
         (indices.empty() || std::memcmp(indices.data(), o.indices.data(), indices.size() * sizeof(int)) == 0);
}

void RenderSystem::SetWindowHidden(bool hidden) {
  if (windowHidden_ == hidden) return;
  windowHidden_ = hidden;
  // What a hidden window showed may be gone when it comes back.
  if (!hidden) forceRedraw_ = true;
}

void RenderSystem::Draw() {
  lastFrameDrawn_ = false;
  surfaceCurrent_ = false;
  if (!drawingEnabled || windowHidden_) return;
  if (drawOnlyCapturedFrames && pendingScreenshots_.empty()) return;
  DrawFrame(false);
}

void RenderSystem::RecordFill(int x, int y, int w, int h, const Color& c) {
  FrameOp op;
  op.fill = true;
  op.x = x, op.y = y, op.width = w, op.height = h;
  op.rgba[0] = Color::ToByte(c.r), op.rgba[1] = Color::ToByte(c.g), op.rgba[2] = Color::ToByte(c.b), op.rgba[3] = 255;
  record_.ops.push_back(op);
}

void RenderSystem::DrawFrame(bool force) {
  if (!EnsureRenderer()) return;
  stats_ = {};
  const int w = engine_.screenWidth(), h = engine_.screenHeight();
  for (Renderer* r : Renderer::All()) r->isVisible = false;
  // SDL's software rasteriser (headless, and a window's fallback) works in whole pixels; see
  // Submit.
  SDL_RendererInfo info;
  snapToPixels_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;

  record_.Clear(w, h);
  RecordFill(0, 0, w, h, Color::black());

  cameras_.clear();
  for (Camera* c : Camera::Registry())
    if (c->isActiveAndEnabled() && !c->gameObject()->isTemplate) cameras_.push_back(c);
  std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->creationOrder() < b->creationOrder();
  });
  stats_.cameras = static_cast<int>(cameras_.size());
  for (Camera* c : cameras_) DrawCamera(*c, w, h);

  DrawOverlays(w, h);

  // A window's back buffer is undefined after a present, so a window redraws whenever it is
  // asked to; an offscreen surface keeps its pixels.
  if (force || forceRedraw_ || !record_.SameAs(onScreen_)) {
    Replay(record_);
    std::swap(record_, onScreen_);
    forceRedraw_ = false;
    presentPending_ = true;
    lastFrameDrawn_ = true;
    ++framesDrawn_;
  }
  surfaceCurrent_ = !window_ || presentPending_;
}

void RenderSystem::Replay(const FrameRecord& record) {
  SDL_RenderSetClipRect(renderer_, nullptr);  // clipping is done on the geometry
  for (const FrameOp& op : record.ops) {
    if (op.fill) {
      SDL_Rect r{op.x, op.y, op.width, op.height};
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, op.rgba[0], op.rgba[1], op.rgba[2], 255);
      SDL_RenderFillRect(renderer_, &r);
      continue;
    }
    const Texture& source = op.texture ? *op.texture : whiteTexel_;
    SDL_Texture* tex = uploader_->Prepare(source);
    if (!tex) continue;
    if (SDL_SetTextureBlendMode(tex, static_cast<SDL_BlendMode>(op.blend)) != 0) continue;  // a mode this renderer lacks
    SDL_SetTextureScaleMode(tex, op.point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderGeometry(renderer_, tex, record.vertices.data() + op.firstVertex, op.vertexCount,
                       record.indices.data() + op.firstIndex, op.indexCount);
  }
}

void RenderSystem::DrawCamera(Camera& camera, int w, int h) {
  const ClipRect viewport = camera.SurfaceRect(w, h);
  if (viewport.width <= 0 || viewport.height <= 0) return;
  const CameraView view = camera.MakeView(w, h);

  if (camera.clearFlags == CameraClearFlags::SolidColor)
    RecordFill(viewport.x, viewport.y, viewport.width, viewport.height, camera.backgroundColor);

  sorted_.clear();
  const unsigned mask = static_cast<unsigned>(view.cullingMask);
  for (Renderer* r : Renderer::All()) {
    if (!r->isActiveAndEnabled()) continue;
    GameObject* go = r->gameObject();
    if (go->isTemplate) continue;
    if (go->layer < 0 || go->layer > 31 || !((mask >> go->layer) & 1u)) continue;
    const Rect bounds = r->WorldBounds();
    if ((bounds.width > 0 || bounds.height > 0) && !Overlaps(bounds, view.worldBounds)) {
      ++stats_.renderersCulled;
      continue;
    }
    sorted_.push_back({SortingLayerIndex(r->sortingLayerName), r->sortingOrder, r->transform()->position().z,
                       r->creationOrder(), r});
  }
  sourcesSnapshot_ = sources_;  // a source may unregister while drawing
  for (SortedDrawSource* source : sourcesSnapshot_) {
    sourceItems_.clear();
    source->CollectSorted(camera, view.cullingMask, sourceItems_);
    for (const SortedDrawSource::Item& item : sourceItems_)
      sorted_.push_back({item.layer, item.order, item.z, item.creation, nullptr, source, item.index});
  }
  std::sort(sorted_.begin(), sorted_.end(), [](const SortEntry& a, const SortEntry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // further away first
    return a.creation < b.creation;
  });

  list_.Clear();
  list_.PushClip(viewport);
  for (const SortEntry& e : sorted_) {
    if (!e.renderer) {
      if (std::find(sources_.begin(), sources_.end(), e.source) != sources_.end()) e.source->DrawSorted(e.index, list_, w, h);
      continue;
    }
    e.renderer->Draw(list_, view);
    e.renderer->isVisible = true;
  }
  list_.PopClip();
  stats_.renderersDrawn += static_cast<int>(sorted_.size());
  Submit(list_);
}

void RenderSystem::Submit(const DrawList& list) {
  if (list.commands().empty()) return;
  // SDL's software rasteriser (headless, and a window's fallback) works in whole pixels and,
  // for some fractions, leaves a row or column undrawn between triangles sharing an edge (the
  // seams of 9-sliced images). Rounding positions to the nearest pixel first loses nothing it
  // would have kept and closes those gaps. GPU renderers keep their sub-pixel positions.
  const bool snap = snapToPixels_;
  auto toSdl = [snap](const DrawVertex& v, SDL_Vertex& o) {
    o.position = snap ? SDL_FPoint{std::round(v.position.x), std::round(v.position.y)}
                      : SDL_FPoint{v.position.x, v.position.y};
    o.color = {Color::ToByte(v.color.r), Color::ToByte(v.color.g), Color::ToByte(v.color.b), Color::ToByte(v.color.a)};
    o.tex_coord = {v.uv.x, v.uv.y};
  };
  const auto& verts = list.vertices();
  auto& outV = record_.vertices;
  auto& outI = record_.indices;

  for (const DrawList::Command& cmd : list.commands()) {
    if (cmd.clipped && (cmd.clip.width <= 0 || cmd.clip.height <= 0)) continue;
    // Plain colour is drawn with a white texel: the software renderer ignores the blend mode
    // of untextured geometry, and this way every renderer blends both kinds alike.
    const Texture& source = cmd.texture ? *cmd.texture : whiteTexel_;
    FrameOp op;
    op.texture = cmd.texture;
    op.textureSerial = source.serial();
    op.textureVersion = source.version();
    op.blend = static_cast<int>(ToSdl(cmd.blend));
    op.point = source.filterMode == FilterMode::Point;
    op.firstVertex = static_cast<int>(outV.size());
    op.firstIndex = static_cast<int>(outI.size());

    const std::span<const DrawVertex> cmdVerts(verts.data() + cmd.firstVertex, static_cast<std::size_t>(cmd.vertexCount));
    const std::span<const int> cmdIndices(list.indices().data() + cmd.firstIndex, static_cast<std::size_t>(cmd.indexCount));
    const SDL_Vertex* v = nullptr;
    const int* idx = nullptr;
    int indexCount = 0;
    if (cmd.clipped && !AllInside(cmdVerts, cmd.clip)) {
      clippedVertices_.clear();
      clippedIndices_.clear();
      ClipTriangles(cmdVerts, cmdIndices, cmd.clip, clippedVertices_, clippedIndices_, snap && cmd.texture ? source.width() : 0,
                    snap && cmd.texture ? source.height() : 0);
      if (clippedIndices_.empty()) continue;
      clippedSdl_.resize(clippedVertices_.size());
      for (std::size_t i = 0; i < clippedVertices_.size(); ++i) toSdl(clippedVertices_[i], clippedSdl_[i]);
      v = clippedSdl_.data();
      op.vertexCount = static_cast<int>(clippedSdl_.size());
      idx = clippedIndices_.data();
      indexCount = static_cast<int>(clippedIndices_.size());
    } else {
      clippedSdl_.resize(cmdVerts.size());
      for (std::size_t i = 0; i < cmdVerts.size(); ++i) toSdl(cmdVerts[i], clippedSdl_[i]);
      v = clippedSdl_.data();
      op.vertexCount = cmd.vertexCount;
      idx = cmdIndices.data();
      indexCount = cmd.indexCount;
    }
    if (snap && cmd.texture &&
        SplitLargeTriangles(v, idx, indexCount, std::max(source.width(), source.height()), splitSdl_, splitIndices_)) {
      v = splitSdl_.data();
      op.vertexCount = static_cast<int>(splitSdl_.size());
      idx = splitIndices_.data();
      indexCount = static_cast<int>(splitIndices_.size());
    }
    outV.insert(outV.end(), v, v + op.vertexCount);
    outI.insert(outI.end(), idx, idx + indexCount);
    op.indexCount = indexCount;
    record_.ops.push_back(op);
    ++stats_.drawCalls;
    stats_.triangles += indexCount / 3;
  }
}

// ---- reading back ------------------------------------------------------------------------

bool RenderSystem::ReadPixels(Bitmap& out) {
  if (!EnsureRenderer()) return false;
  // A frame that was skipped (not read, or equal to one a window has presented since) is
  // drawn now, from the current state.
  if (!surfaceCurrent_) {
    DrawFrame(window_ != nullptr);
    surfaceCurrent_ = true;
  }
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  if (out.width != w || out.height != h || out.rgba.size() != static_cast<std::size_t>(w) * h * 4) out = Bitmap(w, h);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
    Log::Error("cannot read the screen's pixels: ", SDL_GetError());
    return false;
  }
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

void RenderSystem::CaptureScreenshot(std::filesystem::path file) {
  if (file.empty()) {
    Log::Error("a screenshot needs a file name");
    return;
  }
  pendingScreenshots_.push_back(std::move(file));
}

void RenderSystem::EndOfFrame() {
  if (!pendingScreenshots_.empty()) {
    if (ReadPixels(captureImage_)) {
      for (const auto& file : pendingScreenshots_) {
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        std::string error;
        if (SavePng(captureImage_, file, &error)) Log::Info("screenshot written to ", file.string());
        else Log::Error("screenshot ", file.string(), " not written: ", error);
      }
    } else {
      Log::Error("no screenshot: the screen cannot be read");
    }
    pendingScreenshots_.clear();
  }
  if (window_ && renderer_ && presentPending_) SDL_RenderPresent(renderer_);
  presentPending_ = false;
  if (window_) surfaceCurrent_ = false;
}

void RenderSystem::SceneWillBuild() {
  if (uploader_) uploader_->ForgetCpuBacked();
}

void RenderSystem::Quit() {
  pendingScreenshots_.clear();
  DestroyRenderer();
  window_ = nullptr;
}

}  // namespace engine
