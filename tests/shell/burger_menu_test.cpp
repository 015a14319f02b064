/*
 * Drives the drop-down menu through a headless run, with the panel at x -600 and an opening target
 * at x -200. The fixture builds the panel, wires five buttons to the menu and records the flags it
 * sends to its animator. Tests then invoke clicks or call the menu directly, step time forward and
 * read back the panel's x, the flags, the buttons' state or the active scene. Slides, bounces and
 * scene loads need stepped frames before they can be checked, while the open state and the
 * buttons' state are read right after the call.
 */
#include "shell/burger_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "shell/close_menu_on_click.h"
#include "shell/panel_position.h"

namespace lawh {
namespace {

class BurgerMenuTest : public testing::Test {
 protected:
  // The scenes are empty because the tests look just at the active scene's name. MyShapes has no
  // scene here, since that entry leads to MyLetters. The panel's x of -600 is set before the menu
  // is added, and it is the place a closing menu returns to. The last step lets the components
  // start before a test clicks anything.
  BurgerMenuTest() {
    for (const char* scene : {"Menu", "MyLetters", "MyNumbers", "MyPaints"})
      run_.engine().registerScene(scene, [](Scene&) {});
    run_.start("Menu");
    Object& canvas = run_.engine().activeScene().create("Canvas");
    canvas.add<Canvas>();
    panel_ = &canvas.addChild("DropDownList");
    panel_->makeRect().anchoredPosition = {-600, 0};
    Object& target = canvas.addChild("OpenTransTarget");
    target.makeRect().anchoredPosition = {-200, 0};
    menu_ = &panel_->add<BurgerMenu>();
    menu_->OpenTransTarget = &target;
    menu_->Btn_Burger = &button("Btn_Burger");
    menu_->Btn_MyLetters = &button("Btn_MyLetters");
    menu_->Btn_MyNumbers = &button("Btn_MyNumbers");
    menu_->Btn_MyShapes = &button("Btn_MyShapes");
    menu_->Btn_MyPaints = &button("Btn_MyPaints");
    menu_->setAnimatorBool = [this](std::string_view name, bool value) {
      flags_[std::string(name)] = value;
      ++flagWrites_;
    };
    run_.step();
  }

  Button& button(const std::string& name) {
    Object& o = panel_->addChild(name);
    o.makeRect();
    o.add<UiImage>();
    return o.add<Button>();
  }

  // Puts a zero-length picture into the gallery's folder. That is enough to count as something
  // saved, so the menu goes by the file's presence and not by its content.
  void save(const std::string& folder) {
    const auto dir = run_.dataFolder() / "ScreenShots" / folder;
    std::filesystem::create_directories(dir);
    std::FILE* f = std::fopen((dir / "Lvl_1.png").c_str(), "w");
    std::fclose(f);
  }

  float alphaOf(const Ref<Button>& b) const { return b->object().get<UiImage>()->color.a; }

