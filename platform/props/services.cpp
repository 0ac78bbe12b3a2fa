// Ideal-gas and pure-component services, option-set default, list tools and the records of the
// property system.
#include <cmath>
#include <cstring>
#include <string_view>

#include "props/ideal_gas.h"
#include "props/loaded_set.h"
#include "qrorb/props.h"
#include "qrorb_common/text_field.h"

using qrorb::props::Component;
using qrorb::props::loaded_component;

extern "C" {
QRORB_API int32_t TFRUN_REINIT[16];
QRORB_API double TFST_SVEOS[16];
QRORB_API int64_t TFMAIN_IGSAVE[8];
QRORB_API int64_t TFSHIM_IXTSAV[8];
QRORB_API int64_t QRMT_PPSCLR[64];
QRORB_API double TFTOOL_PPGLOB[16] = {qrorb::props::kPref, 0.0, qrorb::props::kGasConstant};
}

namespace {

bool flagged(const qr_int* f) { return f != nullptr && *f != 0; }

// Writes f(component) for each identifier of the list; an unknown identifier gets 0.
template <class F>
void per_component(double* out, const qr_int* ids, std::size_t n, F&& f) {
  if (out == nullptr || ids == nullptr) return;
  for (std::size_t i = 0; i < n; ++i) {
    const Component* c = loaded_component(ids[i]);
    const double v = c != nullptr ? f(*c) : 0.0;
    out[i] = std::isfinite(v) ? v : 0.0;
  }
}

// The one method of this property system, as a route names it.
constexpr std::string_view kModelMethod = "PENG-ROB";

double clamp_t(const double* t) { return t != nullptr && std::isfinite(*t) && *t >= 10.0 ? *t : 10.0; }

}  // namespace

extern "C" {

QRORB_API void TFCORE_IDLGAS(const double* t, const double* x, const qr_int* ncomp, const qr_int* ids,
                             const qr_int* /*i0*/, const qr_int* /*i1*/, const qr_int* f1, const qr_int* f2,
                             const qr_int* f3, const qr_int* f4, const qr_int* f5, const qr_int* f6, double* o1,
                             double* o2, double* o3, double* o4, double* o5, double* o6, double* /*o7*/,
                             double* /*o8*/, double* /*o9*/, double* /*o10*/, double* /*o11*/, double* /*o12*/,
                             qr_int* status) {
  using namespace qrorb::props;
  const double tk = clamp_t(t);
  const std::size_t n = host_count(ncomp);
  if (flagged(f1)) per_component(o1, ids, n, [&](const Component& c) { return ideal_h(c, tk); });
  if (flagged(f2)) per_component(o2, ids, n, [&](const Component& c) { return ideal_s0(c, tk); });
  if (flagged(f3)) per_component(o3, ids, n, [&](const Component& c) { return ideal_g0(c, tk); });
  if (flagged(f4)) per_component(o4, ids, n, [&](const Component& c) { return ideal_cp(c, tk); });
  if ((flagged(f5) || flagged(f6)) && x != nullptr && ids != nullptr) {
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) sum += std::fabs(x[i]);
    double h = 0.0, s = 0.0;
    for (std::size_t i = 0; i < n && sum > 0.0; ++i) {
      const Component* c = loaded_component(ids[i]);
      const double xi = std::fabs(x[i]) / sum;
      if (c == nullptr || xi <= 0.0) continue;
      h += xi * ideal_h(*c, tk);
      s += xi * (ideal_s0(*c, tk) - kGasConstant * std::log(xi));
    }
    if (flagged(f5) && o5 != nullptr) *o5 = h;
    if (flagged(f6) && o6 != nullptr) *o6 = s;
  }
  if (status != nullptr) *status = 0;
}

QRORB_API void TFMAIN_STHRM(const double* t, const double* /*p*/, const qr_int* ncomp, const qr_int* ids,
                            const qr_int* /*opset*/, const qr_int* /*i0*/, const qr_int* /*i1*/, const qr_int* f1,
                            const qr_int* f2, const qr_int* f3, const qr_int* f4, const qr_int* /*f5*/, double* o1,
                            double* o2, double* o3, double* o4, double* /*o5*/, double* /*o6*/, double* /*o7*/,
                            double* /*o8*/, double* /*o9*/, double* /*o10*/, qr_int* status) {
  using namespace qrorb::props;
  const double tk = clamp_t(t);
  const std::size_t n = host_count(ncomp);
  if (flagged(f1)) per_component(o1, ids, n, [&](const Component& c) { return ideal_h(c, tk); });
  if (flagged(f2)) per_component(o2, ids, n, [&](const Component& c) { return ideal_s0(c, tk); });
  if (flagged(f3)) per_component(o3, ids, n, [&](const Component& c) { return ideal_cp(c, tk); });
  if (flagged(f4)) per_component(o4, ids, n, [&](const Component& c) { return ideal_g0(c, tk); });
  if (status != nullptr) *status = 0;
}

QRORB_API qr_int TFMAIN_GET_GLOBAL_OPST(qr_int* desc) {
  static constexpr qr_int kDefault[6] = {1, 0, 0, 0, 1, 0};
  if (desc != nullptr) std::memcpy(desc, kDefault, sizeof kDefault);
  return 0;
}

QRORB_API qr_int TFTOOL_IDXWAT(const qr_int* ids, const qr_int* n) {
  const std::size_t k = qrorb::props::host_count(n);
  for (std::size_t i = 0; ids != nullptr && i < k; ++i) {
    const Component* c = loaded_component(ids[i]);
    if (c != nullptr && qrorb::props::is_water(*c)) return ids[i];
  }
  return 0;
}

QRORB_API qr_int TFTOOL_IDXH2O(const qr_int* ids, const qr_int* n) {
  const std::size_t k = qrorb::props::host_count(n);
  for (std::size_t i = 0; ids != nullptr && i < k; ++i) {
    const Component* c = loaded_component(ids[i]);
    if (c != nullptr && qrorb::props::is_water(*c)) return static_cast<qr_int>(i + 1);
  }
  return 0;
}

QRORB_API void TFTOOL_FINMDL(const qr_int* /*opset*/, const char* method, const qr_int* /*which*/,
                             const char* /*property*/, qr_int* result, qr_len method_len, qr_len /*property_len*/) {
  // Both texts are the caller's question and are only read. The method is the first 8-character
  // word of METHOD (its qualifier, when passed in the same text, follows it).
  const std::string_view m = qrorb::text::field(method, method_len);
  const bool ours = method != nullptr && qrorb::text::upper(qrorb::text::trim(m.substr(0, 8))) == kModelMethod;
  if (result != nullptr) *result = ours ? 1 : 0;
}

QRORB_API qr_int TFTOOL_KIVEC(const qr_int* id, const qr_int* list, const qr_int* inc, const qr_int* n) {
  if (id == nullptr || list == nullptr) return 0;
  const std::size_t k = qrorb::props::host_count(n);
  const std::size_t step = inc != nullptr && *inc > 0 ? static_cast<std::size_t>(*inc) : 1;
  for (std::size_t i = 0; i < k; ++i)
    if (list[i * step] == *id) return static_cast<qr_int>(i + 1);
  return 0;
}

}  // extern "C"
