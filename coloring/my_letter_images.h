#pragma once

// The gallery of "MyLetters" and "MyNumbers": the traced levels saved as "Lvl_" + level + ".png" in
// ScreenShots/Letters (ScreenShots/Numbers when IsMyNumbersScene), loaded in ascending level order
// (1, 2, 10: by number, not by text). A file not named that way is left out with a log line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coloring/saved_image_gallery.h"

namespace lawh {

class MyLetterImages : public SavedImageGallery {
 public:
  bool IsMyNumbersScene = false;
  std::vector<int> SortedImages;  // level numbers of the saved pictures, ascending

  // The level of a saved picture's file name ("Lvl_12.png" -> 12); nullopt for any other name.
  static std::optional<int> savedLevel(std::string_view fileName);

  std::string folderName() const override { return IsMyNumbersScene ? "Numbers" : "Letters"; }

 protected:
  GalleryLayout layoutFor(int screenWidth, int screenHeight) const override {
    return GalleryLayout::forTracings(screenWidth, screenHeight);
  }
  std::vector<std::string> orderedPictures(const std::vector<std::string>& files) override;
};

}  // namespace lawh
