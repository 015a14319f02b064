// A voice once per switch-on.
#include "shell/speak_when_switched_on.h"

#include <gtest/gtest.h>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_source.h"
#include "engine/resources.h"
#include "toggle_scene_test.h"

namespace lawh {
namespace {

// Builds one object with a Toggle and a SpeakWhenSwitchedOn, then counts the Play events recorded
// for its audio source as the toggle goes on, off and on again. The count must rise only on a
// change from off to on: 0 at first, 1 after ten frames on, 2 after the second switch-on.
TEST_F(ToggleSceneTest, AVoiceToggleSpeaksOnceEachTimeItIsSwitchedOn) {
  build([](Scene& s) {
    Object& o = s.create("Boy");
    o.add<Toggle>();
    o.add<SpeakWhenSwitchedOn>().clip = s.engine().resources().load<AudioClip>("Sounds/UI/Toggle");
  });
  auto* source = run_.find("Boy")->get<AudioSource>();
  // The recipe adds no AudioSource itself, so finding one shows that setting up the voice has
  // created it.
  ASSERT_NE(source, nullptr);
  auto plays = [&] { return run_.audio().eventsOf(AudioEvent::Kind::Play, source->sourceId()).size(); };
  run_.step(3);
  EXPECT_EQ(plays(), 0u);
  toggle("Boy").setIsOn(true);
  run_.step(10);
  EXPECT_EQ(plays(), 1u);
  toggle("Boy").setIsOn(false);
  run_.step();
  toggle("Boy").setIsOn(true);
  run_.step(3);
  EXPECT_EQ(plays(), 2u);
  EXPECT_EQ(run_.audio().lastPlay(source->sourceId())->clip, "Toggle");
}

}  // namespace
}  // namespace lawh
