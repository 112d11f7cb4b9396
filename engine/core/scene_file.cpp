/*
 * Turns JSON content files into trees of GameObjects. ParseContentFile() reads a file and checks
 * its version, then BuildObjects() lets a Builder create the objects depth first and fill their
 * transforms and component fields. References to other objects are queued and resolved after the
 * whole tree exists, so a field can name an object that comes later in the file. Faults collect in
 * the BuildReport, and a build with errors is torn down again. Prefab files take the same path as
 * templates, and a placed prefab comes back in through the asset loader.
 */
#include "engine/core/scene_file.h"

#include <fstream>
#include <functional>

#include "engine/assets/assets.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "engine/reflect/field_codec.h"
#include "engine/reflect/type_info.h"

namespace engine {
namespace {

// Compared for equality, so a file with a lower or higher version is refused too.
constexpr int kSchemaVersion = 1;

// A member that must be a string when present: `out` keeps its value when the member is absent;
// false when it is present with another JSON type.
bool OptionalString(const nlohmann::json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// An object reference waiting for the tree to be complete. Relative paths start at `from`;
// `objectPath` serves only to name the referring object in an error.
struct Deferred {
  GameObject* from;
  std::string path;
  std::function<void(GameObject*)> assign;
  std::string objectPath;
};

// The state of one BuildObjects() call. Its reading methods record an error and return false or
// null, and each caller passes that up at once, so the first such fault ends the build. `scene`
// may be null, as it is for prefab templates.
struct Builder {
  const SceneDocument& doc;
  Scene* scene;
  bool asTemplate;
  BuildReport& report;
  std::vector<GameObject*> built;  // every object made, for cleanup on failure
  std::vector<GameObject*> roots;
  std::vector<Deferred> deferred;
  std::string current;  // the object being read, for a fault found where no check expected one

  // Walks up the parents and prepends each name, giving "Menu/Panel/Button" for a button two
  // levels down. The object must already be attached for its parents to appear.
  std::string PathOf(GameObject* go) const {
    std::string p = go->name();
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
    return p;
  }

  void Error(const std::string& objectPath, const std::string& message) {
    report.errors.push_back(doc.file + ": object '" + objectPath + "': " + message);
  }

  // Finds the object a path names, or null. "." is the referring object, paths starting with "./"
  // or ".." go through Transform::Find, and any other path starts at a root of this document, so
  // it cannot reach objects built from another file.
  GameObject* Resolve(GameObject* from, const std::string& path) const {
    if (path.empty()) return nullptr;
    if (path == ".") return from;
    if (path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0 || path == "..") {
      Transform* t = from->transform()->Find(path);
      return t ? t->gameObject() : nullptr;
    }
    // "Menu/Panel/Button" splits at index 4 into the root name "Menu" and the child path
    // "Panel/Button". Without a slash, substr() returns the whole path.
    std::size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    // Roots may share a name. One that lacks the child path does not end the search; the next root
    // of that name is tried.
    for (GameObject* r : roots) {
      if (r->name() != first) continue;
      if (slash == std::string::npos) return r;
      if (GameObject* g = r->FindChild(path.substr(slash + 1))) return g;
    }
    return nullptr;
  }

  // Applies "rect" and then "transform". Keys that are absent leave the current values, which for
  // a placed prefab are those copied from it. A refused key leaves earlier ones applied, which is
  // fine only because the caller then gives up the whole tree.
  bool ReadTransform(GameObject* go, const nlohmann::json& j, const std::string& objectPath) {
    LoadContext ctx;
    Transform* t = go->transform();
    if (j.contains("rect")) {
      auto* rt = go->rectTransform();
      const auto& r = j["rect"];
      if (!rt || !r.is_object()) {
        Error(objectPath, "\"rect\" must be an object");
        return false;
      }
      // "stretch" goes first, so that the keys beside it adjust the filled rect; a value other
      // than true or false is refused with the other keys below.
      if (auto stretch = r.find("stretch"); stretch != r.end() && stretch->is_boolean() && stretch->get<bool>()) {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
      }
      for (auto it = r.begin(); it != r.end(); ++it) {
        const std::string& k = it.key();
        bool ok = true;
        // Each branch reports through `ok`. The comma expression for "rotation" calls the setter
        // only for a number and then yields true.
        if (k == "anchorMin") ok = ReadVector2(*it, rt->anchorMin);
        else if (k == "anchorMax") ok = ReadVector2(*it, rt->anchorMax);
        else if (k == "pivot") ok = ReadVector2(*it, rt->pivot);
        else if (k == "anchoredPosition") ok = ReadVector2(*it, rt->anchoredPosition);
        else if (k == "sizeDelta") ok = ReadVector2(*it, rt->sizeDelta);
        else if (k == "rotation") ok = it->is_number() && (rt->SetLocalRotation(it->get<float>()), true);
        else if (k == "scale") {
          // The setter runs even when the read fails; the false result then makes BuildObjects()
          // destroy the tree.
          Vector3 s = rt->localScale();
          ok = ReadVector3(*it, s);
          rt->SetLocalScale(s);
        } else if (k == "z") {
          ok = it->is_number();
          if (ok) {
            // Only z is replaced; x and y keep the values the position already has.
            Vector3 p = rt->localPosition();
            p.z = it->get<float>();
            rt->SetLocalPosition(p);
          }
        } else if (k == "stretch") {
          ok = it->is_boolean();
        } else {
          Error(objectPath, "unknown rect key '" + k + "'");
          return false;
        }
        if (!ok) {
          Error(objectPath, "bad value for rect key '" + k + "'");
          return false;
        }
      }
    }
    if (j.contains("transform")) {
      const auto& tr = j["transform"];
      if (!tr.is_object()) {
        Error(objectPath, "\"transform\" must be an object");
        return false;
      }
      for (auto it = tr.begin(); it != tr.end(); ++it) {
        const std::string& k = it.key();
        bool ok = true;
        if (k == "position") {
          Vector3 p = t->localPosition();
          ok = ReadVector3(*it, p);
          t->SetLocalPosition(p);
        } else if (k == "rotation") {
          ok = it->is_number();
          if (ok) t->SetLocalRotation(it->get<float>());
        } else if (k == "scale") {
          Vector3 s = t->localScale();
          ok = ReadVector3(*it, s);
          t->SetLocalScale(s);
        } else {
          Error(objectPath, "unknown transform key '" + k + "'");
          return false;
        }
        if (!ok) {
          Error(objectPath, "bad value for transform key '" + k + "'");
          return false;
        }
      }
    }
    return true;
  }

  // Creates one component and fills its fields from the JSON keys. The component joins the object
  // before its fields are read, so one that fails halfway is destroyed along with the tree.
  bool ReadComponent(GameObject* go, const nlohmann::json& cj, const std::string& objectPath) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      Error(objectPath, "a component needs a \"type\"");
      return false;
    }
    std::string typeName = cj["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    // A registered type without a factory cannot be created from a file and is reported like an
    // unknown one.
    if (!type || !type->factory) {
      Error(objectPath, "unknown component type '" + typeName + "'");
      return false;
    }
    // IsA() also refuses types derived from Transform: the object got its transform when it was
    // created.
    if (type->IsA("Transform")) {
      Error(objectPath, "a transform is given with \"transform\" or \"rect\", not as a component");
      return false;
    }
    Component* c = go->AdoptComponent(type->factory(), type);
    LoadContext ctx;
    ctx.file = doc.file;
    ctx.objectPath = objectPath;
    ctx.errors = &report.errors;
    ctx.warnings = &report.warnings;
    // Captures go and objectPath by value, because a reader's assign callback may defer another
    // reference during ResolveDeferred(), after this call has returned.
    ctx.deferObject = [this, go, objectPath](std::string path, std::function<void(GameObject*)> assign) {
      deferred.push_back({go, std::move(path), std::move(assign), objectPath});
    };
    for (auto it = cj.begin(); it != cj.end(); ++it) {
      const std::string& k = it.key();
      // "type" and "enabled" are taken here and never reach FindField(), so a component field with
      // either name cannot be set from a file.
      if (k == "type") continue;
      if (k == "enabled") {
        if (!it->is_boolean()) {
          Error(objectPath, "\"enabled\" must be true or false");
          return false;
        }
        c->SetEnabled(it->get<bool>());
        continue;
      }
      const FieldInfo* f = type->FindField(k);
      if (!f) {
        Error(objectPath, "unknown field '" + k + "' of " + typeName);
        return false;
      }
      // A reader may have recorded a more exact error itself; the general message is added only
      // when the count has not grown.
      std::size_t before = report.errors.size();
      if (!f->read(c, *it, ctx)) {
        if (report.errors.size() == before)
          Error(objectPath, "bad value for field '" + k + "' of " + typeName + " (expected " + f->typeName + ")");
        return false;
      }
    }
    return true;
  }

  // Builds one object and, by recursion, its children; a null parent makes it a root. The object
  // is attached to its parent or to `roots` before its keys are read, so a failure at any later
  // step leaves it where the cleanup in BuildObjects() reaches it.
  GameObject* BuildObject(const nlohmann::json& j, Transform* parent) {
    std::string parentPath = parent ? PathOf(parent->gameObject()) + "/" : "";
    if (!j.is_object()) {
      Error(parentPath + "?", "an object must be a JSON object");
      return nullptr;
    }
    if (j.contains("prefab")) return PlacePrefab(j, parent, parentPath);
    std::string name = "GameObject";
    if (!OptionalString(j, "name", name)) {
      Error(parentPath + "?", "\"name\" must be a string, not " + std::string(j["name"].type_name()));
      return nullptr;
    }
    std::string objectPath = parentPath + name;
    current = objectPath;
    // Looked up before creation because CreateObject() takes it as an argument.
    bool rect = j.contains("rect");
    Engine& e = Engine::Current();
    GameObject* go = e.CreateObject(name, asTemplate ? nullptr : scene, rect);
    go->isTemplate = asTemplate;
    built.push_back(go);
    if (parent) go->transform()->SetParent(parent, false);
    else roots.push_back(go);
    // Keys handled elsewhere are skipped. The final branch catches misspelt keys and also known
    // keys with the wrong type, so "active": 1 is an error and not read as true.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      if (k == "name" || k == "rect" || k == "transform" || k == "components" || k == "children") continue;
      if (k == "tag" && it->is_string()) go->SetTag(it->get<std::string>());
      else if (k == "layer" && it->is_number_integer()) go->layer = it->get<int>();
      else if (k == "active" && it->is_boolean()) go->SetActive(it->get<bool>());
      else {
        Error(objectPath, "unknown or bad object key '" + k + "'");
        return nullptr;
      }
    }
    if (!ReadTransform(go, j, objectPath)) return nullptr;
    if (j.contains("components")) {
      if (!j["components"].is_array()) {
        Error(objectPath, "\"components\" must be a list");
        return nullptr;
      }
      for (const auto& cj : j["components"])
        if (!ReadComponent(go, cj, objectPath)) return nullptr;
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) {
        Error(objectPath, "\"children\" must be a list");
        return nullptr;
      }
      for (const auto& child : j["children"])
        if (!BuildObject(child, go->transform())) return nullptr;
    }
    return go;
  }

