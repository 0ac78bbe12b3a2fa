#include "alloc_count.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
long g_count = 0;  // benchmarks run on one thread
}

long bench_alloc::count() { return g_count; }

void* operator new(std::size_t n) {
  ++g_count;
  if (void* p = std::malloc(n > 0 ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The no-throw forms too (std::stable_sort's temporary buffer takes one and gives it back through
// the sized delete above): every block then comes from malloc and goes back to free.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++g_count;
  return std::malloc(n > 0 ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
