/*
 * Passes the object of each collider that enters or leaves the trigger to the carousel; with no
 * carousel set, both events do nothing.
 */
#include "shell/collider_checker.h"

#include "engine/collider.h"
#include "shell/slide_planet.h"

namespace lawh {

void ColliderChecker::onTriggerEnter(Collider& other) {
  if (SlidePlanet* menu = SlidePlanetScript.get()) menu->ShowText(other.object());
}

void ColliderChecker::onTriggerExit(Collider& other) {
  if (SlidePlanet* menu = SlidePlanetScript.get()) menu->HideText(other.object());
}

}  // namespace lawh
