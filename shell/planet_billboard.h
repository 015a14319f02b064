#pragma once

// Keeps a planet of the carousel facing the camera and drawn in order of its distance from it: every
// late update the object takes the main camera's rotation, and every sprite and text mesh below it is
// drawn at its own sorting order (as set before the first frame) plus kOrdersPerUnit orders for every
// unit it is nearer the camera than kFarDistance. The sprite renderer draws by sorting order only, so
// this stands in for depth.

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class SpriteRenderer;
class TextMesh;

class PlanetBillboard : public Component {
 public:
  static constexpr int kOrdersPerUnit = 10;
  static constexpr float kFarDistance = 200;

  void start() override;
  void lateUpdate() override;

 private:
  template <class R>
  struct Drawn {
    Ref<R> renderer;
    int ownOrder;
  };
  std::vector<Drawn<SpriteRenderer>> sprites_;
  std::vector<Drawn<TextMesh>> texts_;
};

}  // namespace lawh
