#pragma once
// Scene: one loaded content file's object tree. The engine shows one scene at a time (the
// active scene) plus the objects kept across loads, which live in a scene of their own named
// "DontDestroyOnLoad".

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Scene {
 public:
  Scene(std::string name, std::string file) : name_(std::move(name)), file_(std::move(file)) {}
  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  bool isLoaded() const { return loaded; }
  std::vector<GameObject*> GetRootGameObjects() const;

  // Engine bookkeeping: root transforms in sibling order.
  std::vector<Transform*> roots;
  bool loaded = false;

 private:
  std::string name_;
  std::string file_;
};

}  // namespace engine
