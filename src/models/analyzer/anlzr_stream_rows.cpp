// Stream rows of the analyzer.
#include "models/analyzer/anlzr_stream_rows.h"

#include "flashent/layout.h"
#include "models/analyzer/anlzr_positions.h"
#include "models/common/substreams.h"
#include "qrorb/anlzr.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "startup/mixture_io.h"
#include "units/conversion.h"

namespace qrorb::anlzr {
namespace {

// Reruns the layout's index routine for substream k, counted from 1. That moves shared positions:
// layout_pos of the per-substream words answers for the substream pointed at last, so the loops
// below call this before they read such words.
void point_at(const StreamCall& c, Int k) {
  const Int zero = 0;
  KAV_ANLZRIDX1(&k, c.gopt, &c.cunit, &c.nss, &zero, c.nc);
}

// A substream named "MIXED" has the stream's phase code; any other is one phase, never flashed.
Int phase_code(const StreamCall& c, Int k) { return models::substream_phase(c.ssclass, k, c.phase); }

}  // namespace

template <class Io>
void conditions_rows(const Io& io, io::Rows<Io>& out, const StreamCall& c) {
  using T = typename Io::T;
  // Turns the sign of the temperature, pressure and duty terms together. From an inlet temperature
  // of 500 with DELT 20 the first row is zero at 480 for sigma 1 and at 520 for sigma -1.
  const double sigma = c.gopt[GEN_OPT_CLIPPED] == 1 ? -1.0 : 1.0;
  out.next(io.at(layout_pos(ANLZR_IDX_AN_T)) - io.at(layout_pos(ANLZR_IDX_IN_T)) +
           sigma * io.at(layout_pos(ANLZR_IDX_DELT)));
  out.next(io.at(layout_pos(ANLZR_IDX_AN_P)) - io.at(layout_pos(ANLZR_IDX_IN_P)) +
           sigma * io.at(layout_pos(ANLZR_IDX_DELP)));
  // The heat balance is gathered over the substreams into one row. With one flow of 2 whose
  // enthalpy goes from -90 to -100 the sum is -20, so the row is zero at DUTY 20 for sigma 1.
  T duty = sigma * io.at(layout_pos(ANLZR_IDX_DUTY));
  for (Int k = 1; k <= c.nss; ++k) {
    point_at(c, k);
    duty += io.at(layout_pos(ANLZR_IDX_SS_F)) *
            (io.at(layout_pos(ANLZR_IDX_SS_AN_H)) - io.at(layout_pos(ANLZR_IDX_SS_H)));
  }
  out.next(duty);
}

template <class Io>
bool substream_rows(const Io& io, io::Rows<Io>& out, const StreamCall& c, typename Io::Out rec1,
                    typename Io::Out rec2, const std::function<bool(Int k, Int code)>& properties, Int open_rows[2]) {
  // The row order is mass flow, volume flow, standard volume flow if asked for, temperature and
  // pressure from the second substream on, enthalpy, molar volume. KAV_ANLZRNMZ counts these rows,
  // so a row added or dropped here must be matched there.
  for (Int k = 1; k <= c.nss; ++k) {
    const Int code = phase_code(c, k);
    point_at(c, k);
    const Int* ids = c.ids + (k - 1) * c.ncmax;
    out.next(io.at(layout_pos(ANLZR_IDX_SS_MASSF)) -
             c.fmflow * io.at(layout_pos(ANLZR_IDX_CUR_F)) * io.at(layout_pos(ANLZR_IDX_MW) + k - 1));
    out.next(io.at(layout_pos(ANLZR_IDX_SS_VOLF)) -
             io.at(layout_pos(ANLZR_IDX_CUR_V)) * c.fvflow * io.at(layout_pos(ANLZR_IDX_CUR_F)));
    if (c.gopt[GEN_OPT_STD_VOLUME] == 1) {
      const auto v = startup::mixture_stdmvol(io, c.nc[k - 1], ids, layout_pos(ANLZR_IDX_CUR_COMP));
      out.next(io.at(layout_pos(ANLZR_IDX_SS_STDVF)) - v * io.at(layout_pos(ANLZR_IDX_CUR_F)) * c.fvflow);
    }
    const bool flashed = (KAV_ISFLASH(&code, &c.iwat, &c.chem) & 1) != 0;
    if (!flashed) {
      if (!properties(k, code)) return false;
      point_at(c, k);  // the property call may have pointed the record elsewhere
    }
    if (k >= 2) {
      out.next(io.at(layout_pos(ANLZR_IDX_SS_AN_T)) - io.at(layout_pos(ANLZR_IDX_AN_T)));
      out.next(io.at(layout_pos(ANLZR_IDX_SS_AN_P)) - io.at(layout_pos(ANLZR_IDX_AN_P)));
    }
    // Enthalpy (record word 3) and molar volume (word 2): the vapour's record for a vapour.
    for (int i = 0; i < 2; ++i) {
      const int word = i == 0 ? ANLZR_IDX_SS_AN_H : ANLZR_IDX_SS_AN_V;
      if (flashed) {
        // Skipping uses up the row number, so the rows after it keep their places while this one
        // waits for the flash block. With no flashed substream open_rows stays as the caller set
        // it.
        open_rows[i] = out.skip();
        continue;
      }
      const Int rec_word = i == 0 ? 3 : 2;
      out.next(io.at(layout_pos(word)) - (code == 1 ? io::word(rec2, rec_word) : io::word(rec1, rec_word)));
    }
  }
  return true;
}

template <class Io>
void weight_and_compressibility_rows(const Io& io, io::Rows<Io>& out, const StreamCall& c) {
  using T = typename Io::T;
  for (Int k = 1; k <= c.nss; ++k) {
    point_at(c, k);
    out.next(io.at(layout_pos(ANLZR_IDX_MW) + k - 1) -
             startup::mixture_mw(io, c.nc[k - 1], c.ids + (k - 1) * c.ncmax, layout_pos(ANLZR_IDX_CUR_COMP)));
  }
  for (Int k = 1; k <= c.nss; ++k) {
    point_at(c, k);
    T p = 0.0, t = 0.0, v = 0.0;
    units::convert<T>(c.p_from, c.p_to, io.at(layout_pos(ANLZR_IDX_SS_AN_P)), p, *c.ierr);
    units::convert<T>(c.t_from, c.t_to, io.at(layout_pos(ANLZR_IDX_SS_AN_T)), t, *c.ierr);
    units::convert<T>(c.v_from, c.v_to, io.at(layout_pos(ANLZR_IDX_CUR_V)), v, *c.ierr);
    // R T Z - P v with R in J/(kmol K), which is why the values are first brought to Pa, K and
    // m3/kmol. At 273.15 K, 101325 Pa and a factor of 1 the row is zero near v = 22.414.
    out.next(8314.39 * t * io.at(layout_pos(ANLZR_IDX_ZFAC) + k - 1) - p * v);
  }
}

template <class Io>
void phase_rows(const Io& io, io::Rows<Io>& out, const StreamCall& c, typename Io::Out rec1, typename Io::Out rec2,
                typename Io::Out rec3) {
  if (KAV_NPHASE(&c.phase, &c.iwat) < 2) return;
  const Int n = c.nc[0];
  const flashent::Range r = flashent::clamp_range(c.topt[THERMO_OPT_DIST_FIRST - 1], c.topt[THERMO_OPT_DIST_LAST - 1],
                                                  n, false);
  // With n = 10 and a clamped range of 3 to 8 the vapour takes components 1 to 8, so b is also its
  // count, and the liquid takes 3 to 10, a count of 10 - 3 + 1 = 8.
  const Int a = r.d, b = r.e, liquid = n - a + 1;
  if (KAV_ISVAPOR(&c.phase) & 1) {
    out.next(io.at(layout_pos(ANLZR_IDX_MW_V)) - startup::mixture_mw(io, b, c.ids, layout_pos(ANLZR_IDX_VCOMP)));
    out.next(io.at(layout_pos(ANLZR_IDX_Z_V)) - io::word(rec2, 1));
  }
  if (KAV_ISLIQUID(&c.phase) & 1) {
    // The identifiers and the composition both start a - 1 places further on; shifting only one
    // would pair fractions with the wrong components.
    out.next(io.at(layout_pos(ANLZR_IDX_MW_L)) -
             startup::mixture_mw(io, liquid, c.ids + (a - 1), layout_pos(ANLZR_IDX_LCOMP) + a - 1));
    out.next(io.at(layout_pos(ANLZR_IDX_Z_L)) - io::word(rec1, 1));
  }
  if (c.iwat > 0) {
    const double one = 1.0;
    out.next(io.at(layout_pos(ANLZR_IDX_MW_W)) - startup::stream_mw<double>(1, c.ids + (c.iwat - 1), &one));
    out.next(io.at(layout_pos(ANLZR_IDX_Z_W)) - io::word(rec3, 1));
  }
  if (c.phase == 3) {
    out.next(io.at(layout_pos(ANLZR_IDX_MW_W)) -
             startup::mixture_mw(io, liquid, c.ids + (a - 1), layout_pos(ANLZR_IDX_WCOMP) + a - 1));
    out.next(io.at(layout_pos(ANLZR_IDX_Z_W)) - io::word(rec3, 1));
  }
}

// The template bodies are in this source file, so callers elsewhere can link only to the policies
// instantiated here; another policy needs its own line below.
#define QRORB_STREAM_ROWS(Io)                                                                 \
  template void conditions_rows(const Io&, io::Rows<Io>&, const StreamCall&);                 \
  template bool substream_rows(const Io&, io::Rows<Io>&, const StreamCall&, Io::Out, Io::Out, \
                               const std::function<bool(Int, Int)>&, Int[2]);                 \
  template void weight_and_compressibility_rows(const Io&, io::Rows<Io>&, const StreamCall&); \
  template void phase_rows(const Io&, io::Rows<Io>&, const StreamCall&, Io::Out, Io::Out, Io::Out);
QRORB_STREAM_ROWS(io::Plain)
QRORB_STREAM_ROWS(io::Twin)

}  // namespace qrorb::anlzr
