/*
 * Checks the easing curves by properties they share and by known values. A table of curves drives
 * the tests of the end points and of clamping; others compare In with Out curves, test the
 * symmetry of InOut curves, or sample a curve for its highest and lowest value. Most comparisons
 * allow a small tolerance for float rounding, while the end points must be exact.
 */
#include "engine/easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace lawh {
namespace {

// A new curve has to be added here by hand to be covered by the tests of end points and clamping.
// The name is what a failure message shows.
const std::vector<std::pair<Ease, const char*>> kEveryCurve = {
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},         {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"}, {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::Flash, "Flash"},
    {Ease::InFlash, "InFlash"},         {Ease::OutFlash, "OutFlash"},
    {Ease::InOutFlash, "InOutFlash"},
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneWithoutAJumpAtEitherEnd) {
  for (auto [curve, name] : kEveryCurve) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ease(curve, 0), 0);
    EXPECT_EQ(ease(curve, 1), 1);
    // A curve that is forced to 0 and 1 only at the exact ends would pass the checks above, so
    // points just inside are tested too.
    EXPECT_NEAR(ease(curve, 1e-4f), 0, 0.01);
    EXPECT_NEAR(ease(curve, 1 - 1e-4f), 1, 0.01);
  }
}

TEST(Easing, ProgressOutsideZeroToOneIsHeldAtTheEnds) {
  for (auto [curve, name] : kEveryCurve) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ease(curve, -0.5f), 0);
    EXPECT_EQ(ease(curve, 1.5f), 1);
  }
}

TEST(Easing, TheDefaultCurveIsOutQuad) {
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  // Out-quad is 1 - (1 - t)^2, so halfway it gives 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(ease(kDefaultEase, 0.5f), 0.75f);
}

TEST(Easing, OutCurvesMirrorTheirInCurves) {
  const std::vector<std::pair<Ease, Ease>> pairs = {
      {Ease::InSine, Ease::OutSine},      {Ease::InQuad, Ease::OutQuad}, {Ease::InCubic, Ease::OutCubic},
      {Ease::InExpo, Ease::OutExpo},      {Ease::InBack, Ease::OutBack}, {Ease::InBounce, Ease::OutBounce},
      {Ease::InElastic, Ease::OutElastic}};
  for (auto [in, out] : pairs)
    for (float t = 0.05f; t < 1; t += 0.05f) {
      SCOPED_TRACE(t);
      // Turning the In curve by half a turn gives the Out curve. For quad at t = 0.25: in(0.75) =
      // 0.5625, so out(0.25) = 0.4375.
      EXPECT_NEAR(ease(out, t), 1 - ease(in, 1 - t), 1e-4);
    }
}

TEST(Easing, InOutCurvesPassTheMiddleAtHalfAndArePointSymmetric) {
  for (Ease c : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutExpo, Ease::InOutBack,
                 Ease::InOutBounce}) {
    SCOPED_TRACE(int(c));
    EXPECT_NEAR(ease(c, 0.5f), 0.5f, 1e-5);
    // The first half is enough, because each step compares t with its mirror point 1 - t in the
    // second half.
    for (float t = 0.05f; t < 0.5f; t += 0.05f) EXPECT_NEAR(ease(c, t), 1 - ease(c, 1 - t), 1e-4);
  }
}

struct Midpoint {
  Ease curve;
  const char* name;
  float t, expected;
};

TEST(Easing, CurvesHaveTheirShapeInBetween) {
  // Values worked out from the formulas: the expo curves use powers of two, so InExpo at 0.5 is
  // 2^-5 = 0.03125 and OutExpo is 1 - 2^-5 = 0.96875; OutSine at 0.5 is the sine of 45 degrees.
  const std::vector<Midpoint> cases = {
      {Ease::Linear, "Linear", 0.3f, 0.3f},
      {Ease::InQuad, "InQuad", 0.5f, 0.25f},
      {Ease::OutQuad, "OutQuad", 0.5f, 0.75f},
      {Ease::InCubic, "InCubic", 0.5f, 0.125f},
      {Ease::OutCubic, "OutCubic", 0.5f, 0.875f},
      {Ease::OutSine, "OutSine", 0.5f, 0.70710677f},
      {Ease::OutExpo, "OutExpo", 0.5f, 0.96875f},
      {Ease::InExpo, "InExpo", 0.5f, 0.03125f},
      // Out-bounce touches the top at the end of its first arc (1 / 2.75).
      {Ease::OutBounce, "OutBounce", 1 / 2.75f, 1.0f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ease(c.curve, c.t), c.expected, 1e-5);
  }
}

// Takes the highest of 1001 evenly spaced samples, both ends included. The start value of -10 only
// has to lie below the curves tested.
float peak(Ease c) {
  float top = -10;
  for (int i = 0; i <= 1000; ++i) top = std::max(top, ease(c, i / 1000.0f));
  return top;
}
float trough(Ease c) {
  float low = 10;
  for (int i = 0; i <= 1000; ++i) low = std::min(low, ease(c, i / 1000.0f));
  return low;
}

TEST(Easing, BackCurvesOvershootAndBounceCurvesStayInside) {
  EXPECT_NEAR(peak(Ease::OutBack), 1.1f, 0.01f) << "the usual overshoot of 1.70158 peaks about 10% over";
  EXPECT_NEAR(trough(Ease::InBack), -0.1f, 0.01f);
  EXPECT_GT(peak(Ease::OutBack), 1.0f);
  // The optional third argument sets the overshoot; leaving it out uses the default one.
  EXPECT_GT(ease(Ease::OutBack, 0.8f, 3.0f), ease(Ease::OutBack, 0.8f)) << "a larger overshoot goes further";
  for (Ease c : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
    SCOPED_TRACE(int(c));
    EXPECT_GE(trough(c), 0.0f);
    // The upper bound leaves room for rounding, as a bounce does touch 1.
    EXPECT_LE(peak(c), 1.0f + 1e-5f);
  }
}

TEST(Easing, AFlashRisesToTheTopFallsBackAndRisesAgain) {
  // One flash makes three equal legs: up to 1/3, down to 2/3, up to 1. Samples are taken just
  // before each corner, and t = 0.5 is the middle of the falling leg, hence 0.5.
  EXPECT_NEAR(ease(Ease::Flash, 1 / 3.0f - 1e-4f), 1, 0.01);
  EXPECT_NEAR(ease(Ease::Flash, 2 / 3.0f - 1e-4f), 0, 0.01);
  EXPECT_NEAR(ease(Ease::Flash, 0.5f), 0.5f, 1e-4);
  // With two flashes it falls back twice: up, down, up, down, up.
  EXPECT_NEAR(flash(0.2f - 1e-4f, 2), 1, 0.01);
  // Two flashes make five legs of 0.2 each, so the corners lie at 0.2, 0.4, 0.6 and 0.8.
  EXPECT_NEAR(flash(0.4f - 1e-4f, 2), 0, 0.01);
  EXPECT_NEAR(flash(0.6f - 1e-4f, 2), 1, 0.01);
  EXPECT_NEAR(flash(0.8f - 1e-4f, 2), 0, 0.01);
  EXPECT_EQ(flash(1, 2), 1);
}

}  // namespace
}  // namespace lawh
