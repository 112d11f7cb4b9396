#pragma once
// The process-wide pool behind WebRequest: two worker threads, each running one libcurl
// transfer at a time, started by the first request. Requests queue in the order they were made.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class WebRequest;

class WebClient {
 public:
  // Number of transfers that run at the same time.
  static constexpr std::size_t kWorkerCount = 2;

  // Aborts every transfer in flight (promptly: the workers are woken, not waited out), fails the
  // queued requests with "web client shut down", and joins the worker threads. Called by the
  // program before it exits and, as a safety net, at process exit. A request made afterwards
  // starts the pool again, except after process exit has begun.
  static void Shutdown();

  // Number of requests queued or in flight. For tests and diagnostics.
  static std::size_t PendingCount();
  // Blocks until no request is queued or in flight, or `limitSeconds` of real time have passed;
  // true when idle. For tests, which finish background work this way instead of sleeping.
  static bool WaitUntilIdle(double limitSeconds);

 private:
  friend class WebRequest;
  // Queues `request` for a worker, starting the pool when needed.
  static void Submit(std::shared_ptr<WebRequest> request);
  // Wakes the workers so that they notice an abort flag at once.
  static void WakeWorkers();
  // Stores the outcome into `request`, logs a failure and publishes the result to the main thread.
  static void Finish(WebRequest& request, long responseCode, std::vector<std::uint8_t>&& bytes,
                     std::string error);
  struct Pool;
  static Pool& ThePool();  // never destroyed: requests may be made from static destructors
  static void RunWorker(Pool& pool, std::size_t index);
  static void Transfer(Pool& pool, std::size_t index, const std::shared_ptr<WebRequest>& request);
};

}  // namespace engine
