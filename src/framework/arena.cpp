#include "framework/arena.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/twin.h"

namespace qrorb::twin {
namespace {

// Blocks of values used as a stack: (block, used) is the first free value. Blocks after the
// current one hold nothing live, so a block too small for a request can be replaced.
template <class V>
struct Pool {
  std::vector<std::unique_ptr<V[]>> blocks;
  std::vector<std::size_t> sizes;
  std::size_t block = 0, used = 0;
};

template <class V>
Pool<V>& pool() {
  static Pool<V> p;
  return p;
}

constexpr std::size_t kFirstBlock = 256;

}  // namespace

template <class V>
BasicFrame<V>::BasicFrame() : block_(pool<V>().block), used_(pool<V>().used) {}

template <class V>
BasicFrame<V>::~BasicFrame() {
  pool<V>().block = block_;
  pool<V>().used = used_;
}

template <class V>
std::span<V> BasicFrame<V>::take(std::int64_t count) {
  if (count <= 0) return {};
  const auto n = static_cast<std::size_t>(count);
  Pool<V>& p = pool<V>();
  if (p.block >= p.blocks.size() || p.used + n > p.sizes[p.block]) {
    // Move on to a block of its own unless the current one is empty and can be replaced.
    const std::size_t next = p.block < p.blocks.size() && p.used > 0 ? p.block + 1 : p.block;
    if (next >= p.blocks.size() || p.sizes[next] < n) {
      const std::size_t size = std::max({n, kFirstBlock, next > 0 ? 2 * p.sizes[next - 1] : 0});
      if (next >= p.blocks.size()) {
        p.blocks.emplace_back();
        p.sizes.push_back(0);
      }
      p.blocks[next] = std::make_unique<V[]>(size);
      p.sizes[next] = size;
    }
    p.block = next;
    p.used = 0;
  }
  V* first = p.blocks[p.block].get() + p.used;
  p.used += n;
  return {first, n};
}

template <class V>
std::span<V> BasicFrame<V>::zeros(std::int64_t n) {
  auto s = take(n);
  for (auto& x : s) x = 0.0;
  return s;
}

// The derivatives an active array supplies per element: the value type's own width, except for a
// fixed width above one, which holds the call's directions (the active width) and zeros past
// them (the caller's array may hold no more).
template <class V>
struct HoldsCallDirections : std::false_type {};
template <int N>
struct HoldsCallDirections<ad::FwdN<N>> : std::bool_constant<(N > 1)> {};

template <class V>
int supplied_width() {
  if constexpr (HoldsCallDirections<V>::value)
    return std::min(ad::width(), V::width());
  else
    return V::width();
}

template <class V>
std::span<V> BasicFrame<V>::in(const double* value, const double* deriv, std::int64_t ld, std::int64_t n) {
  auto s = take(n);
  const int w = supplied_width<V>(), full = V::width();
  for (std::size_t j = 0; j < s.size(); ++j) {
    s[j].v = value[j];
    const double* col = deriv + static_cast<std::int64_t>(j) * ld;
    for (int i = 0; i < w; ++i) s[j].d[i] = col[i];
    for (int i = w; i < full; ++i) s[j].d[i] = 0.0;
  }
  return s;
}

template <class V>
std::span<V> BasicFrame<V>::constants(const double* value, std::int64_t n) {
  auto s = take(n);
  for (std::size_t j = 0; j < s.size(); ++j) s[j] = value[j];
  return s;
}

template class BasicFrame<ad::Fwd>;
template class BasicFrame<ad::Fwd1>;
template class BasicFrame<ad::Fwd12>;
template class BasicFrame<ad::Fwd20>;
template class BasicFrame<ad::Fwd32>;

void out(std::span<const ad::Fwd> x, double* value, double* deriv, std::int64_t ld) {
  for (std::size_t j = 0; j < x.size(); ++j) twin::out(x[j], value, deriv, ld, static_cast<std::int64_t>(j) + 1);
}

std::size_t arena_capacity() {
  std::size_t total = 0;
  for (std::size_t s : pool<ad::Fwd>().sizes) total += s;
  return total;
}

}  // namespace qrorb::twin
