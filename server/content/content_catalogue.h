// The content catalogue held in memory: it changes only when the server starts, and every progress
// post checks its content id here.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "server/storage/storage.h"

namespace lawh::server {

class ContentCatalogue {
 public:
  explicit ContentCatalogue(Storage& storage);

  // In list (level) order.
  const std::vector<ContentItem>& list(ContentKind kind) const;
  const ContentItem* find(Id content_id) const;

 private:
  std::unordered_map<int, std::vector<ContentItem>> lists_;
  std::unordered_map<Id, ContentItem> by_id_;
};

}  // namespace lawh::server
