/*
 * Makes Receiver and TestPicture usable from test content: scene and clip files reach Receiver
 * through the fields and methods registered here, and a static initialiser adds the ".pic" loader
 * before main runs.
 */
#include "tests/engine/anim/anim_test_support.h"

#include <fstream>
#include <sstream>

#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/reflect/type_builder.h"

namespace engine::test {

void Receiver::Vanish() {
  calls.push_back("Vanish");
  // This destroys the object that owns the component, so the call is recorded first and no member
  // is touched afterwards.
  DestroyImmediate(gameObject());
}

void Receiver::Update() {
  if (playInUpdate.empty()) return;
  if (auto* a = GetComponent<Animator>()) a->Play(playInUpdate);
  // Cleared even if no Animator was found, so a request is tried once.
  playInUpdate.clear();
}

BRAMBLET_REGISTER(Receiver, "Test.Receiver", Component) {
  t.Field("picture", &Receiver::picture);
  t.Field("tint", &Receiver::tint);
  t.Field("fill", &Receiver::fill);
  t.Field("level", &Receiver::level);
  t.Field("lit", &Receiver::lit);
  t.Field("offset", &Receiver::offset);
  t.Field("label", &Receiver::label);
  t.Method("Hit", &Receiver::Hit);
  t.Method("Take", &Receiver::Take);
  t.Method("Vanish", &Receiver::Vanish);
}

namespace {

[[maybe_unused]] const bool registered = [] {
  Assets::RegisterLoader<TestPicture>(
      {".pic"}, [](const std::filesystem::path& file, const std::string&, std::string&) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        // The file's text is kept as it is, including a newline at its end.
        return std::make_shared<TestPicture>(TestPicture{text.str()});
      });
  return true;
}();

}  // namespace
}  // namespace engine::test
