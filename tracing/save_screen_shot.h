#pragma once

// The picture of a finished tracing: when stage three of a level is finished, the middle band of the
// screen (the chalk glyph, without the 16 % at each side) is captured without the buttons, flashed with
// a shutter sound, and saved for the galleries as
//
//   <persistent data folder>/ScreenShots/Letters/Lvl_<level>.png   (Numbers/ in the number scene)
//
// an 8-bit RGB PNG of round(0.68 W) x H pixels for a W x H screen, replacing the level's earlier one.
//
// A save never loses the earlier picture: the new one is encoded and written off the frame to a
// temporary file that replaces the old file only once it is complete (platform/image_writer.h). When
// the data folder's file system has less than 5 MB free or fills up during the write, nothing is replaced
// and the message box shows "الذاكره ممتلئه لم يتم الحفظ" (memory full) for 5 s; any other failure (the
// screen cannot be read, a folder or a file is in the way, no permission) shows "لم يتم حفظ الصورة" (the
// picture was not saved) instead. Every failure writes its cause to the log. Either way the hidden
// objects come back 0.4 s after the save ended, each as it was before the capture.

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "platform/picture_save.h"
#include "platform/picture_saver.h"

namespace lawh {

class Object;
class Text;
class UiImage;

class SaveScreenShot : public Component {
 public:
  static constexpr std::string_view kMessage = kMemoryFullMessage;
  static constexpr std::string_view kNotSavedMessage = kPictureNotSavedMessage;
  static constexpr double kRequiredMegabytes = PictureSaver::kRequiredMegabytes;
  static constexpr float kMessageSeconds = 5;
  static constexpr float kRestoreSeconds = 0.4f;

  // --- editor fields ---
  Ref<Object> Tiks, ElemImage, Celeb;   // hidden during the capture
  std::vector<Ref<Object>> alsoHidden;  // the screen's own buttons that lie in the captured band
  bool IsNumbers = false;               // folder "Numbers", else "Letters"
  Ref<Object> PopUp;                    // the message box
  Ref<Text> PopUpMessage;               // its text (shown shaped, right to left)
  AudioClipPtr ScreenShotClip;          // shutter, channel 3 at 0.7
  Ref<UiImage> FlashBG;                 // white flash over the screen

  // Finds the burger button "Btn_BurgerMenu" (may be absent) and the mute button "MuteBtn".
  void start() override;
  // Runs the capture (a frame routine of this component).
  void screenShot();

  // Where the level's picture goes, relative to the persistent data folder.
  std::filesystem::path relativeFile() const;
  // The outcome of the last capture: false while none ended, or when it saved nothing.
  bool lastSaveSucceeded() const { return saver_.lastSaveSucceeded(); }
  int savesEnded() const { return saver_.savesEnded(); }

 private:
  Routine capture();
  void showMessage(std::string_view message);

  Ref<Object> burger_, mute_;
  PictureSaver saver_;
};

}  // namespace lawh
