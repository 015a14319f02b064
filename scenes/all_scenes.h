#pragma once

// Registers every scene of the app with the engine, by the names the app opens them with.

namespace lawh {

class Engine;
void registerAllScenes(Engine& engine);

}  // namespace lawh
