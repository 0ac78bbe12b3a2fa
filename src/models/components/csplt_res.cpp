// The component splitter's residuals (KAV_CSPLTRES) and their derivative twin: one template for
// both. The inlet-mixing block, then outlet by outlet and substream by substream the mass, volume,
// molar-flow, temperature, pressure, property and component rows with the outlet's optional
// component flows, mass fractions and substream totals and its flash block; the energy balance,
// the heat streams and one closing row per shared inlet component.
#include <string>

#include "flashent/entry.h"
#include "framework/box.h"
#include "models/components/csplt_internal.h"
#include "qrorb/components.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"

namespace qrorb::components::csplt {
namespace {

namespace fe = qrorb::flashent;
using io::Rows;
using streams::property_call;

// Writes the splitter's equations as residuals that are zero at the solution, once in plain
// numbers and once with derivatives. The two C entry points pack their arguments into a Call and a
// work record, and both end in csplt_rows. W views the shared index table CSPLT_IDX, whose words
// give positions in x for the stream and substream placed last. The placement calls must therefore
// come before the reads that depend on them, in stream order. One running row counter is passed
// through the mixing, outlet and flash blocks, so the order of the statements fixes the equation
// numbering.
const qr_int* W = CSPLT_IDX;

// Word numbers count from 1 and the table from 0, so word 13 is W[12]. The CSPLT_IDX_ constants
// index W directly and do not go through here.
constexpr int word(int w) { return w - 1; }

// Adds to the caller's error count instead of throwing. csplt_rows returns straight after it, so
// the rows that would follow are left unwritten and the caller has to look at ierr.
void property_failure(const Call& c) {
  box::framed(c.msgunit, box::kError,
              {" In model " + box::quoted(c.model) + " thermodynamic property calculations", "",
               " Model calculations cannot continue."});
  *c.ierr += 1;
}

// Places stream s (0 the inlet) after `next`.
void place(const Call& c, qr_int& next, qr_int s) {
  // The per-outlet arrays have no entry for the inlet, so stream 0 borrows outlet 1's; s - 1 would
  // index them at -1. The arrays thus need at least one entry even for the inlet's placement.
  const qr_int o = s > 0 ? s - 1 : 0;
  KAV_CSPLTIDX(&next, &s, &c.t.nss, &c.ssrec, c.t.count_column(s), c.t.comp_column(s), c.mix_counts, c.mix_ids,
               &c.t.ncmax, c.topt(s), &c.phase[o], &c.nfw[o], &c.chem[o], &c.chemrec[o], c.gen_opt, &c.volunit,
               &c.nshared[o], &c.ncflow[o], &c.nmfrac[o], &c.nssvar[o]);
}

// The outlet's flash with entrainment, on its first block's words.
fe::EntrainArgs flash_args(const Call& c, qr_int s, qr_int k, qr_int& pos, qr_int& row, qr_int h, qr_int r) {
  // One less than the block's first position, because pos is the last position already used. The
  // arguments keep the addresses of pos and row, so both must outlive the entrain call.
  pos = W[CSPLT_IDX_FLASH] - 1;
  fe::EntrainArgs a;
  a.pos = &pos, a.row = &row, a.h_row = h, a.v_row = r;
  a.nss = c.t.nss, a.ncomp = c.t.count_column(s) + (k - 1), a.ids = c.t.list(s, k), a.ld = c.t.ncmax;
  a.nsol = c.t.count(s, c.t.nss + 1);
  a.solid_ids = c.t.list(s, c.t.nss + 1);
  a.thermo_opt = c.topt(s), a.gen_opt = c.gen_opt;
  a.phase = c.phase[s - 1], a.nfw = c.nfw[s - 1], a.chem = c.chem[s - 1], a.chem_rec = c.chemrec[s - 1];
  a.ff1 = c.ff1, a.ff2 = c.ff2, a.water_flag = 0, a.mass = 1, a.volume = c.volunit;
  a.fm = c.massfac, a.fv = c.volfac;
  // These are positions in x, not values, and they belong to the outlet placed last; arguments
  // built before the next placement cannot be used after it.
  a.feed = {W[word(25)], W[word(26)], W[word(27)], W[word(28)], W[word(29)], W[word(30)]};
  a.solid = {0, W[word(25)], 0, 0, W[word(28)], W[word(29)], W[word(30)], 0};
  // Copies eight consecutive words, so these words must stay adjacent and in this order in the
  // table.
  for (int i = 0; i < 8; ++i) a.tru[i] = W[CSPLT_IDX_OUT2_MASS + i];
  a.ierr = c.ierr;
  return a;
}

// A component's weight in its flow row: 1 molar, MW x MASSFAC mass, liquid molar volume x VOLFAC.
double flow_weight(const Call& c, qr_int basis, qr_int id) {
  // Molar flows need no property look-up.
  if (basis == 0) return 1.0;
  const qr_int one = 1;
  qr_int status = 0;
  double v = 0.0;
  if (basis == 1) {
    KAV_COMPMW(&one, &id, &v, &status);
    return v * c.massfac;
  }
  // Every basis other than 0 and 1 ends here, so callers screen the code first. For the mass case
  // above, a molecular weight of 44 and a factor of 0.001 give a weight of 0.044.
  KAV_COMPLMV(&one, &id, &v, &status);
  return v * c.volfac;
}

// Io decides whether T is a plain number or one carrying derivatives. The branches test integers
// only, never a T, so both forms write the same rows in the same order.
template <class Io, class Sum>
void csplt_rows(const Io& io, const io::Work<Io>& w, const Call& c, const Sum& splsum) {
  using T = typename Io::T;
  const Tables& t = c.t;
  qr_int row = 0;
  Rows<Io> rows{io, row};
  // Looks the word up in W at each use, so the same X(41) reads another variable once another
  // outlet or substream has been placed.
  auto X = [&](int wd) { return io.at(W[word(wd)]); };
  // Numbers the sums from 1, substream after substream: with ncmax 3, component 2 of substream 2
  // is entry 5.
  auto sum_at = [&](qr_int i, qr_int k) { return (k - 1) * t.ncmax + i; };
  // The outlets add their fractions to these sums, so values left from the previous evaluation
  // would spoil the closing rows.
  for (qr_int k = 1; k <= t.nss; ++k)
    for (qr_int i = 1; i <= t.ncmax; ++i) io::set(splsum, sum_at(i, k), T(0.0));

  // Carries the last position used from one stream to the next; after the last outlet it also
  // locates the duty variable.
  qr_int next = 0;
  place(c, next, 0);
  const qr_int unread = 0;
  T hin(0.0), hout(0.0);
  for (qr_int k = 1; k <= t.nss; ++k) {
    KAV_CSPLTIDX1(&k, &unread, &unread, t.count_column(0));
    if (t.count(0, k) > 0) hin = hin + X(13) * X(16);
  }
  qr_int start = 0;
  fe::mix(io,
          fe::MixArgs{t.nss, c.ssrec, 1, t.ncmax, c.mix_counts, c.mix_ids, c.topt(0), c.gen_opt, &start, W[word(1)],
                      &row, c.ierr},
          w);

  const bool vol = c.volunit > 0;
  // Outlet 1's temperature position is kept here because placing the next outlet changes word 26.
  qr_int first_temp = 0;
  for (qr_int s = 1; s <= c.nout; ++s) {
    place(c, next, s);
    // Running offsets into the outlet's split, component-flow, mass-fraction and total variables.
    // They restart for each outlet but run on across its substreams.
    qr_int js = 0, jf = 0, jw = 0, jt = 0;
    bool first = true;
    for (qr_int k = 1; k <= t.nss; ++k) {
      const qr_int m = t.count(s, k);
      // An empty substream writes no rows and leaves first set, so the next one with components
      // takes the outlet's temperature and pressure rows.
      if (m <= 0) continue;
      const qr_int pc = substream_phase(c.ssrec, k, c.phase[s - 1]);
      // Both calls are needed before any X below: the first selects substream k of the inlet, the
      // second that of the outlet.
      KAV_CSPLTIDX1(&k, &unread, &unread, t.count_column(0));
      KAV_CSPLTIDX2(&k, &unread, &unread, t.count_column(s), &unread, &unread, &unread, &c.volunit);
      const qr_int* ids = t.list(s, k);
      const qr_int comp = W[word(46)];
      const T Fo = X(41), Fi = X(13);
      auto xo = [&](qr_int j) { return io.at(comp + j - 1); };
      auto xi = [&](qr_int i) { return io.at(W[word(18)] + i - 1); };
      auto frac = [&](qr_int j) { return io.at(W[CSPLT_IDX_SPLIT] + j); };
      rows.next(X(39) - startup::mixture_mw(io, m, ids, comp) * c.massfac * Fo);
      if (vol) rows.next(X(40) - X(45) * c.volfac * Fo);
      T flow(0.0);
      // Counts ahead from js without moving it, because the component rows below walk the same
      // fractions again and advance js themselves.
      qr_int shared = 0;
      for (qr_int j = 1; j <= m; ++j) {
        const qr_int i = t.inlet_position(k, ids[j - 1]);
        // A component the inlet lacks brings no flow; its component row below then asks for xo *
        // Fo = 0.
        if (i == 0) continue;
        if (c.nsplit_of(i, k) > 1)
          flow = flow + Fi * xi(i) * frac(js + shared++);
        else
          flow = flow + Fi * xi(i);
      }
      // With Fi 100, inlet fractions 0.3, 0.4, 0.3 and the second component shared at 0.25, an
      // outlet holding the first two gets 30 + 10 = 40.
      rows.next(Fo - flow);
      // The signs differ on purpose: a difference of 10 on an inlet at 100 gives 110, while a drop
      // of 5 from 300 gives 295. Later substreams are tied to the outlet's own temperature and
      // pressure instead.
      if (first) {
        rows.next(X(14) - X(42) + X(47));
        rows.next(X(15) - X(43) - X(48));
      } else {
        rows.next(X(42) - X(26));
        rows.next(X(43) - X(27));
      }
      const qr_int fw = c.nfw[s - 1], ch = c.chem[s - 1];
      const bool flashed = KAV_ISFLASH(&pc, &fw, &ch) != 0;
      qr_int hrow = 0, vrow = 0;
      if (flashed) {
        // Reserves the enthalpy and volume rows at their usual place; the flash block fills them
        // through h_row and v_row.
        hrow = rows.skip();
        vrow = rows.skip();
      } else {
        qr_int status = 0;
        property_call(io, w, c.topt(s), pc, m, ids, comp, W[word(42)], W[word(43)], status);
        if (status != 0) return property_failure(c);
        if (pc == -3) {
          rows.next(X(44));
          rows.next(X(45));
        } else {
          // Phase code 1 reads the vapour record and any other code reaching this line the liquid
          // one.
          const int slot = pc == 1 ? io::kVapour : io::kLiquid;
          rows.next(X(44) - io::word(w.rec[slot], 3));
          rows.next(X(45) - io::word(w.rec[slot], 2));
        }
      }
      hout = hout + Fo * X(44);
      for (qr_int j = 1; j <= m; ++j) {
        const qr_int i = t.inlet_position(k, ids[j - 1]);
        T S(0.0);
        if (i > 0 && c.nsplit_of(i, k) > 1) {
          const T f = frac(js++);
          S = Fi * f * xi(i);
          // Collects the fraction for the closing row, which can be written only after all outlets
          // have been through here.
          io::set(splsum, sum_at(i, k), io::word(splsum, sum_at(i, k)) + f);
        } else if (i > 0) {
          S = Fi * xi(i);
        }
        // The product form avoids dividing by Fo. In the example above the shared component gives
        // xo * 40 - 10, so xo is 0.25.
        rows.next(xo(j) * Fo - S);
      }
      if (c.ncflow[s - 1] > 0)
        for (qr_int j = 1; j <= m; ++j) {
          const qr_int i = t.inlet_position(k, ids[j - 1]);
          const qr_int basis = i > 0 ? c.per_outlet(c.cfbasis, i, k, s) : -1;
          // Codes outside 0 to 2 have no variable, so jf must not advance for them.
          if (basis < 0 || basis > 2) continue;
          rows.next(io.at(W[CSPLT_IDX_CFLOW] + jf++) - flow_weight(c, basis, ids[j - 1]) * Fo * xo(j));
        }
      if (c.nmfrac[s - 1] > 0)
        for (qr_int j = 1; j <= m; ++j) {
          const qr_int i = t.inlet_position(k, ids[j - 1]);
          if (i == 0 || c.per_outlet(c.mfflag, i, k, s) != 1) continue;
          const double mw = flow_weight(c, 1, ids[j - 1]);
          // Both X(39) and mw contain the mass factor, so it cancels and the variable is a true
          // fraction whatever the mass unit.
          rows.next(X(39) * io.at(W[CSPLT_IDX_MFRAC] + jw++) - mw * Fo * xo(j));
        }
      if (c.nssvar[s - 1] > 0) {
        // Codes are stored outlet by outlet: with two substreams, outlet 2's first is entry 2.
        const qr_int code = c.svcode[(s - 1) * t.nss + (k - 1)];
        if (code == 2) rows.next(io.at(W[CSPLT_IDX_SV] + jt++) - startup::mixture_stdmvol(io, m, ids, comp) * Fo);
        if (code == 3) rows.next(Fo - Fi * io.at(W[CSPLT_IDX_SV] + jt++));
      }
      // Comes after the substream's other rows because entrain continues from the same row
      // counter; an earlier call would shift their numbers.
      if (flashed) {
        qr_int pos = 0;
        fe::entrain(io, flash_args(c, s, k, pos, row, hrow, vrow), w);
      }
      first = false;
    }
    // Three outlets give two such rows, since the first only supplies the reference position.
    if (c.gen_opt[kGenOptSameTemperature] == 1) {
      if (s == 1)
        first_temp = W[word(26)];
      else
        rows.next(io.at(first_temp) - X(26));
    }
  }
  // The duty: heat added at word 20 when the heat streams are switched on, else heat removed as
  // the instance's last variable.
  const T D = c.dutyfac * (hin - hout);
  const bool heat = c.gen_opt[GEN_OPT_CLIPPED] == 1;
  // With hin 500, hout 620 and a factor of 0.001, D is -0.12: word 20 then solves to 0.12 added,
  // the other form to -0.12 removed.
  rows.next(heat ? X(20) + D : io.at(next + 1) - D);
  const qr_int w10 = c.gen_opt[GEN_OPT_INLET_HEAT], w11 = c.gen_opt[GEN_OPT_OUTLET_HEAT];
  // Balances the net duty: inlet heats of 3 and 2 with a duty of 4 leave X(22) at 1, and the next
  // row sets X(21) to -1.
  if (heat && (w10 > 0 || w11 > 0)) {
    T a = -X(20);
    for (qr_int h = 0; h < w10; ++h) a = a + io.at(W[CSPLT_IDX_HEAT_IN] + h);
    if (w11 > 0) a = a - X(22);
    rows.next(a);
    if (w10 > 0 && w11 > 0) rows.next(X(21) + X(22));
  }
  // Fractions of 0.25 and 0.75 close to zero. The ncmax bound keeps the index inside the
  // substream's part of splsum.
  for (qr_int k = 1; k <= t.nss; ++k)
    for (qr_int i = 1; i <= t.count(0, k) && i <= t.ncmax; ++i)
      if (c.nsplit_of(i, k) > 1) rows.next(1.0 - io::word(splsum, sum_at(i, k)));
}

}  // namespace

// Scalars are copied but arrays stay the caller's, so a Call is valid only while those arguments
// live.
Call call_of(const char* model, qr_len model_len, const qr_int* nout, const qr_int* nss, const qr_int* ssrec,
             const qr_int* ncomp, const qr_int* comps, const qr_int* mix_counts, const qr_int* mix_ids,
             const qr_int* ncmax, const qr_int* nsplit, const qr_int* nshared, const qr_int* ncflow,
             const qr_int* cfbasis, const qr_int* nmfrac, const qr_int* mfflag, const qr_int* nssvar,
             const qr_int* svcode, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
             const qr_int* chemrec, const qr_logical* ff1, const qr_logical* ff2, const qr_int* gen_opt,
             const qr_int* volunit, const double* massfac, const double* volfac, const double* dutyfac,
             const qr_int* msgunit, qr_int* ierr) {
  Call c;
  c.model = std::string_view(model, model_len > 0 ? static_cast<std::size_t>(model_len) : 0);
  // A negative substream count becomes 0, which makes the substream loops run no times.
  c.t = Tables{*nss < 0 ? 0 : *nss, *ncmax, ncomp, comps};
  c.nout = *nout, c.ssrec = *ssrec, c.mix_counts = mix_counts, c.mix_ids = mix_ids;
  c.nsplit = nsplit, c.nshared = nshared, c.ncflow = ncflow, c.cfbasis = cfbasis, c.nmfrac = nmfrac;
  c.mfflag = mfflag, c.nssvar = nssvar, c.svcode = svcode, c.thermo_opt = thermo_opt;
  c.phase = phase, c.nfw = nfw, c.chem = chem, c.chemrec = chemrec, c.ff1 = *ff1, c.ff2 = *ff2;
  c.gen_opt = gen_opt, c.volunit = *volunit, c.massfac = *massfac, c.volfac = *volfac, c.dutyfac = *dutyfac;
  c.msgunit = *msgunit, c.ierr = ierr;
  return c;
}

// The template is local to this file, so these two overloads are what other code can link to.
void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Call& c, double* splsum) {
  csplt_rows(io, w, c, splsum);
}
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Call& c, const twin::ActiveOut& splsum) {
  csplt_rows(io, w, c, splsum);
}

}  // namespace qrorb::components::csplt

