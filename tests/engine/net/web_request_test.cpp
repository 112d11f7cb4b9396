/*
 * Runs web requests end to end against a loopback server: results, errors, limits, redirects,
 * local files, aborting and shutdown. The fixture gives each test its own server and log capture;
 * a test typically adds routes, starts a request, polls IsDone() while the transfer runs on a
 * worker, and then reads error, status and body. The workers belong to WebClient and are shared by
 * all tests, so a test with a reply that is a minute away ends the transfer itself, by timeout,
 * abort, dropped handle or shutdown.
 */
#include "engine/net/web_request.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/image/image_codec.h"
#include "engine/log/log.h"
#include "engine/net/web_client.h"
#include "tests/support/http_test_server.h"

namespace engine {
namespace {

using test::HttpTestServer;
using test::TestResponse;

// Polls like a routine waiting on IsDone(), giving up after a few seconds.
bool WaitDone(const WebRequest& request, int seconds = 5) {
  // A sleep lasts at least a millisecond, so the limit is a lower bound: 5 seconds are 5000 rounds
  // and usually take a little longer. The last look after the loop catches a request that ended
  // during the final sleep.
  for (int i = 0; i < seconds * 1000; ++i) {
    if (request.IsDone()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return request.IsDone();
}

// Waits for the pool to have nothing queued or in flight: proof that a stopped transfer really
// let go of its worker instead of waiting for the (much slower) server.
bool WaitIdle(int seconds = 5) {
  for (int i = 0; i < seconds * 1000; ++i) {
    // The count belongs to the whole client, so a transfer left over from another test would keep
    // it above zero too.
    if (WebClient::PendingCount() == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return WebClient::PendingCount() == 0;
}

// Searching backwards from position 0 can only match at the very start, so the rest of the text is
// not scanned.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// Owns a folder with a unique name and removes it with its contents at the end of the scope, so
// tests can write files without meeting each other's.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bramblet-net-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    // The overload with an error code reports a failed removal instead of throwing, since an
    // exception leaving a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }
  // Makes the parent folders first, because a stream does not create them. The temporary stream
  // closes at the end of its statement, so the content is complete on disk before the path is
  // handed back.
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view content) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

 private:
  std::filesystem::path path_;
};

class WebRequestTest : public ::testing::Test {
 protected:
  // A finished request, or a test failure when it does not finish in time.
  std::shared_ptr<WebRequest> Fetch(const std::string& url, WebRequestOptions options = {}) {
    auto request = WebRequest::Get(url, options);
    // A timeout is recorded as a failure but does not stop the test: the caller gets the
    // unfinished request, and its own checks run on that.
    EXPECT_TRUE(WaitDone(*request)) << url;
    return request;
  }

  // Members are destroyed in reverse order, so the server stops while the capture is still in
  // place.
  Log::Capture log_;
  HttpTestServer server_;
};

TEST_F(WebRequestTest, GetReturnsTextAndExactBytes) {
  const std::string text = "h\xC3\xA9llo, \xE4\xBD\xA0\xE5\xA5\xBD";  // UTF-8 passes through untouched
  std::string binary;
  // Holds each byte value once, zero and the line ends included, so a text conversion or a cut at
  // a zero byte would show.
  for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
  server_.Route("/hello.txt", {.body = text, .contentType = "text/plain; charset=utf-8"});
  server_.Route("/blob", {.body = binary, .contentType = "application/octet-stream"});

  auto hello = Fetch(server_.Url("/hello.txt"));
  EXPECT_EQ(hello->Error(), "");
  EXPECT_EQ(hello->ResponseCode(), 200);
  EXPECT_EQ(hello->Text(), text);

  auto blob = Fetch(server_.Url("/blob"));
  EXPECT_EQ(blob->Error(), "");
  EXPECT_EQ(blob->Bytes(), std::vector<std::uint8_t>(binary.begin(), binary.end()));
  // One request for each fetch: a success is not asked for twice.
  EXPECT_EQ(server_.RequestCount("/hello.txt"), 1);
  EXPECT_EQ(server_.RequestCount("/blob"), 1);
}

TEST_F(WebRequestTest, ResultsStayEmptyUntilDone) {
  // The reply is a minute away, so the request is certain to be pending while the checks below
  // run.
  server_.Route("/slow", {.body = "late", .delayMs = 60000});
  auto request = WebRequest::Get(server_.Url("/slow"));
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->ResponseCode(), 0);
  EXPECT_TRUE(request->Bytes().empty());
  Bitmap image;
  std::string error;
  // Asking for a picture too early is a plain failure with a reason, not a wait for the transfer.
  EXPECT_FALSE(request->Texture(image, &error));
  EXPECT_FALSE(error.empty());
  // Ends the transfer here, as the reply would otherwise be due long after the test.
  request->Abort();
}

TEST_F(WebRequestTest, HttpErrorStatusesFailWithTheStatusAndAWarning) {
  server_.Route("/broken", {.status = 500, .body = "server error page"});
  server_.Route("/gone", {.status = 404, .body = "custom not found page"});
  struct Case {
    std::string path;
    long status;
  };
  // The first two paths have error pages of their own; the third has no route and gets the
  // server's own 404.
  for (const Case& c : {Case{"/gone", 404}, Case{"/broken", 500}, Case{"/never-routed.json", 404}}) {
    std::string url = server_.Url(c.path);
    auto request = Fetch(url);
    EXPECT_EQ(request->Error(), "HTTP " + std::to_string(c.status)) << c.path;
    EXPECT_EQ(request->ResponseCode(), c.status) << c.path;
    EXPECT_TRUE(request->Bytes().empty()) << "an error page must not pass for a body: " << c.path;
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, url)) << log_.Text();
  }
}

TEST_F(WebRequestTest, RefusedConnectionIsAnError) {
  int port = 0;
  {
    // Starting and closing a server yields a port on which nothing listens any more, so the
    // connection is refused at once instead of running into a timeout.
    HttpTestServer closed;
    port = closed.Port();
  }
  auto request = Fetch("http://127.0.0.1:" + std::to_string(port) + "/x.json");
  EXPECT_TRUE(StartsWith(request->Error(), "could not connect")) << request->Error();
  // The code is that of an HTTP reply, and none came.
  EXPECT_EQ(request->ResponseCode(), 0);
}

TEST_F(WebRequestTest, SlowServerTimesOut) {
  server_.Route("/slow", {.body = "late", .delayMs = 60000});
  // With 0.3 seconds against a reply after 60, only the request's own limit can end it within the
  // five seconds that Fetch waits.
  auto request = Fetch(server_.Url("/slow"), {.totalTimeoutSeconds = 0.3});
  EXPECT_TRUE(StartsWith(request->Error(), "timed out")) << request->Error();
  EXPECT_TRUE(request->Bytes().empty());
}

TEST_F(WebRequestTest, BodySizeCapHoldsWithAndWithoutAnnouncedLength) {
  const std::size_t cap = 4096;
  // The cap itself is still allowed: 4096 bytes pass and 4097 fail.
  server_.Route("/exact", {.repeatBytes = cap});
  server_.Route("/announced", {.repeatBytes = cap + 1});
  // A chunked reply names no length in advance, so the 12288 bytes can only be stopped by counting
  // them as they arrive.
  server_.Route("/chunked", {.repeatBytes = 3 * cap, .chunked = true});
  server_.Route("/chunked-small", {.repeatBytes = cap, .chunked = true});
  server_.Route("/big", {.repeatBytes = std::size_t{64} << 20});  // far over the default 8 MiB
  // The server gzips text, so the announced length is tiny: the cap must count decoded bytes.
  server_.Route("/compressible", {.body = std::string(3 * cap, 'a'), .contentType = "text/plain"});
  WebRequestOptions small{.maxBodyBytes = cap};

  auto exact = Fetch(server_.Url("/exact"), small);
  EXPECT_EQ(exact->Error(), "");
  EXPECT_EQ(exact->Bytes().size(), cap);
  auto chunkedSmall = Fetch(server_.Url("/chunked-small"), small);
  EXPECT_EQ(chunkedSmall->Error(), "");
  EXPECT_EQ(chunkedSmall->Bytes().size(), cap);

  for (const char* path : {"/announced", "/chunked", "/compressible"}) {
    auto request = Fetch(server_.Url(path), small);
    EXPECT_EQ(request->Error(), "body larger than 4096 bytes") << path;
    EXPECT_TRUE(request->Bytes().empty()) << path;
  }
  // Fetched with default options; the expected number is read from those defaults, so the check
  // follows a change of the limit.
  auto big = Fetch(server_.Url("/big"));
  EXPECT_EQ(big->Error(), "body larger than " + std::to_string(WebRequestOptions{}.maxBodyBytes) + " bytes");
}

TEST_F(WebRequestTest, TruncatedBodyIsAnErrorAndNotHandedOut) {
  // Half a document would look to the caller like a badly written one. The error therefore names
  // the transfer, and the part that did arrive is withheld.
  server_.Route("/cut.json", {.body = "{\"apps\": [1, 2,", .contentType = "application/json", .truncate = true});
  auto request = Fetch(server_.Url("/cut.json"));
  EXPECT_TRUE(StartsWith(request->Error(), "transfer ended early")) << request->Error();
  EXPECT_TRUE(request->Bytes().empty());
  EXPECT_EQ(request->Text(), "");
}

TEST_F(WebRequestTest, TextureDecodesAPictureAndRejectsAnythingElse) {
  Bitmap icon(3, 2);
  // At four bytes a pixel the 3 × 2 picture has 24 bytes. The values climb by 21 and wrap at 256:
  // byte 12 is 252, byte 13 is 273 - 256 = 17. Neighbours differ, so swapped channels, pixels or
  // rows would show.
  for (std::size_t i = 0; i < icon.rgba.size(); ++i) icon.rgba[i] = static_cast<std::uint8_t>(i * 21);
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(EncodePng(icon, png));
  server_.Route("/icons/app.png", {.body = std::string(png.begin(), png.end()), .contentType = "image/png"});
  server_.Route("/icons/fake.png", {.body = "<html>not really</html>", .contentType = "image/png"});

  auto good = Fetch(server_.Url("/icons/app.png"));
  Bitmap decoded;
  std::string error;
  ASSERT_TRUE(good->Texture(decoded, &error)) << error;
  EXPECT_EQ(decoded.width, 3);
  EXPECT_EQ(decoded.height, 2);
  EXPECT_EQ(decoded.rgba, icon.rgba);

  // The server calls this a PNG, but the bytes decide: the transfer succeeds and only the decoding
  // fails.
  auto fake = Fetch(server_.Url("/icons/fake.png"));
  EXPECT_EQ(fake->Error(), "") << "the transfer itself worked";
  EXPECT_FALSE(fake->Texture(decoded, &error));
  // The bitmap still held the good picture from above, so being empty proves that a failed decode
  // clears it.
  EXPECT_TRUE(decoded.Empty());
  EXPECT_FALSE(error.empty());

  auto missing = Fetch(server_.Url("/icons/missing.png"));
  EXPECT_FALSE(missing->Texture(decoded, &error));
  // When the transfer itself failed, Texture passes on that error instead of complaining about an
  // unreadable picture.
  EXPECT_EQ(error, "HTTP 404");
}

TEST_F(WebRequestTest, FollowsRedirectsOnlyToTheWebAndAtMostFive) {
  TempFolder folder;
  // The file exists and can be read, so only the redirect rule keeps its content out of the result
  // below.
  std::filesystem::path secret = folder.Write("secret.txt", "local only");
  server_.Route("/new.json", {.body = "{}", .contentType = "application/json"});
  server_.Route("/old.json", {.status = 301, .location = "/new.json"});
  server_.Route("/to-file", {.status = 302, .location = "file://" + secret.string()});
  server_.Route("/loop", {.status = 302, .location = "/loop"});

  auto moved = Fetch(server_.Url("/old.json"));
  EXPECT_EQ(moved->Error(), "");
  EXPECT_EQ(moved->Text(), "{}");

  auto toFile = Fetch(server_.Url("/to-file"));
  EXPECT_FALSE(toFile->Error().empty());
  EXPECT_TRUE(toFile->Bytes().empty());

  auto loop = Fetch(server_.Url("/loop"));
  EXPECT_TRUE(StartsWith(loop->Error(), "too many redirects")) << loop->Error();
  EXPECT_EQ(server_.RequestCount("/loop"), 6);  // the first request and five redirects
}

TEST_F(WebRequestTest, FileAddressesReadLocalFiles) {
  TempFolder folder;
  std::filesystem::path file = folder.Write("promo/appInfo.txt", "app-7|Drum");
  std::filesystem::path spaced = folder.Write("with space/pushMsg.json", "[1]");
  // The folder on disk has a real space; the address writes it as %20, which must be decoded
  // before the file is opened.
  std::string spacedUrl = "file://" + (folder.Path() / "with%20space" / "pushMsg.json").string();

  for (const std::string& url : {"file://" + file.string(), "file:" + file.string(),
                                 "file://localhost" + file.string()}) {
    auto request = Fetch(url);
    EXPECT_EQ(request->Error(), "") << url;
    EXPECT_EQ(request->Text(), "app-7|Drum") << url;
    // Files have no HTTP status, so the code is 0 even on success. Callers have to judge a request
    // by Error(), not by a 200.
    EXPECT_EQ(request->ResponseCode(), 0) << url;
  }
  auto decoded = Fetch(spacedUrl);
  EXPECT_EQ(decoded->Error(), "");
  EXPECT_EQ(decoded->Text(), "[1]");
}

TEST_F(WebRequestTest, FileAddressErrors) {
  TempFolder folder;
  std::filesystem::path big = folder.Write("big.bin", std::string(5000, 'b'));
  std::string missing = (folder.Path() / "missing.json").string();

  auto absent = Fetch("file://" + missing);
  EXPECT_TRUE(StartsWith(absent->Error(), "file not found")) << absent->Error();
  // The message names the path, so the log line checked below tells which file was wanted.
  EXPECT_NE(absent->Error().find(missing), std::string::npos) << absent->Error();
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, missing));

  auto tooBig = Fetch("file://" + big.string(), {.maxBodyBytes = 4096});
  EXPECT_EQ(tooBig->Error(), "body larger than 4096 bytes");

  // A folder or a device is not a file: libcurl alone would give an empty or endless body.
  for (std::string path : {folder.Path().string(), std::string("/dev/zero")}) {
    auto request = Fetch("file://" + path);
    EXPECT_TRUE(StartsWith(request->Error(), "file not found")) << path << " -> " << request->Error();
  }
}

