#pragma once

// What a parent does with the picture a gallery shows large: Export() copies it to a folder the parent
// chooses (the engine's FolderChooser, else the pictures folder), never over a file already there;
// Delete() asks "DeleteConfirm" first and removes the file only on ConfirmDelete(), taking it out of
// the gallery. Both wait behind `askParent` (the grown-up gate), when it is set, which runs them once
// a grown-up has passed it. `message` tells that the picture went out, or what failed, and `where`
// (a plain left-to-right text: a path keeps its digits and its order) where it went, for kMessageSeconds.

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Button;
class Object;
class SavedImageGallery;
class Text;

class PictureActions : public Component {
 public:
  static constexpr float kMessageSeconds = 6;

  // --- editor fields ---
  Ref<SavedImageGallery> gallery;
  Ref<Button> exportBtn, deleteBtn;
  Ref<Object> deleteConfirm;  // the question, hidden until asked
  Ref<Button> confirmDelete, cancelDelete;
  Ref<Text> message, where;
  std::function<void(std::function<void()> action)> askParent;

  void start() override;

  void Export();
  void Delete();
  void ConfirmDelete();
  void CancelDelete();

 private:
  void asGrownUp(std::function<void()> action);
  Routine exportTo(std::string picture);
  void say(const std::string& text, const std::string& path = {});

  std::string toDelete_;
};

}  // namespace lawh