using namespace qrorb;
using namespace qrorb::components;

// The argument macros take no parameters and pick up the names in scope, so renaming a parameter
// here breaks them. ierr is only added to, not cleared.
extern "C" QRORB_API void KAV_CSPLTRES(
    const char* model, const double* x, double* f, const qr_int* nout, const qr_int* nss, const qr_int* ssrec,
    const qr_int* ncomp, const qr_int* comps, const qr_int* mix_counts, const qr_int* mix_ids, const qr_int* ncmax,
    const qr_int* nsplit, const qr_int* nshared, const qr_int* ncflow, const qr_int* cfbasis, const qr_int* nmfrac,
    const qr_int* mfflag, const qr_int* nssvar, const qr_int* svcode, qr_int* thermo_opt, const qr_int* phase,
    const qr_int* nfw, const qr_int* chem, const qr_int* chemrec, const qr_logical* ff1, const qr_logical* ff2,
    const qr_int* gen_opt, const qr_int* volunit, const double* massfac, const double* volfac, const double* dutyfac,
    double* splsum, double* thres_l, double* thres_v, double* thres_w, double* phi_l, double* phi_v, double* phi_w,
    double* kval, double* dxprop, double* chemwork, const void*, const qr_int* msgunit, qr_int* ierr,
    qr_len model_len) {
  csplt::residuals(io::Plain{x, f}, streams::plain_work(QRORB_STREAM_WORK_ARGS),
                   csplt::call_of(QRORB_CSPLT_CALL_ARGS), splsum);
}

