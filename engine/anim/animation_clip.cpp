/*
 * Reads a clip's JSON into an AnimationClip and registers the loader for ".anim.json" files. Parse
 * runs ReadCurve on each curve, which parses the property name, rewrites colour and boolean keys
 * as numbers and leaves reading the keys to AnimationCurve::Read. Text values take another route:
 * they go into a list, and the curve holds indices into it. The first fault ends the parse with a
 * message and a null result, so a caller never receives half a clip. Property names are checked
 * only as text here; whether the object has such a component or field shows when the path is
 * bound.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/core/scene_file.h"
#include "engine/reflect/field_codec.h"

namespace engine {
namespace {

// A text that starts with '#' is taken for a colour, so the key list of a text curve cannot begin
// with one. The empty string stays a text value.
bool IsColorText(const nlohmann::json& v) {
  return v.is_string() && !v.get<std::string>().empty() && v.get<std::string>()[0] == '#';
}

// Rewrites a key value into numbers: "#rrggbb" → [r, g, b, a], true/false → 1/0.
bool NormaliseValue(const nlohmann::json& v, nlohmann::json& out) {
  if (IsColorText(v)) {
    Color c;
    if (!ReadColor(v, c)) return false;
    out = nlohmann::json::array({c.r, c.g, c.b, c.a});
    return true;
  }
  if (v.is_boolean()) {
    out = v.get<bool>() ? 1.0 : 0.0;
    return true;
  }
  out = v;
  return true;
}

int ChannelsOf(const nlohmann::json& v) {
  if (v.is_number()) return 1;
  if (v.is_array()) return static_cast<int>(v.size());
  return 0;
}

// Accepts both key forms, [t, v] and an object with "value". The result points into key, which
// must outlive it; null means that neither form fits.
const nlohmann::json* KeyValue(const nlohmann::json& key) {
  if (key.is_array() && key.size() == 2) return &key[1];
  if (key.is_object())
    if (auto it = key.find("value"); it != key.end()) return &*it;
  return nullptr;
}

bool KeyTime(const nlohmann::json& key, float& t) {
  const nlohmann::json* tj = nullptr;
  if (key.is_array() && key.size() == 2) tj = &key[0];
  else if (key.is_object())
    if (auto it = key.find("time"); it != key.end()) tj = &*it;
  if (!tj || !tj->is_number()) return false;
  t = tj->get<float>();
  return std::isfinite(t);
}

bool ReadCurve(const nlohmann::json& c, AnimationClip::Curve& out, std::string& error) {
  if (!c.is_object()) {
    error = "a curve is an object";
    return false;
  }
  if (auto p = c.find("path"); p != c.end()) {
    if (!p->is_string()) {
      error = "\"path\" must be a string";
      return false;
    }
    out.path = p->get<std::string>();
  }
  auto comp = c.find("component");
  auto field = c.find("field");
  auto prop = c.find("property");
  // Either of these names makes it a field curve, and a "property" beside them is ignored.
  if (comp != c.end() || field != c.end()) {
    if (comp == c.end() || field == c.end() || !comp->is_string() || !field->is_string()) {
      error = "a field curve needs \"component\" and \"field\" strings";
      return false;
    }
    if (!PropertyPath::ParseField(comp->get<std::string>(), field->get<std::string>(), out.property, error)) return false;
  } else if (prop != c.end() && prop->is_string()) {
    if (!PropertyPath::ParseTransform(prop->get<std::string>(), out.property, error)) return false;
  } else {
    error = "a curve needs a \"property\" or a \"component\" and a \"field\"";
    return false;
  }
  const std::string what = (out.path.empty() ? std::string("<self>") : out.path) + " " + out.property.Describe();

  auto keys = c.find("keys");
  if (keys == c.end() || !keys->is_array() || keys->empty()) {
    error = what + ": \"keys\" must be a non-empty list";
    return false;
  }
  KeyInterpolation defaultMode = KeyInterpolation::Linear;
  if (auto m = c.find("interpolation"); m != c.end()) {
    bool known = false;
    if (m->is_string())
      for (const auto& [mv, name] : EnumNames<KeyInterpolation>::values)
        if (m->get<std::string>() == name) {
          defaultMode = mv;
          known = true;
        }
    if (!known) {
      error = what + ": unknown interpolation " + m->dump();
      return false;
    }
  }

  // The first key in the file decides for the whole curve whether it is read as texts or as
  // numbers, and whether booleans make it stepped.
  const nlohmann::json* first = KeyValue((*keys)[0]);
  if (!first) {
    error = what + ": a key is {\"time\": t, \"value\": v} or [t, v]";
    return false;
  }
  // Strings other than colours are discrete values (content paths, texts).
  if (first->is_string() && !IsColorText(*first)) {
    if (out.property.kind != PropertyKind::Field) {
      error = what + ": text values fit component fields only";
      return false;
    }
    out.curve = AnimationCurve(1);
    out.stepped = true;
    std::vector<std::pair<float, nlohmann::json>> pairs;
    for (const auto& key : *keys) {
      float t;
      const nlohmann::json* v = KeyValue(key);
      if (!KeyTime(key, t) || !v || !(v->is_string() || v->is_null())) {
        error = what + ": every key needs a time and a text value";
        return false;
      }
      pairs.emplace_back(t, *v);
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The curve stores each key's index in the sorted list. When two keys share a time, AddKey
    // replaces the earlier one, so the later in the file wins: times 0, 0.2, 0.2 leave curve
    // values 0 and 2, while the list keeps all three texts.
    for (auto& [t, v] : pairs) {
      out.curve.AddKey(t, static_cast<float>(out.discreteValues.size()), KeyInterpolation::Constant);
      out.discreteValues.push_back(std::move(v));
    }
    return true;
  }

  bool boolean = first->is_boolean();
  out.stepped = boolean || out.property.kind == PropertyKind::Active;
  nlohmann::json normalised = nlohmann::json::array();
  for (const auto& key : *keys) {
    const nlohmann::json* v = KeyValue(key);
    nlohmann::json nv;
    if (!v || !NormaliseValue(*v, nv)) {
      error = what + ": bad key " + key.dump();
      return false;
    }
    nlohmann::json copy = key;
    if (copy.is_array()) copy[1] = nv;
    else copy["value"] = nv;
    // A key's own interpolation would override the Constant default passed to AnimationCurve::Read
    // below.
    if (out.stepped && copy.is_object()) copy.erase("interpolation");
    normalised.push_back(std::move(copy));
  }
  // The first key sets the channel count and AnimationCurve::Read holds the others to it.
  // "#rrggbb" counts as four, so mixing it with [r, g, b] keys in one curve is an error.
  int channels = ChannelsOf(KeyValue(normalised[0]) ? *KeyValue(normalised[0]) : nlohmann::json());
  if (channels < 1 || channels > 4) {
    error = what + ": values must be numbers, vectors or colours";
    return false;
  }
  if (out.property.channelCount == 1 && channels != 1) {
    error = what + ": one channel is animated, so values must be single numbers";
    return false;
  }
  if (!AnimationCurve::Read(normalised, channels, out.curve, error,
                            out.stepped ? KeyInterpolation::Constant : defaultMode)) {
    error = what + ": " + error;
    return false;
  }
  // A path without a suffix takes its width from the values: "position" with [x, y] keys drives
  // two channels and leaves z as it is. Whether the property has that many channels is checked at
  // binding.
  if (out.property.channelCount == 0) out.property.channelCount = channels;
  return true;
}

// The way a number is written picks its type: 1 gives an int, 1.0 a float. Two, three or four
// numbers in a list give Vector2, Vector3 or Color. Other shapes leave the Value empty, which
// Parse reports as an error.
Value EventArgument(const nlohmann::json& a) {
  if (a.is_boolean()) return a.get<bool>();
  if (a.is_number_integer()) return a.get<int>();
  if (a.is_number()) return a.get<float>();
  if (a.is_string()) return a.get<std::string>();
  if (a.is_array() && (a.size() == 2 || a.size() == 3 || a.size() == 4)) {
    float v[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!a[i].is_number()) return {};
      v[i] = a[i].get<float>();
    }
    if (a.size() == 2) return Vector2{v[0], v[1]};
    if (a.size() == 3) return Vector3{v[0], v[1], v[2]};
    return Color{v[0], v[1], v[2], v[3]};
  }
  return {};
}

std::shared_ptr<AnimationClip> LoadClipFile(const std::filesystem::path& file, const std::string& contentPath,
                                            std::string& error) {
  nlohmann::json j;
  if (!ReadJsonFile(file, j, error)) return nullptr;
  auto clip = AnimationClip::Parse(j, contentPath, error);
  if (!clip) error = file.string() + ": " + error;
  return clip;
}

// Runs during static initialisation, so the loader needs no setup call as long as this object file
// is linked in.
[[maybe_unused]] const bool clipRegistered = [] {
  Assets::RegisterLoader<AnimationClip>({".anim.json"}, LoadClipFile);
  return true;
}();

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Parse(const nlohmann::json& j, std::string name, std::string& error) {
  if (!j.is_object()) {
    error = "a clip is a JSON object";
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  float lastTime = 0;
  if (auto curves = j.find("curves"); curves != j.end()) {
    if (!curves->is_array()) {
      error = "\"curves\" must be a list";
      return nullptr;
    }
    for (const auto& c : *curves) {
      Curve curve;
      if (!ReadCurve(c, curve, error)) return nullptr;
      lastTime = std::max(lastTime, curve.curve.duration());
      clip->curves.push_back(std::move(curve));
    }
  }
  if (auto events = j.find("events"); events != j.end()) {
    if (!events->is_array()) {
      error = "\"events\" must be a list";
      return nullptr;
    }
    for (const auto& e : *events) {
      auto t = e.find("time");
      auto m = e.find("method");
      if (!e.is_object() || t == e.end() || !t->is_number() || m == e.end() || !m->is_string() ||
          m->get<std::string>().empty()) {
        error = "an event needs a numeric \"time\" and a \"method\" name";
        return nullptr;
      }
      Event ev;
      ev.time = std::max(0.0f, t->get<float>());
      ev.method = m->get<std::string>();
      if (auto a = e.find("arg"); a != e.end() && !a->is_null()) {
        ev.arg = EventArgument(*a);
        if (std::holds_alternative<std::monostate>(ev.arg)) {
          error = "event '" + ev.method + "': \"arg\" must be a number, bool, string or vector";
          return nullptr;
        }
      }
      lastTime = std::max(lastTime, ev.time);
      clip->events.push_back(std::move(ev));
    }
    // The sort is stable, so events at the same time keep their order in the file.
    std::stable_sort(clip->events.begin(), clip->events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
  }
  // The default length; an explicit "length" replaces it and may be shorter or longer than the
  // curves.
  clip->length = lastTime;
  if (auto len = j.find("length"); len != j.end()) {
    // Written as !(x >= 0) so that NaN is refused as well.
    if (!len->is_number() || !(len->get<float>() >= 0)) {
      error = "\"length\" must be a number of seconds >= 0";
      return nullptr;
    }
    clip->length = len->get<float>();
  }
  if (auto loop = j.find("loop"); loop != j.end()) {
    if (!loop->is_boolean()) {
      error = "\"loop\" must be true or false";
      return nullptr;
    }
    clip->loop = loop->get<bool>();
  }
  // This has to wait until the final length is known. An event exactly at the end is accepted:
  // with length 1.0, time 1.0 passes and 1.2 fails.
  for (const auto& ev : clip->events)
    if (ev.time > clip->length) {
      error = "event '" + ev.method + "' lies after the clip's end";
      return nullptr;
    }
  return clip;
}

}  // namespace engine
