// Kept bands against whole frames on the screens the recorded journey does not reach: a gallery with
// its picture enlarged, exported and deleted behind the grown-up gate (typed into, its caret
// blinking), the side menu, the account forms with typing, and seeded random fingers over every scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "account/addition_gate.h"
#include "engine/controls/input_field.h"
#include "engine/image.h"
#include "engine/input_script.h"
#include "platform/fixed_folder_chooser.h"
#include "platform/png_io.h"
#include "platform/support/temp_folder.h"
#include "scenes/side_by_side.h"
#include "shell/burger_menu.h"
#include "shell/settings_keys.h"

namespace lawh {
namespace {

using testing::screen;
using testing::SideBySide;

// A saved picture with something in it: stripes and a gradient, so scaling shows in every row.
Image savedPicture(int width, int height) {
  Image picture(width, height, 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = picture.at(x, y);
      p[0] = std::uint8_t(x * 255 / width), p[1] = std::uint8_t((x / 7 + y / 5) % 2 * 200),
      p[2] = std::uint8_t(y * 255 / height);
    }
  return picture;
}

// A parent at the gate types the answer (the field has the focus once tapped) and confirms.
void answerTheGate(SideBySide& s, bool rightly) {
  ASSERT_TRUE(s.shown("parentGO"));
  s.tapOn("inputResult");
  s.stepSeconds(1.2f);  // the caret blinks in the empty field
  const int answer = s.engine().findComponent<AdditionGate>()->correctAnswer;
  s.type(std::to_string(rightly ? answer : answer + 1));
  s.stepSeconds(1.2f);
  ASSERT_EQ(s.engine().find("inputResult", true)->get<InputField>()->text(),
            std::to_string(rightly ? answer : answer + 1));
  s.tapOn("btnConfirm");
  s.stepSeconds(0.5f);
}

TEST(KeptBandsOnScreens, AGalleryWithThePictureEnlargedExportedAndDeletedBehindTheGate) {
  SideBySide s(screen(1280, 720));
  TempFolder chosen{"chosen"};
  s.onBoth([&](HeadlessRunner& r) {
    const auto folder = r.dataFolder() / "ScreenShots" / "Letters";
    std::filesystem::create_directories(folder);
    for (int level : {1, 2, 3})  // as traced levels leave them, a little smaller
      ASSERT_TRUE(writePng(savedPicture(326, 270), folder / ("Lvl_" + std::to_string(level) + ".png")).ok());
    r.engine().provide<FolderChooser>(std::make_shared<FixedFolderChooser>(chosen.path()));
  });
  // Each side finds the chosen folder empty, so both show the same name in their message.
  s.afterEachStep([&](HeadlessRunner&) {
    for (const auto& copy : std::filesystem::directory_iterator(chosen.path())) std::filesystem::remove(copy);
  });
  s.start("MyLetters");
  s.stepSeconds(1.5f);
  s.tapOn("ImgLvl_2.");
  s.stepSeconds(1);
  ASSERT_TRUE(s.shown("BigImage"));
  s.tapOn("ExportBtn");
  answerTheGate(s, true);
  EXPECT_TRUE(s.shown("GalleryMessage"));
  s.stepSeconds(6.5f);  // the message goes
  s.tapOn("DeleteBtn");
  answerTheGate(s, false);  // a child's guess: the gate stays
  s.tapOn("btnClose");
  s.stepSeconds(0.5f);
  s.tapOn("DeleteBtn");
  answerTheGate(s, true);
  ASSERT_TRUE(s.shown("DeleteConfirm"));
  s.tapOn("btnKeep");
  s.stepSeconds(0.5f);
  s.tapOn("DeleteBtn");
  answerTheGate(s, true);
  s.tapOn("btnDelete");
  s.stepSeconds(1);
  EXPECT_FALSE(s.shown("BigImage"));
  expectTheSameFrames(s);
}

TEST(KeptBandsOnScreens, TheSideMenuTheAccountFormsWithTypingAndTheSchoolsScreens) {
  SideBySide s(screen(1280, 720));
  s.onBoth([](HeadlessRunner& r) { r.engine().settings().setInt(keys::kUserLogin, 1); });
  s.start("MainMenu");
  s.stepSeconds(1.5f);
  s.tapOn("Btn_BurgerMenu");  // the side menu opens, waits and closes
  s.stepSeconds(1.5f);
  ASSERT_TRUE(s.engine().findComponent<BurgerMenu>()->isOpen());
  s.tapOn("Btn_BurgerMenu");
  s.stepSeconds(1);
  s.tapOn("ProfileButton");
  answerTheGate(s, true);
  ASSERT_TRUE(s.shown("profile"));
  s.stepSeconds(1);
  for (const char* name : {"massegButon", "notfButton"})  // as the student check leaves them
    s.onBoth([&](HeadlessRunner& r) { r.engine().find(name, true)->setActive(true); });
  s.step();
  s.tapOn("massegButon");
  s.stepSeconds(1);
  ASSERT_TRUE(s.shown("chatui"));
  s.tapOn("ChatBox");  // a message typed to the school, the caret blinking after it
  s.type("السلام عليكم");
  s.stepSeconds(1.2f);
  s.tapOn("BackFromChat");
  s.stepSeconds(1);
  const std::pair<const char*, const char*> panels[] = {{"Notifications", "notfPanl"},
                                                        {"Events", "eventsPanel"}};
  for (auto [button, panel] : panels) {
    s.tapOn(button);
    s.stepSeconds(1);
    ASSERT_TRUE(s.shown(panel));
    s.tap(screenRect(*s.engine().find(panel, true)->findDescendant("Close")).center());
    s.stepSeconds(0.5f);
  }
  // The sign-in form, typed into: the caret blinks after the text, and moves to the password.
  s.onBoth([](HeadlessRunner& r) {
    for (const char* form : {"Signinmenu", "profile"}) r.engine().find(form, true)->setActive(form[0] == 'S');
  });
  s.step();
  s.tapOn("Sign_in_Email");
  s.stepSeconds(1.2f);
  s.type("parent@gmail.com");
  s.stepSeconds(1.2f);
  s.tapOn("Sign_in_password");
  s.type("secret-pw");
  s.stepSeconds(1.2f);
  EXPECT_EQ(s.engine().find("Sign_in_Email", true)->get<InputField>()->text(), "parent@gmail.com");
  expectTheSameFrames(s);
}

// Seeded random fingers over a `size` screen for `frames` frames, as scripts/random_touches.py writes
// them for the sanitizer runs: taps and drags at random places, now and then some typed digits (for a
// field that has the focus), and one press of the back key.
std::vector<StampedEvent> randomFingers(std::uint32_t seed, int frames, Vec2 size) {
  // From the generator's raw numbers, so every standard library draws the same fingers.
  std::mt19937 random(seed);
  auto between = [&](float from, float to) { return from + (to - from) * float(random()) / 4294967296.0f; };
  auto count = [&](int from, int to) { return from + int(random() % std::uint32_t(to - from + 1)); };
  std::vector<StampedEvent> events;
  auto add = [&](std::int64_t frame, InputEvent::Type type, Vec2 at = {}) {
    InputEvent e;
    e.type = type, e.position = at, e.key = Key::Back;
    events.push_back({frame, e});
  };
  std::int64_t frame = 1, backAt = count(frames / 4, frames * 3 / 4);
  while (true) {
    frame += count(1, 20);
    if (backAt && frame >= backAt) {
      add(frame, InputEvent::Type::KeyDown);
      add(++frame, InputEvent::Type::KeyUp);
      backAt = 0;
      continue;
    }
    const float kind = between(0, 1);
    if (kind < 0.1f) {
      add(frame, InputEvent::Type::Text);
      events.back().event.text = std::to_string(count(0, 99));
      continue;
    }
    const int moves = kind < 0.6f ? count(1, 3) : count(5, 40);  // a tap, or a drag
    if (frame + moves > frames) break;
    Vec2 at{between(0, size.x - 1), between(0, size.y - 1)};
    add(frame, InputEvent::Type::TouchDown, at);
    for (int i = 1; i < moves; ++i) {
      at = {std::clamp(at.x + between(-40, 40), 0.0f, size.x - 1),
            std::clamp(at.y + between(-40, 40), 0.0f, size.y - 1)};
      add(frame + i, InputEvent::Type::TouchMove, at);
    }
    frame += moves;
    add(frame, InputEvent::Type::TouchUp, at);
  }
  return events;
}

TEST(KeptBandsOnScreens, RandomFingersOverEveryScene) {
  constexpr int kFrames = 400;
  HeadlessRunner registered;
  registerAllScenes(registered.engine());
  const std::vector<std::string> scenes = registered.engine().sceneNames();
  ASSERT_FALSE(scenes.empty());
  std::uint32_t seed = 2600;
  std::int64_t kept = 0;
  for (const std::string& scene : scenes) {
    SideBySide s(screen(640, 360));  // the sanitizer runs' size
    const std::vector<StampedEvent> events = randomFingers(++seed, kFrames, {640, 360});
    s.onBoth([&](HeadlessRunner& r) { r.engine().addInputSource(std::make_unique<InputReplay>(events)); });
    s.start(scene);
    s.step(kFrames);
    EXPECT_TRUE(s.differing().empty())
        << "from " << scene << " with seed " << seed << ": " << s.differences();
    kept += s.keptBands();
  }
  EXPECT_GT(kept, 0);
}

}  // namespace
}  // namespace lawh
