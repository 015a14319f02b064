// The content catalogue the server starts with: 28 letters in level order, 10 numbers, the story's
// shapes with the ids the app has built in, and 29 paintings. The catalogue ships inside the program
// (built from content_seed.json) and can be replaced by a file of the same shape:
//   {"letters": [{"id": 11, "title": "ألف", "symbol": "أ", "note": ""}, ...],
//    "numbers": [...], "shapes": [...], "paints": [...]}
// A list's order is its activity's level (or picture) order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/storage/storage.h"

namespace lawh::server {

// Throws std::invalid_argument naming the fault: not JSON, a missing list, an entry without a positive
// integer id, or an id used twice.
std::vector<ContentItem> parseContentSeed(std::string_view json_text);

// The built-in catalogue's JSON text.
std::string_view builtInContentSeed();

}  // namespace lawh::server