TEST_F(WebRequestTest, RefusedAddressesFailAtOnceWithoutTraffic) {
  const std::string port = std::to_string(server_.Port());
  const char* refused[] = {
      "ftp://127.0.0.1:{}/x",  "gopher://127.0.0.1:{}/", "dict://127.0.0.1:{}/d", "javascript:alert(1)",
      "127.0.0.1:{}/no-scheme", "",                        "file:relative/path.json",
      "file://elsewhere/etc/hosts", "http://127.0.0.1:{}/with space"};
  for (std::string url : refused) {
    // Puts the running server's port into the addresses that have a place for it. A request
    // wrongly let through would then reach this server, where the counts below would show it.
    if (auto at = url.find("{}"); at != std::string::npos) url.replace(at, 2, port);
    auto request = WebRequest::Get(url);
    // Checked without waiting: the refusal has to be settled by the time Get returns.
    ASSERT_TRUE(request->IsDone()) << url;
    EXPECT_TRUE(StartsWith(request->Error(), "unsupported")) << url << " -> " << request->Error();
    EXPECT_TRUE(request->Bytes().empty()) << url;
  }
  EXPECT_EQ(server_.RequestCount("/with space"), 0);
  EXPECT_EQ(server_.RequestCount("/no-scheme"), 0);
}

