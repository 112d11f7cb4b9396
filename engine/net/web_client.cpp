/*
 * Runs web and file transfers on a fixed set of threads. Submit queues a request and starts the
 * threads when none are running; RunWorker takes requests from the front and gives each to
 * Transfer, which drives libcurl and ends in Finish, where the result is written and published.
 * One mutex guards the queue, the in-flight count and the run flags, while stopping and the
 * per-request abort flag are atomics that a running transfer polls. Shutdown raises stopping,
 * wakes and joins the threads, then fails what is still queued and frees the handles.
 */
#include "engine/net/web_client.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/log/log.h"
#include "engine/net/web_request.h"

namespace engine {

struct WebClient::Pool {
  struct Worker {
    std::thread thread;
    CURLM* multi = nullptr;  // keeps the connection and name caches between transfers
    CURL* easy = nullptr;
  };

  std::mutex shutdownMutex;  // one Shutdown at a time
  std::mutex mutex;          // everything below
  std::condition_variable wake;
  std::condition_variable idle;  // signalled when the last queued or running transfer ends
  std::deque<std::shared_ptr<WebRequest>> queue;
  std::vector<Worker> workers;
  // Raised under the same lock that pops the queue, so a request is always in one of the two
  // counts and WaitUntilIdle cannot see a false idle in between.
  std::size_t inFlight = 0;
  bool running = false;
  bool closed = false;  // process exit has begun: no restart
  std::atomic<bool> stopping{false};
};

namespace {

// The body being received, with the size cap enforced as bytes arrive.
struct Download {
  std::vector<std::uint8_t> body;
  std::size_t cap = 0;
  bool overCap = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& download = *static_cast<Download*>(user);
  std::size_t n = size * count;
  // The body never grows past the cap, so the subtraction cannot wrap. With a cap of 10 and 8
  // bytes held, a chunk of 2 is taken and a chunk of 3 is refused.
  if (n > download.cap - download.body.size()) {
    download.overCap = true;
    return 0;  // less than offered: libcurl stops with CURLE_WRITE_ERROR
  }
  download.body.insert(download.body.end(), data, data + n);
  return n;
}

// State the progress callback looks at to stop a transfer early.
struct StopCheck {
  // Points at the worker's own handle; a copy would raise the use count and hide that the callers
  // have let go.
  const std::shared_ptr<WebRequest>* request;
  const std::atomic<bool>* aborted;
  const std::atomic<bool>* stopping;
  bool Stop() const {
    // A use count of one means the worker holds the only handle left: nobody will read the result.
    return stopping->load(std::memory_order_relaxed) || aborted->load(std::memory_order_relaxed) ||
           request->use_count() == 1;
  }
};

// A nonzero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, which Transfer
// treats like its own stop check.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const StopCheck*>(user)->Stop() ? 1 : 0;
}

// libcurl reads 0 as its default or as no limit, so a tiny positive time must not round down to
// it: 0.0004 s becomes 1, while 2.5 s becomes 2500. The upper bound fits a 32-bit long.
long Milliseconds(double seconds) {
  if (seconds <= 0) return 0;
  double ms = seconds * 1000.0;
  if (ms < 1) return 1;
  if (ms > 1e9) return 1000000000L;
  return static_cast<long>(ms);
}

std::string DecodedFilePath(const std::string& url) {
  std::string path = url;
  if (CURLU* parsed = curl_url()) {
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
      char* decoded = nullptr;
      if (curl_url_get(parsed, CURLUPART_PATH, &decoded, CURLU_URLDECODE) == CURLUE_OK && decoded) path = decoded;
      curl_free(decoded);
    }
    curl_url_cleanup(parsed);
  }
  return path;
}

// Get has already checked the scheme, so the first five characters decide.
bool IsFileAddress(const std::string& url) {
  static const char kFile[] = "file:";
  if (url.size() < 5) return false;
  for (std::size_t i = 0; i < 5; ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != kFile[i]) return false;
  }
  return true;
}

// The buffer stays empty for errors libcurl has no details on; the generic text of the code is
// used then.
std::string Detail(CURLcode code, const char* buffer) {
  return (buffer && *buffer) ? std::string(buffer) : std::string(curl_easy_strerror(code));
}

std::string DescribeFailure(CURLcode code, const char* buffer, const std::string& url, const Download& download) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return "could not resolve host: " + Detail(code, buffer);
    case CURLE_COULDNT_CONNECT: return "could not connect: " + Detail(code, buffer);
    case CURLE_OPERATION_TIMEDOUT: return "timed out: " + Detail(code, buffer);
    case CURLE_FILESIZE_EXCEEDED: return "body larger than " + std::to_string(download.cap) + " bytes";
    case CURLE_WRITE_ERROR:
      // Only OnBody sets overCap, so a write error without it falls through to the general text.
      if (download.overCap) return "body larger than " + std::to_string(download.cap) + " bytes";
      break;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return "transfer ended early: " + Detail(code, buffer);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR: return "TLS error: " + Detail(code, buffer);
    case CURLE_TOO_MANY_REDIRECTS: return "too many redirects: " + Detail(code, buffer);
    case CURLE_UNSUPPORTED_PROTOCOL: return "unsupported scheme: " + Detail(code, buffer);
    case CURLE_URL_MALFORMAT: return "unsupported address: " + Detail(code, buffer);
    case CURLE_FILE_COULDNT_READ_FILE: return "file not found: " + DecodedFilePath(url);
    default: break;
  }
  return "transfer failed: " + Detail(code, buffer);
}

}  // namespace

