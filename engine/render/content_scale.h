#pragma once
// Content scale: how many raster pixels a picture gets per authored pixel. Pictures are
// authored for a 1080-pixel-high surface; a surface of another height rasterises vector
// pictures at height / 1080, clamped to 0.5 .. 2 and rounded to the nearest 0.25 (so a few
// sizes of raster cover every screen and small steps of a window do not re-rasterise).

namespace engine {

// The scale for a surface this many pixels high (1 for a height that is not positive).
float ContentScaleForSurfaceHeight(int surfaceHeight);
// The scale for the current engine's screen height; 1 when no engine exists.
float CurrentContentScale();

}  // namespace engine
