#pragma once

// Pure easing curves: progress 0..1 in, eased progress out (0 -> 0, 1 -> 1; Back and Elastic overshoot).
// The default for tweens is OutQuad. The Flash curves rise to 1, fall back once and rise again (see flash()).

namespace lawh {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

float ease(Ease curve, float t, float overshoot = 1.70158f);
float flash(float t, float flashes);

}  // namespace lawh
