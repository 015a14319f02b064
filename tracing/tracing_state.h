#pragma once

// The working state of the tracing engine shared by its stages: which stage and status, the strokes and
// dots, the current stroke and the progress along it, the answer list and the expected markers, the
// themes drawn for this entry and the checkpoint of the current stroke. What belongs to one stage alone
// (the retraction of stage two, the attempts of stage three, the runs of the finishing animations) is
// kept by that stage's class.
//
// Progress along a stroke is a 1-based point index of the densified stroke (0 = nothing traced).
// Read by tests and by the stage selection; written by the engine and its stages only.

#include <vector>

#include "engine/ref.h"
#include "tracing/stroke_rig.h"

namespace lawh {

class LineRenderer;
class Object;

struct TracingState {
  enum class Stage { one = 0, two = 1, three = 2 };
  enum class Status { Intro = 0, Idle = 1, Finish = 2, MovingObj = 3 };

  Stage currentStage = Stage::one;
  Status currentStatus = Status::Intro;

  // --- the glyph ---
  std::vector<StrokeRig> rigs;                   // one per stroke, "Part_1" first
  std::vector<Ref<LineRenderer>> lineRenderers;  // the strokes, "Part_1" first
  std::vector<Ref<LineRenderer>> dotLines;       // the dots' lines
  // The current stroke, its reveal line ("MovingLineRenderer") and its chalk ("MovingLineRenderer2").
  Ref<LineRenderer> currentLine, revealLine, chalkLine;
  int currentStrokeIndex = 0;  // 0-based
  Ref<Object> objToMove1, objToMove2;

  // --- the answer list and the markers it expects ---
  std::vector<int> tickOrder;      // per glyph element in drawing order: a stroke's start tick, -1 a dot
  int tickOrderIndex = 0;          // entries of tickOrder already done
  int expectedTick = 0;            // the marker number to touch next (-1: a dot)
  int expectedEndTick = 0;         // the end tick of the expected stroke
  std::vector<int> disabledTicks;  // ticks of finished strokes: no more hover indication

  // --- progress ---
  int indexOfCurrentPos = 0;
  bool drawingDone = false;  // stages two and three: the last stroke is done
  bool travelling = false;   // stage one: a demonstration travel is under way
  bool isDrawing = false;
  bool tweenTextureBack = false;  // stage two: the reveal line retracts
  float idleTimer = 0;            // seconds without drawing, for the idle pulse
  bool tipPlayed1 = false, tipPlayed2 = false, tipPlayed3 = false;  // the stage's instruction has played

  // --- the themes of this entry and their rolling textures ---
  int stageOneTheme = 0, stageTwoTheme = 0;
  bool isRoll = false, startRolling = false;
  float rollingOffset = 0;

  // --- the checkpoint of a self-crossing stroke ---
  bool isThereCheckPoint = false;
  int lengthOfCheckPoint = 0;  // the stroke point nearest to the checkpoint
};

}  // namespace lawh
