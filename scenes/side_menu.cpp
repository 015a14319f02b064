#include "scenes/side_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "account/account_client.h"
#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/controls/rect_mask.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "platform/app_config.h"
#include "scenes/menu_art.h"
#include "scenes/scene_building.h"
#include "shell/art_shelf.h"
#include "shell/burger_menu.h"
#include "shell/web_links.h"

namespace lawh {

namespace {

constexpr float kPanelWidth = 420, kPanelHeight = 760;
constexpr float kClosedX = -kPanelWidth / 2 - 20, kOpenX = kPanelWidth / 2 + 10;
// Below the burger button, so the open panel leaves it in view as the way to close it.
constexpr float kPanelY = -140;
constexpr int kIconPixels = 96, kBurgerPixels = 120;
constexpr const char32_t* kBurger = U"\U0001F5BC\uFE0F";  // the galleries: a framed picture

struct Entry {
  const char* object;
  std::string_view label;  // Arabic, as typed
  const char32_t* emoji;
};
constexpr std::array<Entry, 4> kEntries{{
    {"Btn_MyLetters", "حروفي", U"\U0001F524"},
    {"Btn_MyNumbers", "أرقامي", U"\U0001F522"},
    {"Btn_MyShapes", "أشكالي", U"\U0001F537"},
    {"Btn_MyPaints", "رسوماتي", U"\U0001F3A8"},
}};

ArtRecipe panelArt() {
  return roundedRectArt(420, 760, 0.08f, Color::rgb255(255, 248, 235));
}
ArtRecipe entryArt() {
  return roundedRectArt(360, 140, 0.25f, Color::rgb255(120, 190, 255));
}
ArtRecipe burgerArt() {
  return ringedDiscArt(256, Color::rgb255(255, 170, 40), Color::white(), 0.1f);
}

Button& entryButton(Object& panel, const Entry& entry, int row) {
  Engine& engine = panel.engine();
  Object& o = uiBox(panel, entry.object, {0.5f, 1}, {0, -110 - 165.0f * float(row)}, {360, 140});
  addImage(o, artSprite(engine, entryArt()), Color::white(), true);
  addImage(uiBox(o, "Icon", {1, 0.5f}, {-70, 0}, {100, 100}), emojiSprite(engine, entry.emoji, kIconPixels));
  addArabicText(uiBox(o, "Label", {0.5f, 0.5f}, {-50, 0}, {220, 120}), entry.label, 52, Color::white());
  auto& button = o.add<Button>();
  // An empty gallery's entry shows at the menu's alpha alone, not dimmed again by the disabled tint.
  button.colors.disabled = Color::white();
  return button;
}

WebPages configuredPages(Engine& engine) {
  const AccountClient* client = AccountClient::of(engine);
  const AppConfig config = client ? client->config() : AppConfig{};
  return {config.webSite, config.facebookPage,   config.instagramPage, config.storePage,
          config.faqPage, config.youtubeChannel, config.privacyPolicy};
}

}  // namespace

std::vector<ArtRecipe> sideMenuArt() {
  std::vector<ArtRecipe> art{panelArt(), entryArt(), burgerArt(), emojiArt(kBurger, kBurgerPixels)};
  for (const Entry& entry : kEntries) art.push_back(emojiArt(entry.emoji, kIconPixels));
  return art;
}

void buildSideMenu(Scene& scene) {
  Engine& engine = scene.engine();
  Object& canvas = makeCanvas(scene, "SideMenuCanvas", 5);
  // The closed panel waits past the left edge; the mask keeps it from taking touches there.
  Object& area = uiFill(canvas, "SideMenuArea");
  area.add<RectMask>();

  Object& panel = uiBox(area, "DropDownList", {0, 0.5f}, {kClosedX, kPanelY}, {kPanelWidth, kPanelHeight});
  addImage(panel, artSprite(engine, panelArt()), Color::white(), true);
  Object& open = uiBox(area, "OpenTransTarget", {0, 0.5f}, {kOpenX, kPanelY}, {10, 10});
  Object& close = uiBox(area, "CloseTransTarget", {0, 0.5f}, {kClosedX, kPanelY}, {10, 10});

  Object& burger = uiBox(canvas, "Btn_BurgerMenu", {0, 1}, {100, -250}, {130, 130});
  addImage(burger, artSprite(engine, burgerArt()), Color::white(), true);
  addImage(uiBox(burger, "top", {0.5f, 0.5f}, {}, {80, 80}), emojiSprite(engine, kBurger, kBurgerPixels));

  auto& menu = panel.add<BurgerMenu>();
  menu.Btn_Burger = &burger.add<Button>();
  menu.Btn_MyLetters = &entryButton(panel, kEntries[0], 0);
  menu.Btn_MyNumbers = &entryButton(panel, kEntries[1], 1);
  menu.Btn_MyShapes = &entryButton(panel, kEntries[2], 2);
  menu.Btn_MyPaints = &entryButton(panel, kEntries[3], 3);
  menu.OpenTransTarget = &open;
  menu.CloseTransTarget = &close;
  menu.ClickClip = loadClip(scene, "Sounds/UI/Click");
  menu.SlideMenuClip = loadClip(scene, "Sounds/UI/MenuSlide");
  menu.MyLetters = loadClip(scene, "Voices/Galleries/MyLetters");
  menu.MyNumbres = loadClip(scene, "Voices/Galleries/MyNumbers");
  menu.MyPaints = loadClip(scene, "Voices/Galleries/MyPaints");

  panel.add<WebLinks>().pages = configuredPages(engine);
}

}  // namespace lawh
