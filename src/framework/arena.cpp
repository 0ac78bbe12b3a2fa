#include "framework/arena.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/twin.h"

namespace qrorb::twin {
namespace {

// Blocks of values used as a stack: (block, used) is the first free value. Blocks after the
// current one hold nothing live, so a block too small for a request can be replaced.
struct Pool {
  std::vector<std::unique_ptr<ad::Fwd[]>> blocks;
  std::vector<std::size_t> sizes;
  std::size_t block = 0, used = 0;
};

Pool& pool() {
  static Pool p;
  return p;
}

constexpr std::size_t kFirstBlock = 256;

}  // namespace

Frame::Frame() : block_(pool().block), used_(pool().used) {}

Frame::~Frame() {
  pool().block = block_;
  pool().used = used_;
}

std::span<ad::Fwd> Frame::take(std::int64_t count) {
  if (count <= 0) return {};
  const auto n = static_cast<std::size_t>(count);
  Pool& p = pool();
  if (p.block >= p.blocks.size() || p.used + n > p.sizes[p.block]) {
    // Move on to a block of its own unless the current one is empty and can be replaced.
    const std::size_t next = p.block < p.blocks.size() && p.used > 0 ? p.block + 1 : p.block;
    if (next >= p.blocks.size() || p.sizes[next] < n) {
      const std::size_t size = std::max({n, kFirstBlock, next > 0 ? 2 * p.sizes[next - 1] : 0});
      if (next >= p.blocks.size()) {
        p.blocks.emplace_back();
        p.sizes.push_back(0);
      }
      p.blocks[next] = std::make_unique<ad::Fwd[]>(size);
      p.sizes[next] = size;
    }
    p.block = next;
    p.used = 0;
  }
  ad::Fwd* first = p.blocks[p.block].get() + p.used;
  p.used += n;
  return {first, n};
}

std::span<ad::Fwd> Frame::zeros(std::int64_t n) {
  auto s = take(n);
  for (auto& x : s) x = 0.0;
  return s;
}

std::span<ad::Fwd> Frame::in(const double* value, const double* deriv, std::int64_t ld, std::int64_t n) {
  auto s = take(n);
  const int w = ad::width();
  for (std::size_t j = 0; j < s.size(); ++j) {
    s[j].v = value[j];
    const double* col = deriv + static_cast<std::int64_t>(j) * ld;
    for (int i = 0; i < w; ++i) s[j].d[i] = col[i];
  }
  return s;
}

std::span<ad::Fwd> Frame::constants(const double* value, std::int64_t n) {
  auto s = take(n);
  for (std::size_t j = 0; j < s.size(); ++j) s[j] = value[j];
  return s;
}

void out(std::span<const ad::Fwd> x, double* value, double* deriv, std::int64_t ld) {
  for (std::size_t j = 0; j < x.size(); ++j) twin::out(x[j], value, deriv, ld, static_cast<std::int64_t>(j) + 1);
}

std::size_t arena_capacity() {
  std::size_t total = 0;
  for (std::size_t s : pool().sizes) total += s;
  return total;
}

}  // namespace qrorb::twin
