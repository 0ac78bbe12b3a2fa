// The stream specification model's residuals (KAV_STRMRES) and their derivative twin
// (G_KAV_STRMRES): one template for both. Optional pass-through rows per substream; per
// substream the flow, sum, flow-unit and pressure rows, the enthalpy and volume rows, the
// composition rows in the configured units, the molecular weight and the compressibility factor;
// then the solid block, the flash block and the phase property pairs.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "flashent/block.h"
#include "flashent/entry.h"
#include "flashent/fluid_part.h"
#include "framework/box.h"
#include "models/common/model_io.h"
#include "models/common/substreams.h"
#include "models/common/unmixed_first.h"
#include "models/streams/blended_substream.h"
#include "models/streams/strm_internal.h"
#include "qrorb/components.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/units.h"
#include "thermo/property_io.h"

namespace qrorb::streams::strm {
namespace {

namespace fe = qrorb::flashent;
constexpr double kGas = 8314.39;  // J/(kmol K), with P in Pa, T in K and V in m3/kmol

const qr_int* W = STRM_IDX;
qr_int at(int word) { return STRM_IDX[word]; }

// The outlet of substream 1 and the solid substream.
fe::StreamAt outlet() {
  return {W[STRM_IDX_OUT1_MOLE], W[STRM_IDX_OUT1_TEMP], W[STRM_IDX_OUT1_PRES],
          W[STRM_IDX_OUT1_ENTH], W[STRM_IDX_OUT1_MVOL], W[STRM_IDX_OUT1_COMP]};
}
fe::SolidBlockAt outlet_solid() {
  return {W[STRM_IDX_SOL_FRAC], W[STRM_IDX_SOL_MOLE], W[STRM_IDX_SOL_TEMP], W[STRM_IDX_SOL_PRES],
          W[STRM_IDX_SOL_ENTH], W[STRM_IDX_SOL_MVOL], W[STRM_IDX_SOL_COMP], W[STRM_IDX_SOL_SUM]};
}

// The solid block of the outlet, blended into substream m at positions mix and rows h and r (0:
// none blended), handed the tables from substream m on (from_substream).
fe::SolidArgs solid_args(const Call& c, qr_int& row, qr_int m, const fe::StreamAt& mix, qr_int h, qr_int r) {
  return streams::from_substream(fe::SolidArgs{&row, h, r, c.nss, c.ncomp, c.ids, c.ldc, c.thermo_opt, mix,
                                               outlet_solid(), c.ierr},
                                 m);
}

// The flash of the outlet: one substream, the solid count and its identifiers (after every
// substream's, which the block would otherwise take from the second substream's column), every
// flow flag and entrainment mode 0; next: the position before the block.
fe::EntrainArgs flash_args(const Call& c, qr_int& next, qr_int& row, qr_int h, qr_int r) {
  next = at(STRM_IDX_VFRACX) - 1;
  fe::EntrainArgs a;
  a.pos = &next, a.row = &row, a.h_row = h, a.v_row = r;
  a.nss = 1, a.ncomp = c.ncomp, a.ids = c.ids, a.ld = c.ldc, a.nsol = c.ncomp[c.nss < 1 ? 0 : c.nss];
  a.solid_ids = c.ids + (c.nss < 1 ? 0 : c.nss) * c.ldc;
  a.thermo_opt = c.thermo_opt, a.gen_opt = c.gen_opt;
  a.phase = c.phase, a.nfw = c.nfw, a.chem = c.chem, a.chem_rec = c.chem_rec;
  a.ff1 = c.wsolflg, a.ff2 = c.extflash;
  a.fm = c.massfac, a.fv = c.volfac;
  a.feed = outlet();
  a.solid = outlet_solid();
  const int tru[8] = {STRM_IDX_FEED_MOLE, STRM_IDX_FEED_MOLE, STRM_IDX_FEED_MOLE, STRM_IDX_FEED_TEMP,
                      STRM_IDX_FEED_PRES, STRM_IDX_FEED_ENTH, STRM_IDX_FEED_MVOL, STRM_IDX_FEED_COMP};
  for (int i = 0; i < 8; ++i) a.tru[i] = W[tru[i]];
  a.ierr = c.ierr;
  return a;
}

fe::AdjustArgs adjust_args(const Call& c, qr_int h, qr_int r) {
  return fe::AdjustArgs{h, r, c.chem, outlet(), outlet_solid()};
}

// The residuals' boxes; each adds 1 to the count.
void fail(const Call& c, const std::vector<std::string>& lines) {
  box::framed(c.msgunit, box::kError, lines);
  *c.ierr += 1;
}
void invalid_phase(const Call& c) {
  fail(c, {"  Invalid phase detected in model " + box::shown(c.model) + ". ",
           "  The most likely cause is corrupted data caused", "  by a custom model.",
           "  Check that your models are configured properly."});
}
void invalid_units(const Call& c) {
  fail(c, {"  Invalid composition units in model " + box::shown(c.model) + ". ",
           "  Check the KAV user's manual for valid options."});
}
void zero_gravity(const Call& c, qr_int j) {
  char num[32];
  std::snprintf(num, sizeof num, "%3lld", static_cast<long long>(j));
  fail(c, {"  Zero specific gravity provided in model " + box::shown(c.model) + ". ",
           std::string("  for component number ") + num + ".",
           "  Check that the specific gravity is provided in the ", "  ORB initialization file."});
}
void property_failure(const Call& c) {
  fail(c, {" In model " + box::quoted(c.model) + " thermodynamic property calculations", "",
           " Model calculations cannot continue."});
}

// The unit numbers of the compressibility row, looked up on every call: the default unit of each
// class and the unit the gas constant takes.
struct ZUnits {
  qr_int from[3] = {}, to[3] = {};
  explicit ZUnits(qr_int& ierr) {
    const char* names[3] = {"PA", "K", "M3/KMOL"};
    for (int i = 0; i < 3; ++i) {
      const std::string_view n = names[i];
      char def[16];
      KAV_EUCDEF(n.data(), def, &from[i], &ierr, static_cast<qr_len>(n.size()), sizeof def);
      KAV_EUCINDEX(n.data(), &to[i], &ierr, static_cast<qr_len>(n.size()));
    }
  }
};

// The composition rows of substream k (codes outside 1 to 12 and zero specific gravities end the
// call with their box); returns false when a box ended the call.
template <class Io>
bool composition_rows(const Io& io, Rows<Io>& rows, const Call& c, qr_int k, qr_int n, bool pass) {
  using T = typename Io::T;
  if (n <= 0) return true;
  const qr_int code = c.compunit[k - 1];
  if (code < 1 || code > 12) {
    invalid_units(c);
    return false;
  }
  const qr_int off = (k - 1) * c.ldc;
  const double *mw = c.cmw + off, *sg = c.csg + off, *lmv = c.clmv + off;
  const qr_int* ids = c.ids + off;
  const qr_int spec = at(STRM_IDX_OUT_SPEC);
  // The fractions the rows work from: the inlet's with pass-through, else the outlet's.
  const qr_int frac = pass ? at(STRM_IDX_IN_COMP) : at(STRM_IDX_OUT_COMP);
  T sy(0.0), sv(0.0);
  const bool liquid_volume = code == 5 || code == 6 || code == 11;
  if (liquid_volume) {
    for (qr_int j = 1; j <= n; ++j) {
      if (sg[j - 1] == 0.0) {
        zero_gravity(c, j);
        return false;
      }
      const T y = io.at(frac + j - 1);
      sy = sy + y;
      sv = sv + y * (mw[j - 1] / sg[j - 1]);
    }
  }
  T vstd(0.0);
  if (code == 7 || code == 8 || code == 12) vstd = startup::mixture_stdmvol(io, n, ids, frac);
  const T MW = io.at(at(STRM_IDX_OUT_MW));
  if (!pass) {
    const T C = io.at(at(STRM_IDX_OUT_SPECSUM)), Y = io.at(at(STRM_IDX_OUT_SUM));
    for (qr_int j = 1; j <= n; ++j) {
      const T y = io.at(frac + j - 1), cj = io.at(spec + j - 1);
      switch (code) {
        case 1:
        case 2:
        case 9: rows.next(C * y - Y * cj); break;
        case 3:
        case 4:
        case 10: rows.next(C * y * mw[j - 1] - Y * MW * cj); break;
        case 5:
        case 6:
        case 11: rows.next(sy * C * y * mw[j - 1] - sv * Y * cj * sg[j - 1]); break;
        default: rows.next(C * y * lmv[j - 1] - vstd * Y * cj); break;
      }
    }
    return true;
  }
  for (qr_int j = 1; j <= n; ++j) {
    const T x = io.at(frac + j - 1), cj = io.at(spec + j - 1);
    switch (code) {
      case 1: rows.next(x - cj); break;
      case 2: rows.next(100.0 * x - cj); break;
      case 3: rows.next(x * mw[j - 1] - MW * cj); break;
      case 4: rows.next(100.0 * x * mw[j - 1] - MW * cj); break;
      case 5: rows.next(sy * x * mw[j - 1] - sv * cj * sg[j - 1]); break;
      case 6: rows.next(100.0 * sy * x * mw[j - 1] - sv * cj * sg[j - 1]); break;
      case 7: rows.next(x * lmv[j - 1] - vstd * cj); break;
      case 8: rows.next(100.0 * x * lmv[j - 1] - vstd * cj); break;
      case 9: rows.next(c.compfac * io.at(at(STRM_IDX_OUT_MOLE)) * x - cj); break;
      case 10: rows.next(c.compfac * io.at(at(STRM_IDX_OUT_MASS)) * x * mw[j - 1] - MW * cj); break;
      case 11: rows.next(sy * c.compfac * io.at(at(STRM_IDX_OUT_VOLU)) * x * mw[j - 1] - sv * cj * sg[j - 1]); break;
      default: rows.next(c.compfac * io.at(at(STRM_IDX_OUT_STDV)) * x * lmv[j - 1] - vstd * cj); break;
    }
  }
  return true;
}

template <class Io>
void strm_rows(const Io& io, const Work<Io>& w, const Call& c) {
  using T = typename Io::T;
  qr_int row = 0;
  Rows<Io> rows{io, row};
  const qr_int ns = c.nss < 1 ? 0 : c.nss;
  const qr_int M = c.ncomp[ns];
  qr_int S = c.gen_opt[GEN_OPT_STD_VOLUME];
  const bool pass = c.passthru != 0, norm = c.normalize == 1;
  qr_int next = 0;
  KAV_STRMIDX(&next, &c.nss, &c.ssrec, c.ncomp, &c.phase, &c.nfw, &c.chem, &c.chem_rec, &c.passthru, &c.normalize, &S,
              c.gen_opt);
  // The substream the solid block blends its solid into: the "MIXED" one wherever the class places
  // it, its rows, positions, and its fluid's enthalpy and molar volume (the first substream, and no
  // rows blended, where none is "MIXED").
  const qr_int mixed_at = models::first_mixed_substream(c.ssrec, ns);
  fe::StreamAt blended = outlet();
  T held_h(0.0), held_v(0.0);
  qr_int hrow = 0, vrow = 0;
  qr_int first_hrow = 0, first_vrow = 0;  // substream 1's, for a flash block no "MIXED" substream leaves rows to
  const ZUnits units(*c.ierr);
  // The flash block flashes the first substream (its positions, its components and the flash feed
  // and phase pairs of its count): a flashed stream whose "MIXED" substream is another has no
  // rows that fit together (none without a "MIXED" substream). Refused once; every row is still
  // written.
  if (ns >= 1 && !mixed_substream(c.ssrec, 1) && fe::flashes(c.phase, c.nfw, c.chem, c.gen_opt, c.ncomp))
    models::refuse_unmixed_first(c.msgunit, c.model, "stream", c.ierr);

  if (pass) {
    for (qr_int k = 1; k <= ns; ++k) {
      KAV_STRMIDX1(&k, c.ncomp, &c.passthru, &c.normalize, &S, c.gen_opt);
      const qr_int n = c.ncomp[k - 1];
      auto v = [&](int word) { return io.at(at(word)); };
      rows.next(v(STRM_IDX_IN_MOLE) - v(STRM_IDX_OUT_MOLE));
      rows.next(v(STRM_IDX_OUT_TEMP) - v(STRM_IDX_IN_TEMP) - v(STRM_IDX_IN_DTEMP));
      rows.next(v(STRM_IDX_OUT_PRES) - v(STRM_IDX_IN_PRES) - v(STRM_IDX_IN_DPRES));
      rows.next(v(STRM_IDX_IN_ENTH) * v(STRM_IDX_IN_MOLE) - v(STRM_IDX_IN_DUTY) -
                v(STRM_IDX_OUT_ENTH) * v(STRM_IDX_OUT_MOLE));
      const qr_int xin = at(STRM_IDX_IN_COMP), yout = at(STRM_IDX_OUT_COMP);
      T sum(0.0);
      for (qr_int j = 1; j <= n; ++j) {
        const T x = io.at(xin + j - 1), y = io.at(yout + j - 1);
        rows.next(norm ? v(STRM_IDX_OUT_SUM) * x - v(STRM_IDX_IN_SUM) * y : x - y);
        sum = sum + (norm ? x : y);
      }
      rows.next((norm ? v(STRM_IDX_IN_SUM) : v(STRM_IDX_OUT_SUM)) - sum);
    }
  }

  for (qr_int k = 1; k <= ns; ++k) {
    const bool mixed = mixed_substream(c.ssrec, k), blends = k == mixed_at;
    const qr_int ph = mixed ? c.phase : -4, fw = mixed ? c.nfw : 0;
    KAV_STRMIDX1(&k, c.ncomp, &c.passthru, &c.normalize, &S, c.gen_opt);
    if (blends)
      blended = {at(STRM_IDX_OUT_MOLE), at(STRM_IDX_OUT_TEMP), at(STRM_IDX_OUT_PRES),
                 at(STRM_IDX_OUT_ENTH), at(STRM_IDX_OUT_MVOL), at(STRM_IDX_OUT_COMP)};
    const qr_int n = c.ncomp[k - 1];
    const qr_int* ids = c.ids + (k - 1) * c.ldc;
    const bool flashed = fe::flashes(ph, fw, c.chem, c.gen_opt, c.ncomp);
    auto v = [&](int word) { return io.at(at(word)); };
    const qr_int comp = at(STRM_IDX_OUT_COMP);
    if (!flashed) {
      // The "MIXED" substream's enthalpy and volume, which the solid block blends with the solid at
      // its share, are the fluid's the solid leaves, as the stream's flash splits it: at the whole
      // composition the solid's components would count twice, in the fluid and in the solid.
      const qr_int nsol = blends ? M : 0;
      qr_int perr = 0;
      fe::fluid_property_call(io, c.thermo_opt, ph, n, ids, comp, at(STRM_IDX_OUT_TEMP), at(STRM_IDX_OUT_PRES), nsol,
                              c.ids + ns * c.ldc, w, perr);
      if (perr != 0) {
        property_failure(c);
        return;
      }
    }
    const T F = v(STRM_IDX_OUT_MOLE);
    rows.next(v(STRM_IDX_OUT_MASS) - v(STRM_IDX_OUT_MW) * c.massfac * F);
    rows.next(v(STRM_IDX_OUT_VOLU) - v(STRM_IDX_OUT_MVOL) * c.volfac * F);
    if (standard_volume(S))
      rows.next(v(STRM_IDX_OUT_STDV) - startup::mixture_stdmvol(io, n, ids, comp) * c.volfac * F);
    T spec(0.0);
    for (qr_int j = 0; j < n; ++j) spec = spec + io.at(at(STRM_IDX_OUT_SPEC) + j);
    const T C = v(STRM_IDX_OUT_SPECSUM);
    rows.next(C - spec);
    if (!pass) {
      switch (c.compunit[k - 1]) {
        case 9: rows.next(C - c.compfac * F); break;
        case 10: rows.next(C - c.compfac * v(STRM_IDX_OUT_MASS)); break;
        case 11: rows.next(C - c.compfac * v(STRM_IDX_OUT_VOLU)); break;
        case 12: rows.next(C - c.compfac * v(STRM_IDX_OUT_STDV)); break;
        default: break;
      }
      if (k > 1) rows.next(v(STRM_IDX_OUT_PRES) - v(STRM_IDX_OUT1_PRES));
    }
    const qr_int hr = rows.skip(), vr = rows.skip();
    if (blends) hrow = hr, vrow = vr;
    if (k == 1) first_hrow = hr, first_vrow = vr;
    if (!flashed) {
      // A code no single phase is evaluated at is refused, unless the flash block would take it
      // but has no case for it: such a stream is one phase, in the record its property call
      // filled, as inlet mixing takes it.
      if (KAV_ISFLASH(&ph, &fw, &c.chem) == 0 && ph != 1 && ph != -1 && ph != -4) {
        invalid_phase(c);
        return;
      }
      const int slot = thermo::filled_record(ph);
      const T h = io::word(w.rec[slot], 3), mv = io::word(w.rec[slot], 2);
      rows.at(hr, v(STRM_IDX_OUT_ENTH) - h);
      rows.at(vr, v(STRM_IDX_OUT_MVOL) - mv);
      if (blends) held_h = h, held_v = mv;
    }
    if (!composition_rows(io, rows, c, k, n, pass)) return;
    rows.next(v(STRM_IDX_OUT_MW) - startup::mixture_mw(io, n, ids, comp));
    const T P = convert(units.from[0], units.to[0], io.at(at(STRM_IDX_OUT_PRES)), *c.ierr);
    const T Tk = convert(units.from[1], units.to[1], io.at(at(STRM_IDX_OUT_TEMP)), *c.ierr);
    const T V = convert(units.from[2], units.to[2], io.at(at(STRM_IDX_OUT_MVOL)), *c.ierr);
    rows.next(kGas * Tk * v(STRM_IDX_OUT_ZFAC) - P * V);
  }

  const bool flashed = fe::flashes(c.phase, c.nfw, c.chem, c.gen_opt, c.ncomp);
  // With no "MIXED" substream (refused above) the block fills the first substream's rows, so that
  // it writes every row it is sized for.
  if (flashed && hrow == 0) hrow = first_hrow, vrow = first_vrow;
  if (M > 0)
    fe::solid(io, solid_args(c, row, mixed_at, blended, flashed ? 0 : hrow, flashed ? 0 : vrow), held_h, held_v,
              w.rec[kLiquid]);
  // The block is called wherever the phase code asks for a flash, so that what it refuses counts
  // (free water outside the distributing range among it); for a code it has no case for it writes
  // no row.
  if (KAV_ISFLASH(&c.phase, &c.nfw, &c.chem) != 0) {
    qr_int next = 0;
    fe::entrain(io, flash_args(c, next, row, hrow, vrow), w);
    if (flashed && M > 0) fe::adjust(io, adjust_args(c, hrow, vrow));
  }

  // A flash block that lays out no phase slots (a chemistry record it refused, its box counted)
  // leaves the phase property pairs nothing to read: the call ends there.
  if (flashed && !fe::lays_out_slots(1, c.ncomp, c.phase, c.nfw, c.chem, c.gen_opt, c.chem_rec)) return;
  const PhasePairs pairs(c.phase, c.nfw);
  const qr_int n1 = ns >= 1 ? c.ncomp[0] : 0;
  // The component ranges of THERMO_OPT words 13 and 14, kept inside the stream's components.
  const qr_int first_liquid = std::clamp<qr_int>(c.thermo_opt[THERMO_OPT_DIST_FIRST - 1], 1, std::max<qr_int>(n1, 1));
  const qr_int last_vapour = std::clamp<qr_int>(c.thermo_opt[THERMO_OPT_DIST_LAST - 1], 0, n1);
  // The flash block's phase slots hold every component's fraction: the liquid range of the
  // components first_liquid .. n1 starts first_liquid - 1 places after the slot's first fraction.
  const qr_int nliq = n1 - first_liquid + 1;
  auto v = [&](int word) { return io.at(at(word)); };
  if (pairs.vapour) {
    rows.next(v(STRM_IDX_VAP_MW) - startup::mixture_mw(io, last_vapour, c.ids, at(STRM_IDX_VCOMP)));
    rows.next(v(STRM_IDX_VAP_ZFAC) - io::word(w.rec[kVapour], 1));
  }
  if (pairs.liquid) {
    rows.next(v(STRM_IDX_LIQ_MW) -
              startup::mixture_mw(io, nliq, c.ids + first_liquid - 1, at(STRM_IDX_LCOMP) + first_liquid - 1));
    rows.next(v(STRM_IDX_LIQ_ZFAC) - io::word(w.rec[kLiquid], 1));
  }
  if (pairs.water) {
    if (c.phase == 3) {
      rows.next(v(STRM_IDX_WAT_MW) -
                startup::mixture_mw(io, nliq, c.ids + first_liquid - 1, at(STRM_IDX_WCOMP) + first_liquid - 1));
    } else {
      const qr_int one = 1;
      const double unit_flow = 1.0;
      double mw = 0.0;
      if (c.nfw <= n1) KAV_STREAMMW(&one, &c.ids[c.nfw - 1], &unit_flow, &mw);
      rows.next(v(STRM_IDX_WAT_MW) - mw);
    }
    rows.next(v(STRM_IDX_WAT_ZFAC) - io::word(w.rec[kWater], 1));
  }
}

}  // namespace
}  // namespace qrorb::streams::strm

