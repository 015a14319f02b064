#pragma once

// Progress posting and the performance fetch (the `Content` component), through AccountClient.
//
// `Content::instance` is the instance created last; `postlevel` uses no state of it: each caller runs it as
// its own frame routine, which hands the post to the progress queue, so a post still reaches the server
// after the scene that held `Content` is gone, after the app was closed, and after the server was away.
// Callers post only while a parent is signed in ("user_login" = 1): postIfSignedIn keeps that rule.

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

// The profile component (children, progress bars) that redraws after the performance fetch.
class ProfileWriter {
 public:
  virtual ~ProfileWriter() = default;
  virtual void writedata() = 0;
};

class Content : public Component {
 public:
  inline static Ref<Content> instance;
  Ref<Component> write;  // the profile component on this object, when there is one

  // Queues the post "/api/update-student-progress/" with "student-id" (the chosen child), "content-id",
  // "progress"; the queue sends it and keeps it until the server takes it (account/progress_queue.h).
  static Routine postlevel(Engine& engine, int content_id, int progress);
  Routine postlevel(int content_id, int progress) { return postlevel(engine(), content_id, progress); }
  // Runs postlevel as `caller`'s own routine when a parent is signed in; returns whether it posted.
  static bool postIfSignedIn(Component& caller, int content_id, int progress);

  void GetPer();
  Routine postlevelbar();

  void awake() override;
};

}  // namespace lawh
