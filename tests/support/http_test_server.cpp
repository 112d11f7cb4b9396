// Debian builds libcpp-httplib with these options and its header lays out Request differently
// without them, so they must be set before the include to match the library.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <httplib.h>

#include "tests/support/http_test_server.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace engine::test {

// Shared between the test's thread and the server's threads. It lives on the heap behind state_,
// and the server's callbacks hold a reference to it, so it has to outlive the join in Stop().
// `port` is written before the thread starts, which is why it is read without the mutex.
struct HttpTestServer::State {
  httplib::Server server;
  std::thread thread;
  int port = -1;

  mutable std::mutex mutex;  // everything below
  std::condition_variable stopped;
  bool stopping = false;
  std::map<std::string, TestResponse, std::less<>> routes;
  std::optional<std::filesystem::path> folder;
  // std::less<> lets RequestCount look up a string_view without building a string.
  std::map<std::string, int, std::less<>> counts;

  void Handle(const httplib::Request& request, httplib::Response& response);
  void Answer(const TestResponse& scripted, httplib::Response& response);
  bool ServeFile(const std::filesystem::path& root, const std::string& path, httplib::Response& response);
  void Sleep(int milliseconds);
};

namespace {

std::string ContentTypeFor(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // Lower-cased so that "A.PNG" gets image/png too. The lambda takes unsigned char because tolower
  // is undefined for negative values.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".json") return "application/json";
  if (ext == ".txt") return "text/plain; charset=utf-8";
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".svg") return "image/svg+xml";
  return "application/octet-stream";
}

// Splits the decoded request path into segments; false when one of them could climb out of the
// served folder or is not a plain name.
bool SafeSegments(const std::string& path, std::filesystem::path& relative) {
  if (path.empty() || path[0] != '/') return false;
  std::size_t start = 1;
  // `<=` lets a trailing slash yield one last empty segment, which is skipped: "/a//./b.json"
  // becomes a/b.json and "/a/" becomes a. "/" leaves `relative` empty and is refused.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string segment = path.substr(start, end - start);
    // A backslash separates folders on some platforms, and a NUL would end the name early in the
    // system call, so neither may be part of a segment.
    if (segment == ".." || segment.find('\\') != std::string::npos || segment.find('\0') != std::string::npos) {
      return false;
    }
    if (!segment.empty() && segment != ".") relative /= segment;
    start = end + 1;
  }
  return !relative.empty();
}

}  // namespace

// Waits on the condition variable instead of sleeping, so Stop() can wake it. The wait releases
// the mutex, and other requests go on meanwhile. If `stopping` is already set it returns at once.
void HttpTestServer::State::Sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  std::unique_lock lock(mutex);
  stopped.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return stopping; });
}

void HttpTestServer::State::Answer(const TestResponse& scripted, httplib::Response& response) {
  response.status = scripted.status;
  if (!scripted.location.empty()) response.set_header("Location", scripted.location);
  if (!scripted.truncate && !scripted.chunked && scripted.repeatBytes == 0) {
    response.set_content(scripted.body, scripted.contentType);
    return;
  }
  const std::size_t repeat = scripted.repeatBytes;
  // The providers run after this function has returned and the caller's TestResponse is gone, so
  // they capture copies, not references.
  const std::string body = scripted.body;
  const std::size_t actual = repeat ? repeat : body.size();
  // Writes the next piece of the body at `offset`: at most 64 KiB, so big bodies stream.
  auto piece = [repeat, body, actual](std::size_t offset, httplib::DataSink& sink) {
    static const std::string kChunk(64 * 1024, 'x');
    // With repeatBytes = 150000 the calls write 65536, 65536 and 18928 bytes. `offset` must be
    // below `actual`, or the unsigned subtraction would wrap; both callers check that first.
    std::size_t n = std::min(actual - offset, kChunk.size());
    return sink.write(repeat ? kChunk.data() : body.data() + offset, n);
  };
  // Tested before truncation, so a response with both flags set is sent chunked and in full.
  if (scripted.chunked) {
    response.set_chunked_content_provider(scripted.contentType,
                                          [piece, actual](std::size_t offset, httplib::DataSink& sink) {
                                            // No length was announced, so the provider is called
                                            // until it reports done(). An empty body is done on
                                            // the first call.
                                            if (offset >= actual) {
                                              sink.done();
                                              return true;
                                            }
                                            return piece(offset, sink);
                                          });
    return;
  }
  // httplib sends the announced length in the headers, then calls the provider; a provider that
  // returns false makes it close the connection at that point.
  const std::size_t announced = scripted.truncate ? actual + 1024 : actual;
  response.set_content_provider(announced, scripted.contentType,
                                [piece, actual](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                  // A truncated body of 5 bytes announces 1029: the first call
                                  // writes the 5, the next arrives at offset 5 and ends here.
                                  // Without truncation the announced length is used up before this
                                  // can happen.
                                  if (offset >= actual) return false;  // truncating: cut it short
                                  return piece(offset, sink);
                                });
}

