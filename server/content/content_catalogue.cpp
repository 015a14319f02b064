/*
 * Reads four kinds of content from storage once, in the constructor, and afterwards answers from
 * memory, by kind or by id.
 */
#include "server/content/content_catalogue.h"

namespace lawh::server {

ContentCatalogue::ContentCatalogue(Storage& storage) {
  for (ContentKind kind :
       {ContentKind::letter, ContentKind::number, ContentKind::shape, ContentKind::paint}) {
    auto items = storage.content(kind);
    // Copied into the id map first, because the move on the next line gives the items away.
    for (const auto& item : items) by_id_.emplace(item.id, item);
    lists_[static_cast<int>(kind)] = std::move(items);
  }
}

const std::vector<ContentItem>& ContentCatalogue::list(ContentKind kind) const {
  static const std::vector<ContentItem> kNone;
  auto it = lists_.find(static_cast<int>(kind));
  return it == lists_.end() ? kNone : it->second;
}

const ContentItem* ContentCatalogue::find(Id content_id) const {
  auto it = by_id_.find(content_id);
  return it == by_id_.end() ? nullptr : &it->second;
}

}  // namespace lawh::server
