/*
 * Finds the tracing engine's partner components by object name and forwards celebration calls to
 * the shared celebration functions.
 */
#include "tracing/activity_links.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "tracing/celebration.h"

namespace lawh {

namespace {

template <class Link>
Link* findOn(Engine& engine, std::string_view objectName) {
  // A missing object and an object without the component both give null, so callers need one
  // check.
  Object* o = engine.find(objectName);
  return o ? o->get<Link>() : nullptr;
}

}  // namespace

void LetterControllerLink::Celebrate(int texNum, int stageNum) {
  // Does nothing once the celebration object is gone or was never set.
  if (Object* o = CelebrationObj.get()) celebrate(*o, texNum, stageNum);
}

void LetterControllerLink::HideCelebration(int texNum, int stageNum) {
  if (Object* o = CelebrationObj.get()) hideCelebration(*o, texNum, stageNum);
}

LetterControllerLink* LetterControllerLink::find(Engine& engine) {
  return findOn<LetterControllerLink>(engine, kLetterManagerObject);
}

StageSelectionLink* StageSelectionLink::find(Engine& engine) {
  return findOn<StageSelectionLink>(engine, kStagesBtnsObject);
}

WordAnimationLink* WordAnimationLink::find(Engine& engine) {
  return findOn<WordAnimationLink>(engine, kAniScriptObject);
}

std::vector<Color> defaultBG_ColorS2() {
  std::vector<Color> colors(14, Color::white());
  // The components are 36/255, 0 and 126/255. The list's 14 entries cover indices 0 to 13.
  colors[10] = Color(0.14117648f, 0, 0.49411765f);
  return colors;
}

}  // namespace lawh
