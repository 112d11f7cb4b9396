#include "games/colouring/shapes_canvas.h"

#include "engine/ui/canvas.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "games/colouring/shapes_manager.h"
#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"

namespace Tintwell {

namespace {

// The pixels of a working copy at the drawing's authored size. Stored fills are seeds in
// working-copy pixels and must land in the same regions on every screen, so the line drawings
// are rasterised at their own size (their sidecars fix the raster scale at 1: 1024 x 1024) and
// taken as they are. A raster of another size (a drawing without such a sidecar) is resampled
// by nearest pixel, which brings in no colour the drawing does not have.
// A raster nothing else holds (the album's template and the asset cache have let go of it)
// becomes the working copy itself, so an open album keeps one copy of each drawing.
// `asDrawn`: set when the working copy is the raster as it is (not resampled).
engine::Bitmap WorkingPixels(const std::shared_ptr<engine::Sprite>& drawing, bool& asDrawn) {
  const std::shared_ptr<engine::Texture>& texture = drawing->texture();
  const engine::Bitmap& source = std::as_const(*texture).pixels();
  const int w = static_cast<int>(drawing->authoredSize.x + 0.5f);
  const int h = static_cast<int>(drawing->authoredSize.y + 0.5f);
  asDrawn = w <= 0 || h <= 0 || (w == source.width && h == source.height) || source.Empty();
  if (asDrawn) {
    if (drawing.use_count() == 1 && texture.use_count() == 1) return std::move(texture->pixels());
    return source;
  }
  engine::Bitmap out(w, h);
  for (int y = 0; y < h; ++y) {
    const int sy = std::min(source.height - 1, static_cast<int>((y + 0.5) * source.height / h));
    for (int x = 0; x < w; ++x) {
      const int sx = std::min(source.width - 1, static_cast<int>((x + 0.5) * source.width / w));
      std::memcpy(out.Pixel(x, y), source.Pixel(sx, sy), 4);
    }
  }
  return out;
}

// A private copy of a drawing for the flood fill to paint: the drawing's pixels and filtering,
// a sprite over the whole copy with one world unit per texture width.
std::shared_ptr<engine::Sprite> CloneDrawing(const std::shared_ptr<engine::Sprite>& drawing) {
  const std::shared_ptr<engine::Texture> source = drawing->texture();
  if (!source) return nullptr;
  const std::string name = source->name;
  const engine::FilterMode filter = source->filterMode;
  engine::Texture::PixelSource drawn = source->pixelSource();
  bool asDrawn = false;
  auto copy = std::make_shared<engine::Texture>(WorkingPixels(drawing, asDrawn));
  copy->name = name;
  copy->filterMode = filter;
  // Until the first fill writes into it, a working copy is the drawing as read from its file:
  // it can let go of its pixels once uploaded, as the drawing could (an album's unpainted
  // drawings then take no CPU memory). The fill's writable access keeps them from then on.
  if (asDrawn && drawn) copy->SetPixelSource(std::move(drawn));
  auto sprite = engine::Sprite::Create(copy, {0.5f, 0.5f}, static_cast<float>(copy->width()));
  if (sprite) {
    sprite->name = "Clone";
    sprite->authoredSize = {static_cast<float>(copy->width()), static_cast<float>(copy->height())};
  }
  return sprite;
}

}  // namespace

void ShapesCanvas::InstantiateShapes() {
  engine::GameObject* container = shapesContainer.Get();
  if (!container) {
    engine::Log::Error("Shapes Container is undefined");
    return;
  }
  std::vector<engine::GameObject*> old;
  for (engine::Transform* child : container->transform()->children()) old.push_back(child->gameObject());
  for (engine::GameObject* child : old) engine::Destroy(child);

  ShapesManager* manager = ShapesManager::Instance();
  ShapesManager::Album* album = manager ? manager->SelectedAlbum() : nullptr;
  if (!album) return;
  if (!shapePrefab || !shapePrefab->root()) {
    engine::Log::Error("ShapesCanvas: shapePrefab is undefined");
    return;
  }
  for (ShapesManager::Shape& shape : album->shapes) {
    if (!shape.sprite) continue;
    engine::GameObject* go = engine::Instantiate(shapePrefab->root());
    if (!go) continue;
    go->SetName(shape.sprite->name);
    engine::Image* image = go->GetComponent<engine::Image>();
    go->transform()->SetParent(container->transform(), false);
    if (engine::RectTransform* rt = go->rectTransform()) rt->anchoredPosition = {0, 0};
    go->transform()->SetLocalScale({album->shapeScale.x, album->shapeScale.y, 1});
    go->transform()->SetPosition(album->shapeOffset);
    go->SetActive(false);
    if (!image) {
      engine::Log::Error("ShapesCanvas: the shape template has no Image");
      continue;
    }
    // The cache lets go of the loaded drawing: the working copy is the album's copy of it, and
    // the drawing is read afresh when the album is opened again.
    engine::Assets::Release(shape.sprite.get());
    std::shared_ptr<engine::Sprite> copy = CloneDrawing(shape.sprite);
    if (!copy) continue;
    image->sprite = copy;
    // The shape's picture is its working copy from now on; the loaded raster is freed (or, when
    // it became the working copy, lives on as it).
    shape.sprite = std::move(copy);
    shape.history.imageReference = image;
  }
}

void ShapesCanvas::SetRenderCameraReference(engine::Camera* camera) {
  if (!renderCamera.Get()) renderCamera = camera;
  // The drawings are seen through that camera (its zoom and pan move them).
  if (auto* canvas = GetComponent<engine::Canvas>(); canvas && !canvas->worldCamera.Get())
    canvas->worldCamera = renderCamera;
}

void ShapesCanvas::Awake() { ClaimInstance(); }

void ShapesCanvas::OnDestroy() { ReleaseInstance(); }

BRAMBLET_REGISTER(ShapesCanvas, "Tintwell.ShapesCanvas", engine::Component) {
  t.Field("shapesContainer", &ShapesCanvas::shapesContainer);
  t.Field("shapePrefab", &ShapesCanvas::shapePrefab);
  t.Field("renderCamera", &ShapesCanvas::renderCamera);
  t.Method("InstantiateShapes", &ShapesCanvas::InstantiateShapes);
}

}  // namespace Tintwell