// Active arrays come with a g_ array of derivatives and its leading dimension; integer tables and
// unit factors have none and count as constants.
extern "C" void G_KAV_CSPLTRES(
    const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x, double* f,
    double* g_f, const qr_int* ldg_f, const qr_int* nout, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp,
    const qr_int* comps, const qr_int* mix_counts, const qr_int* mix_ids, const qr_int* ncmax, const qr_int* nsplit,
    const qr_int* nshared, const qr_int* ncflow, const qr_int* cfbasis, const qr_int* nmfrac, const qr_int* mfflag,
    const qr_int* nssvar, const qr_int* svcode, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
    const qr_int* chem, const qr_int* chemrec, const qr_logical* ff1, const qr_logical* ff2, const qr_int* gen_opt,
    const qr_int* volunit, const double* massfac, const double* volfac, const double* dutyfac, double* splsum,
    double* g_splsum, const qr_int* ldg_splsum, double* thres_l, double* g_thres_l, const qr_int* ldg_thres_l,
    double* thres_v, double* g_thres_v, const qr_int* ldg_thres_v, double* thres_w, double* g_thres_w,
    const qr_int* ldg_thres_w, double* phi_l, double* g_phi_l, const qr_int* ldg_phi_l, double* phi_v,
    double* g_phi_v, const qr_int* ldg_phi_v, double* phi_w, double* g_phi_w, const qr_int* ldg_phi_w, double* kval,
    double* g_kval, const qr_int* ldg_kval, double* dxprop, double* chemwork, double* g_chemwork,
    const qr_int* ldg_chemwork, const void*, const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  // The work record and the residual call both sit inside the lambda, so they run under the
  // derivative count g_p handed to twin::run.
  twin::run(*g_p, [&] {
    const io::Work<io::Twin> w = streams::twin_work(QRORB_STREAM_TWIN_WORK_ARGS);
    csplt::residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, w, csplt::call_of(QRORB_CSPLT_CALL_ARGS),
                     twin::ActiveOut{splsum, g_splsum, *ldg_splsum});
  });
}
