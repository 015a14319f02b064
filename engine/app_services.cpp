/*
 * Decides which addresses count as web addresses and records those the headless services are asked
 * to open.
 */
#include "engine/app_services.h"

namespace lawh {

bool isWebAddress(std::string_view url) {
  if (!url.starts_with("http://") && !url.starts_with("https://")) return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  // Requires at least one character after the scheme, whose length is 8 or 7.
  return url.size() > (url.starts_with("https://") ? 8u : 7u);
}

bool HeadlessAppServices::openUrl(std::string_view url) {
  if (!isWebAddress(url)) return false;
  opened_.emplace_back(url);
  return true;
}

}  // namespace lawh
