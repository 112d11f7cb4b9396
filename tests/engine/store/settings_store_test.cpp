/*
 * Tests a key-value settings store that keeps ints, floats and strings in one versioned JSON file.
 * Each test gets a temporary folder, changes a store, saves it, and then checks the result through
 * a second store or the raw bytes on disk, so a value that merely stayed in memory cannot pass.
 * Damaged input is written by hand before Open, and failures are checked through the return value,
 * the captured log and the files left in the folder. The last group drives the store with a clock
 * it moves itself, frame by frame, so the timing of batched saves is tested without waiting.
 */
#include "engine/store/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A missing file gives an empty string, so a comparison with expected text fails instead of
// throwing.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates no folders: the parent must exist already, or nothing is written and no error is raised.
// Tests that write file_ by hand therefore call create_directories first.
void WriteBytes(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Compares floats by representation: 0.0f and -0.0f are equal under == but differ here, so a lost
// sign is noticed.
std::uint32_t Bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

float FromBits(std::uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string; afterwards
    // it holds the name of the new folder.
    std::string pattern = (fs::temp_directory_path() / "bramblet-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "user" / "settings.json";  // the folder does not exist yet
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A fresh store reading what is on disk now.
  std::unique_ptr<SettingsStore> Reopen() {
    // Open also succeeds on a missing file, so a test that must prove something was written has to
    // look at a value or the size as well. A file that is set aside as damaged makes this helper
    // fail the test.
    auto s = std::make_unique<SettingsStore>();
    EXPECT_TRUE(s->Open(file_));
    return s;
  }

  // The suffix is added to the whole name, giving settings.json.bad; the extension is not
  // replaced.
  fs::path Bad() const { return fs::path(file_.string() + ".bad"); }
  fs::path Tmp() const { return fs::path(file_.string() + ".tmp"); }

  fs::path dir_;
  fs::path file_;
};

// The fallback passed to each getter (7 or "default") is none of the stored values, so a key that
// got lost cannot pass as one that was kept.
TEST_F(SettingsStoreTest, ValuesOfEveryTypeSurviveAFreshStore) {
  const std::string chineseKey = "颜色历史";
  const std::string chineseValue = "读取pushMsg失败 — 小汽车🚗";
  const std::vector<std::pair<std::string, int>> ints = {
      {"zero", 0}, {"minusOne", -1}, {"max", std::numeric_limits<int>::max()},
      {"min", std::numeric_limits<int>::min()}};
  const std::vector<std::pair<std::string, float>> floats = {
      {"tenth", 0.1f},
      {"negative", -2.75f},
      {"negativeZero", -0.0f},
      {"third", 1.0f / 3.0f},
      {"largest", std::numeric_limits<float>::max()},
      {"smallestNormal", std::numeric_limits<float>::min()},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"negInfinity", -std::numeric_limits<float>::infinity()},
      {"infinity", std::numeric_limits<float>::infinity()},
      {"nan", std::numeric_limits<float>::quiet_NaN()}};
  const std::vector<std::pair<std::string, std::string>> strings = {
      {chineseKey, chineseValue}, {"empty", ""}, {"punct", "a \"quoted\" \\ back\nslash\t"},
      {"colour", "0.2,0.4,1,1"}};
  {
    SettingsStore s;
    EXPECT_TRUE(s.Open(file_));  // missing file: empty, not an error
    EXPECT_EQ(s.Size(), 0u);
    for (auto& [k, v] : ints) s.SetInt(k, v);
    for (auto& [k, v] : floats) s.SetFloat(k, v);
    for (auto& [k, v] : strings) s.SetString(k, v);
    ASSERT_TRUE(s.Save());
  }
  auto s = Reopen();
  EXPECT_EQ(s->Size(), ints.size() + floats.size() + strings.size());
  for (auto& [k, v] : ints) EXPECT_EQ(s->GetInt(k, 7), v) << k;
  for (auto& [k, v] : floats) {
    // NaN is unequal to itself, so only its being NaN is checked, not its bits.
    if (std::isnan(v))
      EXPECT_TRUE(std::isnan(s->GetFloat(k, 7))) << k;
    else
      EXPECT_EQ(Bits(s->GetFloat(k, 7)), Bits(v)) << k;
  }
  for (auto& [k, v] : strings) EXPECT_EQ(s->GetString(k, "default"), v) << k;

  // The document is readable: shortest decimals, UTF-8 text as is, keys in order, a version.
  const std::string text = ReadBytes(file_);
  auto doc = nlohmann::json::parse(text);
  EXPECT_EQ(doc["version"], 1);
  // The comma proves the number ends there: 0.1f widened to double would print as
  // 0.10000000149011612. A comma does follow, because "third" sorts after "tenth".
  EXPECT_NE(text.find("\"tenth\": 0.1,"), std::string::npos) << text;
  EXPECT_NE(text.find(chineseValue), std::string::npos);
  // The keys were set as zero, minusOne, max, min, so this order comes from sorting. The closing
  // quote keeps the search for "min" from matching "minusOne".
  EXPECT_LT(text.find("\"max\""), text.find("\"min\""));
  EXPECT_LT(text.find("\"min\""), text.find("\"minusOne\""));
  EXPECT_NE(text.find("\n  \"ints\": {\n    \""), std::string::npos) << "indented";
}

TEST_F(SettingsStoreTest, RandomFloatsRoundTripBitExactly) {
  // The fixed seed gives the same floats on each run, so a failure can be repeated.
  std::mt19937 rng(12345);
  std::vector<float> values;
  while (values.size() < 10000) {
    // Random bit patterns spread over all exponents, denormals included, which a uniform range
    // would hardly reach. Infinities and NaNs are skipped here; the test above covers them.
    float f = FromBits(static_cast<std::uint32_t>(rng()));
    if (std::isfinite(f)) values.push_back(f);
  }
  {
    SettingsStore s;
    s.Open(file_);
    for (std::size_t i = 0; i < values.size(); ++i) s.SetFloat("f" + std::to_string(i), values[i]);
    ASSERT_TRUE(s.Save());
  }
  auto s = Reopen();
  for (std::size_t i = 0; i < values.size(); ++i)
    ASSERT_EQ(Bits(s->GetFloat("f" + std::to_string(i))), Bits(values[i])) << values[i];
}

TEST_F(SettingsStoreTest, AKeyHoldsOneTypeAndSetOfAnotherReplacesIt) {
  SettingsStore s;
  s.Open(file_);
  s.SetInt("k", 5);
  EXPECT_EQ(s.GetInt("k"), 5);
  // A getter of another type does not convert: the int 5 read as a float gives the fallback 1.5,
  // as if the key were missing.
  EXPECT_EQ(s.GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(s.GetString("k", "d"), "d");

  s.SetFloat("k", 2.5f);
  EXPECT_EQ(s.GetInt("k", -9), -9);
  EXPECT_EQ(s.GetFloat("k"), 2.5f);

  s.SetString("k", "five");
  EXPECT_EQ(s.GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(s.GetString("k"), "five");
  EXPECT_EQ(s.Size(), 1u);
  ASSERT_TRUE(s.Save());

  // On disk the key sits in the strings section alone.
  auto doc = nlohmann::json::parse(ReadBytes(file_));
  EXPECT_TRUE(doc["ints"].empty());
  EXPECT_TRUE(doc["floats"].empty());
  EXPECT_EQ(doc["strings"]["k"], "five");
  EXPECT_EQ(Reopen()->GetInt("k", 3), 3);

  // Missing keys give the default of each getter.
  EXPECT_EQ(s.GetInt("nope"), 0);
  EXPECT_EQ(s.GetInt("nope", 42), 42);
  EXPECT_EQ(s.GetString("nope"), "");
}

TEST_F(SettingsStoreTest, HasDeleteAndDeleteAllPersist) {
  SettingsStore s;
  s.Open(file_);
  s.SetInt("Data1", 1);
  s.SetFloat("Data2", 2);
  s.SetString("TUTORIAL", "done");
  EXPECT_TRUE(s.HasKey("Data1") && s.HasKey("Data2") && s.HasKey("TUTORIAL"));
  // Keys are case-sensitive.
  EXPECT_FALSE(s.HasKey("data1"));

  s.DeleteKey("Data2");
  s.DeleteKey("absent");
  EXPECT_FALSE(s.HasKey("Data2"));
  ASSERT_TRUE(s.Save());
  {
    auto r = Reopen();
    EXPECT_TRUE(r->HasKey("Data1"));
    EXPECT_FALSE(r->HasKey("Data2"));
    EXPECT_TRUE(r->HasKey("TUTORIAL"));
  }
  s.DeleteAll();
  EXPECT_EQ(s.Size(), 0u);
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(Reopen()->Size(), 0u);
}

// The bytes are a std::string because one case starts with a zero byte, which would end a C string
// at once; that case passes its length, 11, explicitly.
struct DamagedCase {
  const char* name;
  std::string bytes;
};

// A class of its own adds the parameter, so the plain tests on the base fixture stay
// unparameterised.
class DamagedFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, IsLoggedSetAsideAndReplacedByTheNextSave) {
  fs::create_directories(file_.parent_path());
  // With .bad already taken, the store has to move on to the next free name, .bad.1.
  WriteBytes(Bad(), "an older damaged file");
  WriteBytes(file_, GetParam().bytes);
  const fs::path next = fs::path(file_.string() + ".bad.1");

  // The capture must exist before Open, which is where the error is logged.
  Log::Capture log;
  SettingsStore s;
  EXPECT_FALSE(s.Open(file_));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file_.string())) << log.Text();
  EXPECT_EQ(s.Size(), 0u);
  EXPECT_FALSE(fs::exists(file_));
  EXPECT_EQ(ReadBytes(Bad()), "an older damaged file") << "an earlier set-aside file is never replaced";
  EXPECT_EQ(ReadBytes(next), GetParam().bytes);

  s.SetInt("SoundOn", 1);
  ASSERT_TRUE(s.Save());
  auto r = Reopen();
  EXPECT_EQ(r->GetInt("SoundOn"), 1);
  EXPECT_EQ(ReadBytes(next), GetParam().bytes) << "the next save leaves the damaged copy alone";
}

