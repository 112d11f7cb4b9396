// Keyframe curves (linear, constant, smooth, tangents) and the clip file format.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_curve.h"
#include "engine/assets/assets.h"
#include "engine/core/game_object.h"  // before test_world.h: engine.h needs it complete
#include "tests/support/test_world.h"

namespace engine {
namespace {

using nlohmann::json;

// Parses a curve that is expected to be valid. A failure is reported but does not stop the test,
// which then goes on with whatever Read left in the curve.
AnimationCurve ReadCurve(const char* text, int channels = 1) {
  AnimationCurve c;
  std::string error;
  EXPECT_TRUE(AnimationCurve::Read(json::parse(text), channels, c, error)) << error;
  return c;
}

struct Sample {
  float t;
  float v;
};

// Times outside the keys hold the nearest end value: -1 gives 0 and 9 gives the last key's 0. Time
// 2 is halfway between the keys at 1 and 3, so the value is halfway from 10 to 0.
TEST(AnimationCurves, LinearAndConstantKeysAtChosenTimes) {
  AnimationCurve linear = ReadCurve(R"([[0, 0], [1, 10], [3, 0]])");
  for (Sample s : {Sample{-1, 0}, Sample{0, 0}, Sample{0.25f, 2.5f}, Sample{1, 10}, Sample{2, 5}, Sample{3, 0}, Sample{9, 0}})
    EXPECT_NEAR(linear.Evaluate(s.t), s.v, 1e-5f) << "linear at " << s.t;

  // A constant key holds its value until the next key's time and changes exactly there: 0.999
  // still gives 1, while 1 gives 5.
  AnimationCurve steps = ReadCurve(R"([{"time": 0, "value": 1, "interpolation": "constant"},
                                       {"time": 1, "value": 5, "interpolation": "constant"},
                                       {"time": 2, "value": 3}])");
  for (Sample s : {Sample{0, 1}, Sample{0.999f, 1}, Sample{1, 5}, Sample{1.99f, 5}, Sample{2, 3}, Sample{5, 3}})
    EXPECT_EQ(steps.Evaluate(s.t), s.v) << "constant at " << s.t;
  // Before the first key the index is 0, not -1, so it can be used without a check.
  EXPECT_EQ(steps.KeyIndexAt(-1), 0);
  EXPECT_EQ(steps.KeyIndexAt(1.5f), 1);
  EXPECT_EQ(steps.KeyIndexAt(2), 2);
}

TEST(AnimationCurves, SmoothKeysUseAutomaticOrGivenTangents) {
  // Automatic: flat at both ends, the neighbours' slope (0 here) in the middle.
  AnimationCurve hill = ReadCurve(R"([{"time": 0, "value": 0, "interpolation": "smooth"},
                                      {"time": 1, "value": 1, "interpolation": "smooth"},
                                      {"time": 2, "value": 0}])");
  // With flat tangents and slope 0 at the middle key, s = 0.5 gives 3 * 0.25 - 2 * 0.125 = 0.5.
  EXPECT_NEAR(hill.Evaluate(0.5f), 0.5f, 1e-5f);
  EXPECT_NEAR(hill.Evaluate(0.25f), 0.15625f, 1e-5f);  // 3s² - 2s³
  EXPECT_NEAR(hill.Evaluate(1.0f), 1.0f, 1e-6f);
  // Given: out-tangent 0 and in-tangent 3 make the cubic s³.
  AnimationCurve cubic = ReadCurve(R"([{"time": 0, "value": 0, "outTangent": 0}, {"time": 1, "value": 1, "inTangent": 3}])");
  EXPECT_NEAR(cubic.Evaluate(0.5f), 0.125f, 1e-5f);
  // Tangents are value units per second: the same shape stretched over 2 s needs half of them.
  AnimationCurve slow = ReadCurve(R"([{"time": 0, "value": 0, "outTangent": 0}, {"time": 2, "value": 1, "inTangent": 1.5}])");
  // Time 1 of 2 is s = 0.5, and the tangent 1.5 over 2 s has the effect of 3 over 1 s, so the
  // result is again 0.125.
  EXPECT_NEAR(slow.Evaluate(1.0f), 0.125f, 1e-5f);
}

TEST(AnimationCurves, ChannelsAreSampledTogether) {
  // Time 0.5 is a quarter of the way, so the channels go from 0 towards 4 to reach 1, and from 10
  // towards 0 to reach 7.5. The array passed in needs room for all three channels.
  AnimationCurve c = ReadCurve(R"([[0, [0, 10, -2]], [2, [4, 0, -2]]])", 3);
  float v[3];
  c.Evaluate(0.5f, v);
  EXPECT_FLOAT_EQ(v[0], 1);
  EXPECT_FLOAT_EQ(v[1], 7.5f);
  EXPECT_FLOAT_EQ(v[2], -2);
}

// Key data that must be refused, the number of channels it is read for, and a fragment of the
// reason.
struct BadCurve {
  const char* text;
  int channels;
  const char* expect;
};

TEST(AnimationCurves, MalformedKeysAreRejectedWithAReason) {
  for (const BadCurve& b : {BadCurve{R"([{"value": 1}])", 1, "time"},
                            BadCurve{R"([[0, [1, 2]]])", 3, "expected 3"},
                            BadCurve{R"([{"time": 0, "value": 1, "interpolation": "wobbly"}])", 1, "wobbly"},
                            BadCurve{R"("fast")", 1, "number or a list"}}) {
    AnimationCurve c;
    std::string error;
    EXPECT_FALSE(AnimationCurve::Read(json::parse(b.text), b.channels, c, error)) << b.text;
    EXPECT_NE(error.find(b.expect), std::string::npos) << b.text << " gave: " << error;
  }
}

