// The main menu's side menu leads to the galleries of what was saved.
#include "scenes/side_menu.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "account/addition_gate.h"
#include "engine/app_services.h"
#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/controls/input_field.h"
#include "engine/headless_runner.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
#include "platform/png_io.h"
#include "scenes/menu_scenes.h"
#include "shell/burger_menu.h"
#include "shell/settings_keys.h"

namespace lawh {
namespace {

// Opens the main menu on a data folder that already holds saved pictures, then works the side menu
// as a child or parent would. The fixture saves a letter and a painting, starts the menu and keeps
// a pointer to its side menu. One group of tests follows the entries to the galleries, whose state
// depends on which folders have pictures. Another follows the links to web pages, which stay
// closed until the addition gate gets its right answer.
class SideMenuTest : public testing::Test {
 protected:
  // The pictures are saved before the menu starts, so they are there when it first looks. Numbers
  // is left out on purpose: one test needs that gallery empty, another fills it later.
  SideMenuTest() {
    // As a traced letter level and a saved painting leave them.
    save("Letters", 1306, 1080);
    save("Paints", 1920, 864);
    registerMenuScenes(run_.engine());
    run_.engine().settings().setInt(keys::kSplashLogin, 1);  // past the account welcome panel
    run_.start("MainMenu");
    run_.step(5);
    menu_ = run_.find("DropDownList")->get<BurgerMenu>();
  }
  // Writes a blank picture at an eighth of the given size, which keeps the test quick: 1306 x 1080
  // becomes 163 x 135. The file name is the same in each folder, so one expected grid entry fits
  // the three galleries. A failed assertion here leaves only this method, not the test that called
  // it.
  void save(const std::string& folder, int width, int height) {
    const auto dir = run_.dataFolder() / "ScreenShots" / folder;
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(writePng(Image(width / 8, height / 8, 3), dir / "Lvl_5.png").ok());
  }
  // Steps up to 120 frames for the scene to become active; false means it never did.
  bool opens(const std::string& scene) {
    return run_.stepUntil([&] { return run_.engine().activeSceneName() == scene; }, 120);
  }

