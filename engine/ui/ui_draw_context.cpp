/*
 * Maps a mesh to surface pixels in place, so it must be refilled before it is submitted again.
 */
#include "engine/ui/ui_draw_context.h"

namespace engine {

void UiDrawContext::Submit(const Texture* texture, UiMesh& mesh, BlendMode blend) {
  if (mesh.Empty() || !list_) return;
  for (auto& v : mesh.vertices) v.position = localToSurface.Apply(v.position);
  list_->Triangles(texture, mesh.vertices, mesh.indices, blend);
}

}  // namespace engine
