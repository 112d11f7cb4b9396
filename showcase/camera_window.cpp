#include "showcase/camera_window.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"

namespace bramblet::gallery {

void CameraWindow::LateUpdate() {
  auto* cam = GetComponent<engine::Camera>();
  engine::RectTransform* rt = window.Get();
  const engine::Engine& e = engine::Engine::Current();
  float w = static_cast<float>(e.screenWidth()), h = static_cast<float>(e.screenHeight());
  if (!cam || !rt || w <= 0 || h <= 0) return;
  // Canvas world units are screen pixels (origin bottom left), as the camera's rect reads them.
  engine::Vector2 c[4];
  rt->GetWorldCorners(c);
  cam->rect = {c[0].x / w, c[0].y / h, (c[2].x - c[0].x) / w, (c[2].y - c[0].y) / h};
}

BRAMBLET_REGISTER(CameraWindow, "Gallery.CameraWindow", engine::Component) {
  t.Field("window", &CameraWindow::window);
}

}  // namespace bramblet::gallery
