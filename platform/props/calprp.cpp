// TFMAIN_CALPRP: named property requests through the binary interface.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "props/call_state.h"
#include "props/electrolyte_phase.h"
#include "props/loaded_set.h"
#include "props/request.h"
#include "qrorb/props.h"
#include "qrorb_common/text_field.h"
#include "qrorb_common/wide_loop.h"

namespace qrorb::props {

namespace {

enum ErrorCode : qr_int {
  kOk = 0,
  kUnknownName = 1,
  kResultsTooShort = 2,
  kUnknownComponent = 3,
  kNotComputed = 4,
  kStateClamped = 5,
  kZeroComposition = 6,
  kBadPhase = 7,
};

void raise(qr_int& code, qr_int c) {
  if (code == kOk) code = c;
}

// The names of recent requests, kept parsed: a request repeating one of them is not parsed
// again (callers alternate between a few fixed lists).
struct ParsedNames {
  std::string text;
  std::int64_t len = -1;
  std::vector<NameSpec> specs;
};

// Buffers of the property call, kept across calls: a warmed-up call allocates nothing.
struct CallBuffers {
  std::array<ParsedNames, 8> recent;
  std::size_t next_slot = 0;
  std::vector<std::size_t> start;
  Mixture mix;
  std::vector<double> n, out;
  std::vector<std::vector<double>> values;
  std::vector<KeptHeat> kept;  // one per phase of the latest request, never shrunk
};

CallBuffers& buffers() {
  static CallBuffers b;
  return b;
}

}  // namespace

std::span<KeptHeat> kept_heat() { return buffers().kept; }

namespace {

// The parsed names of a names field of nn entries of len characters each.
const std::vector<NameSpec>& parsed_names(const char* names, std::size_t nn, qr_len len) {
  CallBuffers& b = buffers();
  const std::size_t bytes = names != nullptr && len > 0 ? nn * static_cast<std::size_t>(len) : 0;
  const std::string_view text(bytes > 0 ? names : "", bytes);
  for (const ParsedNames& r : b.recent)
    if (r.len == len && r.specs.size() == nn && text == r.text) return r.specs;
  ParsedNames& slot = b.recent[b.next_slot];
  b.next_slot = (b.next_slot + 1) % b.recent.size();
  slot.specs.resize(nn);
  for (std::size_t k = 0; k < nn; ++k)
    slot.specs[k] = parse_name(qrorb::text::field(names + k * static_cast<std::size_t>(len), len));
  slot.text.assign(text);
  slot.len = len;
  return slot.specs;
}

// Temperature and pressure inside the range the models accept.
void clamp_state(double& t, double& p, qr_int& code) {
  if (props::clamp_state(t, p)) raise(code, kStateClamped);
}

Root root_of(std::string_view letter, qr_int& code) {
  const std::string_view l = text::trim(letter);
  const char c = l.size() == 1 ? static_cast<char>(l[0] & ~0x20) : '\0';  // upper case of a letter
  if (c == 'V') return Root::kVapour;
  if (c == 'L' || c == 'S') return Root::kLiquid;
  raise(code, kBadPhase);
  return Root::kLiquid;
}

// n values into their slots, a value that is not finite (all exponent bits set) as zero; whether
// any was not. One pass with no branch per value, on the machine's widest vector unit (a reply's
// mole-number slopes run to hundreds of values a name).
[[gnu::always_inline]] inline bool copy_finite_kernel(const double* __restrict values, double* __restrict slots, std::size_t n) {
  constexpr std::uint64_t kExponent = 0x7ff0000000000000u;
  std::uint64_t bad = 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint64_t bits;
    std::memcpy(&bits, values + i, sizeof bits);
    const std::uint64_t not_finite = (bits & kExponent) == kExponent ? 1u : 0u;
    bad |= not_finite;
    slots[i] = not_finite != 0 ? 0.0 : values[i];
  }
  return bad != 0;
}

bool copy_finite_values(const double* values, double* slots, std::size_t n) {
  bool bad = false;
  wide::run([&]() __attribute__((always_inline)) { bad = copy_finite_kernel(values, slots, n); });
  return bad;
}

// The values of one name into its slots, a value that is not finite as zero (and reported); a
// slot without a value reads zero.
void copy_finite(const std::vector<double>& values, std::span<double> slots, qr_int& code) {
  const std::size_t n = std::min(values.size(), slots.size());
  const bool bad = copy_finite_values(values.data(), slots.data(), n);
  std::fill(slots.begin() + static_cast<std::ptrdiff_t>(n), slots.end(), 0.0);
  if (bad) raise(code, kNotComputed);
}

}  // namespace

}  // namespace qrorb::props

