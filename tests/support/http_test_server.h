#pragma once
// A real HTTP server on the loopback address for tests of the web client: it listens on
// 127.0.0.1 at a free port chosen by the system, runs on its own threads from construction until
// Stop() or destruction, and answers GET requests from scripted routes and from a folder.
// Each connection carries one request and is then closed, so stopping never waits for idle
// keep-alive connections.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine::test {

// What a scripted route answers.
struct TestResponse {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  // Milliseconds the server waits before it answers (cut short when the server stops).
  int delayMs = 0;
  // Announces a Content-Length larger than the body, sends the body and closes the connection.
  bool truncate = false;
  // When non-zero the body is this many 'x' bytes instead of `body`, streamed in pieces.
  std::size_t repeatBytes = 0;
  // Sends the body in chunked transfer encoding, so no length is announced in advance.
  bool chunked = false;
  // When non-empty, sent as the Location header (give a 3xx status to make it a redirect).
  std::string location;
};

class HttpTestServer {
 public:
  // Binds 127.0.0.1 on a free port and starts serving. Throws std::runtime_error if it cannot.
  HttpTestServer();
  ~HttpTestServer();  // Stop()
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  // Stops listening, cuts short delayed answers and joins the server's threads. Idempotent.
  // Afterwards nothing listens on Port() (until the system hands the port to someone else).
  void Stop();

  int Port() const;
  // "http://127.0.0.1:PORT" followed by `path` (a '/' is put in front when missing).
  std::string Url(std::string_view path) const;

  // Serves the files under `root`: GET /a/b.json returns root/a/b.json with a content type from
  // its extension; any path with a ".." segment, or naming no regular file, gets a 404.
  void ServeFolder(std::filesystem::path root);

  // Answers GET `path` (the path part only, e.g. "/pushMsg.json") with `response`, replacing an
  // earlier route of the same path. Routes are looked up before the folder.
  void Route(std::string path, TestResponse response);

  // Number of requests received for `path` (any method, query string ignored).
  int RequestCount(std::string_view path) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine::test
