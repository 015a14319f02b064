#pragma once

// Downloads the content lists (letters, numbers, shapes, paints) at creation and stores each entry's
// content id under its id key ("lettersList " + i and the like), through AccountClient. A failed fetch
// leaves the stored ids as they were; entries beyond a shorter list keep their older ids.

#include <string>
#include <vector>

#include "engine/component.h"

namespace lawh {

namespace records {
struct ContentEntry;  // account/records/content_records.h: include it to read the lists' entries
}

class ContentLists : public Component {
 public:
  // Out of line, so that this header needs no JSON library.
  ContentLists();
  ~ContentLists() override;

  std::vector<records::ContentEntry> ListLetters, ListNumbers, ListShapes, ListPaints;

  void ListAllLetters();
  void ListAllNumbers();
  void ListAllShapes();
  void ListAllPaints();

  void awake() override;

 private:
  template <class Record>
  Routine fetch(std::string path, std::vector<records::ContentEntry> Record::*list,
                std::vector<records::ContentEntry>& keep, std::string (*key)(int));
};

}  // namespace lawh
