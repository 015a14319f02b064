// The slider held while the toggle is on.
#include "shell/hold_slider_while_on.h"

#include <gtest/gtest.h>

#include "engine/controls/slider.h"
#include "toggle_scene_test.h"

namespace lawh {
namespace {

TEST_F(ToggleSceneTest, AValueToggleHoldsTheSliderWhileOn) {
  build([](Scene& s) {
    Object& slider = s.create("AgeSlider");
    slider.makeRect();
    slider.add<Slider>().setValue(0.1f);
    Object& o = s.create("Age");
    o.add<Toggle>();
    auto& value = o.add<HoldSliderWhileOn>();
    value.slider = slider.get<Slider>();
    value.num = 0.6f;
  });
  Slider& slider = *run_.find("AgeSlider")->get<Slider>();
  run_.step(2);
  EXPECT_FLOAT_EQ(slider.value(), 0.1f);
  toggle("Age").setIsOn(true);
  run_.step();
  EXPECT_FLOAT_EQ(slider.value(), 0.6f);
  slider.setValue(0.2f);  // the child drags the slider: the toggle pulls it back
  run_.step();
  EXPECT_FLOAT_EQ(slider.value(), 0.6f);
}

}  // namespace
}  // namespace lawh