// The cases run from bytes that are not JSON, through valid JSON with the wrong root, to a version
// that is missing, newer or of the wrong type, and a section that is no object. Each rejects the
// whole file. An existing file of zero bytes counts as damaged, whereas a missing file opens as an
// empty store. The names become part of the test names, so they must be unique and hold no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"Garbage", std::string("\x00\xff\x13garbage{", 11)},
        DamagedCase{"Empty", ""},
        DamagedCase{"Truncated", "{\"version\":1,\"ints\":{\"a\":1"},
        DamagedCase{"Array", "[1,2,3]"},
        DamagedCase{"NoVersion", "{\"ints\":{\"a\":1}}"},
        DamagedCase{"NewerVersion", "{\"version\":2,\"ints\":{}}"},
        DamagedCase{"VersionAsText", "{\"version\":\"1\",\"ints\":{}}"},
        DamagedCase{"SectionNotObject", "{\"version\":1,\"strings\":[\"a\"]}"}),
    [](const auto& info) { return std::string(info.param.name); });

// One entry that does not read keeps every other entry (a paint history beside a bad switch was
// lost with it); the file as it was is copied aside under the next free name.
struct DamagedEntryCase {
  const char* name;
  const char* section;  // where the damaged entry "a" stands
  // Pasted into the document as raw JSON, so a string has to bring its own quotes.
  const char* value;    // its JSON value
};