WebClient::Pool& WebClient::ThePool() {
  static Pool* pool = new Pool();
  return *pool;
}

void WebClient::Finish(WebRequest& request, long responseCode, std::vector<std::uint8_t>&& bytes, std::string error) {
  if (!error.empty()) {
    bytes.clear();
    // Stopping on purpose (Abort, a dropped handle, shutdown) is not a failure worth a warning.
    bool deliberate = request.aborted_.load(std::memory_order_relaxed) || error == "aborted" ||
                      error == "web client shut down";
    if (deliberate) Log::Debug("web request stopped: ", request.url_, ": ", error);
    else Log::Warning("web request failed: ", request.url_, ": ", error);
  }
  request.responseCode_ = responseCode;
  request.bytes_ = std::move(bytes);
  request.error_ = std::move(error);
  // Must stay the last store: its release pairs with the acquire in IsDone and HasResult, so a
  // thread that sees done_ also sees the three fields written above.
  request.done_.store(true, std::memory_order_release);
}

void WebClient::Submit(std::shared_ptr<WebRequest> request) {
  Pool& pool = ThePool();
  std::unique_lock lock(pool.mutex);
  if (pool.closed) {
    lock.unlock();
    Finish(*request, 0, {}, "web client shut down");
    return;
  }
  if (!pool.running) {
    static std::once_flag atExit;
    // Registered once, however often the pool restarts. closed is set before Shutdown runs, so a
    // request made in between is refused instead of starting new threads.
    std::call_once(atExit, [] {
      std::atexit([] {
        Pool& p = ThePool();
        {
          std::lock_guard guard(p.mutex);
          p.closed = true;
        }
        Shutdown();
      });
    });
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // The vector gets its final size before the first thread starts, because workers index it
    // without the lock and a later resize could move its elements.
    pool.workers.resize(kWorkerCount);
    for (Pool::Worker& worker : pool.workers) {
      worker.multi = curl_multi_init();
      worker.easy = curl_easy_init();
    }
    for (std::size_t i = 0; i < pool.workers.size(); ++i) {
      // A new thread blocks on the mutex held here until the first request is in the queue.
      pool.workers[i].thread = std::thread([&pool, i] { RunWorker(pool, i); });
    }
    pool.running = true;
  }
  pool.queue.push_back(std::move(request));
  lock.unlock();
  pool.wake.notify_one();
}

// The pool does not record which worker runs which request, so all are woken; those not concerned
// just go on polling. Holding the lock keeps the handles alive, since Shutdown takes them out of
// the pool under the same lock before freeing them.
void WebClient::WakeWorkers() {
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  if (!pool.running) return;
  for (Pool::Worker& worker : pool.workers) {
    if (worker.multi) curl_multi_wakeup(worker.multi);
  }
}

std::size_t WebClient::PendingCount() {
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  return pool.queue.size() + pool.inFlight;
}

bool WebClient::WaitUntilIdle(double limitSeconds) {
  Pool& pool = ThePool();
  std::unique_lock lock(pool.mutex);
  // The condition is tested before waiting, so an idle pool gives true at once even with a limit
  // of 0.
  return pool.idle.wait_for(lock, std::chrono::duration<double>(limitSeconds),
                            [&] { return pool.queue.empty() && pool.inFlight == 0; });
}

void WebClient::Shutdown() {
  Pool& pool = ThePool();
  // A second caller waits here, then finds running false and returns.
  std::lock_guard serial(pool.shutdownMutex);
  std::vector<Pool::Worker> workers;
  {
    std::lock_guard lock(pool.mutex);
    if (!pool.running) return;
    // Set under the mutex although it is atomic: otherwise a worker could test its wait condition,
    // miss the change and go to sleep just after notify_all.
    pool.stopping.store(true);
    for (Pool::Worker& worker : pool.workers) curl_multi_wakeup(worker.multi);
  }
  pool.wake.notify_all();
  // Joined without the pool mutex, because a worker needs it to lower inFlight before it can leave
  // its loop.
  for (Pool::Worker& worker : pool.workers) worker.thread.join();

  std::deque<std::shared_ptr<WebRequest>> orphans;
  {
    std::lock_guard lock(pool.mutex);
    // This also picks up requests submitted while the joins were running.
    orphans.swap(pool.queue);
    workers.swap(pool.workers);
    pool.running = false;
    // Cleared for the next start; new workers would otherwise exit at once.
    pool.stopping.store(false);
  }
  for (auto& request : orphans) Finish(*request, 0, {}, "web client shut down");
  for (Pool::Worker& worker : workers) {
    curl_easy_cleanup(worker.easy);
    curl_multi_cleanup(worker.multi);
  }
  curl_global_cleanup();
}

