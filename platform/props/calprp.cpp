// TFMAIN_CALPRP and TFU_CALUPX: named property requests through the binary interface.
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "props/electrolyte_phase.h"
#include "props/loaded_set.h"
#include "props/mixture_of.h"
#include "props/request.h"
#include "props/user_sets.h"
#include "qrorb/props.h"
#include "qrorb/user_props.h"
#include "qrorb_common/text_field.h"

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

std::size_t count(const qr_int* n) { return n != nullptr && *n > 0 ? static_cast<std::size_t>(*n) : 0; }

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

}  // namespace

bool mixture_of(const qr_int* ids, std::size_t nc, Mixture& mix) {
  if (nc == 0 || ids == nullptr) return false;
  const auto& set = loaded_set();
  mix.comps.resize(nc);
  for (std::size_t i = 0; i < nc; ++i) {
    mix.comps[i] = loaded_component(ids[i]);
    if (mix.comps[i] == nullptr) return false;
  }
  mix.kij.clear();
  if (!set.kij.empty()) {
    const std::size_t n = set.comps.size();
    bool any = false;
    mix.kij.assign(nc * nc, 0.0);
    for (std::size_t i = 0; i < nc; ++i)
      for (std::size_t j = 0; j < nc; ++j) {
        const double k = set.kij[static_cast<std::size_t>(ids[i] - 1) * n + static_cast<std::size_t>(ids[j] - 1)];
        mix.kij[i * nc + j] = k;
        any |= k != 0.0;
      }
    if (!any) mix.kij.clear();
  }
  return true;
}

namespace {

// Temperature and pressure inside the range the models accept.
void clamp_state(double& t, double& p, qr_int& code) {
  if (!(t >= 10.0) || !std::isfinite(t)) {
    t = std::isfinite(t) && t > 10.0 ? t : 10.0;
    raise(code, kStateClamped);
  }
  if (!(p > 0.0) || !std::isfinite(p)) {
    p = std::isfinite(p) && p > 0.0 ? p : 0.01;
    raise(code, kStateClamped);
  }
}

Root root_of(std::string_view letter, qr_int& code) {
  const std::string_view l = text::trim(letter);
  const char c = l.size() == 1 ? static_cast<char>(l[0] & ~0x20) : '\0';  // upper case of a letter
  if (c == 'V') return Root::kVapour;
  if (c == 'L' || c == 'S') return Root::kLiquid;
  raise(code, kBadPhase);
  return Root::kLiquid;
}

void finite_or_zero(double& v, qr_int& code) {
  if (!std::isfinite(v)) {
    v = 0.0;
    raise(code, kNotComputed);
  }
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
  const std::size_t nc = count(ncomp), nn = count(nnames), np = count(nphases), cap = count(nresults);
  const std::size_t ncolumns = count(nphase_x);  // composition columns actually passed

  CallBuffers& buf = buffers();
  for (KeptHeat& k : buf.kept) k.valid = false;  // a new request drops what the one before kept
  const std::vector<NameSpec>& specs = parsed_names(names, nn, names_len);
  for (const NameSpec& spec : specs)
    if (!spec.known) raise(code, kUnknownName);

  // Positions first, so that the caller never reads outside RESULTS.
  std::size_t next = 1;
  std::vector<std::size_t>& start = buf.start;
  start.resize(np * nn);
  for (std::size_t ph = 0; ph < np; ++ph)
    for (std::size_t k = 0; k < nn; ++k) {
      const std::size_t len = value_count(specs[k], nc);
      start[ph * nn + k] = next;
      if (next + len - 1 > cap) raise(code, kResultsTooShort);
      if (positions != nullptr) positions[ph * nn + k] = static_cast<qr_int>(next + len - 1 <= cap ? next : 1);
      next += len;
    }
  if (results != nullptr)
    for (std::size_t i = 0; i < cap; ++i) results[i] = 0.0;

  Mixture& mix = buf.mix;
  if (!mixture_of(ids, nc, mix) || t == nullptr || p == nullptr || x == nullptr) {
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
      const std::size_t s = start[ph * nn + k];
      if (s + values[k].size() - 1 > cap || results == nullptr) continue;
      for (std::size_t i = 0; i < values[k].size(); ++i) {
        double v = values[k][i];
        finite_or_zero(v, code);
        results[s - 1 + i] = v;
      }
    }
  }
  if (ierr != nullptr) *ierr = code;
}

