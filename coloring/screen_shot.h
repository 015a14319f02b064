#pragma once

// The painter's print button and drawing sound. The print button (bottom left, in the toolbar) saves
// the upper four fifths of the screen, the painting without its toolbar, for the gallery as
//
//   <persistent data folder>/ScreenShots/Paints/Lvl_<"PaintSelected">.png
//
// an 8-bit RGB PNG of W x floor(4H / 5) pixels for a W x H screen, replacing the picture's earlier one.
// A save never loses the earlier painting: it is written off the frame to a temporary file that
// replaces the old one only once complete (platform/image_writer.h). When the data folder has less than
// 5 MB free or fills up during the write, nothing is replaced and the message
// "الذاكره ممتلئه لم يتم الحفظ" (memory full) shows for 5 s, in the message box (when the screen has one)
// and as a GUI button in the middle of the screen; any other failure shows "لم يتم حفظ الصورة" (the
// picture was not saved) the same way (platform/picture_save.h). Every failure logs its cause.
//
// The drawing sound loops on channel 5 while a finger is down, heard only in the frames the finger
// moves more than half a pixel along either axis.

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render/gui.h"
#include "platform/picture_save.h"
#include "platform/picture_saver.h"
#include "shell/sound_channel.h"

namespace lawh {

class Object;
class Text;
class Texture;

class ScreenShot : public Component {
 public:
  static constexpr std::string_view kMessage = kMemoryFullMessage;
  static constexpr std::string_view kNotSavedMessage = kPictureNotSavedMessage;
  static constexpr double kRequiredMegabytes = PictureSaver::kRequiredMegabytes;
  static constexpr float kMessageSeconds = 5;
  static constexpr float kStillPixels = 0.5f;
  static constexpr SoundChannel kDrawChannel = SoundChannel::DrawingLoop;

  // --- editor fields ---
  AudioClipPtr ScreenShotAudio;  // shutter, channel 3 at 0.7
  AudioClipPtr DrawAudio;        // drawing, channel 5 at 0.8
  Ref<Object> PopUp;             // the message box (may be absent)
  Ref<Text> PopUpMessage;        // its text
  std::shared_ptr<Texture> PrintBtn;
  GuiStyle printStyle;    // the print button's style
  GuiStyle messageStyle;  // the message button's style
  int printDepth = 2;

  void update() override;
  void onGui() override;
  // Runs the capture (a frame routine of this component).
  void screenShot();

  // Where the picture's painting goes, relative to the persistent data folder.
  std::filesystem::path relativeFile() const;
  // The print button on a W x H screen (GUI pixels).
  static Rect printButtonRect(int screenWidth, int screenHeight);
  bool messageShowing() const { return messageShowing_; }
  // The text of the message box, whether or not it is showing now.
  std::string_view message() const { return message_; }
  bool lastSaveSucceeded() const { return saver_.lastSaveSucceeded(); }
  int savesEnded() const { return saver_.savesEnded(); }
  bool drawing() const { return drawing_; }

 private:
  Routine capture();
  void showMessage(std::string_view message);

  PictureSaver saver_;
  bool messageShowing_ = false;
  std::string_view message_ = kMessage;  // the one showing
  bool drawing_ = false;
};

}  // namespace lawh
