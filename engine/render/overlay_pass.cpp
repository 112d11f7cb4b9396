/*
 * Takes a dying pass off every live RenderSystem, by address alone.
 */
#include "engine/render/overlay_pass.h"

#include "engine/render/render_system.h"

namespace engine {

OverlayPass::~OverlayPass() { RenderSystem::OverlayPassDestroyed(this); }

}  // namespace engine
