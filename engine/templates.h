#pragma once

// Templates (prefabs): registered recipes that build an object tree with its components.
// instantiate() calls the recipe and names the clone with the engine's clone suffix, "(Clone)".

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace lawh {

class Object;
class Scene;
class Log;

// Builds the template's root object (named after the template) under `parent`, or as a scene root.
using TemplateRecipe = std::function<Object&(Scene& scene, Object* parent)>;

class Templates {
 public:
  explicit Templates(Log& log) : log_(log) {}
  void add(std::string name, TemplateRecipe recipe) { recipes_[std::move(name)] = std::move(recipe); }
  bool has(std::string_view name) const { return recipes_.find(name) != recipes_.end(); }
  // nullptr (and one log line) for an unknown template.
  Object* instantiate(std::string_view name, Scene& scene, Object* parent = nullptr);

 private:
  Log& log_;
  std::map<std::string, TemplateRecipe, std::less<>> recipes_;
};

// "Letter_1(Clone)" -> "Letter_1"; other names unchanged.
std::string stripCloneSuffix(std::string_view name);

}  // namespace lawh
