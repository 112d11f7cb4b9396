#pragma once
// The picture a particle system draws when it has no sprite: a soft white dot (full alpha at
// the centre fading smoothly to nothing at the edge), made once on first use and kept for the
// life of the process.

namespace engine {

class Texture;

const Texture* DefaultParticleTexture();

}  // namespace engine