namespace qrorb::streams::strm {

Call call_of(const char* model, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp, const qr_int* ids,
             const qr_int* ldc, const double* cmw, const double* csg, const double* clmv, qr_int* thermo_opt,
             const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec,
             const qr_int* gen_opt, const qr_int* passthru, const qr_int* normalize, const qr_int* compunit,
             const double* massfac, const double* volfac, const double* compfac, const qr_logical* wsolflg,
             const qr_logical* extflash, const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  return Call{*nss,       *ssrec,    ncomp,     ids,
              *ldc,       cmw,       csg,       clmv,
              thermo_opt, *phase,    *nfw,      *chem,
              *chem_rec,  gen_opt,   *passthru, *normalize,
              compunit,   *massfac,  *volfac,   *compfac,
              *wsolflg,   *extflash, *msgunit,  std::string_view(model, static_cast<std::size_t>(model_len)),
              ierr};
}

void residuals(const io::Plain& io, const Work<io::Plain>& w, const Call& c) { strm_rows(io, w, c); }
void residuals(const io::Twin& io, const Work<io::Twin>& w, const Call& c) { strm_rows(io, w, c); }

}  // namespace qrorb::streams::strm

using namespace qrorb;
using namespace qrorb::streams;

extern "C" QRORB_API void KAV_STRMRES(const char* model, const double* x, double* f, const qr_int* nss,
                                      const qr_int* ssrec, const qr_int* ncomp, const qr_int* ids, const qr_int* ldc,
                                      const double* cmw, const double* csg, const double* clmv, qr_int* thermo_opt,
                                      const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                                      const qr_int* chem_rec, const qr_int* gen_opt, const qr_int* passthru,
                                      const qr_int* normalize, const qr_int* compunit, const double* massfac,
                                      const double* volfac, const double* compfac, const qr_logical* wsolflg,
                                      const qr_logical* extflash, double* thres_l, double* thres_v, double* thres_w,
                                      double* phi_l, double* phi_v, double* phi_w, double* kval, double* dxprop,
                                      double* chemwork, const void*, const qr_int* msgunit, qr_int* ierr,
                                      qr_len model_len) {
  strm::residuals(io::Plain{x, f}, plain_work(QRORB_STREAM_WORK_ARGS), strm::call_of(QRORB_STRM_CALL_ARGS));
}

