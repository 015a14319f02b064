#pragma once

// The account's children (one to three): the list from the server with its drop-down, adding a child,
// and choosing the current one, whose progress from the server fills the completion keys the level maps
// read. Choosing a child clears every completion key first, stores the child's id, name, gender and age
// (as the profile's integers "gender" 0 boy / 1 girl and "age" in years), then fetches the child's
// performance and progress.
//
// At creation the list is fetched when a parent is signed in; otherwise "user" is set to 0 when absent.

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/controls/connection.h"
#include "engine/ref.h"

namespace lawh {

class Object;
class Text;
class InputField;
class Dropdown;
class ProfilePanel;

class ChildProfiles : public Component {
 public:
  static constexpr int kMostChildren = 3;

  Ref<Text> numberKidsText;
  Ref<Dropdown> choseKid;
  Ref<Object> AddPanl;
  Ref<InputField> nameOfkid;
  Ref<Dropdown> gender;  // index 0 boy, 1 girl
  Ref<Dropdown> lVl;     // level texts
  Ref<Dropdown> DateMonth, Dateyear;
  std::vector<std::string> names;
  Ref<ProfilePanel> write;
  // Today as YYYYMMDD, for the chosen child's age; the scene hands in the device's date.
  std::function<int()> today;

  void getAllKids();
  void buttoaddkid();
  void ChosekidDropDown(int index);

  void start() override;

 private:
  Routine fetchChildren();
  Routine addkid();
  Routine GetAllProgressesOfStudent();
  Routine GetProgressesOfStudentAPI();
  void fetchProgress();

  Connection chosen_;
};

}  // namespace lawh
