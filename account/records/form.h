// A URL-encoded form's fields, in the order they are sent. Integers travel as decimal text.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lawh::records {

using FormFields = std::vector<std::pair<std::string, std::string>>;

}  // namespace lawh::records
