#pragma once
// RenderSystem: the drawing turn of the frame (an EngineSystem, order 100). It owns one
// SDL_Renderer: over a window the program attaches (accelerated with vsync, software when that
// fails) or, with no window, a software renderer over an offscreen surface of the engine's
// screen size (no video driver needed: tests and the headless program draw the same frames).
//
// Each frame, in Draw():
//   1. the surface is cleared to black;
//   2. every enabled camera on an active object, in increasing depth (ties: creation order),
//      clears its rectangle (SolidColor) and draws the active, enabled renderers on its layers
//      that its view overlaps, sorted by sorting layer, order in layer, z (larger first), then
//      creation order;
//      (world-space canvases and other SortedDrawSources take part in that same sorting);
//   3. the overlay passes (screen-space interface canvases), in increasing OverlayOrder.
// In EndOfFrame(): pending screenshots are written, then a window's frame is presented.
//
// Steps 1-3 first record the frame: every fill and every batch of triangles as it would reach
// SDL (clipped, split), with the identity and content version of each texture. A frame whose
// record equals the last one rasterised, on a surface of the same size, is not rasterised,
// uploads nothing and is not presented: the screen already shows it. Whatever changes the
// picture (an object moved, recoloured, shown, hidden; a texture's pixels; the surface size)
// changes the record, so no per-object flag can be forgotten.
//
// Surface size: headless, the offscreen surface follows Engine::screenWidth/Height (call
// Engine::SetScreenSize and the next frame draws at the new size). With a window, the surface
// is the window's drawable, and the engine's screen size is set to match it every frame.
//
// Clip rectangles are applied to the geometry here (not by SDL), and plain-colour triangles
// are drawn with a white texel, so the software renderer and a GPU renderer agree. One
// software-renderer limit remains: it samples textures from whole texels of the triangle's
// uv bounds, so a part of a very small texture drawn large may shift by up to a texel.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

// game_object.h first: engine.h uses GameObject in a template body.
#include "engine/core/game_object.h"
#include "engine/core/engine.h"
#include "engine/image/image.h"
#include "engine/render/draw_list.h"
#include "engine/render/sorted_draw_source.h"
#include "engine/render/texture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