  HeadlessRunner run_;
  // Belongs to the menu scene, so it is used only while that scene is open. Tests check it for
  // null first, as the lookup may find no such component.
  BurgerMenu* menu_ = nullptr;
};

TEST_F(SideMenuTest, GreysOutTheGalleriesWithNothingSaved) {
  ASSERT_TRUE(menu_);
  menu_->Btn_Burger->onClick.invoke();
  run_.stepSeconds(0.6f);
  EXPECT_TRUE(menu_->isOpen());
  EXPECT_TRUE(menu_->Btn_MyLetters->interactable);
  EXPECT_TRUE(menu_->Btn_MyPaints->interactable);
  EXPECT_FALSE(menu_->Btn_MyNumbers->interactable);
  // Being off must also show: the entry is drawn at 0.4 opacity.
  EXPECT_FLOAT_EQ(menu_->Btn_MyNumbers->object().get<UiImage>()->color.a, 0.4f);
}

struct GalleryCase {
  const char* entry;
  const char* scene;
};

// The parameter comes in beside the fixture, so the plain tests of SideMenuTest need none.
class SideMenuOpens : public SideMenuTest, public testing::WithParamInterface<GalleryCase> {};

TEST_P(SideMenuOpens, TheGalleryWithTheSavedPicture) {
  ASSERT_TRUE(menu_);
  save("Numbers", 1306, 1080);  // a number level traced since the menu came up: on by the next opening
  menu_->OpenMenu();
  // Lets the menu finish opening, since the tap below aims at where the entry is at that moment.
  run_.stepSeconds(0.6f);
  run_.tap(screenRect(*run_.find(GetParam().entry)).center());  // a finger: only an entry that is on
  ASSERT_TRUE(opens(GetParam().scene));
  run_.step(2);
  Object* grid = run_.find("Grid");
  ASSERT_TRUE(grid);
  // Must hold before child(0) is read, and shows that the gallery lists its own folder only.
  ASSERT_EQ(grid->childCount(), 1);
  // The grid names an entry "Img" plus the file name without its "png" but with the dot:
  // "Lvl_5.png" gives "ImgLvl_5.".
  EXPECT_EQ(grid->child(0)->name(), "ImgLvl_5.");
}

INSTANTIATE_TEST_SUITE_P(Entries, SideMenuOpens,
                         testing::Values(GalleryCase{"Btn_MyLetters", "MyLetters"},
                                         GalleryCase{"Btn_MyNumbers", "MyNumbers"},
                                         GalleryCase{"Btn_MyPaints", "MyPaints"}));

struct LinkCase {
  const char* button;
  const char* page;  // the configured address
};

class SideMenuLinks : public SideMenuTest, public testing::WithParamInterface<LinkCase> {
 protected:
  // The headless services note each address instead of opening a browser. The cast throws if the
  // engine runs with other services.
  const std::vector<std::string>& opened() {
    return dynamic_cast<HeadlessAppServices&>(run_.engine().app()).openedUrls();
  }
  // The lookup includes inactive objects, so a missing name fails here with its name in the
  // message.
  void tapOn(const char* name) {
    Object* o = run_.engine().find(name, true);
    ASSERT_TRUE(o) << name;
    run_.tap(screenRect(*o).center());
  }
  AdditionGate& gate() { return *run_.find("Account")->get<AdditionGate>(); }
};

TEST_P(SideMenuLinks, OpenTheirPageOnlyOnceAGrownUpHasPassedTheGate) {
  ASSERT_TRUE(menu_);
  menu_->OpenMenu();
  run_.stepSeconds(0.6f);
  tapOn(GetParam().button);
  // The tap brings up the gate's panel and nothing else; the address may be noted only after the
  // answer.
  EXPECT_TRUE(run_.engine().find("parentGO", true)->activeInHierarchy());
  EXPECT_TRUE(opened().empty());
  // The answer is read from the gate itself, so the test passes whatever sum was asked.
  gate().inputResult->setText(std::to_string(gate().correctAnswer));
  tapOn("btnConfirm");
  EXPECT_EQ(opened(), std::vector<std::string>{GetParam().page});
  EXPECT_FALSE(run_.engine().find("parentGO", true)->activeInHierarchy());
}

// The page asked for must be forgotten when the gate closes, or the next right answer, given for
// another purpose, would open it. This is a plain test on a parameterized fixture, so GetParam()
// must not be called in it.
TEST_F(SideMenuLinks, AGateClosedOpensNoPageThenOrLater) {
  menu_->OpenMenu();
  run_.stepSeconds(0.6f);
  tapOn("Btn_Privacy");
  tapOn("btnClose");
  gate().GenerateEq();  // the parent button's way in: the account screens, not the page
  gate().inputResult->setText(std::to_string(gate().correctAnswer));
  tapOn("btnConfirm");
  EXPECT_TRUE(opened().empty());
}

INSTANTIATE_TEST_SUITE_P(Pages, SideMenuLinks,
                         testing::Values(LinkCase{"Btn_Web", "https://lawh.app/"},
                                         LinkCase{"Btn_Facebook", "https://lawh.app/facebook/"},
                                         LinkCase{"Btn_Instagram", "https://lawh.app/instagram/"},
                                         LinkCase{"Btn_YouTube", "https://lawh.app/youtube/"},
                                         LinkCase{"Btn_Store",
                                                  "https://play.google.com/store/apps/details?id=app.lawh"},
                                         LinkCase{"Btn_FAQ", "https://lawh.app/faq/"},
                                         LinkCase{"Btn_Privacy", "https://lawh.app/privacy/"}));

}  // namespace
}  // namespace lawh
