/*
 * Wraps an addition gate in a plain callback that holds it through a Ref, so an action asked for
 * after the gate is gone is dropped instead of run.
 */
#include "scenes/grown_up_gate.h"

#include <utility>

#include "account/addition_gate.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "scenes/account_screens.h"

namespace lawh {

AskParent behindGate(AdditionGate& gate) {
  return [gate = Ref<AdditionGate>(gate)](std::function<void()> action) {
    if (gate) gate->askFor(std::move(action));
  };
}

AdditionGate& buildParentGate(Object& canvas) {
  AdditionGate& gate = canvas.scene().create("ParentGate").add<AdditionGate>();
  buildAdditionGatePanel(canvas, gate);
  return gate;
}

}  // namespace lawh
