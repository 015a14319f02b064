#pragma once

// The seam between the back button and the tracing activity of "Letter" and "Number". The activity
// controller's scene wires it: LettersObj and LvlSelectionObj are the objects the level map shows and
// hides, ResetScene tears the running level down (LetterController.ResetScene) and OnWin refreshes the
// map (LetterController.OnWin). Unset hooks are skipped.

#include <functional>

#include "engine/ref.h"

namespace lawh {

class Object;

struct TracingActivityLink {
  Ref<Object> LettersObj;
  Ref<Object> LvlSelectionObj;
  std::function<void()> ResetScene;
  std::function<void()> OnWin;
};

}  // namespace lawh