  // Places a copy of a prefab and applies the overrides beside the "prefab" key: name, tag,
  // active, rect and transform. Any other key is refused, among them "layer", "components" and
  // "children", whose contents come from the prefab alone.
  GameObject* PlacePrefab(const nlohmann::json& j, Transform* parent, const std::string& parentPath) {
    std::string path = j["prefab"].is_string() ? j["prefab"].get<std::string>() : "";
    // Errors show the prefab path unless a string "name" replaces it.
    std::string shownName = path;
    OptionalString(j, "name", shownName);  // a name of another type is refused with the other keys below
    std::string objectPath = parentPath + shownName;
    current = objectPath;
    std::string error;
    // Loading can run the prefab loader below, which builds the template with a Builder of its
    // own, so prefabs may contain prefabs.
    auto prefab = Assets::Load<Prefab>(path, &error);
    if (!prefab || !prefab->root()) {
      Error(objectPath, "prefab '" + path + "' cannot be placed: " + error);
      return nullptr;
    }
    Engine& e = Engine::Current();
    GameObject* go = e.Instantiate(prefab->root(), parent);
    if (!go) {
      Error(objectPath, "prefab '" + path + "' could not be copied");
      return nullptr;
    }
    // Gives the copy the name of the prefab's root; a "name" key in the loop below can still
    // replace it.
    go->SetName(prefab->root()->name());
    if (asTemplate) {
      // A template placing a prefab keeps the copy as part of its own template tree.
      std::vector<GameObject*> stack{go};
      while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->isTemplate = true;
        for (Transform* c : g->transform()->children()) stack.push_back(c->gameObject());
      }
    }
    built.push_back(go);
    if (!parent) {
      if (go->transform()->parent() == nullptr && scene && !asTemplate) {
        // Instantiate put it in the active scene; move it to the scene being built.
        auto& old = go->scene()->roots;
        // `old` is bound before SetSceneRecursive(), after which go->scene() would be the new
        // scene. If both are the same scene, the erase keeps the transform from being listed
        // twice.
        old.erase(std::remove(old.begin(), old.end(), go->transform()), old.end());
        go->SetSceneRecursive(scene);
        scene->roots.push_back(go->transform());
      }
      roots.push_back(go);
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      if (k == "prefab" || k == "rect" || k == "transform") continue;
      if (k == "name" && it->is_string()) go->SetName(it->get<std::string>());
      else if (k == "tag" && it->is_string()) go->SetTag(it->get<std::string>());
      else if (k == "active" && it->is_boolean()) go->SetActive(it->get<bool>());
      else {
        Error(objectPath, "unknown or bad key '" + k + "' on a placed prefab");
        return nullptr;
      }
    }
    if (!ReadTransform(go, j, objectPath)) return nullptr;
    return go;
  }

  void ResolveDeferred() {
    // Resolving may defer more (arguments of bound calls that are objects): loop until done.
    for (std::size_t i = 0; i < deferred.size(); ++i) {
      // Copied, not referenced: assign() may add to `deferred`, which can move its storage.
      Deferred d = deferred[i];
      GameObject* target = Resolve(d.from, d.path);
      if (!target) {
        Error(d.objectPath, "reference to a missing object '" + d.path + "'");
        // Goes on after a missing target, so one load reports every broken reference in the file.
        continue;
      }
      d.assign(target);
    }
  }
};

}  // namespace

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  // With exceptions switched off, a syntax error gives a discarded value, which is tested next.
  // `out` has been overwritten by then.
  out = nlohmann::json::parse(in, nullptr, false);
  if (out.is_discarded()) {
    error = file.string() + ": not valid JSON";
    return false;
  }
  return true;
}