extern "C" void G_KAV_STRMRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                              const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, const qr_int* nss,
                              const qr_int* ssrec, const qr_int* ncomp, const qr_int* ids, const qr_int* ldc,
                              const double* cmw, const double* csg, const double* clmv, qr_int* thermo_opt,
                              const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec,
                              const qr_int* gen_opt, const qr_int* passthru, const qr_int* normalize,
                              const qr_int* compunit, const double* massfac, const double* volfac,
                              const double* compfac, const qr_logical* wsolflg, const qr_logical* extflash,
                              double* thres_l, double* g_thres_l, const qr_int* ldg_thres_l, double* thres_v,
                              double* g_thres_v, const qr_int* ldg_thres_v, double* thres_w, double* g_thres_w,
                              const qr_int* ldg_thres_w, double* phi_l, double* g_phi_l, const qr_int* ldg_phi_l,
                              double* phi_v, double* g_phi_v, const qr_int* ldg_phi_v, double* phi_w, double* g_phi_w,
                              const qr_int* ldg_phi_w, double* kval, double* g_kval, const qr_int* ldg_kval,
                              double* dxprop, double* chemwork, double* g_chemwork, const qr_int* ldg_chemwork,
                              const void*, const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  // The host's count is added to, never cleared: a pass that counts an error stops the JAC.
  twin::run(*g_p, [&] {
    const Work<io::Twin> w = twin_work(QRORB_STREAM_TWIN_WORK_ARGS);
    strm::residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, w, strm::call_of(QRORB_STRM_CALL_ARGS));
  });
}
