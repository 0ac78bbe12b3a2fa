// The relative humidity model's residuals (KAV_HUMIDRES) and their derivative twin
// (G_KAV_HUMIDRES): one template for both. Both pressures go to "PSIA", the K-value of water
// alone gives its vapour pressure, then the four rows.
#include <algorithm>
#include <array>
#include <string>

#include "framework/box.h"
#include "models/common/model_io.h"
#include "models/common/section_work.h"
#include "models/humidity/humid_internal.h"
#include "models/humidity/humid_twin.h"
#include "qrorb/humidity.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"

namespace qrorb::humidity {
namespace {

// Adds one error per box and does not stop anything itself, so the caller must return after it.
void fail(const Call& c, const std::vector<std::string>& lines) {
  box::framed(c.msgunit, box::kError, lines);
  *c.ierr += 1;
}

// The pressure unit the variables hold and the unit "PSIA" (its number kept as the next call's
// hint); failed look-ups count.
struct PressureUnits {
  Int held = 0, psia = 0;
};
PressureUnits pressure_units(Int& ierr) {
  static Int hint = 0;
  PressureUnits u;
  char shown[16];
  KAV_EUCDEF("PSIA", shown, &u.held, &ierr, 4, sizeof shown);
  // The hint is static and is passed back in on the next call, so the look-up can start from the
  // number found last time.
  KAV_EUCINDEX("PSIA", &hint, &ierr, 4);
  u.psia = hint;
  return u;
}

// Runs in three stages: convert the pressures, take water's K-value, write the rows. A failure in
// either of the first two returns before any row is written, so f keeps its earlier contents and
// the caller must look at ierr.
template <class Io>
void humid_rows(const Io& io, const io::Work<Io>& w, const Call& c) {
  using T = typename Io::T;
  const PressureUnits u = pressure_units(*c.ierr);
  Int flag = 0;
  T p(0.0), pv(0.0);
  // Both conversions share one flag, tested once after the second. With the twin policy p and pv
  // also carry derivatives, which is why they are of type T.
  units::convert(u.held, u.psia, io.at(4), p, flag);
  units::convert(u.held, u.psia, io.at(pv_at(c.nc)), pv, flag);
  if (flag != 0) {
    fail(c, {" In model " + box::quoted(c.model) + " converting pressure units ", "",
             " Default pressure units could not be converted to PSIA", " This error should never happen. ",
             " Contact Quillmark for assistance."});
    return;
  }
  // Water alone: a copy of the options whose component ranges name the one component.
  std::array<Int, KAV_THERMO_OPT_WORDS> opt{};
  // The caller's options stay unchanged for its other uses. The call below is handed the address
  // of water's own entry in the component list, so within that call water is component 1, whatever
  // its place in the stream.
  std::copy_n(c.thermo_opt, KAV_THERMO_OPT_WORDS, opt.begin());
  for (int word : {THERMO_OPT_COMP_FIRST, THERMO_OPT_COMP_LAST, THERMO_OPT_DIST_FIRST, THERMO_OPT_DIST_LAST})
    opt[static_cast<std::size_t>(word - 1)] = 1;
  flag = 0;
  // The reader leaves iw at 0 when water is missing, and this test keeps that from indexing before
  // the start of comps.
  if (c.iw >= 1 && c.iw <= c.nc)
    thermo::property_call(io, opt.data(), 0, 1, &c.comps[c.iw - 1], 0, 0, 3, 4, w.rec[io::kLiquid],
                          w.rec[io::kVapour], w.phi[io::kLiquid], w.phi[io::kVapour], w.kval, w.dslot, flag);
  else
    flag = 1;  // no water in the list: no vapour pressure to take
  if (flag != 0) {
    fail(c, {" In model " + box::quoted(c.model) + " thermodynamic property calculations", "",
             " Model calculations cannot continue."});
    return;
  }
  const Int nc = c.nc;
  Int row = 0;
  io::Rows<Io> out{io, row};
  // The order of the four rows is part of the Jacobian's pattern. They touch 3, 4, 3 and nc + 1
  // variables, which add up to the nc + 11 nonzeros the reader reports.
  out.next(io.at(1) - io.at(2) * io.at(mw_at(nc)) * c.c);
  // Written as a product, so nothing is divided by pv. With a water fraction of 0.02, p = 15 and
  // pv = 0.6, the first term is 30 and the row is zero at a humidity of 50 percent.
  out.next(100.0 * io.at(6 + c.iw) * p - io.at(rh_at(nc)) * pv);
  // Word 1 is water, the only component in the call. A K-value of 0.04 at p = 15 gives pv = 0.6.
  // The temperature enters the rows only through this K-value.
  out.next(pv - io::word(w.kval, 1) * p);
  // 7 is the position of the first mole fraction in x.
  out.next(io.at(mw_at(nc)) - startup::mixture_mw(io, nc, c.comps, 7));
}

}  // namespace

// These two overloads are the only way into the template from other sources, so it can stay
// private here.
void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Call& c) { humid_rows(io, w, c); }
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Call& c) { humid_rows(io, w, c); }

}  // namespace qrorb::humidity

using namespace qrorb;

extern "C" QRORB_API void KAV_HUMIDRES(const char* model, const double* x, double* f, const qr_int* nc,
                                       const qr_int* comps, const qr_int* thermo_opt, const qr_int* iw,
                                       const double* c, const qr_int*, double* tres1, double* tres2, double* fug1,
                                       double* fug2, double* kval, double* dslot, const void*, const qr_int* msgunit,
                                       qr_int* ierr, qr_len model_len) {
  // ierr is only added to, never cleared, so the caller sets it to zero first.
  const humidity::Call call{
      {model, static_cast<std::size_t>(model_len)}, *nc, comps, thermo_opt, *iw, *c, *msgunit, ierr};
  humidity::residuals(io::Plain{x, f}, hydraulics::plain_work(tres1, tres2, fug1, fug2, kval, dslot), call);
}

extern "C" void G_KAV_HUMIDRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                               const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, const qr_int* nc,
                               const qr_int* comps, const qr_int* thermo_opt, const qr_int* iw, const double* c,
                               const qr_int*, double* tres1, double* g_tres1, const qr_int* ldg_tres1, double* tres2,
                               double* g_tres2, const qr_int* ldg_tres2, double* fug1, double* g_fug1,
                               const qr_int* ldg_fug1, double* fug2, double* g_fug2, const qr_int* ldg_fug2,
                               double* kval, double* g_kval, const qr_int* ldg_kval, double* dslot, const void*,
                               const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  const humidity::Call call{
      {model, static_cast<std::size_t>(model_len)}, *nc, comps, thermo_opt, *iw, *c, *msgunit, ierr};
  twin::run(*g_p, [&] {
    // The macro takes no arguments: the property arrays and their derivative arrays reach the body
    // through it under this function's parameter names, so those names must stay as they are.
    const io::Work<io::Twin> w = QRORB_SECTION_TWIN_WORK;
    humidity::residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, w, call);
  });
}
