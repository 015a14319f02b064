// The tracing engine's tick and dot markers: placement, taps, the answer indication and the idle pulse.
#include "tracing/tick_markers.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material_of.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/tween.h"
#include "shell/sound_manager.h"
#include "tracing/object_queries.h"
#include "tracing/stroke_path.h"
#include "tracing/tracing_engine.h"

namespace lawh {

namespace {

using Stage = TracingState::Stage;
using Status = TracingState::Status;

// At this speed the curve takes about 0.38 seconds, less than kGrowSeconds, so a marker is in
// place before it has finished growing.
constexpr float kFlightSpeed = 2.6f;   // flight progress per second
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

// --- placement ---

void TickMarkers::startNow(const std::string& templateName) {
  tracing_.startRoutine(startNowRoutine(templateName), "StartNow");
}

// Takes the name by value: the routine resumes a frame later, when a reference to the caller's
// string might no longer be valid.
Routine TickMarkers::startNowRoutine(std::string templateName) {
  co_await NextFrame{};
  setTicks(templateName);
}

// Rebuilds the markers for the stage: tick places first, then dots, in one running number that
// taps are later matched against.
void TickMarkers::setTicks(const std::string& templateName) {
  TracingState& s = tracing_.state();
  const int stageNumber = int(s.currentStage) + 1;
  Object* ticks = tracing_.ticks();
  if (ticks) {
    if (Object* button = tracing_.stageButton(stageNumber)) ticks->setPosition(button->position());
    ticks->setLocalScale({1, 1, 1});
  }
  // While an object is moving, only the container is placed and scaled; the old markers stay and
  // no new ones are made.
  if (s.currentStatus == Status::MovingObj) return;
  if (ticks)
    for (Object* old : liveChildren(*ticks)) old->destroy();

  Object* placesParent = tracing_.tickPlaces();
  Object* dotsParent = tracing_.dots();
  std::vector<Object*> places = placesParent ? liveChildren(*placesParent) : std::vector<Object*>{};
  std::vector<Object*> dots = dotsParent ? liveChildren(*dotsParent) : std::vector<Object*>{};
  const int n = int(places.size());
  // Markers start one after another: the first after 0.58 seconds, the third after 1.04. The last
  // place counts as the last marker only if no dots follow.
  for (int i = 1; i <= n; ++i)
    setOneTick(places[std::size_t(i) - 1]->position(), "tik_" + std::to_string(i), 0.23f * i + 0.35f,
               templateName, dots.empty() && i == n);
  int j = 0;
  for (Object* dot : dots) {
    if (!nameContains(*dot, "Dot")) continue;
    ++j;
    // Dots go on counting after the places: with three places the first dot is "tikdot_4". The
    // name holds both "tik" and "dot", so code that treats the two differently must test for
    // "dot".
    setOneTick(tracing_.object().position() + dot->localPosition(), "tikdot_" + std::to_string(n + j),
               0.23f * float(n + j), templateName, j == int(dots.size()));
  }
  s.currentStatus = Status::Idle;
}

void TickMarkers::setOneTick(Vec3 pos, const std::string& name, float delay, const std::string& templateName,
                             bool lastOne) {
  Object* ticks = tracing_.ticks();
  if (!ticks) return;
  Engine& e = tracing_.engine();
  Object* marker = e.templates().instantiate(templateName, ticks->scene(), ticks);
  if (!marker) return;
  marker->setName(name);
  marker->setLocalPosition({});
  marker->setLocalScale({1, 1, 1});
  if (auto* sprite = marker->get<SpriteRenderer>()) sprite->sortingOrder = kMarkerSortingOrder;

  Vec3 start;
  if (Object* from = e.find("bezePlace" + std::to_string(int(tracing_.state().currentStage) + 1)))
    start = from->position();
  // The target lies 0.2 deeper in z than the place, and the control point 5 to the left and 10
  // above, so the marker swings in along an arc.
  Vec3 target{pos.x, pos.y, pos.z + 0.2f};
  Vec3 control{pos.x - 5, pos.y + 10, pos.z + 0.2f};
  tracing_.startRoutine(moveOnBezier(Ref<Object>(marker), start, control, target, delay));

  // Hidden at scale zero until its own delay has passed; growth and flight share that delay. The
  // completion comes kGrowSeconds later, so for a third and last marker markerLanded runs about
  // 1.84 seconds after placement.
  marker->setLocalScale({0, 0, 0});
  Ref<TracingEngine> self(&tracing_);
  int entry = tracing_.stageEntries();
  e.tweens().scale(*marker, {1, 1, 1}, kGrowSeconds).setDelay(delay).onComplete([self, lastOne, entry] {
    // A marker of an earlier stage entry that lands late does not open this stage.
    if (self && lastOne && entry == self->stageEntries()) self->markers().markerLanded();
  });
}

Routine TickMarkers::moveOnBezier(Ref<Object> obj, Vec3 p1, Vec3 p2, Vec3 p3, float delay) {
  co_await WaitSeconds{delay};
  float timer = 0;
  // The Ref turns empty when the marker is destroyed, for example by the next setTicks, and the
  // flight then ends without touching it.
  while (obj) {
    timer += kFlightSpeed * tracing_.time().delta;
    Vec3 p = DrawQuadBezierBasic(p1, p2, p3, clamp01(timer));
    // Depth is fixed at the target's from the first frame, so the landing distance measures x and
    // y only.
    obj->setPosition({p.x, p.y, p3.z});
    if (Vec3::distance(obj->position(), p3) < kLandingDistance) {
      SoundManager::Instance(tracing_.engine())
          .PlaySound(tracing_.assets.tickLanding, SoundChannel::Clicks, 0.7f, 1.3f * delay);
      co_return;
    }
    if (timer > kFlightGiveUp) co_return;
    co_await NextFrame{};
  }
}

// Runs when the last marker has grown. The guide picture is switched on at each entry of stages
// one and two, but the tip and the shrinking of the strokes happen only the first time for each
// stage's flag.
void TickMarkers::markerLanded() {
  TracingState& s = tracing_.state();
  Object* guide = tracing_.newSprite();
  if (guide && s.currentStage != Stage::three) guide->setActive(true);
  bool* played = s.currentStage == Stage::one   ? &s.tipPlayed1
                 : s.currentStage == Stage::two ? &s.tipPlayed2
                                                : &s.tipPlayed3;
  if (*played) return;
  if (s.currentLine && s.currentLine->widthMultiplier > 0)
    tracing_.startRoutine(animateWidth(), "AnimateWidth");
  *played = true;
  playTip();
}

void TickMarkers::playTip() {
  SoundManager& sound = SoundManager::Instance(tracing_.engine());
  const TracingAssets& a = tracing_.assets;
  const Stage stage = tracing_.state().currentStage;
  if (stage == Stage::one)
    sound.PlaySound(a.audStage1Tip, SoundChannel::VoiceOver, 0.7f);
  else if (stage == Stage::two)
    sound.PlaySound(a.audStage2Tip, SoundChannel::VoiceOver, 0.7f);
  else
    sound.PlaySound(a.audStage3Tip, SoundChannel::VoiceOver, 0.44f);
}

// The strokes shrink to their thin guide width (to nothing under a guide picture).
Routine TickMarkers::animateWidth() {
  // The current line's width at the start drives the whole animation, and each live line is given
  // that same width in every frame.
  TracingState& s = tracing_.state();
  const float target = liveChild(tracing_.object(), "New Sprite") ? 0.0f : TracingEngine::LineWidth;
  const float from = s.currentLine ? s.currentLine->widthMultiplier : target;
  float timer = 0;
  while (true) {
    timer += kShrinkSpeed * tracing_.time().delta;
    float width = lerp(from, target, clamp01(timer));
    // Within 0.1 of the target the widths snap to it exactly and the routine ends, so strokes that
    // are already thin are set on the first pass.
    bool done = width < target + 0.1f;
    for (auto& line : s.lineRenderers)
      if (line) line->widthMultiplier = done ? target : width;
    if (done) co_return;
    co_await NextFrame{};
  }
}

void TickMarkers::expectEntry() {
  TracingState& s = tracing_.state();
  // Guarded: an empty answer list (or one already done) expects nothing that can match a marker.
  s.expectedTick =
      s.tickOrderIndex < int(s.tickOrder.size()) ? s.tickOrder[std::size_t(s.tickOrderIndex)] : 0;
  // A stroke's start and end markers are numbered in a row: an entry of 3 expects the end at 4.
  s.expectedEndTick = s.expectedTick + 1;
}

// --- taps ---

void TickMarkers::handleClick(const RaycastHit& hit) {
  TracingState& s = tracing_.state();
  if (s.currentStatus == Status::Finish || !hit.object) return;
  Object& marker = *hit.object;
  const bool dot = nameContains(marker, "dot");
  // Ticks answer taps in stage one only; dots answer in every stage.
  if (!dot && !(nameContains(marker, "tik") && s.currentStage == Stage::one)) return;
  const int n = numberAfterUnderscore(marker.name());
  auto* sprite = marker.get<SpriteRenderer>();
  const bool allDone = s.tickOrderIndex >= int(s.tickOrder.size());
  // An expected value of -1 accepts any dot, so dots can be tapped in free order. A wrong tap
  // flashes red and leaves the answer index where it was.
  if (allDone || (n != s.expectedTick && !(dot && s.expectedTick == -1))) {
    if (sprite) answerIndication(*sprite, Color::red(), false);
    return;
  }
  SoundManager::Instance(tracing_.engine()).PlaySound(tracing_.assets.audClick, SoundChannel::Voices, 0.7f);
  // Moves on before tapDot and tapTick run, since both compare the index with the list's size to
  // see whether another entry follows.
  ++s.tickOrderIndex;
  playStars(marker);
  if (sprite) answerIndication(*sprite, Color::green(), true);
  if (dot)
    tapDot(marker, n);
  else
    tapTick(marker);
}

void TickMarkers::tapDot(Object& marker, int n) {
  colourDot(n);
  Tweens& tweens = tracing_.engine().tweens();
  tweens.killByTag("DotHint1");
  tweens.killByTag("DotHint2");
  tweens.scale(marker, {0, 0, 0}, 0.5f).onComplete(marker, [](Object& tapped) { tapped.setActive(false); });
  TracingState& s = tracing_.state();
  // The last answer hands over to the finishing animation and returns, so the status is not set
  // back to Idle here.
  if (s.tickOrderIndex >= int(s.tickOrder.size())) {
    tracing_.finishing().startTextureAnimation();
    return;
  }
  expectEntry();
  s.currentStatus = Status::Idle;
}

// The tapped dot takes the stage's dot texture.
void TickMarkers::colourDot(int n) {
  TracingState& s = tracing_.state();
  Object* places = tracing_.tickPlaces();
  const int placeCount = places ? int(liveChildren(*places).size()) : 0;
  const int position = n - placeCount - 1;
  // Guarded: a marker number beyond the glyph's dots colours nothing.
  if (position < 0 || position >= int(s.dotLines.size()) || !s.dotLines[std::size_t(position)]) return;
  LineRenderer& line = *s.dotLines[std::size_t(position)];
  Material& material = materialOf(line);
  const TracingThemes& t = tracing_.themes();
  if (s.currentStage == Stage::three) {
    material.mainTexture = tracing_.assets.dotChalkTex;
    line.widthMultiplier = 1.3f;
  } else if (s.currentStage == Stage::one) {
    material.mainTexture = themeEntry(t.Stage1_DotsTextures, s.stageOneTheme);
  } else {
    material.mainTexture = themeEntry(t.Stage2_DotsTextures, s.stageTwoTheme);
  }
}

void TickMarkers::tapTick(Object& marker) {
  TracingState& s = tracing_.state();
  if (s.travelling) return;
  animateSelectedTick(marker);
  // After the last entry the expected numbers are kept, where expectEntry would reset them to 0.
  if (s.tickOrderIndex < int(s.tickOrder.size())) expectEntry();
  s.travelling = true;
  tracing_.startRoutine(tracing_.travel().moveObjOnLetter(false), "MoveObjOnLetter");
  // Puts the travelling object on the stroke's first point but keeps its own z, so its depth does
  // not change.
  if (s.objToMove1 && s.currentLine && s.currentLine->positionCount() > 0) {
    Vec3 first = s.currentLine->getPosition(0);
    Vec3 at = s.objToMove1->localPosition();
    s.objToMove1->setLocalPosition({first.x, first.y, at.z});
  }
}

void TickMarkers::answerIndication(SpriteRenderer& rendo, Color col, bool isCorrect) {
  if (!isCorrect) {
    SoundManager& sound = SoundManager::Instance(tracing_.engine());
    sound.PlaySound(tracing_.assets.wrongClick, SoundChannel::Clicks, 0.7f);
    sound.PlaySound(tracing_.assets.tryAgainAud, SoundChannel::VoiceOver, 0.7f);
  }
  Tweens& tweens = tracing_.engine().tweens();
  tweens.killTarget(rendo);  // one flash at a time: a held finger restarts it every frame
  // The colour is set before the tween is made, which fades from there to white within a second.
  // The tween belongs to the sprite as its target, which is how killTarget finds it on the next
  // flash.
  rendo.color = col;
  SpriteRenderer* s = &rendo;
  tweens.to(
      rendo, [s] { return s->color; }, [s](Color c) { s->color = c; }, Color::white(), 1);
}

void TickMarkers::animateSelectedTick(Object& tik) {
  Tweens& tweens = tracing_.engine().tweens();
  // The second half starts from the first one's completion, a quarter of a second later, so a Ref
  // checks that the marker still exists before it grows back to full size.
  Ref<Object> ref(&tik);
  tweens.scale(tik, {0.8f, 0.8f, 0.8f}, 0.25f).onComplete([ref, &tweens] {
    if (ref) tweens.scale(*ref, {1, 1, 1}, 0.25f);
  });
}

void TickMarkers::disableDots() {
  TracingState& s = tracing_.state();
  s.disabledTicks.push_back(s.expectedTick);
  // The end marker stays in use if the next stroke starts on it. With 3 and 4 expected, a next
  // entry of 4 retires only 3, while a next entry of 5 retires both.
  const bool nextStartsHere = s.tickOrderIndex < int(s.tickOrder.size()) &&
                              s.tickOrder[std::size_t(s.tickOrderIndex)] == s.expectedEndTick;
  if (!nextStartsHere) s.disabledTicks.push_back(s.expectedEndTick);
}

void TickMarkers::playTickParticle(Object& go, AudioClipPtr clip) {
  // Starts from the parent's origin each time, so a repeated call rises the same 1.65 units
  // instead of climbing further.
  go.setLocalPosition({});
  tracing_.engine().tweens().moveLocalY(go, 1.65f, 0.8f);
  if (auto* ps = go.getInChildren<ParticleSystem>(true)) ps->play();
  SoundManager::Instance(tracing_.engine()).PlaySound(std::move(clip), SoundChannel::Voices, 1);
}

bool TickMarkers::isDisabled(int n) const {
  const auto& list = tracing_.state().disabledTicks;
  return std::find(list.begin(), list.end(), n) != list.end();
}

// Gives feedback only and never advances the answers. Markers retired by disableDots show nothing.
void TickMarkers::hoverIndication(const RaycastHit& hit) {
  const Object& marker = *hit.object;
  if (!nameContains(marker, "tik")) return;
  int n = numberAfterUnderscore(marker.name());
  if (isDisabled(n)) return;
  auto* sprite = marker.get<SpriteRenderer>();
  if (!sprite) return;
  const TracingState& s = tracing_.state();
  // The end marker is right only during drawing: with 3 and 4 expected, tick 4 flashes green under
  // a drawing finger and red otherwise. A wrong dot stays silent.
  if (n == s.expectedTick || (n == s.expectedEndTick && s.isDrawing))
    answerIndication(*sprite, Color::green(), true);
  else if (!nameContains(marker, "dot") && !s.isDrawing)  // a finger drawing its stroke is right
    answerIndication(*sprite, Color::red(), false);
}

// --- every frame ---

void TickMarkers::spinTicks() {
  const TracingState& s = tracing_.state();
  Object* ticks = tracing_.ticks();
  if (s.currentStage != Stage::two || s.isDrawing || !ticks) return;
  // Computed from the running time rather than added up, so markers share one angle however late
  // they appear. It falls by 19 degrees a second: 170 at 10 seconds, 151 at 11. The remainder is
  // taken in double, before the narrowing to float.
  double angle = std::fmod((360.0 - tracing_.time().sinceStart) * 19.0, 360.0);
  for (Object* tick : liveChildren(*ticks)) tick->setLocalEulerAngles({0, 0, float(angle)});
}

}  // namespace lawh