// Fills `out` and checks the version, leaving the rest of the structure to BuildObjects(). The
// name and path are set even when reading fails.
bool ParseContentFile(const std::filesystem::path& file, const std::string& name, SceneDocument& out, std::string& error) {
  out.name = name;
  out.file = file.string();
  if (!ReadJsonFile(file, out.json, error)) return false;
  const auto version = out.json.is_object() ? out.json.find("version") : out.json.end();
  // The version must be a JSON integer, so 1.0 and "1" are refused. It is compared as 64 bits
  // because a value such as 4294967297 would become 1 when cut to a 32-bit int.
  if (!out.json.is_object() || version == out.json.end() || !version->is_number_integer() ||
      version->get<std::int64_t>() != kSchemaVersion) {
    error = file.string() + ": missing or unsupported \"version\" (expected " + std::to_string(kSchemaVersion) + ")";
    return false;
  }
  return true;
}

// Builds the document's objects and hands back the top ones. `roots` is replaced on success and
// cleared on failure. Success is read from report.ok(), so the report should come in without
// errors.
bool BuildObjects(const SceneDocument& doc, Scene* scene, bool asTemplate, std::vector<GameObject*>& roots,
                  BuildReport& report) {
  Builder b{doc, scene, asTemplate, report, {}, {}, {}, {}};
  const nlohmann::json& j = doc.json;
  // The kind that applies when the file names none.
  std::string kind = "scene";
  auto build = [&] {
    if (!j.is_object() || !OptionalString(j, "kind", kind)) {
      report.errors.push_back(doc.file + ": \"kind\" must be \"scene\" or \"prefab\"");
      return false;
    }
    if (kind == "prefab") {
      if (!j.contains("root")) {
        report.errors.push_back(doc.file + ": a prefab needs a \"root\" object");
        return false;
      }
      return b.BuildObject(j["root"], nullptr) != nullptr;
    }
    if (kind == "scene") {
      if (!j.contains("objects") || !j["objects"].is_array()) {
        report.errors.push_back(doc.file + ": a scene needs an \"objects\" list");
        return false;
      }
      for (const auto& o : j["objects"])
        if (!b.BuildObject(o, nullptr)) return false;
      return true;
    }
    report.errors.push_back(doc.file + ": unknown kind '" + kind + "'");
    return false;
  };
  try {
    // References are resolved only for a complete tree; after a failed build, objects never
    // reached would be reported as missing.
    if (build()) b.ResolveDeferred();
  } catch (const nlohmann::json::exception& e) {
    // Every read above checks its JSON types; a value of a type no check foresaw still fails
    // this file alone, naming the object, instead of ending the program.
    report.errors.push_back(doc.file + ": object '" + b.current + "': a value of the wrong type (" + e.what() + ")");
  }
  if (!report.ok()) {
    Engine& e = Engine::Current();
    // Objects are created in the engine as they are read, so a failed build has to remove them.
    // Destroying a root takes its children with it.
    for (GameObject* r : b.roots) e.DestroyImmediate(r);
    roots.clear();
    return false;
  }
  roots = b.roots;
  return true;
}

