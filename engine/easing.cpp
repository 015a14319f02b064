/*
 * Turns tween progress into an eased value by formula, keeping no state between calls. ease()
 * settles both ends first, so the formulas in its switch deal only with progress between them. The
 * bounce cases are flipped or halved copies of outBounce(), and the Flash cases share flashCurve()
 * with the public flash().
 */
#include "engine/easing.h"

#include <cmath>

#include "engine/math.h"

namespace lawh {

namespace {

// Since n equals d squared, the first parabola reaches 1 at t = 1/d. The later ones dip to 0.75,
// 0.9375 and 0.984375 and come back to 1, so the pieces meet without a jump; changing one constant
// alone breaks that.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    float u = t - 1.5f / d;
    return n * u * u + 0.75f;
  }
  if (t < 2.5f / d) {
    float u = t - 2.25f / d;
    return n * u * u + 0.9375f;
  }
  float u = t - 2.625f / d;
  return n * u * u + 0.984375f;
}

// A flash rises to 1 and falls back `count` times, then rises once more to end at 1 like every curve.
float flashCurve(float t, float count) {
  if (t >= 1) return 1;
  int n = count < 1 ? 1 : int(count);
  // Progress is cut into 2n + 1 equal legs, even ones rising and odd ones falling. With n = 1 and
  // t = 0.5, step is 1.5, index 1 and local 0.5, so the result is 0.5 on the way down.
  float step = t * (2 * n + 1);
  int index = int(step);
  float local = step - index;
  return (index % 2 == 0) ? local : 1 - local;
}

}  // namespace

float flash(float t, float flashes) {
  return flashCurve(t, flashes);
}

float ease(Ease curve, float t, float s) {
  // Some formulas miss the ends slightly: InExpo at 0 would give 2^-10, about 0.001, so a tween
  // would not start exactly at its first value.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (curve) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InExpo:
      return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InBack:
      return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      float c = s * 1.525f;
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InBounce:
      return 1 - outBounce(1 - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      // Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 -
      // outBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
      return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    case Ease::InElastic: {
      constexpr float c = 2 * kPi / 3;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
    }
    case Ease::OutElastic: {
      constexpr float c = 2 * kPi / 3;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
    }
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
      return flashCurve(t, 1);
  }
  return t;
}

}  // namespace lawh
