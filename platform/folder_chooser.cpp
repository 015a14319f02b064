/*
 * Wraps a future so that a folder answer can be polled, awaited or read. An answer known at once
 * takes the same route, through a promise that is already fulfilled.
 */
#include "platform/folder_chooser.h"

#include <chrono>
#include <utility>

namespace lawh {

std::shared_ptr<FolderChoice> FolderChoice::answered(Answer folder) {
  std::promise<Answer> promise;
  promise.set_value(std::move(folder));
  return pending(promise.get_future());
}

std::shared_ptr<FolderChoice> FolderChoice::pending(std::future<Answer> answer) {
  auto choice = std::make_shared<FolderChoice>();
  // A shared future can be read repeatedly and from const methods, where a plain one gives its
  // value once.
  choice->answer_ = answer.share();
  return choice;
}

bool FolderChoice::isDone() const {
  // A zero wait only polls. The valid() test covers a FolderChoice built without a future, which
  // stays not done.
  return answer_.valid() && answer_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void FolderChoice::waitUntilDone() const {
  if (answer_.valid()) answer_.wait();
}

FolderChoice::Answer FolderChoice::folder() const {
  return isDone() ? answer_.get() : std::nullopt;
}

}  // namespace lawh
