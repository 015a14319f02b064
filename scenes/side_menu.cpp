/*
 * Builds the sliding menu at the left edge: a panel with four gallery buttons and seven round web
 * buttons, and a separate button that opens it. Two tables describe the buttons, and entryButton
 * and linkButton turn their rows into objects. buildSideMenu places the panel at its closed
 * position, adds two marker objects for the open and closed places, and hands everything to a
 * BurgerMenu on the panel. The web buttons call methods of a WebLinks component, whose pages come
 * from the account client's configuration.
 */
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
// The panel's position is its centre, measured from the left edge. Closed at -230 it covers -440
// to -20, fully outside; open at 220 it covers 10 to 430.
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
// The order counts: buildSideMenu assigns entries 0 to 3 to the matching BurgerMenu fields by
// index, and the index also sets the row.
constexpr std::array<Entry, 4> kEntries{{
    {"Btn_MyLetters", "حروفي", U"\U0001F524"},
    {"Btn_MyNumbers", "أرقامي", U"\U0001F522"},
    {"Btn_MyShapes", "أشكالي", U"\U0001F537"},
    {"Btn_MyPaints", "رسوماتي", U"\U0001F3A8"},
}};

// The web pages, in two rows of round buttons under the galleries, read from the right.
struct Link {
  const char* object;
  const char32_t* emoji;
  // A member pointer lets the table choose the handler, so a new link needs a table row and no
  // extra wiring.
  void (WebLinks::*open)();
};
constexpr std::array<Link, 7> kLinks{{
    {"Btn_Web", U"\U0001F310", &WebLinks::web},
    {"Btn_Facebook", U"\U0001F4D8", &WebLinks::facebook},
    {"Btn_Instagram", U"\U0001F4F7", &WebLinks::instgram},
    {"Btn_YouTube", U"\U0001F4FA", &WebLinks::youtube},
    {"Btn_Store", U"\U0001F6D2", &WebLinks::playstore},
    {"Btn_FAQ", U"\u2753", &WebLinks::moreask},
    {"Btn_Privacy", U"\U0001F512", &WebLinks::PrivacyPolicy},
}};
constexpr int kLinksPerRow = 4;
// Measured down from the panel's top. The last gallery button ends at 538, the first link row
// covers 570 to 650 and the second 666 to 746, just inside the height of 760.
constexpr float kLinkSize = 80, kLinkStep = 96, kLinksTop = -610;

ArtRecipe panelArt() {
  // Repeats kPanelWidth and kPanelHeight as plain numbers, so a change of the panel's size has to
  // be made here too.
  return roundedRectArt(420, 760, 0.08f, Color::rgb255(255, 248, 235));
}
ArtRecipe entryArt() {
  return roundedRectArt(360, 140, 0.25f, Color::rgb255(120, 190, 255));
}
ArtRecipe linkArt() {
  return ringedDiscArt(160, Color::rgb255(255, 214, 120), Color::white(), 0.1f);
}
ArtRecipe burgerArt() {
  return ringedDiscArt(256, Color::rgb255(255, 170, 40), Color::white(), 0.1f);
}

// Row 0 is centred 90 below the panel's top and later rows follow 130 apart, so row 3 sits at 480.
// The icon is at the right and the label left of it, for right-to-left reading.
Button& entryButton(Object& panel, const Entry& entry, int row) {
  Engine& engine = panel.engine();
  Button& button =
      artButton(panel, entry.object, {0.5f, 1}, {0, -90 - 130.0f * float(row)}, {360, 116}, entryArt());
  Object& o = button.object();
  addImage(uiBox(o, "Icon", {1, 0.5f}, {-65, 0}, {90, 90}), emojiSprite(engine, entry.emoji, kIconPixels));
  addArabicText(uiBox(o, "Label", {0.5f, 0.5f}, {-50, 0}, {220, 110}), entry.label, 48, Color::white());
  // An empty gallery's entry shows at the menu's alpha alone, not dimmed again by the disabled tint.
  button.colors.disabled = Color::white();
  return button;
}

