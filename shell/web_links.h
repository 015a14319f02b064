#pragma once

// The maker's web pages and the app's store page, each opened in the system browser (http and https
// addresses only; the app services refuse anything else). The addresses come from the configuration.
// When `askParent` is set, every page waits behind it: it gets the opening and runs it once a grown-up
// has passed the gate (never, when they gave up).

#include <functional>
#include <string>

#include "engine/component.h"

namespace lawh {

struct WebPages {
  std::string webSite, facebookPage, instagramPage, storePage, faqPage, youtubeChannel, privacyPolicy;
};

class WebLinks : public Component {
 public:
  WebPages pages;
  std::function<void(std::function<void()> open)> askParent;

  void web() { open(pages.webSite); }
  void facebook() { open(pages.facebookPage); }
  void instgram() { open(pages.instagramPage); }
  void playstore() { open(pages.storePage); }
  void moreask() { open(pages.faqPage); }
  void youtube() { open(pages.youtubeChannel); }
  void terms() { open(pages.faqPage); }
  void PrivacyPolicy() { open(pages.privacyPolicy); }

 private:
  void open(const std::string& url);
};

}  // namespace lawh
