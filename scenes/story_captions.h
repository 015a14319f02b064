#pragma once

// What the story's narration says, by clip name, as shown under the picture (the clips themselves are
// spoken from the vowelled text of assets/sounds/clips.tsv).

#include <map>
#include <string>

namespace lawh {

const std::map<std::string, std::string, std::less<>>& storyCaptions();

}  // namespace lawh