class DamagedEntryTest : public SettingsStoreTest, public ::testing::WithParamInterface<DamagedEntryCase> {};

// Unlike a file damaged as a whole, a single bad entry still lets Open return true.
TEST_P(DamagedEntryTest, IsDroppedAndTheOtherEntriesAreKept) {
  const DamagedEntryCase& c = GetParam();
  fs::create_directories(file_.parent_path());
  WriteBytes(Bad(), "an older damaged file");
  // Builds one section and adds the bad entry only to the one the case names. IntTooBig, for
  // example, gives "ints": {"good": 7, "a": 2147483648} and leaves the other two sections intact.
  auto section = [&](const char* name, const char* good) {
    std::string body = std::string("\"") + name + "\": {" + good;
    if (std::string(name) == c.section) body += std::string(", \"a\": ") + c.value;
    return body + "}";
  };
  const std::string text = "{\"version\": 1, " + section("ints", "\"good\": 7") + ", " +
                           section("floats", "\"level\": 0.5") + ", " + section("strings", "\"name\": \"Ann\"") + "}";
  WriteBytes(file_, text);
  Log::Capture log;
  SettingsStore s;
  EXPECT_TRUE(s.Open(file_));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "entry \"a\"")) << log.Text();
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_EQ(s.GetInt("good"), 7);
  EXPECT_EQ(s.GetString("name"), "Ann");
  EXPECT_EQ(s.GetFloat("level"), 0.5f);
  EXPECT_EQ(ReadBytes(fs::path(file_.string() + ".bad.1")), text) << "the file as it was";
  EXPECT_EQ(ReadBytes(Bad()), "an older damaged file");
}

