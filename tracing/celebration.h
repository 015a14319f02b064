#pragma once

// The theme celebrations: children of the activity controller's CelebrationObj named
// "Celeb" + stage + "_" + theme. A theme without such a child has no celebration.
//
// celebrate() switches the child on and plays its effect, stops the effect 4 s later (the night
// theme 10 of stage two keeps its stars falling) and switches the child off 7 s after that.
// hideCelebration() switches it off at once. Both do nothing when the child is missing.

#include <string>

namespace lawh {

class Object;

std::string celebrationName(int stageNum, int texNum);
void celebrate(Object& celebrationObj, int texNum, int stageNum);
void hideCelebration(Object& celebrationObj, int texNum, int stageNum);

}  // namespace lawh
