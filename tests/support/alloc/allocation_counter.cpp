/*
 * Backs the plain, array and nothrow forms of new with malloc, and while counting is on adds one
 * to a shared atomic counter per request. The array forms forward to the single-object ones, so an
 * allocation counts once. Switching counting on leaves the old total in place: a measurement
 * resets the counter, switches counting on, runs the code, switches it off and reads the total.
 */
#include "tests/support/alloc/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

void SetAllocationCounting(bool on) { gCounting.store(on, std::memory_order_relaxed); }
long AllocationCount() { return gAllocations.load(std::memory_order_relaxed); }
void ResetAllocationCount() { gAllocations.store(0, std::memory_order_relaxed); }

void* operator new(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhausted memory here; asking for one byte
  // keeps a zero-size new from throwing.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow forms too (std::stable_sort's buffer uses them): every form that reaches
// operator delete below must come from malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