TEST(AnimationClips, ReadCurvesOfEveryKindAndEventsInTimeOrder) {
  std::string error;
  auto clip = AnimationClip::Parse(json::parse(R"({
    "curves": [
      {"path": "", "property": "position", "keys": [[0, [0, 0]], [1.5, [3, 6]]]},
      {"path": "Star", "property": "active", "keys": [[0, false], [0.5, true]]},
      {"path": "", "component": "Image", "field": "color", "keys": [[0, "#ff000080"], [1, [0, 0, 1, 1]]]},
      {"path": "A/B", "component": "Image", "field": "sprite", "keys": [[0.2, "picture/B"], [0, "picture/A"]]}],
    "events": [{"time": 1.2, "method": "Late"}, {"time": 0.1, "method": "Early", "arg": 3}]})"),
                                   "anim/Test", error);
  ASSERT_TRUE(clip) << error;
  // The last key is at 1.5 and the last event at 1.2, so the key decides.
  EXPECT_FLOAT_EQ(clip->length, 1.5f) << "the last key or event gives the length";
  EXPECT_FALSE(clip->loop);
  ASSERT_EQ(clip->curves.size(), 4u);
  EXPECT_EQ(clip->curves[0].property.channelCount, 2) << "[x, y] keys drive x and y only";
  // A bool has no value in between, so the curve switches at its keys even though the file names
  // no interpolation.
  EXPECT_TRUE(clip->curves[1].stepped);
  EXPECT_EQ(clip->curves[1].curve.keyInterpolation(0), KeyInterpolation::Constant);
  float c[4];
  clip->curves[2].curve.Evaluate(0, c);
  EXPECT_FLOAT_EQ(c[0], 1);
  // The last two hex digits are the alpha: 80 is 128 out of 255.
  EXPECT_NEAR(c[3], 128 / 255.0f, 1e-6f);
  const auto& sprite = clip->curves[3];
  ASSERT_TRUE(sprite.discrete());
  EXPECT_EQ(sprite.path, "A/B");
  // For a discrete property the curve holds indexes into discreteValues, so its result is cast and
  // used to look up the path. The file lists the key at 0.2 first; time 0.1 gives picture/A
  // because the key at 0 has been sorted in front of it.
  EXPECT_EQ(sprite.discreteValues[static_cast<std::size_t>(sprite.curve.Evaluate(0.1f))], "picture/A")
      << "keys are sorted by time";
  ASSERT_EQ(clip->events.size(), 2u);
  // The file has the later event first, so this shows that events are sorted too.
  EXPECT_EQ(clip->events[0].method, "Early");
  // The argument keeps its JSON type, and std::get would throw if it were held as another one.
  EXPECT_EQ(std::get<int>(clip->events[0].arg), 3);
}

struct BadClip {
  const char* text;
  const char* expect;
};

TEST(AnimationClips, ContentFaultsNameTheCurveOrEvent) {
  // An explicit length is a limit: the event at 2 is refused in a clip of length 1 and does not
  // stretch it. An empty key list is refused as well, since such a curve has no value to give.
  for (const BadClip& b :
       {BadClip{R"({"curves": [{"property": "wobble", "keys": [[0, 1]]}]})", "unknown property"},
        BadClip{R"({"curves": [{"property": "position.x", "keys": [[0, [1, 2]]]}]})", "single numbers"},
        BadClip{R"({"curves": [{"property": "scale", "keys": [[0, "big"]]}]})", "text values"},
        BadClip{R"({"curves": [{"property": "scale", "keys": []}]})", "non-empty"},
        BadClip{R"({"curves": [{"component": "Image", "keys": [[0, 1]]}]})", "\"component\" and \"field\""},
        BadClip{R"({"length": 1, "events": [{"time": 2, "method": "Late"}]})", "after the clip's end"},
        BadClip{R"({"events": [{"time": 0}]})", "method"},
        BadClip{R"({"loop": "yes"})", "loop"}}) {
    std::string error;
    EXPECT_FALSE(AnimationClip::Parse(json::parse(b.text), "bad", error)) << b.text;
    EXPECT_NE(error.find(b.expect), std::string::npos) << b.text << " gave: " << error;
  }
}

TEST(AnimationClips, LoadByContentPathOnceAndShared) {
  test::TestWorld world;
  world.WriteContent("anim/Curtain/Close.anim.json", R"({"length": 2, "loop": true,
      "curves": [{"property": "rotation", "keys": [[0, 0], [2, 90]]}]})");
  // The path is given without ".anim.json", which the lookup adds.
  auto a = Assets::Load<AnimationClip>("anim/Curtain/Close");
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->loop);
  EXPECT_FLOAT_EQ(a->length, 2);
  // Comparing the pointers shows that the second load returns the same object and not an equal
  // copy.
  EXPECT_EQ(a, Assets::Load<AnimationClip>("anim/Curtain/Close"));
  // The closing brace is left out on purpose, so the fault lies in the JSON itself and not in the
  // type of "curves".
  world.WriteContent("anim/Broken.anim.json", R"({"curves": 5)");
  std::string error;
  EXPECT_FALSE(Assets::Load<AnimationClip>("anim/Broken", &error));
  EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
