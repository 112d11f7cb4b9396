/*
 * Stores a gradient as two independent key lists, one for colour and one for alpha, and samples
 * them at a given time. Between and Read both hand their keys to SetKeys, which sorts them by
 * time, and Evaluate depends on that order when it looks for the pair of keys around t.
 */
#include "engine/anim/gradient.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/reflect/field_codec.h"

namespace engine {

Gradient Gradient::Between(Color from, Color to) {
  Gradient g;
  // The alpha has to be passed as keys of its own, because Evaluate ignores the alpha inside a
  // colour key.
  g.SetKeys({{0.0f, from}, {1.0f, to}}, {{0.0f, from.a}, {1.0f, to.a}});
  return g;
}

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  // A stable sort keeps keys with equal times in the order given, which decides the two sides of a
  // hard step.
  std::stable_sort(colorKeys_.begin(), colorKeys_.end(), [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
}

// Before the first key the first value holds, and from the last key on the last one does. An empty
// list leaves the matching channels of white in place.
Color Gradient::Evaluate(float t) const {
  Color out = Color::white();
  if (!colorKeys_.empty()) {
    Color c = colorKeys_.front().color;
    if (t >= colorKeys_.back().time) {
      c = colorKeys_.back().color;
    } else {
      for (std::size_t i = 0; i + 1 < colorKeys_.size(); ++i) {
        const ColorKey& a = colorKeys_[i];
        const ColorKey& b = colorKeys_[i + 1];
        // The strict comparison moves past keys at the same time. With red and then blue at 0.5,
        // values just below 0.5 approach red and 0.5 itself gives blue.
        if (t < b.time) {
          float span = b.time - a.time;
          float s = t <= a.time ? 0.0f : (span > 0 ? (t - a.time) / span : 1.0f);
          c = Color::Lerp(a.color, b.color, s);
          break;
        }
      }
    }
    out.r = c.r;
    out.g = c.g;
    out.b = c.b;
  }
  if (!alphaKeys_.empty()) {
    float alpha = alphaKeys_.front().alpha;
    if (t >= alphaKeys_.back().time) {
      alpha = alphaKeys_.back().alpha;
    } else {
      for (std::size_t i = 0; i + 1 < alphaKeys_.size(); ++i) {
        const AlphaKey& a = alphaKeys_[i];
        const AlphaKey& b = alphaKeys_[i + 1];
        if (t < b.time) {
          float span = b.time - a.time;
          float s = t <= a.time ? 0.0f : (span > 0 ? (t - a.time) / span : 1.0f);
          // With alpha 0 at 0.2 and 1 at 0.6, t = 0.3 gives s = 0.1 / 0.4 = 0.25 and so alpha
          // 0.25.
          alpha = a.alpha + (b.alpha - a.alpha) * s;
          break;
        }
      }
    }
    out.a = alpha;
  }
  return out;
}

// Collects keys in local lists and touches out only at the end, so a failed read leaves it
// unchanged. Key times may come in any order and are not limited to 0..1.
bool Gradient::Read(const nlohmann::json& j, Gradient& out, std::string& error) {
  std::vector<ColorKey> colors;
  std::vector<AlphaKey> alphas;
  auto readTime = [&](const nlohmann::json& key, float& time) {
    auto t = key.find("time");
    if (!key.is_object() || t == key.end() || !t->is_number()) {
      error = "a gradient key needs a numeric \"time\"";
      return false;
    }
    time = t->get<float>();
    return true;
  };
  if (j.is_array()) {
    for (const auto& key : j) {
      float time;
      if (!readTime(key, time)) return false;
      Color c;
      auto col = key.find("color");
      if (col == key.end() || !ReadColor(*col, c)) {
        error = "a gradient key needs a \"color\"";
        return false;
      }
      colors.push_back({time, c});
      // In the list form one key feeds both lists, so the colour's alpha counts. In the object
      // form below, alpha comes from "alphaKeys" alone.
      alphas.push_back({time, c.a});
    }
  } else if (j.is_object()) {
    if (auto ck = j.find("colorKeys"); ck != j.end()) {
      if (!ck->is_array()) {
        error = "\"colorKeys\" must be a list";
        return false;
      }
      for (const auto& key : *ck) {
        float time;
        if (!readTime(key, time)) return false;
        Color c;
        auto col = key.find("color");
        if (col == key.end() || !ReadColor(*col, c)) {
          error = "a colour key needs a \"color\"";
          return false;
        }
        colors.push_back({time, c});
      }
    }
    if (auto ak = j.find("alphaKeys"); ak != j.end()) {
      if (!ak->is_array()) {
        error = "\"alphaKeys\" must be a list";
        return false;
      }
      for (const auto& key : *ak) {
        float time;
        if (!readTime(key, time)) return false;
        auto a = key.find("alpha");
        if (a == key.end() || !a->is_number()) {
          error = "an alpha key needs a numeric \"alpha\"";
          return false;
        }
        alphas.push_back({time, a->get<float>()});
      }
    }
  } else {
    error = "a gradient is a list of keys or {\"colorKeys\", \"alphaKeys\"}";
    return false;
  }
  out.SetKeys(std::move(colors), std::move(alphas));
  return true;
}

}  // namespace engine
