#pragma once

// The tracing engine: the component on each letter object (tracing/letter_object.h) that runs the
// three tracing stages of one glyph.
//
//   stage one    the child taps each stroke's start tick and watches an object travel along it
//   stage two    the child drags a picture along each stroke; a coloured line follows it
//   stage three  the child writes each stroke in chalk
//
// Dots are tapped in every stage. The stage selection enters stages (StartStage_N_Simulation, only
// while the status is Idle or Finish); the entry zoom (ZoomLetter) asks for stage one; a finished stage
// raises the level's progress key, unlocks the next stage and praises the child (FinishStage).
//
// Progress along a stroke is a 1-based point index of the densified stroke (0 = nothing traced).
// Units: world units of the letter object's plane; durations in seconds of game time, except where a
// count of frames is named. Sounds go through the SoundManager: channel 1 clicks and effects, 2 the
// travelling objects and the win sound, 3 tick taps, 4 instructions and praise, 5 the drag and chalk
// loops, 6 the retraction loop.
//
// What the engine reads of the activity controller, the stage selection and the word animation is in
// tracing/activity_links.h. Objects cloned at run time are named so that a stage reset finds them:
// "testParticle", "SpineObj", "MulMove" + n, and anything containing "CFX".
//
// The operations are spread over files by concern: worm_rendering.cpp (creation, stage entries, the
// reset and the frame loop), worm_paths.cpp (nearest points, checkpoints, collider sides, authoring),
// worm_ticks.cpp (markers and taps), worm_travel.cpp (travels and finishing animations),
// worm_stage_two.cpp, worm_stage_three.cpp and worm_completion.cpp.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/render/texture.h"
#include "tracing/activity_links.h"
#include "tracing/tracing_templates.h"

namespace lawh {

class LineRenderer;
class TrailRenderer;
class SpriteRenderer;
class Object;
class Node;

class WormRendering : public Component {
 public:
  enum class Stage { one = 0, two = 1, three = 2 };
  enum class Status { Intro = 0, Idle = 1, Finish = 2, MovingObj = 3 };

  // --- editor fields (set by the letter object recipe) ---
  std::string TikBtnPrefabCirc{kTikBtnPrefabCirc}, TikBtnPrefabSquare{kTikBtnPrefabSquare},
      TikBtnPrefabTria{kTikBtnPrefabTria};
  unsigned IgnorMask = kDrawingRayMask;  // layers of the drawing ray casts of stages two and three
  std::shared_ptr<Texture> DotDefaultTex, DotChalkTex, ChalkTexture, ArrowsTexture;
  std::string ChalkDisapearParticle{kChalkDisapearParticle}, MulMovePrefab{kMulMovePrefab};
  AudioClipPtr AudClick, CorrectClick, WrongClick, TryAgainAud, TiksPlacing, ChalkAudio;
  AudioClipPtr AudStage_1_Tip, AudStage_2_Tip, AudStage_3_Tip;

  // --- constants ---
  static constexpr float LineWidth = 0.31f;
  static constexpr float MainLineWidth = 1.31f;
  static constexpr float TilingScale = 0.3f;
  static constexpr int accuracy = 5;                                // samples per authoring segment
  static constexpr const char* BaseMaterialType = "Unlit/Texture";  // the strokes' shader
  static constexpr const char* TopMaterialType = "Mobile/Particles/Alpha Blended";  // the chalk's shader

  // --- entering stages, answers, the entry zoom ---
  void StartStage_1_Simulation();
  void StartStage_2_Simulation();
  void StartStage_3_Simulation();
  // Appends the level's answer list: per glyph element in drawing order, a stroke's start tick (from 1)
  // or -1 for a dot.
  void SetAnswerArr(const std::vector<int>& arr);
  void ZoomLetter();
  void ZooomLetter();
  bool IsNumberScene() const;

