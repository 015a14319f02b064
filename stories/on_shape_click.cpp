/*
 * Plays a tap animation on the parent's skeleton and later puts back the one it interrupted. awake
 * looks up that skeleton and the story sequencer; each touch then runs Tap and postProgress
 * independently, so a refused tap can still post. Tap leaves the interrupted animation and its
 * looping in AfterAnimName and IsLoop, where PlayAfterAnim picks them up when the timer fires.
 */
#include "stories/on_shape_click.h"

#include <array>
#include <utility>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "platform/skeleton/skeleton_animation.h"
#include "shell/settings_keys.h"
#include "shell/sound_manager.h"
#include "stories/animation_manager.h"
#include "stories/scene_7_animation.h"

namespace lawh {

namespace {

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

int OnShapeClick::contentIdFor(std::string_view objectName) {
  static constexpr std::array<std::pair<std::string_view, int>, 8> kIds{{{"CircleColl", 86},
                                                                         {"SquareColl", 87},
                                                                         {"TriangleColl", 88},
                                                                         {"Maeen", 90},
                                                                         {"HeartColl", 91},
                                                                         {"OvalColl", 92},
                                                                         {"Star", 93},
                                                                         {"RectColl", 4}}};
  // The whole name must match, including case; a name with a suffix gets 0 and so posts nothing.
  for (const auto& [name, id] : kIds)
    if (name == objectName) return id;
  return 0;
}

void OnShapeClick::awake() {
  ContentId = contentIdFor(object().name());
  if (Object* parent = object().parent()) parentAnim_ = parent->get<SkeletonAnimation>();
  if (Object* story = engine().find(AnimationManager::kObjectName, true))
    manager_ = story->get<AnimationManager>();
}

void OnShapeClick::onTouchDown() {
  Tap();
  postProgress();
}

void OnShapeClick::postProgress() {
  if (!postlevel || ContentId == 0 || engine().settings().getInt(keys::kUserLogin) != 1) return;
  startRoutine(postlevel(engine(), ContentId, kLearned), "postlevel");
  if (!NameAn.empty()) startRoutine(postlevel(engine(), ContentId, kLearned), "postlevel");
}

bool OnShapeClick::accepts(const std::string& current) const {
  // An empty name is found in every string, so without this test any condition would accept it.
  if (current.empty()) return false;
  for (const std::string& condition : Conditions)
    if (contains(condition, current)) return true;
  return false;
}

bool OnShapeClick::trainLocked() const {
  if (Conditions.empty() || !contains(Conditions.front(), "Scene_7")) return false;
  auto* scene7 = object().parent() ? object().parent()->get<Scene7Animation>() : nullptr;
  return scene7 && scene7->CantPlayMoveTrainNow;
}

bool OnShapeClick::Tap() {
  if (!parentAnim_ || AnimName.empty()) return false;
  const std::string current = parentAnim_->animationName();
  if (!accepts(current) || trainLocked()) return false;
  // An index past the end falls back to 0, and so does a negative one, which the cast turns into a
  // huge number.
  const std::size_t index = std::size_t(AnimIndex) < AnimName.size() ? std::size_t(AnimIndex) : 0;
  if (index < SFXs.size())
    SoundManager::Instance(engine()).PlaySound(SFXs[index], SoundChannel::Effects, kTapVolume, 1);
  // Looping and name are saved before OnClickShape is asked to play the tap animation, since
  // PlayAfterAnim needs the state from before the tap.
  IsLoop = parentAnim_->loop;
  AfterAnimName = current;
  if (manager_) manager_->OnClickShape(parentAnim_->object(), AnimName[index]);
  invoke("PlayAfterAnim", Duration, [this] { PlayAfterAnim(); });
  const bool repeats = contains(AfterAnimName, "Scene_3") || contains(AfterAnimName, "Scene_7") ||
                       contains(AfterAnimName, "Scene_8_Robot_Idle");
  // The index only swaps between 0 and 1, so a third entry in AnimName is not reached this way.
  if (!repeats && AnimName.size() >= 2) AnimIndex = AnimIndex == 0 ? 1 : 0;
  return true;
}

void OnShapeClick::PlayAfterAnim() {
  if (!parentAnim_) return;
  const std::string current = parentAnim_->animationName();
  if (current.empty()) return;
  bool stillTapping = false;
  for (const std::string& name : AnimName) stillTapping = stillTapping || contains(name, current);
  // If the skeleton has moved on to an animation outside AnimName, restoring the old one would cut
  // that off.
  if (!stillTapping) return;
  parentAnim_->setAnimation(0, AfterAnimName, IsLoop);
  parentAnim_->loop = IsLoop;
}

}  // namespace lawh
