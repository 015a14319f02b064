#pragma once

// Progress posting and the performance fetch (the `Content` component), and the content lists
// (`ContentsAPIsScr`). Both talk to the account server through AccountClient.
//
// `Content::instace` is the instance created last; `postlevel` uses no state of it, and each caller runs
// it as its own frame routine, so a post still completes after the scene that held `Content` is gone.
// Callers post only while a parent is signed in ("user_login" = 1): postIfSignedIn keeps that rule.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

namespace records {
struct Letters;  // account/records/content_records.h: include it to read the lists' entries
}

// The profile component (children, progress bars) that redraws after the performance fetch.
class ProfileWriter {
 public:
  virtual ~ProfileWriter() = default;
  virtual void writedata() = 0;
};

class Content : public Component {
 public:
  inline static Ref<Content> instace;
  Ref<Component> write;  // the profile component on this object, when there is one

  // POST "/api/update-student-progress/" with "student-id", "content-id", "progress".
  static Routine postlevel(Engine& engine, int content_id, int progress);
  Routine postlevel(int content_id, int progress) { return postlevel(engine(), content_id, progress); }
  // Runs postlevel as `caller`'s own routine when a parent is signed in; returns whether it posted.
  static bool postIfSignedIn(Component& caller, int content_id, int progress);

  void GetPer();
  Routine postlevelbar();

  void awake() override;
};

class ContentsAPIsScr : public Component {
 public:
  // Out of line, so that this header needs no JSON library.
  ContentsAPIsScr();
  ~ContentsAPIsScr() override;

  std::vector<records::Letters> ListLetters, ListNumbers, ListShapes, ListPaints;

  void ListAllLetters();
  void ListAllNumbers();
  void ListAllShapes();
  void ListAllPaints();

  void awake() override;

 private:
  template <class Record>
  Routine fetch(std::string path, std::vector<records::Letters> Record::*list,
                std::vector<records::Letters>& keep, std::string (*key)(int));
};

}  // namespace lawh