bool HttpTestServer::State::ServeFile(const std::filesystem::path& root, const std::string& path,
                                      httplib::Response& response) {
  std::filesystem::path relative;
  if (!SafeSegments(path, relative)) return false;
  std::filesystem::path file = root / relative;
  std::error_code ec;
  // The error_code form turns a missing file or a failed lookup into false, and so into a 404,
  // instead of an exception on a server thread.
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  response.status = 200;
  response.set_content(content.str(), ContentTypeFor(file));
  return true;
}

// Counts the request and copies what it needs under the lock, then answers without it. Sleep()
// locks the same mutex, so holding it here would deadlock, and a delayed answer would also block
// Route() and RequestCount().
void HttpTestServer::State::Handle(const httplib::Request& request, httplib::Response& response) {
  std::optional<TestResponse> scripted;
  std::optional<std::filesystem::path> root;
  {
    std::lock_guard lock(mutex);
    // Counted before the method check, so a POST that gets 405 still shows up in RequestCount.
    ++counts[request.path];
    if (auto it = routes.find(request.path); it != routes.end()) scripted = it->second;
    root = folder;
  }
  if (request.method != "GET" && request.method != "HEAD") {
    response.status = 405;
    response.set_content("method not allowed", "text/plain");
    return;
  }
  if (scripted) {
    Sleep(scripted->delayMs);
    Answer(*scripted, response);
    return;
  }
  if (root && ServeFile(*root, request.path, response)) return;
  response.status = 404;
  response.set_content("not found", "text/plain");
}

HttpTestServer::HttpTestServer() : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.server.set_keep_alive_max_count(1);
  s.server.set_keep_alive_timeout(1);
  // Handled ends httplib's processing before its own routing, so requests of whatever path or
  // method are answered by Handle() alone.
  s.server.set_pre_routing_handler([&s](const httplib::Request& request, httplib::Response& response) {
    s.Handle(request, response);
    return httplib::Server::HandlerResponse::Handled;
  });
  // Bound before the thread starts, so a failure can be thrown from here with nothing to join, and
  // the port is known once the constructor returns.
  s.port = s.server.bind_to_any_port("127.0.0.1");
  if (s.port <= 0) throw std::runtime_error("HttpTestServer: cannot bind 127.0.0.1");
  s.thread = std::thread([&s] { s.server.listen_after_bind(); });
  // stop() only takes effect once the accept loop runs; wait for it so Stop() is never lost.
  for (int i = 0; i < 5000 && !s.server.is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!s.server.is_running()) {
    // A constructor that throws does not run its destructor, and destroying a joinable std::thread
    // ends the process, so the thread is joined here.
    Stop();
    throw std::runtime_error("HttpTestServer: server did not start");
  }
}

HttpTestServer::~HttpTestServer() { Stop(); }

void HttpTestServer::Stop() {
  State& s = *state_;
  {
    std::lock_guard lock(s.mutex);
    // Set under the mutex so that a Sleep() between its check and its wait cannot miss the
    // notification. Waking the delayed answers comes before the join, which would otherwise sit
    // out their delays.
    s.stopping = true;
  }
  s.stopped.notify_all();
  s.server.stop();
  // A second call finds the thread no longer joinable and does nothing more.
  if (s.thread.joinable()) s.thread.join();
}

int HttpTestServer::Port() const { return state_->port; }

std::string HttpTestServer::Url(std::string_view path) const {
  std::string url = "http://127.0.0.1:" + std::to_string(state_->port);
  if (path.empty() || path.front() != '/') url += '/';
  url += path;
  return url;
}

void HttpTestServer::ServeFolder(std::filesystem::path root) {
  std::lock_guard lock(state_->mutex);
  state_->folder = std::move(root);
}

void HttpTestServer::Route(std::string path, TestResponse response) {
  // Request paths begin with '/', and Handle() compares the whole string, so "a.json" is stored as
  // "/a.json".
  if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
  std::lock_guard lock(state_->mutex);
  state_->routes[std::move(path)] = std::move(response);
}

// `path` is matched as given: no '/' is added here, unlike in Route(). Using find keeps a query
// from creating an entry.
int HttpTestServer::RequestCount(std::string_view path) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->counts.find(path);
  return it == state_->counts.end() ? 0 : it->second;
}

}  // namespace engine::test
