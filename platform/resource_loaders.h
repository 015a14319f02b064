#pragma once

// Registers the resource loaders that need outside libraries: PNG textures (libpng).
// Audio clips (WAV) are loaded by the engine itself.

namespace lawh {

class Engine;
void registerPlatformLoaders(Engine& engine);

}  // namespace lawh
