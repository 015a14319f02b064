/*
 * Passes an http or https address to the app services, at once or through askParent.
 */
#include "shell/web_links.h"

#include "engine/app_services.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace lawh {

void WebLinks::open(const std::string& url) {
  if (!isWebAddress(url)) {
    engine().log().write("links: a page address that is not http or https was not opened");
    return;
  }
  Engine* e = &engine();
  // The address is copied because the gate may run this after open has returned.
  auto openPage = [e, url] { e->app().openUrl(url); };
  if (askParent)
    askParent(openPage);
  else
    openPage();
}

}  // namespace lawh
