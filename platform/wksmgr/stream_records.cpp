// Stream-class and chemistry records laid out in the host's part of WKS_PLEX.
#include <cstring>
#include <stdexcept>

#include "qrorb/host_records.hpp"
#include "qrorb/host_streams.hpp"
#include "qrorb/wksmgr.h"

namespace qrorb::host {

namespace {

// A name word: four characters in its first four bytes, every other byte blank.
std::int64_t name_word(const std::string& name, std::size_t from) {
  char bytes[8];
  std::memset(bytes, ' ', sizeof bytes);
  for (std::size_t i = 0; i < 4 && from + i < name.size(); ++i) bytes[i] = name[from + i];
  std::int64_t w;
  std::memcpy(&w, bytes, sizeof w);
  return w;
}

void put(std::int64_t& pos, std::int64_t v) { WKS_PLEX[pos++ - 1].i = v; }
void put_real(std::int64_t& pos, double v) { WKS_PLEX[pos++ - 1].r = v; }

}  // namespace

std::int64_t add_stream_class(const std::vector<Substream>& subs) {
  const auto nss = static_cast<std::int64_t>(subs.size());
  for (const auto& s : subs)
    if (s.name.size() > 8) throw std::invalid_argument("substream name longer than 8 characters: " + s.name);
  const std::int64_t s = plex_reserve(1 + 3 * nss);
  if (s == 0) return 0;
  std::int64_t pos = s;
  put(pos, nss);
  for (const auto& sub : subs) put(pos, sub.index);
  for (const auto& sub : subs) {
    put(pos, name_word(sub.name, 0));
    put(pos, name_word(sub.name, 4));
  }
  return s;
}

std::int64_t add_chemistry(const Chemistry& c) {
  const std::int64_t nr = c.reactions_of_kind[0] + c.reactions_of_kind[1] + c.reactions_of_kind[2];
  const auto nc = static_cast<std::int64_t>(c.class_codes.size());
  const auto ns = static_cast<std::int64_t>(c.salt_lists[0].size());
  auto sized = [](const auto& v, std::int64_t n) { return static_cast<std::int64_t>(v.size()) == n; };
  bool ok = nr >= 0 && sized(c.salt_lists[1], ns) && sized(c.salt_lists[2], ns) && sized(c.coefficients, nc * nr) &&
            sized(c.second_matrix, nc * nr) && sized(c.reaction_reals, nr);
  for (const auto& l : c.reaction_lists) ok = ok && sized(l, nr);
  if (!ok) throw std::invalid_argument("chemistry record: list lengths disagree with its counts");

  const std::int64_t ints = 6 + nc + 3 * ns + 4 * nr + static_cast<std::int64_t>(c.extra_integers.size());
  const std::int64_t reals = 2 * nc * nr + nr + static_cast<std::int64_t>(c.extra_reals.size());
  const std::int64_t b = plex_reserve(ints + reals);
  if (b == 0) return 0;
  std::int64_t pos = b;
  put(pos, b + ints);  // P, the position of the real block
  put(pos, nr);
  for (auto k : c.reactions_of_kind) put(pos, k);
  put(pos, ns);
  for (auto v : c.class_codes) put(pos, v);
  for (const auto& l : c.salt_lists)
    for (auto v : l) put(pos, v);
  for (const auto& l : c.reaction_lists)
    for (auto v : l) put(pos, v);
  for (auto v : c.extra_integers) put(pos, v);
  for (auto v : c.coefficients) put_real(pos, v);
  for (auto v : c.second_matrix) put_real(pos, v);
  for (auto v : c.reaction_reals) put_real(pos, v);
  for (auto v : c.extra_reals) put_real(pos, v);
  return b;
}

}  // namespace qrorb::host
