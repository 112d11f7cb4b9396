#pragma once
// One GET of a web or local address, run on the web client's worker threads and polled from the
// main thread. Game code starts it and then waits in a routine until IsDone():
//
//   auto request = engine::WebRequest::Get(baseUrl + "pushMsg.json");
//   co_await engine::WaitUntil{[&] { return request->IsDone(); }};
//   if (!request->Error().empty()) { /* feature stays off */ }
//
// Addresses: http:// and https:// (TLS peer and host name always verified; at most 5 redirects,
// only to http or https), and file:///absolute/path or file:/absolute/path for the folder that
// ships with the program. Every other scheme is refused. Addresses must already be
// percent-encoded: one holding a space or a control character is refused. Bodies are capped in
// size for every scheme.
// Failures are also written to the engine log as warnings, with the address.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/image.h"

namespace engine {

struct WebRequestOptions {
  // Seconds allowed to establish the connection (name lookup included). <= 0: libcurl's default.
  double connectTimeoutSeconds = 10;
  // Seconds allowed for the whole transfer, from start to last byte. <= 0: no limit.
  double totalTimeoutSeconds = 30;
  // A body longer than this many bytes (after content decoding) fails the request.
  std::size_t maxBodyBytes = std::size_t{8} << 20;
};

class WebRequest {
 public:
  // Starts a GET of `url` at once on a worker thread and returns its handle. An address the
  // client refuses (no scheme, an unsupported scheme, a relative file: path) gives a request
  // that is already done with an error. Dropping every handle to a running request is safe;
  // its transfer is then abandoned.
  static std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});

  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest();

  // True once the transfer has finished, failed or been aborted. Until then every accessor below
  // returns an empty value. Cheap: one atomic load.
  bool IsDone() const;

  // Empty on success. Otherwise a short English text; its first words name the kind of failure:
  // "HTTP <status>" (a status of 400 or more), "could not resolve host", "could not connect",
  // "timed out", "body larger than <n> bytes", "transfer ended early", "TLS error",
  // "too many redirects", "unsupported scheme", "unsupported address", "file not found",
  // "aborted", "web client shut down", or "transfer failed".
  const std::string& Error() const;

  // The final HTTP status (after redirects); 0 for file: addresses and when no response came.
  long ResponseCode() const;

  // The body exactly as received (after content decoding). Empty when the request failed, so a
  // truncated or refused body never reaches a caller.
  const std::vector<std::uint8_t>& Bytes() const;

  // The body as text, byte for byte (UTF-8 as the server sent it).
  std::string Text() const;

  // Decodes the body as a PNG or JPEG picture into `out`. Returns false, with a message in
  // `error` when given, if the request is not done, failed, or its body is not a decodable picture.
  bool Texture(Bitmap& out, std::string* error = nullptr) const;

  // Stops the request. From this call on IsDone() is true and Error() is "aborted"; the worker
  // drops the transfer within milliseconds. Does nothing to a request that is already done.
  void Abort();

  const std::string& Url() const { return url_; }

 private:
  friend class WebClient;
  WebRequest(std::string url, WebRequestOptions options);

  bool HasResult() const;  // done and not aborted: the worker's fields may be read

  const std::string url_;
  const WebRequestOptions options_;
  std::atomic<bool> done_{false};
  std::atomic<bool> aborted_{false};
  // Written by the worker before it sets done_ (release); read by the main thread only after it
  // has seen done_ (acquire). Never read while aborted_, since the worker may still be writing.
  std::string error_;
  long responseCode_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