// Destroys the template tree the prefab owns. A prefab can outlive its engine, and the handle may
// already be empty, so both are checked first.
Prefab::~Prefab() {
  if (Engine* e = Engine::CurrentOrNull())
    if (GameObject* r = root_.Get()) e->DestroyImmediate(r);
}

namespace {
// Prefabs are an asset type like any other: "prefabs/X" is content/prefabs/X.json.
const bool kPrefabLoader = [] {
  // Registered during static initialisation, before any prefab is loaded by the program's main
  // code. The loader returns null with `error` set when the file cannot be used.
  Assets::RegisterLoader<Prefab>({".json"}, [](const std::filesystem::path& file, const std::string& name,
                                               std::string& error) -> std::shared_ptr<Prefab> {
    SceneDocument doc;
    if (!ParseContentFile(file, name, doc, error)) return nullptr;
    auto kind = doc.json.find("kind");
    // Checked here because BuildObjects() treats a missing "kind" as a scene, which this loader
    // must not accept.
    if (kind == doc.json.end() || !kind->is_string() || kind->get<std::string>() != "prefab") {
      error = file.string() + ": not a prefab";
      return nullptr;
    }
    std::vector<GameObject*> roots;
    BuildReport report;
    if (!BuildObjects(doc, nullptr, true, roots, report) || roots.size() != 1) {
      // The caller gets a single error string, so all errors go to the log and only the first is
      // returned.
      for (const auto& e : report.errors) Log::Error(e);
      error = report.errors.empty() ? "empty prefab" : report.errors.front();
      return nullptr;
    }
    return std::make_shared<Prefab>(roots.front());
  });
  return true;
}();
}  // namespace

}  // namespace engine