// The two big integers lie one step outside the 32-bit range on either side. 1e300 is a valid JSON
// number and fits a double, but exceeds the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedEntryTest,
                         ::testing::Values(DamagedEntryCase{"StringInInts", "ints", "\"1\""},
                                           DamagedEntryCase{"FractionInInts", "ints", "1.5"},
                                           DamagedEntryCase{"IntTooBig", "ints", "2147483648"},
                                           DamagedEntryCase{"IntTooSmall", "ints", "-2147483649"},
                                           DamagedEntryCase{"BoolInFloats", "floats", "true"},
                                           DamagedEntryCase{"FloatOutOfRange", "floats", "1e300"},
                                           DamagedEntryCase{"ObjectInStrings", "strings", "{}"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, AFileAboveTheSizeLimitIsSetAsideUnread) {
  fs::create_directories(file_.parent_path());
  std::string big = "{\"version\":1,\"strings\":{\"a\":\"";
  // The text alone fills the limit and the JSON around it adds 32 bytes. The document is otherwise
  // valid, so only its size can be the reason for refusing it.
  big.append(SettingsStore::kMaxFileBytes, 'x');
  big += "\"}}";
  WriteBytes(file_, big);
  Log::Capture log;
  SettingsStore s;
  EXPECT_FALSE(s.Open(file_));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "larger than")) << log.Text();
  EXPECT_EQ(s.Size(), 0u);
  EXPECT_EQ(fs::file_size(Bad()), big.size());
}

TEST_F(SettingsStoreTest, HandWrittenFileWithMissingSectionsLoads) {
  fs::create_directories(file_.parent_path());
  // An absent section counts as empty, and a whole number such as 1 is accepted among the floats.
  // No .bad file may appear, since nothing was dropped.
  WriteBytes(file_, R"({"version": 1, "floats": {"volume": 1, "pitch": -0.5}})");
  auto s = Reopen();
  EXPECT_EQ(s->GetFloat("volume"), 1.0f);
  EXPECT_EQ(s->GetFloat("pitch"), -0.5f);
  EXPECT_FALSE(fs::exists(Bad()));
}

TEST_F(SettingsStoreTest, LeftoverTemporaryFileFromACrashIsHarmless) {
  {
    SettingsStore s;
    s.Open(file_);
    s.SetInt("appStartedNumber", 3);
    ASSERT_TRUE(s.Save());
  }
  // Open must read only the real file; the next Save has to cope with the leftover name and leave
  // no temporary file behind.
  WriteBytes(Tmp(), "{\"version\":1,\"ints\":{\"appStartedNu");  // a save cut short
  auto s = Reopen();
  EXPECT_EQ(s->GetInt("appStartedNumber"), 3);
  s->SetInt("appStartedNumber", 4);
  ASSERT_TRUE(s->Save());
  EXPECT_FALSE(fs::exists(Tmp()));
  EXPECT_EQ(Reopen()->GetInt("appStartedNumber"), 4);
}

TEST_F(SettingsStoreTest, SaveWithoutChangesLeavesTheFileAlone) {
  SettingsStore s;
  s.Open(file_);
  EXPECT_TRUE(s.Save());
  EXPECT_FALSE(fs::exists(file_)) << "nothing to write yet";

  s.SetInt("SoundOn", 1);
  s.SetFloat("Volume", 0.5f);
  ASSERT_TRUE(s.Save());
  // A save puts a new file in place of the old one, so the inode number reveals a rewrite even
  // when the contents are the same or the timestamps are too coarse to differ.
  auto inode = [&] {
    struct stat st {};
    EXPECT_EQ(::stat(file_.c_str(), &st), 0);
    return st.st_ino;
  };
  const auto first = inode();
  const auto firstTime = fs::last_write_time(file_);

  EXPECT_TRUE(s.Save());
  s.SetInt("SoundOn", 1);     // the value it already holds
  s.SetFloat("Volume", 0.5f);
  s.DeleteKey("absent");
  EXPECT_FALSE(s.IsDirty());
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(inode(), first);
  EXPECT_EQ(fs::last_write_time(file_), firstTime);

  // Loading alone must not mark the store as changed, so this save writes nothing either.
  auto r = Reopen();
  EXPECT_TRUE(r->Save());
  EXPECT_EQ(inode(), first);

  s.SetFloat("Volume", -0.5f);
  EXPECT_TRUE(s.IsDirty());
  ASSERT_TRUE(s.Save());
  EXPECT_NE(inode(), first);  // a real change writes a new file in its place
}

