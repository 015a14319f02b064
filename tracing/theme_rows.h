#pragma once

// The rows of the app's theme tables (tracing/theme_rows.cpp): what each stage-one and stage-two theme
// looks and sounds like, from which makeTracingThemes (tracing/tracing_themes.h) builds the lists.

#include <string_view>
#include <vector>

#include "engine/math.h"
#include "tracing/theme_art.h"
#include "tracing/tracing_themes.h"

namespace lawh {

struct LineArt {
  Color a, b;
  LinePattern pattern;
};

// One stage-one theme: a head draws the stroke with its trail; after the last stroke the theme's
// finishing animation plays.
struct StageOneRow {
  char32_t head;
  Color headFallback;
  LineArt trail, second;
  Color dot;
  std::string_view figure;  // runs along the strokes in a MoveObjAfter finish
  AnimationType kind;
  RollingType rolling;
  std::string_view travelEffect;  // "" = none
  std::string_view sparkle;       // finish sparkles of a Normal theme; "" = none
};

// One stage-two theme: the child drags a picture and the reveal line follows it.
struct StageTwoRow {
  char32_t drag;
  Color dragFallback;
  LineArt reveal, second;
  Color dot;
  std::string_view figure;
  AnimationType kind;
  bool rolling;
  std::string_view travelEffect;
  bool linear;
  std::vector<std::string_view> multi;  // the objects of a MoveObjAfterMul finish
  std::string_view sparkle;
};

const std::vector<StageOneRow>& stageOneRows();
const std::vector<StageTwoRow>& stageTwoRows();

}  // namespace lawh