void WebClient::RunWorker(Pool& pool, std::size_t index) {
  while (true) {
    std::shared_ptr<WebRequest> request;
    {
      std::unique_lock lock(pool.mutex);
      pool.wake.wait(lock, [&] { return pool.stopping.load() || !pool.queue.empty(); });
      // Tested before the queue is touched, so waiting requests are left for Shutdown to fail and
      // are not drained first.
      if (pool.stopping.load()) return;
      request = std::move(pool.queue.front());
      pool.queue.pop_front();
      ++pool.inFlight;
    }
    Transfer(pool, index, request);
    // Dropped before the count falls, so the worker no longer holds the request when the pool
    // reports idle.
    request.reset();
    std::lock_guard lock(pool.mutex);
    --pool.inFlight;
    if (pool.inFlight == 0 && pool.queue.empty()) pool.idle.notify_all();
  }
}

// Each way out calls Finish exactly once; without it the request would never become done. The
// multi interface is used even for a single transfer because its wait can be interrupted from
// another thread.
void WebClient::Transfer(Pool& pool, std::size_t index, const std::shared_ptr<WebRequest>& request) {
  WebRequest& r = *request;
  StopCheck stop{&request, &r.aborted_, &pool.stopping};
  // Catches requests that were aborted or dropped while still queued, before a connection is made.
  if (stop.Stop()) {
    Finish(r, 0, {}, pool.stopping.load() ? "web client shut down" : "aborted");
    return;
  }
  // libcurl reads a folder as an empty body and a device without end; only plain files count.
  if (IsFileAddress(r.url_)) {
    std::string path = DecodedFilePath(r.url_);
    std::error_code ec;
    // With the error_code overload a file system error gives false here instead of an exception
    // leaving the thread.
    if (!std::filesystem::is_regular_file(path, ec)) {
      Finish(r, 0, {}, "file not found: " + path);
      return;
    }
  }
  // Only this worker touches its handles while it runs; Shutdown frees them after joining.
  CURLM* multi = pool.workers[index].multi;
  CURL* easy = pool.workers[index].easy;
  if (!multi || !easy) {
    Finish(r, 0, {}, "transfer failed: libcurl could not be initialised");
    return;
  }
  // Clears the previous transfer's options, some of which point at locals of a call that has
  // returned. Live connections and the name cache survive a reset.
  curl_easy_reset(easy);

  Download download;
  download.cap = r.options_.maxBodyBytes;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  curl_easy_setopt(easy, CURLOPT_URL, r.url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // Leaves out file, so a web server cannot redirect a request to a local path.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // signals are process-wide; timeouts must not use them
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(r.options_.connectTimeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(r.options_.totalTimeoutSeconds));
  // Lets libcurl refuse a body whose announced length is already too large; OnBody catches the
  // rest. A cap of 0 switches this option off, and OnBody then refuses the first byte.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(download.cap));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // every decoding libcurl has; the cap counts decoded bytes
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Bramblet/0.1");
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &download);
  // The progress function is called only while this option is 0.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &stop);

  CURLcode result = CURLE_OK;
  bool stopped = false;
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    Finish(r, 0, {}, "transfer failed: cannot start");
    return;
  }
  while (true) {
    int running = 0;
    CURLMcode mc = curl_multi_perform(multi, &running);
    if (mc != CURLM_OK) {
      // A failure of the multi interface carries no transfer code; this one makes DescribeFailure
      // answer "transfer failed".
      result = CURLE_FAILED_INIT;
      break;
    }
    // Zero means the transfer has ended, well or badly, and the message tells which. Reading until
    // the queue is empty leaves nothing behind for the next request on this handle.
    if (running == 0) {
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) result = message->data.result;
      }
      break;
    }
    // Abort and Shutdown wake the poll below, but dropping the last outside handle wakes nobody;
    // the 200 ms limit bounds how long that goes unnoticed.
    if (stop.Stop()) {
      stopped = true;
      break;
    }
    // Sleeps until the socket is ready, a timer of libcurl's is due, or Abort/Shutdown wakes us.
    curl_multi_poll(multi, nullptr, 0, 200, nullptr);
  }
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  // Must happen before returning: a handle still attached could not be added for the next request,
  // and its options point at locals of this call.
  curl_multi_remove_handle(multi, easy);

  if (stopped || result == CURLE_ABORTED_BY_CALLBACK) {
    Finish(r, 0, {}, pool.stopping.load() ? "web client shut down" : "aborted");
    return;
  }
  if (result != CURLE_OK) {
    Finish(r, status, {}, DescribeFailure(result, errorBuffer, r.url_, download));
    return;
  }
  // To libcurl an HTTP error page is a completed transfer, so the status is checked here and the
  // page is discarded. A file: transfer has status 0 and passes.
  if (status >= 400) {
    Finish(r, status, {}, "HTTP " + std::to_string(status));
    return;
  }
  Finish(r, status, std::move(download.body), {});
}

}  // namespace engine
