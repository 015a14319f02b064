/*
 * Finds a celebration by name under one object and runs it as a chain of two delays on that child.
 * The first delay ends by stopping the effects and starting the second. As both delays belong to
 * the child, killTarget() cancels whichever is pending.
 */
#include "tracing/celebration.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/particle_system.h"
#include "engine/tween.h"

namespace lawh {

namespace {

constexpr float kEffectSeconds = 4;
constexpr float kShownAfterEffectSeconds = 7;

bool keepsRunning(int texNum, int stageNum) {
  return stageNum == 2 && texNum == 10;
}

void forEachEffect(Object& o, void (*call)(ParticleSystem&)) {
  for (ParticleSystem* ps : o.getAllInChildren<ParticleSystem>(true)) call(*ps);
}

}  // namespace

// The stage comes first here, unlike in the two functions below: stage 2 with theme 10 gives
// "Celeb2_10".
std::string celebrationName(int stageNum, int texNum) {
  return "Celeb" + std::to_string(stageNum) + "_" + std::to_string(texNum);
}

void celebrate(Object& celebrationObj, int texNum, int stageNum) {
  Object* child = celebrationObj.find(celebrationName(stageNum, texNum));
  if (!child) return;
  Tweens& tweens = child->engine().tweens();
  tweens.killTarget(*child);  // an earlier celebration of the same theme must not end this one
  child->setActive(true);
  celebrationObj.setLocalPosition({});
  forEachEffect(*child, [](ParticleSystem& ps) { ps.play(); });
  bool keep = keepsRunning(texNum, stageNum);
  tweens.delay(*child, kEffectSeconds).onComplete(*child, [keep, &tweens](Object& shown) {
    if (!keep) forEachEffect(shown, [](ParticleSystem& ps) { ps.stop(); });
    // Starts only when the first delay ends, so the child goes off 11 s after the start.
    tweens.delay(shown, kShownAfterEffectSeconds).onComplete(shown, [](Object& o) { o.setActive(false); });
  });
}

void hideCelebration(Object& celebrationObj, int texNum, int stageNum) {
  Object* child = celebrationObj.find(celebrationName(stageNum, texNum));
  if (!child) return;
  child->engine().tweens().killTarget(*child);
  child->setActive(false);
}

}  // namespace lawh
