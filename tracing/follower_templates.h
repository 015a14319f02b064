#pragma once

// One multi-object run of a stage-two theme: the templates of the objects that follow each other
// along a stroke, in order.

#include <string>
#include <vector>

namespace lawh {

struct FollowerTemplates {
  std::vector<std::string> templates;
};

}  // namespace lawh
