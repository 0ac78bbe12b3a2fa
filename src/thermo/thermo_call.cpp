// KAV_THERMO: the property call in the units of the model's option record. It converts T and P
// to "R" and "PSIA", evaluates, and converts the records to the result units.
#include <algorithm>
#include <array>
#include <type_traits>

#include "qrorb/components.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "thermo/heat_capacity.h"
#include "thermo/option_words.h"
#include "thermo/property_call.h"
#include "units/cached_unit.h"
#include "units/conversion.h"

namespace qrorb::thermo {
namespace {

// Internal units, resolved on the first call of each form (value, derivative of any width): each
// form keeps its own.
enum Internal { kR, kPsia, kBtu, kBtuR, kFt3, kCentipoise, kCondUnit_, kDyn, kInternalCount };

using InternalUnits = std::array<std::int64_t, kInternalCount>;

template <bool kValueForm>
units::CachedUnit* form_units() {
  static units::CachedUnit kept[kInternalCount] = {units::CachedUnit{"R"},          units::CachedUnit{"PSIA"},
                                                   units::CachedUnit{"BTU/LBMOL"},  units::CachedUnit{"BTU/LBMOL R"},
                                                   units::CachedUnit{"FT3/LBMOL"},  units::CachedUnit{"CP"},
                                                   units::CachedUnit{"BTU/H FT R"}, units::CachedUnit{"DYN/CM"}};
  return kept;
}
template <class S>
units::CachedUnit* internal_units() {
  return form_units<std::is_same_v<S, double>>();
}

// The numbers of the internal units, looked up on the form's first call.
InternalUnits numbers(units::CachedUnit* units, std::int64_t& ierr) {
  InternalUnits u{};
  for (std::size_t i = 0; i < u.size(); ++i) u[i] = units[i].get(ierr);
  return u;
}

// Result unit of word n (3 to 10): the record's unit, else the start-up default.
std::int64_t result_unit(const std::int64_t* opt, int n) {
  const std::int64_t u = word(opt, n);
  return u >= 1 ? u : KAV_PROPDEF[n - 2];
}

// The words a conversion reads: Z up to surface tension.
template <class S>
using Record = std::array<S, kTens>;

// The internal values of a record, for a caller that passes the same array for both records.
template <class S>
Record<S> staged(const S* res) {
  Record<S> r;
  std::copy(res, res + kTens, r.begin());
  return r;
}

// Converts word w of the record `in` into `res`; a refused conversion leaves the word as it was.
// `in` may be `res` itself: each word is read before it is written.
template <class S>
void convert_word(const S* in, S* res, int w, std::int64_t from, std::int64_t to, std::int64_t& ierr) {
  if (in != res) res[w - 1] = in[w - 1];
  units::convert(from, to, in[w - 1], res[w - 1], ierr);
}

template <class S>
void convert_record(const S* in, S* res, const std::int64_t* opt, const std::array<std::int64_t, kInternalCount>& u,
                    std::int64_t& ierr) {
  const std::int64_t energy = result_unit(opt, THERMO_OPT_ENTH_UNIT),
                     entropy = result_unit(opt, THERMO_OPT_ENTR_UNIT);
  if (in != res) res[kZ - 1] = in[kZ - 1];
  convert_word(in, res, kVolume, u[kFt3], result_unit(opt, THERMO_OPT_VOL_UNIT), ierr);
  for (int w : {3, 4, 6}) convert_word(in, res, w, u[kBtu], energy, ierr);
  convert_word(in, res, kEntropy, u[kBtuR], entropy, ierr);
  if (word(opt, THERMO_OPT_HEAT_CAP) == 1) {
    const S ratio = reported_ratio(in[kCp - 1], in[kCv - 1]);  // of the internal values
    convert_word(in, res, kCp, u[kBtuR], entropy, ierr);
    convert_word(in, res, kCv, u[kBtuR], entropy, ierr);
    res[kRatio - 1] = ratio;
  }
  if (word(opt, THERMO_OPT_VISCOSITY) == 1)
    convert_word(in, res, kVisc, u[kCentipoise], result_unit(opt, THERMO_OPT_VISC_UNIT), ierr);
  if (word(opt, THERMO_OPT_CONDUCTIVITY) == 1)
    convert_word(in, res, kCond, u[kCondUnit_], result_unit(opt, THERMO_OPT_COND_UNIT), ierr);
  if (word(opt, THERMO_OPT_TENSION) == 1)
    convert_word(in, res, kTens, u[kDyn], result_unit(opt, THERMO_OPT_TENS_UNIT), ierr);
}

}  // namespace

template <class S>
void thermo(CallArgs<S>& a) {
  // The first call of a form resolves its units, restarting the error counter, and stops at a
  // failed look-up.
  units::CachedUnit* internal = internal_units<S>();
  if (!internal[kR].ready()) {
    a.ierr = 0;
    numbers(internal, a.ierr);
    if (a.ierr != 0) return;
  }
  const InternalUnits u = numbers(internal, a.ierr);

  S t = a.t;
  units::convert(result_unit(a.opt, THERMO_OPT_TEMP_UNIT), u[kR], a.t, t, a.ierr);
  if (t == 0.0) t = S(0.01);  // an absolute zero is replaced, without derivative
  S p = a.p;
  units::convert(result_unit(a.opt, THERMO_OPT_PRES_UNIT), u[kPsia], a.p, p, a.ierr);

  CallArgs<S> inner{a.opt, a.phase, a.nc, a.ids, a.x, a.y, t, p, a.res1, a.res2, a.phi1, a.phi2, a.k, a.ierr};
  inner.slopes = a.slopes;
  evaluate(inner);
  a.wrote_res1 = inner.wrote_res1;
  a.wrote_res2 = inner.wrote_res2;
  a.wrote_phi1 = inner.wrote_phi1;
  a.wrote_phi2 = inner.wrote_phi2;
  a.wrote_k = inner.wrote_k;

  // Each record is converted in place; a caller that passes one array for both records has its
  // internal values converted twice over, from a copy taken before either.
  const bool first = a.phase <= 0, second = a.phase >= 0 || a.phase == -2;
  if (first && second && a.res1 == a.res2) {
    const Record<S> in = staged(a.res1);
    convert_record(in.data(), a.res1, a.opt, u, a.ierr);
    convert_record(in.data(), a.res2, a.opt, u, a.ierr);
    return;
  }
  if (first) convert_record(a.res1, a.res1, a.opt, u, a.ierr);
  if (second) convert_record(a.res2, a.res2, a.opt, u, a.ierr);
}

UnitSlopes unit_slopes(const std::int64_t* opt, double t, double p, std::int64_t& ierr) {
  units::CachedUnit* internal = internal_units<double>();
  UnitSlopes s;
  if (!internal[kR].ready()) return s;  // the value call before resolves the internal units
  const InternalUnits u = numbers(internal, ierr);
  // Each conversion on the forward-mode type along one direction: its own slope.
  ad::WidthScope one(1);
  auto slope = [&](std::int64_t from, std::int64_t to, double v, double* converted = nullptr) {
    ad::Fwd in(v), out(v);
    in.d[0] = 1.0;
    units::convert(from, to, in, out, ierr);
    if (converted != nullptr) *converted = out.v;
    return out.d[0];
  };
  s.t = slope(result_unit(opt, THERMO_OPT_TEMP_UNIT), u[kR], t, &s.t_internal);
  if (s.t_internal == 0.0) {  // an absolute zero is replaced, without derivative
    s.t_internal = 0.01;
    s.t = 0.0;
  }
  s.p = slope(result_unit(opt, THERMO_OPT_PRES_UNIT), u[kPsia], p, &s.p_internal);
  s.volume = slope(u[kFt3], result_unit(opt, THERMO_OPT_VOL_UNIT), 1.0);
  s.enthalpy = slope(u[kBtu], result_unit(opt, THERMO_OPT_ENTH_UNIT), 1.0);
  return s;
}

template void thermo<double>(CallArgs<double>&);
#define QRORB_THERMO_TWIN(S) template void thermo<S>(CallArgs<S>&);
QRORB_FOR_EACH_WALK_TYPE(QRORB_THERMO_TWIN)
#undef QRORB_THERMO_TWIN

}  // namespace qrorb::thermo

namespace th = qrorb::thermo;

extern "C" {

QRORB_API void KAV_THERMO(const qr_int* thermo_opt, const qr_int* phase_code, const qr_int* nc, const qr_int* ids,
                          const double* x, const double* y, const double* t, const double* p, double* res1,
                          double* res2, double* phi1, double* phi2, double* k, double*, qr_int* ierr) {
  th::CallArgs<double> a{thermo_opt, *phase_code, *nc, ids, x, y, *t, *p, res1, res2, phi1, phi2, k, *ierr};
  th::thermo(a);
}

QRORB_API void KAV_ATHERMO(const qr_int* thermo_opt, const qr_int* phase_code, const qr_int* nc, const qr_int* ids,
                           const double* x, const double* y, const double* t, const double* p, double* res1,
                           double* res2, double* phi1, double* phi2, double* k, double*, qr_int* ierr) {
  th::CallArgs<double> a{thermo_opt, *phase_code, *nc, ids, x, y, *t, *p, res1, res2, phi1, phi2, k, *ierr};
  th::evaluate(a);
}

}  // extern "C"