TEST_F(SettingsStoreTest, FailedSaveIsReportedAndKeepsChangesPending) {
  Log::Capture log;
  // The folder cannot be created: a regular file stands where it should be.
  fs::create_directories(dir_);
  // Save needs "user" as a folder to put the file in.
  WriteBytes(dir_ / "user", "not a folder");
  SettingsStore s;
  s.Open(file_);
  s.SetInt("k", 1);
  EXPECT_FALSE(s.Save());
  EXPECT_TRUE(s.IsDirty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, file_.string())) << log.Text();

  // The target is a folder: the rename fails and the temporary file is cleaned up.
  const fs::path asDir = dir_ / "taken";
  // The inner folder shows afterwards that the failed save left the target's contents alone.
  fs::create_directories(asDir / "inside");
  SettingsStore t;
  t.Open(asDir);
  t.SetInt("k", 1);
  EXPECT_FALSE(t.Save());
  EXPECT_FALSE(fs::exists(asDir.string() + ".tmp"));
  EXPECT_TRUE(fs::is_directory(asDir / "inside"));

  // Once the obstacle is gone, the pending change is written.
  fs::remove(dir_ / "user");
  // The store still knows its path and its unsaved value, so neither Open nor SetInt is called
  // again.
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(Reopen()->GetInt("k"), 1);
}

TEST_F(SettingsStoreTest, InvalidUtf8IsReplacedSoTheFileStaysValid) {
  Log::Capture log;
  SettingsStore s;
  s.Open(file_);
  s.SetString("name", "ab\xff\xc0\xafz");     // a stray byte and an overlong '/'
  s.SetString("key\xed\xa0\x80", "surrogate");  // an encoded surrogate in a key
  // Counted before Save, so the repair happens on setting, with one message per call and not per
  // bad byte.
  EXPECT_EQ(log.Count("not valid UTF-8"), 2u);
  ASSERT_TRUE(s.Save());
  auto r = Reopen();
  // Each invalid byte becomes its own U+FFFD (EF BF BD): ff, c0 and af give three. The key is
  // repaired the same way, so it is found on disk under its repaired name.
  EXPECT_EQ(r->GetString("name"), "ab\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz");
  EXPECT_EQ(r->GetString("key\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"), "surrogate");
}

