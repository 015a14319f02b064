/*
 * Runs the story pages as timed scripts: ChangeRefs restarts the new page's decor, takes its
 * character component and starts a routine named after the scene number. ReplayScene and
 * ResetScene are a pair, the first bringing a page's decor to life and the second hiding and
 * freezing it, and both refill ChildrenRenderer. Scripts, reveals and tap follow-ups are named
 * routines, so they can be stopped by name or all together. ChangeRefs, ResetOneRoutine and
 * ResetScene take 0-based indexes, while ReplayScene, PlayScene and SetAniToDefaults take 1-based
 * scene numbers.
 */
#include "stories/animation_manager.h"

#include <array>

#include "engine/engine.h"
#include "engine/object.h"
#include "platform/skeleton/skeleton_animation.h"
#include "shell/sound_manager.h"
#include "stories/interaction_script.h"
#include "stories/navigate_with_flip.h"
#include "stories/scene_1_animation.h"
#include "stories/scene_2_animation.h"
#include "stories/scene_3_animation.h"
#include "stories/scene_4_animation.h"
#include "stories/scene_5_animation.h"
#include "stories/scene_6_animation.h"
#include "stories/scene_7_animation.h"
#include "stories/scene_8_animation.h"
#include "stories/scene_9_animation.h"
#include "stories/the_end_animations.h"

