#pragma once
// Conversions between the engine's vectors and Box2D's, and the ordering key of an object id,
// shared by the physics world's source files (not a public header of the module).

#include <box2d/box2d.h>

#include <cstdint>

#include "engine/math/math.h"
#include "engine/core/object.h"

namespace engine::physics_detail {

inline b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 V2(const b2Vec2& v) { return {v.x, v.y}; }
inline std::uint64_t Key(ObjectId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }

}  // namespace engine::physics_detail