  HeadlessRunner run_;
  Object* panel_ = nullptr;
  BurgerMenu* menu_ = nullptr;
  std::map<std::string, bool> flags_;
  // Counts writes even when they repeat a value, which the map alone could not show. A count of 0
  // proves that closing a closed menu never reaches the animator.
  int flagWrites_ = 0;
};

TEST_F(BurgerMenuTest, OpensWithABounceToTheTargetAndClosesBack) {
  menu_->Btn_Burger->onClick.invoke();
  EXPECT_TRUE(flags_["Open"]);
  EXPECT_TRUE(flags_["Start"]);
  run_.stepSeconds(0.6f);
  EXPECT_FLOAT_EQ(panelX(*panel_), -200);
  menu_->Btn_Burger->onClick.invoke();
  EXPECT_FALSE(flags_["Open"]);
  run_.stepSeconds(0.6f);
  EXPECT_FLOAT_EQ(panelX(*panel_), -600);
}

TEST_F(BurgerMenuTest, ClosingAClosedMenuChangesNothing) {
  menu_->CloseMenu();
  run_.stepSeconds(0.6f);
  EXPECT_EQ(flagWrites_, 0);
  EXPECT_FALSE(menu_->isOpen());
  EXPECT_FLOAT_EQ(panelX(*panel_), -600);
}

TEST_F(BurgerMenuTest, GalleriesWithNothingSavedAreGreyedAndNotTappable) {
  save("Letters");
  menu_->OpenMenu();
  EXPECT_TRUE(menu_->Btn_MyLetters->interactable);
  EXPECT_FLOAT_EQ(alphaOf(menu_->Btn_MyLetters), 1);
  EXPECT_FALSE(menu_->Btn_MyPaints->interactable);
  EXPECT_FLOAT_EQ(alphaOf(menu_->Btn_MyPaints), 0.4f);
  EXPECT_FALSE(menu_->Btn_MyNumbers->interactable);
  EXPECT_TRUE(menu_->Btn_MyShapes->interactable);  // keeps its state

  // An empty folder counts as nothing saved; a painting saved makes it tappable on the next opening.
  std::filesystem::create_directories(run_.dataFolder() / "ScreenShots" / "Paints");
  menu_->CloseMenu();
  menu_->OpenMenu();
  EXPECT_FALSE(menu_->Btn_MyPaints->interactable);
  save("Paints");
  // Still grey although the picture now exists: the galleries are looked up when the menu opens,
  // not while it stays open, so it has to be closed and opened again.
  EXPECT_FALSE(menu_->Btn_MyPaints->interactable);
  menu_->CloseMenu();
  menu_->OpenMenu();
  EXPECT_TRUE(menu_->Btn_MyPaints->interactable);
  EXPECT_FLOAT_EQ(alphaOf(menu_->Btn_MyPaints), 1);
}

struct EntryCase {
  void (BurgerMenu::*select)();
  const char* scene;
};

class BurgerMenuEntries : public BurgerMenuTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(BurgerMenuEntries, OpenTheirGalleryAndCloseTheMenu) {
  menu_->OpenMenu();
  (menu_->*GetParam().select)();
  EXPECT_FALSE(menu_->isOpen());
  // The entry closes the menu at once, but the scene changes some frames later, so the wait is
  // bounded at 90 steps.
  EXPECT_TRUE(run_.stepUntil([&] { return run_.engine().activeSceneName() == GetParam().scene; }, 90));
}

INSTANTIATE_TEST_SUITE_P(Cases, BurgerMenuEntries,
                         testing::Values(EntryCase{&BurgerMenu::SelectMyLetters, "MyLetters"},
                                         EntryCase{&BurgerMenu::SelectMyNumbers, "MyNumbers"},
                                         EntryCase{&BurgerMenu::SelectMyPaints, "MyPaints"},
                                         EntryCase{&BurgerMenu::SelectMyShapes, "MyLetters"}));

TEST_F(BurgerMenuTest, AnEntryBouncesItsButton) {
  Object& entry = menu_->Btn_MyNumbers->object();
  menu_->BounceBtn(entry);
  run_.stepSeconds(0.3f);
  // The bounce is near its peak of 1.2 after 0.3 s; the tolerance allows for a frame that does not
  // land exactly on it. By 0.65 s the scale is back at exactly 1.
  EXPECT_NEAR(entry.localScale().x, 1.2f, 0.02f);
  run_.stepSeconds(0.35f);
  EXPECT_FLOAT_EQ(entry.localScale().x, 1);
}

TEST_F(BurgerMenuTest, CloseMenuOnClickClosesTheDropDownList) {
  menu_->OpenMenu();
  Object& other = run_.engine().activeScene().create("Elsewhere");
  other.add<Button>();
  // The component gets no reference to the menu and sits on an object outside the panel. The step
  // that follows lets it start before the click is invoked.
  other.add<CloseMenuOnClick>();
  run_.step();
  other.get<Button>()->onClick.invoke();
  EXPECT_FALSE(menu_->isOpen());
}

}  // namespace
}  // namespace lawh