class Camera;
class OverlayPass;
class Renderer;
class SortedDrawSource;
class TextureUploader;

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The drawing system of the current engine; null when there is no engine.
  static RenderSystem* Current();

  // Draws into this window from the next frame on. False (and still headless) when no renderer
  // can be made for it. The window must outlive the attachment: call DetachWindow (or destroy
  // the engine) before destroying it.
  bool AttachWindow(SDL_Window* window);
  // Goes back to the offscreen surface.
  void DetachWindow();
  bool hasWindow() const { return window_ != nullptr; }
  // The renderer in use, made first if needed (for code that uploads its own SDL textures).
  SDL_Renderer* sdlRenderer();

  // Size of the frame being drawn, in pixels (the engine's screen size).
  int surfaceWidth() const;
  int surfaceHeight() const;
  // The raster scale of vector pictures for this surface (see content_scale.h).
  float contentScale() const;

  // Overlay passes are drawn after every camera, in increasing OverlayOrder (ties: the order
  // of adding). Adding a pass twice has no effect. A pass destroyed while added removes itself.
  void AddOverlayPass(OverlayPass* pass);
  void RemoveOverlayPass(OverlayPass* pass);

  // Asks for the frame to be written as a PNG file at the end of this frame (after everything
  // is drawn); the folder is created when missing. The file appears complete or not at all
  // (written to a temporary name, then renamed). Failures are logged.
  void CaptureScreenshot(std::filesystem::path file);
  // Reads the surface's pixels into `out` (resized to the surface; alpha is 255, the screen
  // being opaque). Headless, any time; with a window, only between Draw and the present at the
  // end of the frame (an end-of-frame routine). False when there is no renderer.
  bool ReadPixels(Bitmap& out);

  // What the last Draw() did (for tests and benchmarks).
  struct FrameStats {
    int cameras = 0;
    int renderersDrawn = 0;
    int renderersCulled = 0;
    int drawCalls = 0;   // SDL_RenderGeometry calls
    int triangles = 0;
  };
  const FrameStats& lastFrame() const { return stats_; }
  // Whether the last frame was rasterised (its record differed from the one on the screen, or
  // a redraw was asked for), and how many frames were since this system was made.
  bool lastFrameDrawn() const { return lastFrameDrawn_; }
  std::uint64_t framesDrawn() const { return framesDrawn_; }
  // The next frame is rasterised even when it equals the last (a window's contents were lost).
  void RequestRedraw() { forceRedraw_ = true; }
  // While hidden (a minimised or covered window) frames are neither drawn nor presented.
  void SetWindowHidden(bool hidden);
  bool windowHidden() const { return windowHidden_; }
  // The uploader of the current renderer (null before the first frame).
  TextureUploader* uploader() const { return uploader_.get(); }

  // Set false to skip drawing entirely (tests that never look at pixels).
  bool drawingEnabled = true;
  // Set true to draw only the frames that are read: those a screenshot was asked for, or read
  // with ReadPixels (which draws the current state first when the frame was skipped). A
  // headless run of the program and the test worlds look at nothing else, and drawing in
  // software is almost all their cost. Everything but the pixels behaves the same (drawing
  // changes no object's state). Renderers' isVisible and lastFrame() are those of the last
  // frame drawn.
  bool drawOnlyCapturedFrames = false;

  void Draw() override;
  void EndOfFrame() override;
  void Quit() override;
  // Before a scene is built: the renderer lets go of its copies of textures the CPU holds whole
  // (they come back when drawn), so the old scene's copies and the new scene's pictures are not
  // all held at once.
  void SceneWillBuild() override;

  // Called by ~OverlayPass.
  static void OverlayPassDestroyed(OverlayPass* pass);

  // Sources drawn inside each camera's sorting (see sorted_draw_source.h).
  void AddSortedSource(SortedDrawSource* source);
  void RemoveSortedSource(SortedDrawSource* source);
  static void SortedSourceDestroyed(SortedDrawSource* source);

 private:
  struct SortEntry {
    int layer;
    int order;
    float z;
    std::uint64_t creation;
    Renderer* renderer;               // a renderer, or
    SortedDrawSource* source = nullptr;  // an item of a source
    int index = 0;
  };
  std::vector<SortedDrawSource*> sources_;
  std::vector<SortedDrawSource*> sourcesSnapshot_;
  std::vector<SortedDrawSource::Item> sourceItems_;
  struct OverlayEntry {
    OverlayPass* pass;
    std::uint64_t added;
  };
  struct OverlaySortEntry {
    int order;
    std::uint64_t added;
    std::size_t index;  // into overlays_
  };

  // One step of a recorded frame. Geometry indexes the record's vertex and index arrays
  // (indices relative to firstVertex).
  struct FrameOp {
    bool fill = false;           // a filled rectangle (no blending) instead of geometry
    int x = 0, y = 0, width = 0, height = 0;
    std::uint8_t rgba[4] = {0, 0, 0, 0};
    const Texture* texture = nullptr;  // null: the white texel; only valid while recording
    std::uint64_t textureSerial = 0;
    std::uint64_t textureVersion = 0;
    int blend = 0;               // SDL_BlendMode
    bool point = false;          // nearest sampling
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    bool SameAs(const FrameOp& o) const;
  };
  struct FrameRecord {
    int width = 0, height = 0;
    std::vector<FrameOp> ops;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void Clear(int w, int h);
    bool SameAs(const FrameRecord& o) const;
  };

  bool EnsureRenderer();
  void DestroyRenderer();
  // Records the current state's frame and rasterises it unless the screen already shows it
  // (`force`: always).
  void DrawFrame(bool force);
  void RecordFill(int x, int y, int w, int h, const Color& c);
  void Replay(const FrameRecord& record);
  void DrawCamera(Camera& camera, int w, int h);
  void DrawOverlays(int w, int h);
  void Submit(const DrawList& list);
  void CompactOverlays();

  FrameRecord record_;     // the frame being recorded
  FrameRecord onScreen_;   // the last frame rasterised (what the surface holds)
  bool snapToPixels_ = false;
  bool forceRedraw_ = true;
  bool surfaceCurrent_ = false;  // the surface holds the current frame (ReadPixels needs no draw)
  bool presentPending_ = false;
  bool lastFrameDrawn_ = false;
  bool windowHidden_ = false;
  std::uint64_t framesDrawn_ = 0;

  Engine& engine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless only
  std::unique_ptr<TextureUploader> uploader_;

  // Reused every frame: the steady state allocates nothing.
  DrawList list_;
  std::vector<DrawVertex> clippedVertices_;
  std::vector<int> clippedIndices_;
  std::vector<SDL_Vertex> clippedSdl_;
  std::vector<SDL_Vertex> splitSdl_;  // software renderer: large triangles cut smaller
  std::vector<int> splitIndices_;
  std::vector<Camera*> cameras_;
  std::vector<SortEntry> sorted_;
  std::vector<OverlayEntry> overlays_;
  std::vector<OverlaySortEntry> overlayOrder_;
  std::uint64_t overlaysAdded_ = 0;
  bool drawingOverlays_ = false;
  bool overlaysNeedCompaction_ = false;

  Texture whiteTexel_;  // stands in for "no texture"
  std::vector<std::filesystem::path> pendingScreenshots_;
  Bitmap captureImage_;
  FrameStats stats_;
};

}  // namespace engine
