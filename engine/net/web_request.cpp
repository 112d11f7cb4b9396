/*
 * Creates requests and gives the polling side access to their outcome. Get checks the address
 * first: a refused one is finished on the spot, the others go to WebClient::Submit, and a worker
 * later fills the result fields and sets done_. The accessors read those fields only once done_ is
 * seen and the request is not aborted. Abort hides the result for good, since aborted_ is never
 * cleared.
 */
#include "engine/net/web_request.h"

#include <cctype>
#include <string_view>

#include "engine/image/image_codec.h"
#include "engine/net/web_client.h"

namespace engine {
namespace {

// The accessors return references, so their answers for unfinished or aborted requests need
// storage that outlives the call.
const std::string kEmptyText;
const std::string kAbortedText = "aborted";
const std::vector<std::uint8_t> kEmptyBytes;

// Returns the lower-cased scheme of `url` (RFC 3986: a letter, then letters, digits, + - .,
// then ':'), or an empty string when it has none.
std::string SchemeOf(std::string_view url) {
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    scheme += static_cast<char>(std::tolower(c));
  }
  return scheme;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Empty when the client may fetch `url`; otherwise the error the request fails with.
std::string CheckAddress(std::string_view url) {
  for (char c : url) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return "unsupported address: control or space character";
  }
  std::string scheme = SchemeOf(url);
  if (scheme.empty()) return "unsupported address: no scheme";
  if (scheme == "http" || scheme == "https") return {};
  if (scheme != "file") return "unsupported scheme: " + scheme;
  // file: only names an absolute path on this machine: file:/p, file:///p or file://localhost/p.
  std::string_view rest = url.substr(5);
  if (rest.substr(0, 2) == "//") {
    std::string_view authority = rest.substr(2, rest.find('/', 2) == std::string_view::npos
                                                    ? std::string_view::npos
                                                    : rest.find('/', 2) - 2);
    if (!authority.empty() && !EqualsNoCase(authority, "localhost")) {
      return "unsupported address: file: addresses must name a path on this machine";
    }
    rest = rest.substr(2 + authority.size());
  }
  if (rest.empty() || rest[0] != '/') return "unsupported address: file: addresses need an absolute path";
  return {};
}

}  // namespace

WebRequest::WebRequest(std::string url, WebRequestOptions options)
    : url_(std::move(url)), options_(options) {}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options) {
  // Uses new because std::make_shared cannot reach the private constructor.
  std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), options));
  std::string refusal = CheckAddress(request->url_);
  if (!refusal.empty()) {
    WebClient::Finish(*request, 0, {}, std::move(refusal));
    return request;
  }
  WebClient::Submit(request);
  return request;
}

bool WebRequest::IsDone() const {
  // Relaxed is enough for the abort flag, which gives access to no other data; done_ needs acquire
  // because the result fields are read after it.
  return aborted_.load(std::memory_order_relaxed) || done_.load(std::memory_order_acquire);
}

bool WebRequest::HasResult() const {
  return !aborted_.load(std::memory_order_relaxed) && done_.load(std::memory_order_acquire);
}

const std::string& WebRequest::Error() const {
  if (aborted_.load(std::memory_order_relaxed)) return kAbortedText;
  return HasResult() ? error_ : kEmptyText;
}

long WebRequest::ResponseCode() const { return HasResult() ? responseCode_ : 0; }

const std::vector<std::uint8_t>& WebRequest::Bytes() const { return HasResult() ? bytes_ : kEmptyBytes; }

std::string WebRequest::Text() const {
  const std::vector<std::uint8_t>& bytes = Bytes();
  return std::string(bytes.begin(), bytes.end());
}

bool WebRequest::Texture(Bitmap& out, std::string* error) const {
  out = Bitmap{};
  if (!IsDone()) {
    if (error) *error = "request not finished: " + url_;
    return false;
  }
  if (!Error().empty()) {
    if (error) *error = Error();
    return false;
  }
  std::string why;
  // Done with an empty Error() means not aborted either, so bytes_ may be read directly.
  if (!DecodeImage(bytes_, out, &why)) {
    if (error) *error = "not a picture: " + why;
    return false;
  }
  return true;
}

void WebRequest::Abort() {
  // A finished request keeps its result. If the worker finishes between this check and the store,
  // the abort wins and the result stays hidden.
  if (done_.load(std::memory_order_acquire)) return;
  aborted_.store(true, std::memory_order_relaxed);
  WebClient::WakeWorkers();
}

}  // namespace engine