void linkButton(Object& panel, WebLinks& links, const Link& link, int index) {
  Engine& engine = panel.engine();
  const int row = index / kLinksPerRow, column = index % kLinksPerRow;
  // The second row takes whatever the first leaves, here 7 - 4 = 3. This holds for two rows at
  // most; a ninth link would need a different count.
  const int inRow = row == 0 ? kLinksPerRow : int(kLinks.size()) - kLinksPerRow;
  // Centres the row and counts columns from the right. Four buttons stand at 144, 48, -48 and
  // -144, three at 96, 0 and -96; index 5 is row 1, column 1, so its x is 0.
  const float x = kLinkStep * (float(inRow - 1) / 2 - float(column));
  Button& button = artButton(panel, link.object, {0.5f, 1}, {x, kLinksTop - kLinkStep * float(row)},
                             {kLinkSize, kLinkSize}, linkArt());
  addImage(uiBox(button.object(), "Icon", {0.5f, 0.5f}, {}, {52, 52}),
           emojiSprite(engine, link.emoji, kIconPixels));
  button.onClick.add(links, link.open);
}

WebPages configuredPages(Engine& engine) {
  const AccountClient* client = AccountClient::of(engine);
  // Without an account client the pages come from a default AppConfig.
  const AppConfig config = client ? client->config() : AppConfig{};
  // Filled by position, so this order must follow the field order of WebPages.
  return {config.webSite, config.facebookPage,   config.instagramPage, config.storePage,
          config.faqPage, config.youtubeChannel, config.privacyPolicy};
}

}  // namespace

// Uses the same recipe functions and pixel sizes as the builders; the burger picture has its own,
// larger size.
std::vector<ArtRecipe> sideMenuArt() {
  std::vector<ArtRecipe> art{panelArt(), entryArt(), linkArt(), burgerArt(),
                             emojiArt(kBurger, kBurgerPixels)};
  for (const Entry& entry : kEntries) art.push_back(emojiArt(entry.emoji, kIconPixels));
  for (const Link& link : kLinks) art.push_back(emojiArt(link.emoji, kIconPixels));
  return art;
}

WebLinks& buildSideMenu(Scene& scene) {
  Engine& engine = scene.engine();
  Object& canvas = makeCanvas(scene, "SideMenuCanvas", 5);
  // The closed panel waits past the left edge; the mask keeps it from taking touches there.
  Object& area = uiFill(canvas, "SideMenuArea");
  area.add<RectMask>();

  Object& panel = uiBox(area, "DropDownList", {0, 0.5f}, {kClosedX, kPanelY}, {kPanelWidth, kPanelHeight});
  addImage(panel, artSprite(engine, panelArt()), Color::white(), true);
  // Both markers share the panel's parent, anchor and height, so their positions compare directly
  // with the panel's and differ from each other in x alone.
  Object& open = uiBox(area, "OpenTransTarget", {0, 0.5f}, {kOpenX, kPanelY}, {10, 10});
  Object& close = uiBox(area, "CloseTransTarget", {0, 0.5f}, {kClosedX, kPanelY}, {10, 10});

  // A child of the canvas and not of the panel, so it stays in place while the panel moves.
  Button& burger = artButton(canvas, "Btn_BurgerMenu", {0, 1}, {100, -250}, {130, 130}, burgerArt());
  addImage(uiBox(burger.object(), "top", {0.5f, 0.5f}, {}, {80, 80}),
           emojiSprite(engine, kBurger, kBurgerPixels));

  auto& menu = panel.add<BurgerMenu>();
  menu.Btn_Burger = &burger;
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

  auto& links = panel.add<WebLinks>();
  // Fills the pages on the component that the link buttons below are connected to.
  links.pages = configuredPages(engine);
  for (int i = 0; i < int(kLinks.size()); ++i) linkButton(panel, links, kLinks[i], i);
  return links;
}

}  // namespace lawh
