#pragma once

// The editor fields of the tracing engine: the templates, textures and clips the letter object recipe
// (tracing/letter_object.h) gives it. Null textures and clips draw and play nothing.

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/render/texture.h"
#include "tracing/tracing_templates.h"

namespace lawh {

struct TracingAssets {
  // The tick marker templates of stages one, two and three.
  std::string tickCircle{kTikBtnPrefabCirc}, tickSquare{kTikBtnPrefabSquare}, tickTriangle{kTikBtnPrefabTria};
  unsigned drawingRayMask = kDrawingRayMask;  // layers of the drawing ray casts of stages two and three
  std::shared_ptr<Texture> dotDefaultTex, dotChalkTex, chalkTexture, arrowsTexture;
  std::string chalkDisappearParticle{kChalkDisapearParticle}, mulMovePrefab{kMulMovePrefab};
  AudioClipPtr audClick, correctClick, wrongClick, tryAgainAud, tickLanding, chalkAudio;
  AudioClipPtr audStage1Tip, audStage2Tip, audStage3Tip;  // the spoken instructions
};

}  // namespace lawh
