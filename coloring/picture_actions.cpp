/*
 * Copies or deletes the file of the picture shown large, behind the grown-up gate when one is set.
 * Each request notes the file name at the tap and hands the rest to the gate as a callback. An
 * export then runs as a routine that waits for a folder, while a delete parks the name in
 * toDelete_ until ConfirmDelete or CancelDelete empties it. What the parent must be told goes
 * through say, which also hides it later.
 */
#include "coloring/picture_actions.h"

#include <system_error>
#include <utility>

#include "coloring/saved_image_gallery.h"
#include "engine/controls/button.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "platform/arabic_display.h"
#include "platform/folder_chooser.h"
#include "platform/picture_export.h"
#include "platform/pictures_folder.h"

namespace lawh {

namespace {

constexpr const char* kChooseFolder = "أين تُحفظ الصورة؟";
constexpr const char* kExported = "حُفظت نسخة من الصورة في:";
constexpr const char* kNotExported = "تعذّر حفظ الصورة";
constexpr const char* kNotDeleted = "تعذّر حذف الصورة";

}  // namespace

void PictureActions::start() {
  if (exportBtn) exportBtn->onClick.add(*this, &PictureActions::Export);
  if (deleteBtn) deleteBtn->onClick.add(*this, &PictureActions::Delete);
  if (confirmDelete) confirmDelete->onClick.add(*this, &PictureActions::ConfirmDelete);
  if (cancelDelete) cancelDelete->onClick.add(*this, &PictureActions::CancelDelete);
}

// Without a gate the action runs at once, inside the caller.
void PictureActions::asGrownUp(std::function<void()> action) {
  if (askParent)
    askParent(std::move(action));
  else
    action();
}

void PictureActions::Export() {
  if (!gallery || gallery->shownPicture().empty()) return;
  // The name is copied now because another picture may be shown by the time the gate answers.
  const std::string picture = gallery->shownPicture();
  Ref<PictureActions> self = *this;
  asGrownUp([self, picture] {
    if (self) self->startRoutine(self->exportTo(picture));
  });
}

Routine PictureActions::exportTo(std::string picture) {
  FolderChooser* chooser = engine().service<FolderChooser>();
  std::shared_ptr<FolderChoice> choice =
      chooser ? chooser->choose(kChooseFolder) : FolderChoice::answered(picturesFolder());
  co_await choice;
  const FolderChoice::Answer folder = choice->folder();
  // The gallery is tested again because it may have gone during the wait for the folder.
  if (!folder || !gallery) co_return;  // the parent cancelled
  const PictureExport copy =
      exportPicture(gallery->folder() / picture, *folder, "Lawh-" + gallery->folderName() + "-" + picture);
  if (!copy.ok()) {
    engine().log().write("gallery: " + copy.error);
    say(kNotExported);
    co_return;
  }
  say(kExported, copy.file.string());
}

void PictureActions::Delete() {
  if (!gallery || gallery->shownPicture().empty()) return;
  const std::string picture = gallery->shownPicture();
  Ref<PictureActions> self = *this;
  asGrownUp([self, picture] {
    if (!self) return;
    self->toDelete_ = picture;
    if (self->deleteConfirm) self->deleteConfirm->setActive(true);
  });
}

void PictureActions::ConfirmDelete() {
  if (deleteConfirm) deleteConfirm->setActive(false);
  // Taking the name out leaves toDelete_ empty, so a second tap deletes nothing.
  const std::string picture = std::exchange(toDelete_, {});
  if (picture.empty() || !gallery) return;
  std::error_code error;
  std::filesystem::remove(gallery->folder() / picture, error);
  // Removing a file that is already gone is no error, so its picture still leaves the gallery.
  if (error) {
    engine().log().write("gallery: cannot delete " + picture + ": " + error.message());
    say(kNotDeleted);
    return;
  }
  gallery->removePicture(picture);
}

void PictureActions::CancelDelete() {
  toDelete_.clear();
  if (deleteConfirm) deleteConfirm->setActive(false);
}

void PictureActions::say(const std::string& text, const std::string& path) {
  if (Text* t = message.get()) {
    showArabic(*t, text);
    t->object().setActive(!text.empty());
  }
  if (Text* t = where.get()) {
    t->text = path;
    t->object().setActive(!path.empty());
  }
  // Each message stays its whole time.
  cancelInvoke("hideMessage");
  // An empty text hides the message and starts no timer, so the timer's own call ends the chain.
  if (!text.empty()) invoke("hideMessage", kMessageSeconds, [this] { say(""); });
}

}  // namespace lawh
