// The tracing engine's tick and dot markers: their placement with the flight from the stage button,
// the spoken instruction that opens drawing, taps, the answer indication and retired ticks.
#include <algorithm>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/tween.h"
#include "shell/sound_manager.h"
#include "tracing/object_queries.h"
#include "tracing/stroke_path.h"
#include "tracing/worm_rendering.h"

namespace lawh {

namespace {

constexpr float kFlightSpeed = 2.6f;   // flight progress per second
// At 2.6 per second the curve's end is reached after about 0.38 seconds and this limit after 0.5.
constexpr float kFlightGiveUp = 1.3f;  // flight progress after which a marker stops without a sound
constexpr float kLandingDistance = 0.2f;
constexpr float kGrowSeconds = 0.8f;
constexpr float kShrinkSpeed = 2.3f;  // stroke width interpolation per second
constexpr int kMarkerSortingOrder = 6;

void playStars(Object& marker) {
  if (Object* stars = liveChild(marker, "Stars"))
    if (auto* ps = stars->get<ParticleSystem>()) ps->play();
}

}  // namespace

void WormRendering::StartNow(const std::string& tiksPref) {
  startRoutine(startNowRoutine(tiksPref), "StartNow");
}

// Takes the name by value, because the routine resumes a frame later, when a referenced string
// could be gone.
Routine WormRendering::startNowRoutine(std::string tiksPref) {
  co_await NextFrame{};
  SetTiks(tiksPref);
}

// Rebuilds the markers: ticks first, then dots, numbered in one sequence. With three ticks, the
// first dot becomes "tikdot_4"; HandleClick reads that number back and tapDot turns it into a dot
// index.
void WormRendering::SetTiks(const std::string& templateName) {
  const int stageNumber = int(CurrentStage) + 1;
  if (tiks_) {
    if (Object* button = stageButton(stageNumber)) tiks_->setPosition(button->position());
    tiks_->setLocalScale({1, 1, 1});
  }
  // While an object travels, the existing markers are kept and only their parent has been moved.
  if (CurrentStatus == Status::MovingObj) return;
  if (tiks_)
    for (Object* old : liveChildren(*tiks_)) old->destroy();

  std::vector<Object*> places = tiksPlaces_ ? liveChildren(*tiksPlaces_) : std::vector<Object*>{};
  std::vector<Object*> dots = dots_ ? liveChildren(*dots_) : std::vector<Object*>{};
  const int n = int(places.size());
  // The delays stagger the flights: 0.58 seconds for the first tick, 0.81 for the second. The last
  // tick opens the stage only if no dots follow it.
  for (int i = 1; i <= n; ++i)
    SetOneTik(places[std::size_t(i) - 1]->position(), "tik_" + std::to_string(i), 0.23f * i + 0.35f,
              templateName, dots.empty() && i == n);
  int j = 0;
  for (Object* dot : dots) {
    if (!nameContains(*dot, "Dot")) continue;
    ++j;
    SetOneTik(object().position() + dot->localPosition(), "tikdot_" + std::to_string(n + j),
              0.23f * float(n + j), templateName, j == int(dots.size()));
  }
  CurrentStatus = Status::Idle;
}

// Runs two animations on one marker: MoveOnBez moves it and a tween grows it from nothing. Both
// wait for the same delay, but growing takes 0.8 seconds and the flight about half that, so the
// marker is in place when markerLanded is called.
void WormRendering::SetOneTik(Vec3 pos, const std::string& name, float delay, const std::string& templateName,
                              bool lastOne) {
  if (!tiks_) return;
  Object* marker = engine().templates().instantiate(templateName, tiks_->scene(), tiks_.get());
  if (!marker) return;
  marker->setName(name);
  marker->setLocalPosition({});
  marker->setLocalScale({1, 1, 1});
  if (auto* sprite = marker->get<SpriteRenderer>()) sprite->sortingOrder = kMarkerSortingOrder;

  // Without a matching start object the flight begins at the world origin.
  Vec3 start;
  if (Object* from = engine().find("bezePlace" + std::to_string(int(CurrentStage) + 1)))
    start = from->position();
  Vec3 target{pos.x, pos.y, pos.z + 0.2f};
  Vec3 control{pos.x - 5, pos.y + 10, pos.z + 0.2f};
  startRoutine(MoveOnBez(Ref<Object>(marker), start, control, target, delay));

  marker->setLocalScale({0, 0, 0});
  // The tween can outlive this component, so the callback holds a Ref that it can test instead of
  // a bare this.
  Ref<WormRendering> self(this);
  int entry = stageEntries_;
  engine()
      .tweens()
      .scale(*marker, {1, 1, 1}, kGrowSeconds)
      .setDelay(delay)
      .onComplete([self, lastOne, entry] {
        // A marker of an earlier stage entry that lands late does not open this stage.
        if (self && lastOne && entry == self->stageEntries_) self->markerLanded();
      });
}

// Flies the marker along a curve in x and y while z is held at the target's depth. The Ref in the
// loop condition ends the flight if the marker is destroyed, as SetTiks does to old ones.
Routine WormRendering::MoveOnBez(Ref<Object> obj, Vec3 p1, Vec3 p2, Vec3 p3, float delay) {
  co_await WaitSeconds{delay};
  float timer = 0;
  while (obj) {
    timer += kFlightSpeed * time().delta;
    Vec3 p = DrawQuadBezierBasic(p1, p2, p3, clamp01(timer));
    obj->setPosition({p.x, p.y, p3.z});
    // The flight stops as soon as the marker is within 0.2 of the target, without snapping onto
    // it.
    if (Vec3::distance(obj->position(), p3) < kLandingDistance) {
      SoundManager::Instance(engine()).PlaySound(TiksPlacing, 1, 0.7f, 1.3f * delay);
      co_return;
    }
    if (timer > kFlightGiveUp) co_return;
    co_await NextFrame{};
  }
}

// Opens the stage for drawing: HandleDrawStage2 and HandleDrawStage3 refuse touches until the flag
// picked here is set. The flag also keeps the instruction from being spoken again when the markers
// are set a second time.
void WormRendering::markerLanded() {
  Object* guide = newSprite();
  if (guide && CurrentStage != Stage::three) guide->setActive(true);
  bool* played = CurrentStage == Stage::one   ? &IsTipSoundPlayed_1
                 : CurrentStage == Stage::two ? &IsTipSoundPlayed_2
                                              : &IsTipSoundPlayed_3;
  if (*played) return;
  if (CurrentLineRenderer && CurrentLineRenderer->widthMultiplier > 0)
    startRoutine(AnimateWidth(), "AnimateWidth");
  *played = true;
  SoundManager& sound = SoundManager::Instance(engine());
  if (CurrentStage == Stage::one)
    sound.PlaySound(AudStage_1_Tip, 4, 0.7f);
  else if (CurrentStage == Stage::two)
    sound.PlaySound(AudStage_2_Tip, 4, 0.7f);
  else
    sound.PlaySound(AudStage_3_Tip, 4, 0.44f);
}

// Brings the widths of all strokes to one common value, starting from the current stroke's. Going
// from 1 to 0, the width drops below 0.1 after about 0.4 seconds and is then set to exactly 0. A
// start already below the target plus 0.1 finishes in the first step.
Routine WormRendering::AnimateWidth() {
  const float target = liveChild(object(), "New Sprite") ? 0.0f : LineWidth;
  const float from = CurrentLineRenderer ? CurrentLineRenderer->widthMultiplier : target;
  float timer = 0;
  while (true) {
    timer += kShrinkSpeed * time().delta;
    float width = lerp(from, target, clamp01(timer));
    bool done = width < target + 0.1f;
    for (auto& line : LineRenderersList)
      if (line) line->widthMultiplier = done ? target : width;
    if (done) co_return;
    co_await NextFrame{};
  }
}

// --- taps ---

void WormRendering::HandleClick(const RaycastHit& hit) {
  if (CurrentStatus == Status::Finish || !hit.object) return;
  Object& marker = *hit.object;
  // Dot names contain "tik" as well, so the dot test decides first. Dots can be tapped in any
  // stage, ticks only in stage one.
  const bool dot = nameContains(marker, "dot");
  if (!dot && !(nameContains(marker, "tik") && CurrentStage == Stage::one)) return;
  const int n = numberAfterUnderscore(marker.name());
  auto* sprite = marker.get<SpriteRenderer>();
  const bool allDone = LetterTiksOrderInc >= int(LetterTiksOrder.size());
  // A tap is right if its number is the expected one; when IndexOfTrueDot1 is -1, any dot will do.
  // With 2 expected, "tik_3" flashes red and the order does not advance.
  if (allDone || (n != IndexOfTrueDot1 && !(dot && IndexOfTrueDot1 == -1))) {
    if (sprite) AnswerIndication(*sprite, Color::red(), false);
    return;
  }
  SoundManager::Instance(engine()).PlaySound(AudClick, 3, 0.7f);
  // Raised before tapDot and tapTick, which compare the new value with the order's size to see
  // whether this was the final entry.
  ++LetterTiksOrderInc;
  playStars(marker);
  if (sprite) AnswerIndication(*sprite, Color::green(), true);
  if (dot)
    tapDot(marker, n);
  else
    tapTick(marker);
}

// Undoes the numbering of SetTiks: with three ticks, marker 4 gives position 0 in DotLineRen.
void WormRendering::tapDot(Object& marker, int n) {
  const int places = tiksPlaces_ ? int(liveChildren(*tiksPlaces_).size()) : 0;
  const int position = n - places - 1;
  // Guarded: a marker number beyond the glyph's dots colours nothing.
  if (position >= 0 && position < int(DotLineRen.size()) && DotLineRen[std::size_t(position)]) {
    LineRenderer& line = *DotLineRen[std::size_t(position)];
    if (!line.material) line.material = std::make_shared<Material>();
    if (CurrentStage == Stage::three) {
      line.material->mainTexture = DotChalkTex;
      line.widthMultiplier = 1.3f;
    } else if (CurrentStage == Stage::one) {
      line.material->mainTexture = themeEntry(themes().Stage1_DotsTextures, RandomTexture_1_Index);
    } else {
      line.material->mainTexture = themeEntry(themes().Stage2_DotsTextures, RandomTexture_2_Index);
    }
  }
  Tweens& tweens = engine().tweens();
  // Any hint animation is ended first, so that it cannot compete with the shrinking below.
  tweens.killByTag("DotHint1");
  tweens.killByTag("DotHint2");
  Ref<Object> ref(&marker);
  // The marker may be destroyed during the half second of shrinking, hence the Ref test.
  tweens.scale(marker, {0, 0, 0}, 0.5f).onComplete([ref] {
    if (ref) ref->setActive(false);
  });
  // The last entry leads to the finishing animation; otherwise the next entry is awaited.
  if (LetterTiksOrderInc >= int(LetterTiksOrder.size())) {
    StartTextureAnimation();
    return;
  }
  expectEntry();
  CurrentStatus = Status::Idle;
}

// StartMoveObj serves as a lock: it is set before the travel starts and released by endTravel, so
// a second tick cannot start another travel meanwhile.
void WormRendering::tapTick(Object& marker) {
  if (StartMoveObj) return;
  AnimateSelectedTik(marker);
  if (LetterTiksOrderInc < int(LetterTiksOrder.size())) expectEntry();
  StartMoveObj = true;
  startRoutine(MoveObjOnLetter(false), "MoveObjOnLetter");
  // The object is put on the stroke's first point but keeps its own depth.
  if (ObjToMove_1 && CurrentLineRenderer && CurrentLineRenderer->positionCount() > 0) {
    Vec3 first = CurrentLineRenderer->getPosition(0);
    Vec3 at = ObjToMove_1->localPosition();
    ObjToMove_1->setLocalPosition({first.x, first.y, at.z});
  }
}

// Sets the colour at once and lets it fade to white over a second; the voice and the error sound
// belong to wrong answers only.
void WormRendering::AnswerIndication(SpriteRenderer& rendo, Color col, bool IsCorrect) {
  if (!IsCorrect) {
    SoundManager& sound = SoundManager::Instance(engine());
    sound.PlaySound(WrongClick, 1, 0.7f);
    sound.PlaySound(TryAgainAud, 4, 0.7f);
  }
  Tweens& tweens = engine().tweens();
  tweens.killTarget(rendo);  // one flash at a time: a held finger restarts it every frame
  rendo.color = col;
  SpriteRenderer* s = &rendo;
  tweens.to(
      rendo, [s] { return s->color; }, [s](Color c) { s->color = c; }, Color::white(), 1);
}

// Shrinks to 0.8 and, only once that is done, grows back to 1, a quarter of a second each way.
void WormRendering::AnimateSelectedTik(Object& tik) {
  Tweens& tweens = engine().tweens();
  Ref<Object> ref(&tik);
  tweens.scale(tik, {0.8f, 0.8f, 0.8f}, 0.25f).onComplete([ref, &tweens] {
    if (ref) tweens.scale(*ref, {1, 1, 1}, 0.25f);
  });
}

// Retires the finished stroke's markers, but spares the end marker if the next entry starts there.
// After a stroke from 1 to 2, a next entry of 2 retires only 1, while a next entry of 3 retires
// both. The size test comes first so that nothing is read past the end of the order.
void WormRendering::DisableDots() {
  DisabledDotsList.push_back(IndexOfTrueDot1);
  const bool nextStartsHere = LetterTiksOrderInc < int(LetterTiksOrder.size()) &&
                              LetterTiksOrder[std::size_t(LetterTiksOrderInc)] == IndexOfTrueDot2;
  if (!nextStartsHere) DisabledDotsList.push_back(IndexOfTrueDot2);
}

// The reset to the parent's origin gives each rise of 1.65 units the same starting height.
void WormRendering::PlayTikParticle(Object& go, AudioClipPtr clip) {
  go.setLocalPosition({});
  engine().tweens().moveLocalY(go, 1.65f, 0.8f);
  if (auto* ps = go.getInChildren<ParticleSystem>(true)) ps->play();
  SoundManager::Instance(engine()).PlaySound(std::move(clip), 3, 1);
}

}  // namespace lawh
