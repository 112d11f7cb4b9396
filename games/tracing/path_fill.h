#pragma once
// The fill computations of a traced stroke, apart from the scene so they can be checked on
// their own. Angles are degrees; points and sizes world units.

#include "engine/math/math.h"

namespace Letterwood {

enum class FillMethod { Radial = 0, Linear = 1, Point = 2 };
enum class ShapeType { Horizontal = 0, Vertical = 1 };

// The angle of `direction` (pointer minus the stroke's centre) measured in the fill's own
// turning sense from its fill origin (0 bottom, 1 right, 2 top, 3 left), in [0, 360], less
// radialAngleOffset (so it may be negative: the pointer is before the stroke's start).
float RadialAngle(engine::Vector2 direction, int fillOrigin, bool clockwise, float radialAngleOffset);

// The quarter gate of a radial stroke: the fill may grow only through the next quarter turn.
// Returns false when `angle` lies outside what is allowed (the fill must read 0 this frame);
// otherwise advances or re-arms targetQuarter (90..360).
bool QuarterGate(float angle, float& targetQuarter);

// The fill of a straight stroke: the pointer clamped into the box between the stroke's ends,
// as a fraction of the way from the start. The stroke's axis is its rotation less `offset`;
// a Horizontal stroke runs along its width, a Vertical one along its height; `flip` swaps the
// ends. A stroke of no length gives 0 (it cannot be traced by a touch alone).
float LinearFill(engine::Vector2 pointer, engine::Vector2 centre, float rotation, float offset, ShapeType type,
                 engine::Vector2 size, bool flip);

}  // namespace Letterwood
