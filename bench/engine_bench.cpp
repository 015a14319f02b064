#include <benchmark/benchmark.h>

#include <string>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween.h"

namespace {

// A little per-frame work of the kind scene components do: read the time, move its object.
class Drifter : public lawh::Component {
 public:
  void update() override {
    lawh::Vec3 p = object().localPosition();
    object().setLocalPosition({p.x, p.y + time().delta * 0.01f, p.z});
  }
};

// One frame step of a scene of 2,000 objects, each with one component and one running tween.
void frameOf2000ObjectsWithAComponentAndATweenEach(benchmark::State& state) {
  const int count = int(state.range(0));
  lawh::Engine engine;
  engine.registerScene("Bench", [&](lawh::Scene& scene) {
    for (int i = 0; i < count; ++i) {
      lawh::Object& o = scene.create("Object_" + std::to_string(i));
      o.setLocalPosition({float(i % 50), float(i / 50), 0});
      o.add<Drifter>();
      engine.tweens().scale(o, {1.2f, 1.2f, 1.2f}, 0.5f).setLoops(-1, lawh::LoopType::Yoyo);
    }
  });
  engine.loadScene("Bench");
  engine.runFrame(lawh::FrameTime::kHeadlessStep);  // builds the scene
  engine.runFrame(lawh::FrameTime::kHeadlessStep);  // starts the components
  for (auto _ : state) engine.runFrame(lawh::FrameTime::kHeadlessStep);
  if (engine.tweens().activeCount() != count) state.SkipWithError("tweens stopped running");
  state.counters["objects"] = count;
}
BENCHMARK(frameOf2000ObjectsWithAComponentAndATweenEach)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
