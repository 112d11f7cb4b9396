/*
 * Checks the desktop host, which answers host calls made by method name with log lines, page
 * openings and a few returned values. The first tests run with page opening switched off and read
 * the results from a log capture, the open count, the last address and an observer. The fixture
 * tests then launch a real child process: a small shell script stands in for the URL handler and
 * writes down what it received. Those tests must wait for the child before reading its file,
 * because opening a page does not wait for the handler to finish.
 */
#include "engine/host/desktop_host.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/host/url_opener.h"
#include "engine/log/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const std::string kPattern = "https://store.test/app?id={id}";

// With openPages off, the host still builds, counts and logs an address but starts no process, so
// tests on this config can run on a machine without a browser. The pattern is set here so that
// expected addresses do not depend on the default store.
DesktopHostConfig HeadlessConfig() {
  DesktopHostConfig c;
  c.openPages = false;
  c.storePagePattern = kPattern;
  return c;
}

TEST(DesktopHost, LogsEveryCallOnOneInfoLine) {
  Log::Capture log;
  DesktopHost host({}, HeadlessConfig());
  host.Call("GoLLK", {std::string("com.example.app"), std::string("Name")});
  // The text arguments are wrapped in std::string so that the value holds text whatever conversion
  // a bare char pointer would pick. The number 3 must be logged without quotes, unlike the string
  // "86400".
  host.Call("SendNotification", {std::string("86400"), std::string("小汽车想你了"), 3});
  EXPECT_TRUE(log.Contains(LogLevel::Info, "host: GoLLK(\"com.example.app\", \"Name\")")) << log.Text();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "host: SendNotification(\"86400\", \"小汽车想你了\", 3)"));
}

TEST(DesktopHost, PhoneOnlyMethodsAreLoggedNoOpsAndUnknownOnesWarn) {
  Log::Capture log;
  DesktopHost host({}, HeadlessConfig());
  // DestoryAds in this spelling is a name the host knows. The usual spelling is tried below and
  // must be treated as unknown.
  for (const char* m : {"AddBannerAds", "DestoryAds", "InitNativeAd", "ShowNativeAd", "HideNativeAd",
                        "CancelNotification", "PlayCartoon", "runOnUiThread"}) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(host.Call(m, {1}))) << m;
    EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("host: ") + m + "(1)")) << m;
  }
  EXPECT_EQ(host.OpenCount(), 0);

  EXPECT_TRUE(std::holds_alternative<std::monostate>(host.Call("DestroyAds", {1})));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "host: unknown method DestroyAds(1)")) << log.Text();
  // The loop above logged DestoryAds at Info level, but that text does not contain DestroyAds, so
  // this check sees just the unknown call. An unknown method gives a warning in place of the Info
  // line.
  EXPECT_FALSE(log.Contains(LogLevel::Info, "DestroyAds"));
}

TEST(DesktopHost, ReportsTheConfiguredChannel) {
  Log::Capture log;
  DesktopHost host({}, HeadlessConfig());
  EXPECT_EQ(host.CallString("GetPackChannel"), "") << "empty by default";
  DesktopHostConfig c = HeadlessConfig();
  c.channel = "xiaomi";
  DesktopHost configured({}, c);
  EXPECT_EQ(configured.CallString("GetPackChannel"), "xiaomi");
  // A channel set later replaces the one from the config. Call returns a variant, so std::get also
  // proves that the answer is a string; it would throw otherwise.
  configured.SetChannel("vivo");
  EXPECT_EQ(std::get<std::string>(configured.Call("GetPackChannel", {})), "vivo");
}

TEST(DesktopHost, DoExitRunsTheQuitCallback) {
  Log::Capture log;
  int quits = 0;
  DesktopHost host([&] { ++quits; }, HeadlessConfig());
  host.Call("DoExit", {});
  EXPECT_EQ(quits, 1);

  // An empty std::function throws when invoked, so the host has to test for it and warn instead.
  DesktopHost noCallback({}, HeadlessConfig());
  noCallback.Call("DoExit", {});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no quit callback"));
}