  // --- for bindings of the scene editor ---
  void ShowTiks();
  void HideTiks();
  void Stage3StartDraw();
  void Stage3StopDraw();
  void MakeRoll();
  void PlayTikParticle(Object& go, AudioClipPtr clip);
  void CreatParticleAt(const std::string& templateName, Vec3 pos, Object& parent);

  // --- stroke paths ---
  // The 1-based index of the current stroke's point nearest to the world point `pos` (x, y), on the
  // touched side of the checkpoint (isBefore: the collider's name holds "Before"); brings that side's
  // colliders to the front.
  int GetMinDistanceIndex(Vec2 pos, const LineRenderer& line, bool isBefore);
  void CheckForCheckPoint();
  void HideAfterCollider();   // before side in front
  void HideBeforeCollider();  // after side in front
  void TestInit(const std::vector<Ref<Node>>& nodes);

  // --- ticks, dots and taps ---
  void StartNow(const std::string& tiksPref);
  void SetTiks(const std::string& templateName);
  void SetOneTik(Vec3 pos, const std::string& name, float delay, const std::string& templateName,
                 bool lastOne);
  void HandleClick(const RaycastHit& hit);
  void AnswerIndication(SpriteRenderer& rendo, Color col, bool IsCorrect);
  void AnimateSelectedTik(Object& tik);
  void DisableDots();

  // --- travels and finishing animations ---
  void StartTextureAnimation();
  void StartMaskEffect();
  void HideParticleAftewre(Object& go);

  // --- stage two ---
  void HandleDrawStage2();
  void StopBounce();
  void StopHint();
  void RotateTikOnDraw();

  // --- stage three ---
  void HandleDrawStage3();
  void AbondonDrow3();
  void HideStage3Texture(int count);
  void HideLines();
  void StartArrowsHint();
  void RemoveArrowsHint();

  // --- completion ---
  void FinishStage();
  void StartAfterEffects();
  void AnimateParticle(const std::string& templateName);
  void PlayGoodSpund();

  // --- working state (read by tests and by the stage selection; written by the engine only) ---
  Stage CurrentStage = Stage::one;
  Status CurrentStatus = Status::Intro;
  std::vector<Ref<LineRenderer>> LineRenderersList;  // the strokes, "Part_1" first
  std::vector<Ref<LineRenderer>> DotLineRen;         // the dots' lines
  Ref<LineRenderer> CurrentLineRenderer, MovingLineRenderer, MovingLineRenderer2;
  int IndexOfCurrentLineRend = 0;
  Ref<Object> ObjToMove_1, ObjToMove_2;
  std::vector<int> LetterTiksOrder;
  int LetterTiksOrderInc = 0;
  int IndexOfTrueDot1 = 0, IndexOfTrueDot2 = 0;
  std::vector<int> DisabledDotsList;
  int IndexOfCurrentPos = 0;
  bool DoneDrawStage23 = false, StartMoveObj = false, IsDrawing = false;
  int NumOfTries = 0;
  float TimerForTutorial = 0;
  bool IsTipSoundPlayed_1 = false, IsTipSoundPlayed_2 = false, IsTipSoundPlayed_3 = false;
  int RandomTexture_1_Index = 0, RandomTexture_2_Index = 0;
  bool IsRoll = false, StartRolling = false;
  float RollingOffset = 0;
  bool IsSecondMask = false;
  int MulObjNumber = 1;
  int Stage3PossbleLength = 0, LastIndexOfDrawStage3 = 0;
  bool TweenTextureBack = false, IsTextureBack = false, DelaySpeedUp = false;
  int DelayTextureBackCount = 0, DelayTextureBackMax = 3, DelayTextureBackInc = 1;
  bool IsBouncing = false, IsHinting = false, StartMovingArrows = false;
  bool IsThereCheckPoint = false;
  int LengthOfCheckPoint = 0;
  // Path authoring.
  std::vector<Ref<Node>> nodes;
  int nodeLength = 0;
  int length = 0;

  void start() override;
  void update() override;

