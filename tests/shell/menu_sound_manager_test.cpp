// The menu's own mute button flips the music channel of the sound manager and its muted flag.
#include "shell/menu_sound_manager.h"

#include <gtest/gtest.h>

#include "engine/audio_source.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "scenes/shell_scenes.h"
#include "shell/sound_manager.h"

namespace lawh {
namespace {

// The manager is built in the same scene, so that the button has one to act on. MuteImg is the
// picture shown while the music plays and UnMuteImg the one shown while it is muted, so one of the
// two is active after each click.
TEST(MenuSoundManager, MutesAndUnmutesTheMusicChannelAndSwapsItsImages) {
  HeadlessRunner run;
  run.engine().registerScene("Menu", [](Scene& s) {
    buildSoundManager(s);
    Object& button = s.create("SideMute");
    auto& menu = button.add<MenuSoundManager>();
    menu.MuteImg = &button.addChild("On");
    menu.UnMuteImg = &button.addChild("Off");
  });
  run.start("Menu");
  run.step();
  SoundManager& manager = SoundManager::Instance(run.engine());
  auto& menu = *run.find("SideMute")->get<MenuSoundManager>();
  Object& on = *menu.MuteImg;
  Object& off = *menu.UnMuteImg;

  menu.OnMuteClick();
  EXPECT_TRUE(manager.isSoundMuted);
  EXPECT_TRUE(manager.channel(0)->mute());
  // Channel 1 stays audible although the flag isSoundMuted is set: this button mutes channel 0 and
  // leaves the other one alone.
  EXPECT_FALSE(manager.channel(1)->mute());
  EXPECT_FALSE(on.activeSelf());
  EXPECT_TRUE(off.activeSelf());

  menu.OnMuteClick();
  EXPECT_FALSE(manager.isSoundMuted);
  EXPECT_FALSE(manager.channel(0)->mute());
  EXPECT_TRUE(on.activeSelf());
  EXPECT_FALSE(off.activeSelf());
}

}  // namespace
}  // namespace lawh
