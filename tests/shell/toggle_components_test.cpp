// The toggle helpers: a voice once per switch-on, the animator flag, the slider value, the group's
// first choice.
#include "shell/hold_slider_while_on.h"
#include "shell/select_toggle_after_delay.h"
#include "shell/speak_when_switched_on.h"
#include "shell/toggle_to_animator_flag.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_source.h"
#include "engine/controls/slider.h"
#include "engine/controls/toggle.h"
#include "engine/controls/toggle_group.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene.h"

namespace lawh {
namespace {

// Drives four toggle helper components in a headless engine, where each test builds its own "Form"
// scene and reads the effect after stepping frames. build registers and starts the scene and runs
// one frame, so start-up work is done before a test looks; toggle then finds a Toggle by its
// object's name. The framework makes a new fixture for each test, so no scene or recorded sound
// carries over.
class ToggleComponentsTest : public ::testing::Test {
 protected:
  void build(std::function<void(Scene&)> recipe) {
    run_.engine().registerScene("Form", std::move(recipe));
    run_.start("Form");
    run_.step();
  }
  // The name must belong to an object of the running scene that carries a Toggle, since both
  // look-ups are dereferenced directly.
  Toggle& toggle(const char* name) { return *run_.find(name)->get<Toggle>(); }

  HeadlessRunner run_;
};

TEST_F(ToggleComponentsTest, AVoiceToggleSpeaksOnceEachTimeItIsSwitchedOn) {
  build([](Scene& s) {
    Object& o = s.create("Boy");
    o.add<Toggle>();
    o.add<SpeakWhenSwitchedOn>().clip = s.engine().resources().load<AudioClip>("Sounds/UI/Toggle");
  });
  auto* source = run_.find("Boy")->get<AudioSource>();
  ASSERT_NE(source, nullptr);
  auto plays = [&] { return run_.audio().eventsOf(AudioEvent::Kind::Play, source->sourceId()).size(); };
  run_.step(3);
  EXPECT_EQ(plays(), 0u);
  toggle("Boy").setIsOn(true);
  // Ten frames with the toggle on must still give one play, which rules out a voice that restarts
  // on each frame.
  run_.step(10);
  EXPECT_EQ(plays(), 1u);
  toggle("Boy").setIsOn(false);
  run_.step();
  toggle("Boy").setIsOn(true);
  run_.step(3);
  EXPECT_EQ(plays(), 2u);
  EXPECT_EQ(run_.audio().lastPlay(source->sourceId())->clip, "Toggle");
}

TEST_F(ToggleComponentsTest, TheAnimatorFlagFollowsTheToggleWhichStartsOff) {
  std::vector<bool> flags;
  build([&flags](Scene& s) {
    Object& o = s.create("Privacy");
    // The toggle is on before the helper is added, so reading it as off after build shows that
    // start-up has switched it off.
    o.add<Toggle>().setIsOnWithoutNotify(true);
    o.add<ToggleToAnimatorFlag>().setAnimatorBool = [&flags](std::string_view name, bool value) {
      if (name == ToggleToAnimatorFlag::kFlag) flags.push_back(value);
    };
  });
  EXPECT_FALSE(toggle("Privacy").isOn());
  // back() needs at least one element, so the test stops here if start-up has reported no flag.
  ASSERT_FALSE(flags.empty());
  EXPECT_FALSE(flags.back());
  toggle("Privacy").setIsOn(true);
  run_.step();
  EXPECT_TRUE(flags.back());
}

TEST_F(ToggleComponentsTest, AValueToggleHoldsTheSliderWhileOn) {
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

TEST_F(ToggleComponentsTest, AGroupSwitchesOnItsChosenChildAfterOneSecond) {
  build([](Scene& s) {
    Object& group = s.create("Genders");
    auto& toggles = group.add<ToggleGroup>();
    toggles.allowSwitchOff = true;  // so nothing is on before the choice
    for (const char* name : {"Boy", "Girl"}) group.addChild(name).add<Toggle>().setGroup(&toggles);
    // Children count from zero in the order they were added: Boy is 0 and Girl is 1.
    group.add<SelectToggleAfterDelay>().Num = 1;
  });
  // build has already run one frame, so at 60 frames a second about 0.87 s have passed here and
  // about 1.07 s after the next call, one on each side of the one-second delay.
  run_.stepSeconds(0.85f);
  EXPECT_FALSE(toggle("Girl").isOn());
  run_.stepSeconds(0.2f);
  EXPECT_TRUE(toggle("Girl").isOn());
  EXPECT_FALSE(toggle("Boy").isOn());
}

}  // namespace
}  // namespace lawh
