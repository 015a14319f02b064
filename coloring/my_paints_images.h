#pragma once

// The gallery of "MyPaints": every file of ScreenShots/Paints, in the order the folder lists them.

#include <string>
#include <vector>

#include "coloring/saved_image_gallery.h"

namespace lawh {

class MyPaintsImages : public SavedImageGallery {
 public:
  int ImagesCount = 0;  // files in the folder

  std::string folderName() const override { return "Paints"; }

 protected:
  GalleryLayout layoutFor(int screenWidth, int screenHeight) const override {
    return GalleryLayout::forPaintings(screenWidth, screenHeight);
  }
  std::vector<std::string> orderedPictures(const std::vector<std::string>& files) override {
    ImagesCount = int(files.size());
    return files;
  }
};

}  // namespace lawh