using namespace qrorb::props;

extern "C" {

QRORB_API void TFMAIN_CALPRP(const double* t, const double* p, const double* x, const qr_int* nphase_x,
                             const qr_int* ncomp, const qr_int* ids, const qr_int* /*opset*/, const qr_int* /*i4*/,
                             const qr_int* /*i1*/, const char* names, const qr_int* nnames, const char* phases,
                             const qr_int* nphases, double* results, const qr_int* nresults, qr_int* positions,
                             qr_int* ierr, qr_len names_len, qr_len phases_len) {
  qr_int code = kOk;
  const std::size_t nc = host_count(ncomp), nn = host_count(nnames), np = host_count(nphases),
                    cap = host_count(nresults);
  const std::size_t ncolumns = host_count(nphase_x);  // composition columns actually passed

  CallBuffers& buf = buffers();
  for (KeptHeat& k : buf.kept) k.valid = false;  // a new request drops what the one before kept
  const std::vector<NameSpec>& specs = parsed_names(names, nn, names_len);
  for (const NameSpec& spec : specs)
    if (!spec.known) raise(code, kUnknownName);

  // Positions first, so that the caller never reads outside RESULTS.
  std::size_t next = 1, fitted = 0;  // fitted: RESULTS slots the values that fit will fill
  std::vector<std::size_t>& start = buf.start;
  start.resize(np * nn);
  for (std::size_t ph = 0; ph < np; ++ph)
    for (std::size_t k = 0; k < nn; ++k) {
      const std::size_t len = value_count(specs[k], nc);
      start[ph * nn + k] = next;
      if (next + len - 1 > cap) raise(code, kResultsTooShort);
      if (next + len - 1 <= cap) fitted = next + len - 1;
      if (positions != nullptr) positions[ph * nn + k] = static_cast<qr_int>(next + len - 1 <= cap ? next : 1);
      next += len;
    }
  // Every slot of RESULTS reads zero unless a value is written there: the slots past the values
  // that fit now, the values' own slots as they are written (a large reply is not zeroed twice).
  if (results != nullptr) std::fill(results + fitted, results + cap, 0.0);

  Mixture& mix = buf.mix;
  if (!mixture_of(ids, nc, mix) || t == nullptr || p == nullptr || x == nullptr) {
    if (results != nullptr) std::fill(results, results + fitted, 0.0);
    raise(code, kUnknownComponent);
    if (ierr != nullptr) *ierr = code;
    return;
  }
  double tk = *t, pa = *p;
  clamp_state(tk, pa, code);

  std::vector<std::vector<double>>& values = buf.values;
  std::vector<double>& n = buf.n;
  const bool electrolytes = holds_electrolytes(mix);
  if (buf.kept.size() < np) buf.kept.resize(np);
  for (std::size_t ph = 0; ph < np; ++ph) {
    const Root which = root_of(qrorb::text::field(phases + ph * static_cast<std::size_t>(phases_len), phases_len),
                               code);
    // A phase without a composition column is evaluated as an all-zero composition.
    n.assign(nc, 0.0);
    if (ph < ncolumns) n.assign(x + ph * nc, x + (ph + 1) * nc);
    for (double& v : n)
      if (!std::isfinite(v)) v = 0.0;
    EvalFlags flags;
    if (electrolytes) {  // ions and salts stay out of the cubic (electrolyte_phase.h)
      evaluate_electrolyte_names(mix, ids, tk, pa, n, which, specs, values, flags);
    } else {
      evaluate_names(mix, tk, pa, n, which, specs, values, flags, &buf.kept[ph]);
    }
    if (flags.zero_composition) raise(code, kZeroComposition);
    for (std::size_t k = 0; k < nn; ++k) {
      const std::size_t s = start[ph * nn + k], len = value_count(specs[k], nc);
      if (s + len - 1 > cap || results == nullptr) continue;
      copy_finite(values[k], std::span<double>(results + (s - 1), len), code);
    }
  }
  if (ierr != nullptr) *ierr = code;
}

}  // extern "C"
