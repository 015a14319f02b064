#pragma once

// A headless engine whose scene "Form" a test builds with its toggles, and a look-up of a toggle by name.

#include <gtest/gtest.h>

#include <functional>

#include "engine/controls/toggle.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace lawh {

class ToggleSceneTest : public ::testing::Test {
 protected:
  void build(std::function<void(Scene&)> recipe) {
    run_.engine().registerScene("Form", std::move(recipe));
    run_.start("Form");
    run_.step();
  }
  Toggle& toggle(const char* name) { return *run_.find(name)->get<Toggle>(); }

  HeadlessRunner run_;
};

}  // namespace lawh