TEST(DesktopHost, OpensPagesBuiltFromConfiguration) {
  Log::Capture log;
  DesktopHostConfig c = HeadlessConfig();
  c.appId = "org.bramblet.kids";
  c.privacyUrl = "https://bramblet.test/privacy";
  c.siblingGameUrl = "https://bramblet.test/sibling";
  DesktopHost host({}, c);
  std::vector<std::string> seen;
  // The observer sees addresses even with page opening off. It holds a reference to seen, which is
  // declared after the host, so the host must not open pages once seen is gone.
  host.SetOpenObserver([&](const std::string& url) { seen.push_back(url); });

  host.Call("GoLLK", {std::string("com.example.one")});
  host.Call("GoLLK", {std::string("com.example.two"), std::string("Two")});
  // GoRate takes its id from appId, not from its argument: org.bramblet.kids goes into the same
  // pattern that GoLLK fills with its first argument.
  host.Call("GoRate", {1});
  host.Call("GoPrivacy", {});
  host.Call("GoGlimmo", {1});
  const std::vector<std::string> expected = {
      "https://store.test/app?id=com.example.one", "https://store.test/app?id=com.example.two",
      "https://store.test/app?id=org.bramblet.kids", "https://bramblet.test/privacy",
      "https://bramblet.test/sibling"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(host.LastOpenedUrl(), expected.back());
  // Openings are counted although nothing was launched: two GoLLK calls plus GoRate, GoPrivacy and
  // GoGlimmo make 5.
  EXPECT_EQ(host.OpenCount(), 5);
  EXPECT_TRUE(log.Contains("would open https://store.test/app?id=com.example.two")) << log.Text();
}

TEST(DesktopHost, RejectsIdentifiersThatAreNotStoreIds) {
  // One character over the longest accepted id, which is 150.
  const std::string tooLong(151, 'a');
  // The strings try shell syntax, path steps, an extra query parameter and a full address in place
  // of an id. The last two entries, a number and a null value, are not strings at all and must be
  // refused without an exception.
  const std::vector<HostValue> badFirstArgs = {
      std::string("a b"), std::string("../x"), std::string("x;rm -rf ~"), std::string("$(id)"),
      std::string(""), std::string(tooLong), std::string("x&id=evil"), std::string("a/../../b"),
      std::string("https://evil.test"), 42, HostValue{}};
  for (const auto& arg : badFirstArgs) {
    // A new log and host for each argument keep a warning from one case from satisfying the check
    // of the next.
    Log::Capture log;
    DesktopHost host({}, HeadlessConfig());
    host.Call("GoLLK", {arg, std::string("Name")});
    EXPECT_EQ(host.OpenCount(), 0) << FormatHostValue(arg);
    EXPECT_EQ(host.LastOpenedUrl(), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nothing opened")) << FormatHostValue(arg);
  }
  Log::Capture log;
  DesktopHost host({}, HeadlessConfig());
  // With no arguments there is no first element to read, so the host has to check the count before
  // the type.
  host.Call("GoLLK", {});
  EXPECT_EQ(host.OpenCount(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "nothing opened"));
}

TEST(DesktopHost, UnconfiguredOrUnsafePagesOpenNothing) {
  Log::Capture log;
  DesktopHost host({}, HeadlessConfig());
  host.Call("GoPrivacy", {});
  host.Call("GoRate", {1});  // no app id configured
  host.SetSiblingGameUrl("file:///etc/passwd");
  host.Call("GoGlimmo", {1});
  host.SetAppId("bad id");
  host.Call("GoRate", {1});
  EXPECT_EQ(host.OpenCount(), 0);
  // Four pages were requested: privacy without an address, rating without an id, a file address,
  // and rating with a bad id. The two messages are added together, so the test does not fix which
  // wording a given refusal uses.
  EXPECT_EQ(log.Count("nothing opened") + log.Count("not an http or https address"), 4u) << log.Text();

  // A pattern needs both the {id} placeholder and a web scheme. A refused pattern leaves the
  // previous one in force, as the Config check shows.
  EXPECT_FALSE(host.SetStorePagePattern("https://store.test/fixed"));
  EXPECT_FALSE(host.SetStorePagePattern("javascript:{id}"));
  EXPECT_EQ(host.Config().storePagePattern, kPattern);
  EXPECT_TRUE(host.SetStorePagePattern("https://other.test/p/{id}/"));
  EXPECT_EQ(host.StorePageUrl("com.example.app"), "https://other.test/p/com.example.app/");
}

TEST(DesktopHost, DefaultStorePatternMakesAWebAddress) {
  DesktopHost host;
  EXPECT_EQ(host.Config().storePagePattern, kDefaultStorePagePattern);
  const std::string url = host.StorePageUrl("com.example.app");
  // Searching backwards from position 0 can match only at the very start, so this is a prefix test
  // that yields 0 or npos.
  EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  EXPECT_NE(url.find("com.example.app"), std::string::npos);
}

// A stand-in URL handler that writes its argument count and arguments, one per line.
class FakeHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer rather than
    // a literal.
    std::string pattern = (fs::temp_directory_path() / "bramblet-host-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    out_ = dir_ / "args.txt";
    handler_ = dir_ / "fake-open";
    std::ofstream script(handler_);
    // printf repeats its format for each argument, so the file holds the argument count on the
    // first line and then one argument per line. For a single address that is "1", a newline, the
    // address and a newline.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out_.string() << "'\n";
    // Closing flushes the text and releases the file. Linux refuses to execute a file that is
    // still open for writing.
    script.close();
    fs::permissions(handler_, fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Returns an empty string when the handler has not created the file.
  std::string Output() const {
    std::ifstream in(out_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static void ExpectNoChildLeft() {
    // Asks about any child of this process. The answer -1 with ECHILD means that no child exists,
    // running or finished; a running one would give 0 and a finished one its pid. Clearing errno
    // first keeps an old value from passing the check.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD) << "a handler process was left unreaped";
  }

  fs::path dir_, out_, handler_;
};

TEST_F(FakeHandlerTest, HandlerGetsTheAddressAsOneArgumentWithoutAShell) {
  UrlOpener opener(handler_.string());
  // A shell would split this at ; and & and | and expand the ${IFS}, $(id) and backquoted parts.
  // Passed directly as one argument, it must arrive byte for byte.
  const std::string url = "https://a.test/p?q=1;touch${IFS}x&r=$(id)`id`|cat";
  ASSERT_TRUE(opener.Open(url));
  opener.WaitForHandlers();
  EXPECT_EQ(Output(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(dir_ / "x"));
  ExpectNoChildLeft();
}

TEST_F(FakeHandlerTest, NonWebAddressesNeverReachTheHandler) {
  Log::Capture log;
  UrlOpener opener(handler_.string());
  for (const char* url : {"file:///etc/passwd", "--help", "javascript:alert(1)", "https://a.test/x y"})
    EXPECT_FALSE(opener.Open(url)) << url;
  // If a handler had been started by mistake, this gives it time to write its file before the
  // check below.
  opener.WaitForHandlers();
  EXPECT_FALSE(fs::exists(out_));
}

TEST_F(FakeHandlerTest, MissingHandlerIsAWarningNotACrash) {
  Log::Capture log;
  UrlOpener opener((dir_ / "no-such-handler").string());
  // The failed start must come back as the result of Open itself, not show up later in the child.
  EXPECT_FALSE(opener.Open("https://a.test/"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not installed")) << log.Text();

  UrlOpener byName("bramblet-no-such-url-handler");
  EXPECT_FALSE(byName.Open("https://a.test/"));
  opener.WaitForHandlers();
  // A launch that failed must not leave a dead child behind either.
  ExpectNoChildLeft();
}

// A handler that keeps running (a browser started in the foreground) until the test lets it go.
TEST_F(FakeHandlerTest, ABoundedWaitLeavesAHandlerThatKeepsRunning) {
  const fs::path go = dir_ / "go", started = dir_ / "started";
  {
    // Rewriting the script in place keeps the execute permission given in SetUp, and the block
    // closes the stream before the launch. The new script marks that it started, then polls until
    // the go file exists.
    std::ofstream script(handler_);
    script << "#!/bin/sh\ntouch '" << started.string() << "'\nwhile [ ! -e '" << go.string()
           << "' ]; do sleep 0.02; done\n";
  }
  UrlOpener opener(handler_.string());
  ASSERT_TRUE(opener.Open("https://a.test/"));
  EXPECT_FALSE(opener.WaitForHandlers(0.05)) << "the handler cannot have ended: it waits for the go file";
  // Opening the stream creates the file, and the temporary closes it at the end of the statement.
  // That is the signal the script polls for.
  std::ofstream(go) << "";
  EXPECT_TRUE(opener.WaitForHandlers(60.0)) << "once let go it ends and the wait sees it";
  EXPECT_TRUE(fs::exists(started));
  ExpectNoChildLeft();
  EXPECT_TRUE(opener.WaitForHandlers(0.0)) << "nothing is left to wait for";
}

TEST_F(FakeHandlerTest, DesktopHostOpensStorePagesThroughTheHandler) {
  Log::Capture log;
  // Not HeadlessConfig: openPages keeps its default here because this test needs a real launch.
  DesktopHostConfig c;
  c.storePagePattern = kPattern;
  c.urlHandler = handler_.string();
  DesktopHost host({}, c);
  host.Call("GoLLK", {std::string("com.example.app"), std::string("Name")});
  host.WaitForLaunchers();
  // The display name given as the second argument does not reach the handler, which gets the
  // address alone.
  EXPECT_EQ(Output(), "1\nhttps://store.test/app?id=com.example.app\n");
  ExpectNoChildLeft();
}

}  // namespace
}  // namespace engine