TEST_F(SettingsStoreTest, SaveBeforeOpenFails) {
  Log::Capture log;
  SettingsStore s;
  // Values can be set without a file; only saving needs one.
  s.SetInt("k", 1);
  EXPECT_FALSE(s.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no file"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Batched saving on an injected clock: one frame of 1/60 s at a time, SaveIfDue once a frame
// as the program calls it.
class BatchedSaves : public SettingsStoreTest {
 protected:
  void SetUp() override {
    // Must come first, since it sets file_.
    SettingsStoreTest::SetUp();
    store_.Open(file_);
    // The lambda reads now_ at each call, so moving now_ is all it takes to let time pass for the
    // store.
    store_.SetSaveDelay(kDelay, [this] { return now_; });
  }
  void Frame() {
    // Time moves before the check, so a change made just before Frame() is looked at one frame
    // later.
    now_ += 1.0 / 60;
    store_.SaveIfDue();
  }
  // In seconds; equal to 30 frames.
  static constexpr double kDelay = 0.5;
  SettingsStore store_;
  double now_ = 100;
};

TEST_F(BatchedSaves, ASwitchFlippedOnEveryFrameWritesTwiceASecondAndEachWriteIsWhole) {
  int lastWrites = 0;
  for (int frame = 0; frame < 600; ++frame) {  // ten seconds
    store_.SetInt("SoundOn", frame % 2);
    EXPECT_TRUE(store_.RequestSave());
    Frame();
    if (store_.Writes() != lastWrites) {
      lastWrites = store_.Writes();
      // What is on disk is a complete document holding the value of that moment.
      EXPECT_EQ(Reopen()->GetInt("SoundOn", -1), frame % 2) << "frame " << frame;
    }
  }
  // 600 frames at 30 per delay give about 20 writes. The bounds leave one on either side, for
  // where the first write falls and for rounding in the summed 1/60 steps, which can stretch a gap
  // to 31 frames.
  EXPECT_LE(store_.Writes(), 21) << "one write per half second, not one per flip";
  EXPECT_GE(store_.Writes(), 19) << "changes keep reaching the disk while the switch is flipped";
}

TEST_F(BatchedSaves, AChangeIsOnDiskAtMostOneDelayAfterItWasMadeAskedForOrNot) {
  struct Case {
    const char* what;
    bool requested;
  };
  for (const Case& c : {Case{"asked for", true}, Case{"not asked for", false}}) {
    SCOPED_TRACE(c.what);
    // Longer than the delay, so the last write no longer holds back the next one.
    for (int i = 0; i < 60; ++i) Frame();  // a quiet second
    // The rounds use 1, 2 and then 3, 4, so every SetInt is a real change; setting the value
    // already held would leave nothing to save.
    const int first = c.requested ? 1 : 3, second = first + 1;
    store_.SetInt("Stars", first);
    if (c.requested) store_.RequestSave();
    Frame();
    EXPECT_EQ(Reopen()->GetInt("Stars", -1), first) << "after a quiet spell a change goes out in its frame";
    EXPECT_GT(store_.SecondsUntilSaveDue(), 1e6) << "nothing waits";
    store_.SetInt("Stars", second);
    if (c.requested) store_.RequestSave();
    // No frame has passed since the write, so the whole delay is still left.
    EXPECT_NEAR(store_.SecondsUntilSaveDue(), kDelay, 1e-6) << "an idle loop wakes for the write";
    for (int i = 0; i < 27; ++i) Frame();  // 0.45 s after the write
    EXPECT_EQ(Reopen()->GetInt("Stars", -1), first) << "the next change waits for the delay";
    // That makes 31 frames, or about 0.517 s. Stopping at 30 would land on 0.5 s, where rounding
    // decides whether the write is due.
    for (int i = 0; i < 4; ++i) Frame();  // past 0.5 s
    EXPECT_EQ(Reopen()->GetInt("Stars", -1), second);
    EXPECT_FALSE(store_.IsDirty());
  }
  const int writes = store_.Writes();
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(store_.Writes(), writes) << "nothing changed, nothing written";
}

TEST_F(BatchedSaves, WithoutADelayARequestWritesAtOnce) {
  // SetSaveDelay is not called on this store. The fixture's own store has the same file open but
  // holds no changes, so it does not interfere.
  SettingsStore plain;
  plain.Open(file_);
  plain.SetInt("k", 4);
  EXPECT_TRUE(plain.RequestSave());
  EXPECT_EQ(Reopen()->GetInt("k"), 4);
  EXPECT_FALSE(plain.SaveIfDue()) << "nothing to batch";
}

TEST_F(BatchedSaves, AFailedWriteIsTriedAgainOneDelayLaterNotOnEveryFrame) {
  Log::Capture log;
  fs::create_directories(dir_);
  WriteBytes(dir_ / "user", "not a folder");  // the store's folder cannot be made
  store_.SetInt("k", 1);
  for (int i = 0; i < 120; ++i) Frame();  // two seconds
  // With the first attempt in frame 1, the next fall near frames 31, 61 and 91, which makes four;
  // trying on every frame would log 120.
  EXPECT_LE(log.Count("cannot save"), 4u) << log.Text();
  EXPECT_GE(log.Count("cannot save"), 3u) << log.Text();
  EXPECT_FALSE(store_.RequestSave()) << "the caller learns that the last write failed";
  fs::remove(dir_ / "user");
  // One frame more than the delay, so a retry is sure to fall due whenever the last attempt was.
  for (int i = 0; i < 31; ++i) Frame();
  EXPECT_EQ(Reopen()->GetInt("k"), 1) << "the pending change is written once the obstacle is gone";
  EXPECT_TRUE(store_.RequestSave());
}

}  // namespace
}  // namespace engine