namespace lawh {

namespace {

constexpr const char* kDecorRevealName = "RevealDecor";

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool isStatic(const Object& o) {
  return contains(o.tag(), "Static");
}

}  // namespace

void AnimationManager::start() {
  StartUpStep();
}

void AnimationManager::StartUpStep() {
  SoundManager& sounds = SoundManager::Instance(engine());
  sounds.PlaySound(SecondLoop, kLoopChannel, kLoopVolume, 1);
  if (MuteSounds_Test) sounds.object().setActive(false);
}

void AnimationManager::StartSceneOne() {
  startScript(1);
}

// The number in the routine's name lets ResetOneRoutine stop this script alone: scene 2 runs as
// "AnimationSequence2" and is stopped with index 1.
void AnimationManager::startScript(int scene) {
  startRoutine(run(script(scene)), std::string(kScriptName) + std::to_string(scene));
}

// Takes the script by value so that the routine owns its steps across the waits, long after
// startScript has returned.
Routine AnimationManager::run(Script script) {
  float now = 0;
  for (ScriptStep& step : script) {
    // Times count from the start of the script, so only the difference is waited: steps at 0, 1.5
    // and 4 wait 0, 1.5 and 2.5 s. Steps must be listed in ascending time; an earlier time runs at
    // once and sets `now` back, which lengthens the next wait.
    if (step.at > now) co_await WaitSeconds(step.at - now);
    now = step.at;
    for (auto& action : step.actions) action();
  }
}

void AnimationManager::ChangeRefs(int num, int /*prevScene*/, Object& pageObject) {
  if (NavigateScript) {
    NavigateScript->DeactivateBackButton();
    NavigateScript->DeactivateNextButton();
  }
  // Comes before the range check, so index 9 still restarts the decor of a "Page10", if there is
  // one, but starts no script.
  ReplayScene(num + 1);
  if (num < 0 || num >= kSceneCount) return;
  // The script plays through the character component, so this page's own must be in place before
  // the script is built.
  takeCharacter(num, pageObject);
  startScript(num + 1);
}

void AnimationManager::takeCharacter(int num, Object& pageObject) {
  Object* characters = pageObject.find(kCharactersName);
  // Without a "Characters" child the reference taken earlier stays as it was.
  if (!characters) return;
  switch (num + 1) {
    case 1:
      Scene_1_Animation = characters->get<Scene1Animation>();
      break;
    case 2:
      Scene_2_Animation = characters->get<Scene2Animation>();
      break;
    case 3:
      Scene_3_Animation = characters->get<Scene3Animation>();
      break;
    case 4:
      Scene_4_Animation = characters->get<Scene4Animation>();
      break;
    case 5:
      Scene_5_Animation = characters->get<Scene5Animation>();
      break;
    case 6:
      Scene_6_Animation = characters->get<Scene6Animation>();
      break;
    case 7:
      Scene_7_Animation = characters->get<Scene7Animation>();
      break;
    case 8:
      Scene_8_Animation = characters->get<Scene8Animation>();
      break;
    case 9:
      Scene_9_Animation = characters->get<Scene9Animation>();
      break;
  }
}

// Returning these as SceneCharacter* needs the complete scene classes, hence their includes above.
SceneCharacter* AnimationManager::character(int n) const {
  switch (n) {
    case 1:
      return Scene_1_Animation.get();
    case 2:
      return Scene_2_Animation.get();
    case 3:
      return Scene_3_Animation.get();
    case 4:
      return Scene_4_Animation.get();
    case 5:
      return Scene_5_Animation.get();
    case 6:
      return Scene_6_Animation.get();
    case 7:
      return Scene_7_Animation.get();
    case 8:
      return Scene_8_Animation.get();
    case 9:
      return Scene_9_Animation.get();
    default:
      return nullptr;
  }
}

void AnimationManager::ResetAllRoutines() {
  stopAllRoutines();
}

void AnimationManager::ResetOneRoutine(int curScene) {
  stopRoutine(std::string(kScriptName) + std::to_string(curScene + 1));
  // Scene 2's jumps are its script's own: a turn that cuts the script short silences them too, rather
  // than letting them sound over the page curling away.
  if (curScene + 1 == 2) stopRoutine(kJumpSoundsName);
}

Object* AnimationManager::page(int number) const {
  return engine().find("Page" + std::to_string(number), true);
}

// Replaces the previous list, so it holds the skeletons of one page at a time.
void AnimationManager::collectSkeletons(Object& pageObject) {
  ChildrenRenderer.clear();
  for (SkeletonAnimation* s : pageObject.getAllInChildren<SkeletonAnimation>(true))
    ChildrenRenderer.emplace_back(s);
}

void AnimationManager::ReplayScene(int num) {
  Object* p = page(num);
  if (!p) return;
  collectSkeletons(*p);
  // The reveal gets a list of its own, since another scan may refill ChildrenRenderer during the
  // 0.4 s wait.
  std::vector<Ref<SkeletonAnimation>> decor;
  for (auto& s : ChildrenRenderer) {
    if (!s || isStatic(s->object())) continue;
    // Scenery sets its own start speed in Play; other skeletons need speed 1 here because
    // ResetScene leaves frozen decor at 0.
    if (auto* scenery = s->object().get<InteractionScript>())
      scenery->Play(0);
    else
      s->timeScale = 1;
    if (!contains(s->object().name(), kCharactersName)) decor.push_back(s);
  }
  if (!decor.empty()) startRoutine(revealDecorLater(std::move(decor)), kDecorRevealName);
}

Routine AnimationManager::revealDecorLater(std::vector<Ref<SkeletonAnimation>> decor) {
  co_await WaitSeconds(kDecorRevealSeconds);
  // Each reference is tested after the wait, because its skeleton may be gone by then.
  for (auto& s : decor)
    if (s) s->setRendererEnabled(true);
}

void AnimationManager::ResetScene(int num) {
  Object* p = page(num + 1);
  if (!p) return;
  collectSkeletons(*p);
  for (auto& s : ChildrenRenderer) {
    if (!s || isStatic(s->object())) continue;
    s->setRendererEnabled(false);
    const std::string& name = s->object().name();
    // Characters and clouds have been hidden above, but skip the clearing and freezing below.
    if (contains(name, kCharactersName) || contains(name, "Cloud")) continue;
    s->setAnimationName(contains(name, "Bird") ? "Non" : "");
    s->timeScale = 0;
  }
}

// InteractionScript tests the flag before it calls this, so its taps cannot start a second hold
// while the first is running.
void AnimationManager::holdSceneryTaps(float seconds) {
  IsClickOnObj = true;
  invoke("RestoreOnClickVar", seconds, [this] { IsClickOnObj = false; });
}

void AnimationManager::SetAniToDefaults(int num) {
  if (num == 3) return;  // scene 3 keeps its ride, so a return continues it
  if (SceneCharacter* c = character(num)) c->SetAniToDefaults();
  if (num == 9 && EndAnimation) EndAnimation->SetAniToDefaults();
}

void AnimationManager::PlayScene(int num) {
  Object* p = page(num);
  if (!p) return;
  // The type is read from the object's name and the first match counts; a skeleton with none of
  // the three keeps its animation. The scan does not go through collectSkeletons, so
  // ChildrenRenderer still holds the earlier one.
  for (SkeletonAnimation* s : p->getAllInChildren<SkeletonAnimation>(true)) {
    const std::string& name = s->object().name();
    if (contains(name, "type1"))
      s->setAnimationName("Animation_Start");
    else if (contains(name, "type2"))
      s->setAnimationName("Start_Animation");
    else if (contains(name, "type4"))
      s->setAnimationName("animation");
  }
}

void AnimationManager::OnClickShape(Object& shape, std::string_view animName) {
  auto* skeleton = shape.get<SkeletonAnimation>();
  if (!skeleton) return;
  // Clearing the name first makes the later call a change of animation even when the same one is
  // already set.
  skeleton->setAnimationName("");
  skeleton->loop = false;
  skeleton->setAnimationName(animName);
  struct FollowUp {
    std::string_view when;
    float after;
    std::string_view then;
  };
  // `when` is matched as a part of the tapped name and the first row that fits wins. Tapping with
  // "Scene_7_Train_Out", for example, plays "Scene_7_Train_In" 1.5 s later.
  static constexpr std::array<FollowUp, 3> kFollowUps{
      {{"Scene_3_Bike_moving", kBikeLeapSeconds, "Scene_3_Bike_moving_Click_2"},
       {"Scene_7_Train_Out", 1.5f, "Scene_7_Train_In"},
       {"Scene_7_Robot_Arms_Up", 0.6f, "Scene_7_Robot_Arms_Down"}}};
  for (const FollowUp& f : kFollowUps) {
    if (!contains(animName, f.when)) continue;
    startRoutine(followUp(Ref<SkeletonAnimation>(skeleton), f.after, std::string(f.then)), "OnClickShape");
    return;
  }
}

Routine AnimationManager::followUp(Ref<SkeletonAnimation> skeleton, float seconds, std::string animation) {
  co_await WaitSeconds(seconds);
  // The shape may have been destroyed with its page during the wait.
  if (!skeleton) co_return;
  skeleton->setAnimationName("");
  skeleton->setAnimationName(animation);
}

void AnimationManager::OnEvent(std::string_view eventName) {
  if (eventName == "Scene_1_Jump" || eventName == "Scene_2_Jump" || eventName == "Scene_2_Fall")
    play(JumpSFX, kVoiceChannel, 0.3f);  // the voice channel: a jump replaces the narration there
  else if (eventName == "Scene_3_Bike_Rotation")
    play(BikeSFX1, kEffectChannel, 0.3f);
}

void AnimationManager::play(const AudioClipPtr& clip, SoundChannel channel, float volume) {
  SoundManager::Instance(engine()).PlaySound(clip, channel, volume, 1);
}

}  // namespace lawh
