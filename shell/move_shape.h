#pragma once

// The shape balloon of the loading screen (the shapes activity): a shape picture chosen uniformly from
// ShapesSprites that rises and spins about the screen normal at 4 to 10 degrees per second; scale in
// [0.7, 0.95]. A tap on its Button pops it: the pop clip (channel 2, 0.7) and the burst frames 0.018 s
// each while it keeps rising; then y = -6, a 0.3 s rest and new random attributes (taps during the pop
// are ignored).

#include <memory>
#include <vector>

#include "shell/balloon.h"

namespace lawh {

class MoveShape : public Balloon {
 public:
  static constexpr float kMinSpin = 4, kMaxSpin = 10;  // degrees per second

  std::vector<std::shared_ptr<Sprite>> ShapesSprites;  // editor field

  float SpinRate = kMinSpin;  // degrees per second
  int ShapeIndex = 0;         // into ShapesSprites

  void Pop();

  void start() override;
  void update() override;

 protected:
  float minScale() const override { return 0.7f; }
  float maxScale() const override { return 0.95f; }
  void tookAttributes(Color color) override;

 private:
  Routine popping();

  RoutineHandle pop_;
};

}  // namespace lawh
