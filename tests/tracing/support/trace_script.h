#pragma once

// A scripted child for the tracing engine's tests: it enters each stage as the stage selection would
// and then does what the stage asks, with real touches only (taps on markers, drags along strokes).

#include "tracing/support/tracing_run.h"

namespace lawh::testing {

// The answer list of the run's glyph, element by element, in stage one: taps each stroke's start tick
// and waits for its demonstration, taps the dots. Then waits for the finishing animation to finish the
// stage. False when something never happened within its time.
bool playStageOne(TracingRun& t);
// Stages two and three: draws each stroke from its start to its end, taps the dots, waits for the
// stage to finish.
bool playDrawingStage(TracingRun& t, int stage);
// The three stages in turn.
bool playAllStages(TracingRun& t);

}  // namespace lawh::testing