TEST_F(WebRequestTest, AbortFinishesAtOnceAndFreesTheWorker) {
  server_.Route("/slow", {.body = "late", .delayMs = 60000});
  auto request = WebRequest::Get(server_.Url("/slow"));
  // Let the transfer reach the server so the abort hits a live connection.
  for (int i = 0; i < 5000 && server_.RequestCount("/slow") == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Stops here if the request did not arrive, since aborting one that is still queued would not
  // test a live connection.
  ASSERT_EQ(server_.RequestCount("/slow"), 1);
  request->Abort();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), "aborted");
  EXPECT_TRUE(request->Bytes().empty());
  // The pool is given five seconds and the server holds its reply for sixty, so the count only
  // reaches zero in time if the abort really stops the transfer.
  EXPECT_TRUE(WaitIdle());
  EXPECT_FALSE(log_.Contains(LogLevel::Warning, "/slow")) << "an abort is not a failure";

  server_.Route("/done", {.body = "ok"});
  auto done = Fetch(server_.Url("/done"));
  done->Abort();  // too late: the result stays
  EXPECT_EQ(done->Error(), "");
  EXPECT_EQ(done->Text(), "ok");
}

TEST_F(WebRequestTest, DroppingTheLastHandleAbandonsTheTransfer) {
  server_.Route("/slow", {.body = "late", .delayMs = 60000});
  // The returned pointer is the only handle and dies at the end of the statement. Nobody can read
  // the result after that, so the client must give up the transfer, whether it is queued or
  // already running.
  for (int i = 0; i < 3; ++i) WebRequest::Get(server_.Url("/slow"));  // handles dropped at once
  EXPECT_TRUE(WaitIdle());
}