 private:
  // The children of one stroke, found once at creation.
  struct StrokeRig {
    Ref<Object> part, objToMove1, objToMove2, secondMask, dragImg, cols, s3cols, checkPoint;
    Ref<LineRenderer> line, reveal, chalk;
    Ref<TrailRenderer> trail1, maskTrail;
  };

  // creation and entries (worm_rendering.cpp)
  void setUpStroke(Object& part, int index, int selectedLevel);
  void setUpDots();
  void Reset(int stageNum);
  void resetStroke(StrokeRig& rig, int stageNum);
  void resetDot(LineRenderer& dot);
  void enterStage(Stage stage, int stageNum);
  void expectEntry();
  void setCurrentStroke(int index);
  StrokeRig* currentRig();
  Object* newSprite() const;
  const TracingThemes& themes() const;
  Object* stageButton(int stage) const;
  // frame steps
  void tintBackground();
  void handleRelease();
  void handleHeldTouch();
  void hoverIndication(const RaycastHit& hit);
  void spinTicks();
  void rollTextures();
  void placeArrowsAndBounce();
  void runIdleTimer();
  void pulseExpectedMarker();
  void pulse(Object& marker, const char* tagUp, const char* tagDown);
  void updateAuthoringLine();
  std::optional<RaycastHit> castTouchRay(float maxDistance, unsigned layerMask) const;

  // collider sides (worm_paths.cpp)
  void setColliderSides(const char* front, const char* back);
  Object* activeColliderGroup(const StrokeRig& rig) const;

  // ticks (worm_ticks.cpp)
  Routine startNowRoutine(std::string tiksPref);
  Routine MoveOnBez(Ref<Object> obj, Vec3 p1, Vec3 p2, Vec3 p3, float delay);
  Routine AnimateWidth();
  void markerLanded();
  void tapDot(Object& marker, int n);
  void tapTick(Object& marker);

  // travels (worm_travel.cpp)
  Routine MoveObjOnLetter(bool IsMoveAfter);
  Routine MoveObjOnLetterStage2N3();
  Routine MoveMulObsjOnLetter();
  Routine hideParticleLater(Ref<Object> go);
  void endTravel(const Ref<Object>& mover, bool IsMoveAfter, bool mul, bool laterObject);
  void buildMultiObjects(const std::vector<std::string>& array, bool& skeletal);
  void faceTowards(Object& o, Vec3 worldTarget) const;
  Vec3 pointInWorld(const LineRenderer& line, Vec3 localPoint) const;

  // stage two (worm_stage_two.cpp)
  void retractionStep();
  Routine BounceTexture();
  Routine HintTexture();
  void showProgress(int p);
  // Puts the drag picture on stroke point `at` (z of the point - 0.5, or -0.5 when flatZ), facing
  // point `facing`.
  void placeDragImg(int at, int facing, bool flatZ);
  void stopRetraction();
  void completeStrokeStage2(int k);
  // The common end of a stroke in stages two and three: the drag sound stops, a click, the next stroke
  // becomes current with its `colliders` group on. False once the answer list is used up.
  bool moveToNextStroke(Ref<Object> StrokeRig::*colliders);

  // stage three (worm_stage_three.cpp)
  void appendChalk(Vec3 q);
  void completeStrokeStage3(Vec3 q);
  void countFailedTry();

  // completion (worm_completion.cpp)
  void raiseProgress(int stage);
  void unlockStage(int stage);
  void finishStageThree();
  void playWordVoice();

  LinkRef<LetterControllerLink> controller_;
  LinkRef<StageSelectionLink> stages_;
  Ref<Object> tiksPlaces_, dots_, tiks_;
  std::vector<StrokeRig> rigs_;
  bool testLetter_ = false;
  Ref<LineRenderer> authoringLine_;
  int stageEntries_ = 0;  // counts resets, so late callbacks of an earlier entry are ignored
};

}  // namespace lawh
