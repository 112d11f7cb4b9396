// The JSON reader, and the loopback server's folder serving that the promotion tests rely on.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/log/log.h"
#include "engine/net/json_reader.h"
#include "engine/net/web_request.h"
#include "tests/support/http_test_server.h"

namespace engine {
namespace {

TEST(ParseJson, ReadsObjectsWithUnicodeAndAByteOrderMark) {
  nlohmann::json json;
  std::string error;
  ASSERT_TRUE(ParseJson(R"({"name": "读取", "apps": [1, 2.5, true, null]})", json, &error)) << error;
  EXPECT_EQ(json["name"].get<std::string>(), "读取");
  EXPECT_EQ(json["apps"].size(), 4u);

  // EF BB BF is the byte order mark in UTF-8; the reader has to skip it before the opening brace.
  ASSERT_TRUE(ParseJson("\xEF\xBB\xBF{\"on\": 1}", json, &error)) << error;
  EXPECT_EQ(json["on"].get<int>(), 1);
}

TEST(ParseJson, MalformedTextIsAnErrorNeverAnException) {
  // Among these are a complete array followed by stray text and a quoted string of bytes that are
  // not UTF-8, so both the end of the input and the encoding are checked.
  const char* bad[] = {"", "{", "{\"a\": }", "[1, 2] trailing", "{'single': 1}", "\"\xFF\xFE\"",
                       "<html>502 Bad Gateway</html>", "[1, 2,"};
  for (const char* text : bad) {
    // Filled beforehand, so the null check below proves that a failure clears the output instead
    // of leaving it alone.
    nlohmann::json json = {{"stale", true}};
    std::string error;
    EXPECT_FALSE(ParseJson(text, json, &error)) << text;
    EXPECT_TRUE(json.is_null()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  nlohmann::json json;
  EXPECT_FALSE(ParseJson("{", json));  // no error pointer
}

// Gives up after 5000 sleeps of at least a millisecond each; false means the request is still
// running.
bool WaitForRequest(const WebRequest& request) {
  for (int i = 0; i < 5000 && !request.IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return request.IsDone();
}

TEST(HttpTestServerFolder, ServesFilesUnderTheRootOnly) {
  Log::Capture log;
  // mkdtemp writes the final name over the X's, so it needs a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "bramblet-folder-XXXXXX").string();
  std::filesystem::path base = ::mkdtemp(pattern.data());
  std::filesystem::create_directories(base / "root" / "channel");
  std::ofstream(base / "root" / "channel" / "pushMsg.json") << R"({"apps":[]})";
  // Lies beside the root and really exists, so a 404 for it shows a refusal and not just a missing
  // file.
  std::ofstream(base / "outside.txt") << "not for the server";

  test::HttpTestServer server;
  server.ServeFolder(base / "root");
  struct Case {
    const char* path;
    const char* error;
    const char* text;
  };
  // %2E and %2e both stand for a dot. Decoded, the last two paths are /../outside.txt and
  // /channel/../../outside.txt, which both lead from the root to the file beside it.
  const Case cases[] = {
      {"/channel/pushMsg.json", "", R"({"apps":[]})"},
      {"/channel/missing.json", "HTTP 404", ""},
      {"/channel", "HTTP 404", ""},  // a folder is not a file
      {"/%2E%2E/outside.txt", "HTTP 404", ""},
      {"/channel/%2e%2e/%2e%2e/outside.txt", "HTTP 404", ""},
  };
  for (const Case& c : cases) {
    auto request = WebRequest::Get(server.Url(c.path));
    ASSERT_TRUE(WaitForRequest(*request)) << c.path;
    EXPECT_EQ(request->Error(), c.error) << c.path;
    EXPECT_EQ(request->Text(), c.text) << c.path;
  }
  EXPECT_EQ(server.RequestCount("/channel/pushMsg.json"), 1);
  server.Stop();
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace engine