TEST_F(WebRequestTest, ManyRequestsAtOnceEachGetTheirOwnBody) {
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (int i = 0; i < 12; ++i) {
    std::string path = "/item" + std::to_string(i);
    // Delays of 0, 1 and 2 ms in turn let replies overtake one another, and a body that names its
    // path shows a mix-up.
    server_.Route(path, {.body = "body of " + path, .delayMs = i % 3});
    requests.push_back(WebRequest::Get(server_.Url(path)));
  }
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(WaitDone(*requests[i]));
    EXPECT_EQ(requests[i]->Text(), "body of /item" + std::to_string(i));
  }
}

TEST_F(WebRequestTest, ShutdownStopsEverythingAndTheClientStartsAgain) {
  server_.Route("/slow", {.body = "late", .delayMs = 60000});
  std::vector<std::shared_ptr<WebRequest>> requests;
  // More than the workers can take: some are in flight, the rest queued.
  for (std::size_t i = 0; i < WebClient::kWorkerCount + 2; ++i) requests.push_back(WebRequest::Get(server_.Url("/slow")));
  // Goes on once as many requests as there are workers have reached the server. The two extra ones
  // cannot get there, because no worker comes free while the replies are held back.
  for (int i = 0; i < 5000 && server_.RequestCount("/slow") < static_cast<int>(WebClient::kWorkerCount); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  WebClient::Shutdown();
  // There is no wait here: Shutdown must have finished running and queued requests alike before it
  // returns.
  for (const auto& request : requests) {
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "web client shut down");
  }
  EXPECT_EQ(WebClient::PendingCount(), 0u);

  server_.Route("/after", {.body = "again"});
  // A shutdown is not final, and no restart call is needed: the next request brings the client
  // back.
  auto after = Fetch(server_.Url("/after"));
  EXPECT_EQ(after->Text(), "again");
}

}  // namespace
}  // namespace engine