QRORB_API void TFU_CALUPX(const double* t, const double* p, const double* x, const qr_int* ncomp, const qr_int* ids,
                          const qr_int* /*opset*/, const void* /*a7*/, const char* evname, const qr_int* /*a9*/,
                          const qr_int* treq, const qr_int* preq, const qr_int* xreq, const qr_int* /*a13*/,
                          const qr_int* freq, const qr_int* phase, const void* /*a16*/, double* /*points*/,
                          char* /*scratch18*/, char* /*scratch19*/, const char* /*unitspec*/, qr_int* /*a21*/,
                          const qr_int* /*a22*/, qr_int* /*a23*/, const qr_int* /*a24*/, const qr_int* /*a25*/,
                          double* vals, double* dvdt, double* dvdp, double* dvdx, double* /*a30*/, double* dvdf,
                          qr_int* ierr, const double* /*fstrm*/, const void* /*a34*/, const void* /*a35*/,
                          const void* /*a36*/, const void* /*a37*/, const qr_int* /*a38*/, const qr_int* /*nlist1*/,
                          const qr_int* /*list1*/, const qr_int* /*a41*/, qr_int* /*a42*/, const double* /*a43*/,
                          const double* /*a44*/, const qr_int* /*nlist2*/, const qr_int* /*list2*/,
                          const qr_int* /*a47*/, qr_int* /*a48*/, const double* /*a49*/, const double* /*a50*/,
                          qr_len /*evname_len*/, qr_len /*scratch18_len*/, qr_len /*scratch19_len*/,
                          qr_len /*unitspec_len*/) {
  using qrorb::text::is_true;
  const std::size_t nc = count(ncomp);
  const bool want_t = treq != nullptr && is_true(*treq), want_p = preq != nullptr && is_true(*preq);
  const bool want_x = xreq != nullptr && is_true(*xreq), want_f = freq != nullptr && is_true(*freq);
  // Zeros first: a failed evaluation leaves zeros in every requested output.
  if (vals != nullptr) vals[0] = 0.0;
  if (want_t && dvdt != nullptr) dvdt[0] = 0.0;
  if (want_p && dvdp != nullptr) dvdp[0] = 0.0;
  if (want_x && dvdx != nullptr)
    for (std::size_t j = 0; j < nc; ++j) dvdx[j] = 0.0;
  if (want_f && dvdf != nullptr) dvdf[0] = 0.0;  // Cv does not depend on the flow
  auto fail = [&] {
    if (ierr != nullptr) *ierr += 1;
  };
  if (evname == nullptr || qrorb::text::upper(user::two_word_name(evname)) != "CVMX") return fail();
  CallBuffers& buf = buffers();
  Mixture& mix = buf.mix;
  if (!mixture_of(ids, nc, mix) || t == nullptr || p == nullptr || x == nullptr) return fail();
  qr_int code = kOk;
  double tk = *t, pa = *p;
  clamp_state(tk, pa, code);
  // Phase codes as the user-property sets give them: 1 vapour, 2 to 6 the condensed phases.
  const qr_int ph = phase != nullptr ? *phase : 0;
  if (ph < 1 || ph > 6) raise(code, kBadPhase);
  const Root which = ph == 1 ? Root::kVapour : Root::kLiquid;
  std::vector<double>&n = buf.n, &out = buf.out;
  n.assign(x, x + nc);
  for (double& v : n)
    if (!std::isfinite(v)) v = 0.0;
  EvalFlags flags;
  evaluate_cv(mix, tk, pa, n, which, out, flags, buf.kept);
  if (flags.zero_composition) raise(code, kZeroComposition);
  for (double& v : out) finite_or_zero(v, code);
  if (vals != nullptr) vals[0] = out[0];
  if (want_t && dvdt != nullptr) dvdt[0] = out[1];
  if (want_p && dvdp != nullptr) dvdp[0] = out[2];
  if (want_x && dvdx != nullptr)
    for (std::size_t j = 0; j < nc; ++j) dvdx[j] = out[3 + j];
  if (code != kOk) fail();
}

}  // extern "C"
