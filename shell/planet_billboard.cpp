/*
 * Collects the sprites and text meshes below the planet once, then turns the planet and rewrites
 * their sorting orders in each late update. Renderers added after start() are not picked up.
 */
#include "shell/planet_billboard.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

namespace lawh {

void PlanetBillboard::start() {
  // The own order is saved because lateUpdate() overwrites sortingOrder; adding to the live value
  // would pile up.
  for (auto* s : object().getAllInChildren<SpriteRenderer>(true)) sprites_.push_back({s, s->sortingOrder});
  for (auto* t : object().getAllInChildren<TextMesh>(true)) texts_.push_back({t, t->sortingOrder});
}

void PlanetBillboard::lateUpdate() {
  Camera* camera = Camera::main(engine());
  if (!camera) return;
  object().setRotation(camera->object().rotation());
  const float distance = Vec3::distance(camera->object().position(), object().position());
  // At distance 150 this gives (200 - 150) * 10 = 500; beyond 200 it is negative.
  const int depthOrder = int(std::lround((kFarDistance - distance) * kOrdersPerUnit));
  for (auto& s : sprites_)
    if (s.renderer) s.renderer->sortingOrder = s.ownOrder + depthOrder;
  for (auto& t : texts_)
    if (t.renderer) t.renderer->sortingOrder = t.ownOrder + depthOrder;
}

}  // namespace lawh
