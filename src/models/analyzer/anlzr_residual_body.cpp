// The analyzer's residual rows in their fixed order: conditions, substreams, the slot qualities,
// composition, assay slots, molecular weights and compressibility, the flash block, the phase
// rows, the Reid-vapour-pressure and flash-point slots, the property sets. Each box returns with
// the rows written so far.
#include "models/analyzer/anlzr_residual_body.h"

#include <initializer_list>

#include "flashent/entry.h"
#include "models/analyzer/anlzr_composition_rows.h"
#include "models/analyzer/anlzr_quality_rows.h"
#include "models/analyzer/anlzr_res_submodels.h"
#include "models/analyzer/anlzr_rvp_flag.h"
#include "models/analyzer/anlzr_stream_rows.h"
#include "models/analyzer/anlzr_units.h"
#include "models/common/slot_common.h"
#include "qrorb/anlzr.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/user_props.h"
#include "thermo/property_io.h"

namespace qrorb::anlzr {
namespace {

qr_int& word(int w) { return ANLZR_IDX[w]; }

void place(const ResidualCall& a) {
  qr_int pos = 0;
  KAV_ANLZRIDX(&pos, a.nss, a.ssclass, a.nc, a.ids, a.ncmax, a.topt, a.phase, a.iwat, a.chem, a.chemrec, a.gopt,
               a.ih2o, a.cunit, a.sgflag, a.apiflag, a.denflag, a.hhvflag, a.lhvflag, a.volaflag, a.rvpflag, a.nrvpc,
               a.rvpairmap, a.nair, a.fpmeth, a.fpcflag, a.nsum, a.nratio, a.tbpflag, a.d2887flag, a.d86flag,
               a.d1160flag, a.ntbpcut, a.nd2887cut, a.nd86cut, a.nd1160cut, a.visflag, a.stflag, a.tcflag, a.nps,
               a.setlist);
}

StreamCall stream_call(const ResidualCall& a) {
  StreamCall c;
  c.nss = *a.nss, c.ssclass = *a.ssclass, c.nc = a.nc, c.ids = a.ids, c.ncmax = *a.ncmax;
  c.gopt = a.gopt, c.topt = a.topt;
  c.cunit = *a.cunit, c.phase = *a.phase, c.iwat = *a.iwat, c.chem = *a.chem;
  c.fmflow = *a.fmflow, c.fvflow = *a.fvflow;
  qr_int units[6];
  gas_law_units(units, *a.ierr);
  c.p_from = units[0], c.p_to = units[1], c.t_from = units[2], c.t_to = units[3], c.v_from = units[4],
  c.v_to = units[5];
  c.ierr = a.ierr;
  return c;
}

QualityCall quality_call(const ResidualCall& a, const AnalyzerUnits& u) {
  QualityCall c;
  c.model = a.model;
  c.n = a.nc[0], c.ids = a.ids, c.cmw = a.cmw, c.csg = a.csg, c.gopt = a.gopt;
  c.phase = *a.phase, c.iwat = *a.iwat, c.chem = *a.chem;
  c.sgflag = a.sgflag, c.apiflag = a.apiflag, c.denflag = a.denflag, c.hhvflag = a.hhvflag, c.lhvflag = a.lhvflag;
  c.fhv = *a.fhv, c.fdens = *a.fdens;
  c.visflag = a.visflag, c.visunit = a.visunit, c.stflag = a.stflag, c.stunit = a.stunit, c.tcflag = a.tcflag,
  c.tcunit = a.tcunit;
  c.spgr = u.spgr, c.api = u.api, c.cp = u.cp, c.dyn = u.dyn, c.btu = u.btu;
  c.lunmsg = *a.lunmsg, c.ierr = a.ierr;
  return c;
}

CompositionCall composition_call(const ResidualCall& a) {
  CompositionCall c;
  c.model = a.model;
  c.nss = *a.nss, c.nc = a.nc, c.ids = a.ids, c.ncmax = *a.ncmax, c.cmw = a.cmw, c.csg = a.csg, c.clmv = a.clmv;
  c.gopt = a.gopt, c.cunit = *a.cunit, c.fcflow = *a.fcflow;
  c.nsum = *a.nsum, c.sumnc = a.sumnc, c.sumpos = a.sumpos;
  c.nratio = *a.nratio, c.ratnc = a.ratnc, c.ratnum = a.ratnum, c.ratpos = a.ratpos;
  c.lunmsg = *a.lunmsg, c.ierr = a.ierr;
  return c;
}

// The flash with entrainment of the analysed stream at the analyzer conditions: one substream,
// no mass or volume flow variables, no entrainment, and no solid share: the block is handed the
// solid's count, which it sizes by, but no solid fraction, so it reads no solid identifiers and
// none are handed.
flashent::EntrainArgs flash_args(const ResidualCall& a, qr_int* pos, qr_int* row, const qr_int open[2]) {
  flashent::EntrainArgs e;
  e.pos = pos, e.row = row, e.h_row = open[0], e.v_row = open[1];
  e.nss = 1, e.ncomp = a.nc, e.ids = a.ids, e.ld = *a.ncmax, e.nsol = a.nc[*a.nss];
  e.solid_ids = nullptr;
  e.thermo_opt = a.topt, e.gen_opt = a.gopt;
  e.phase = *a.phase, e.nfw = *a.iwat, e.chem = *a.chem, e.chem_rec = *a.chemrec;
  e.ff1 = *a.hcsolw, e.ff2 = *a.extflash;
  e.fm = *a.fmflow, e.fv = *a.fvflow;
  e.feed = flashent::StreamAt{word(ANLZR_IDX_IN_F), word(ANLZR_IDX_AN_T), word(ANLZR_IDX_AN_P),
                              word(ANLZR_IDX_AN_H), word(ANLZR_IDX_AN_V), word(ANLZR_IDX_IN_COMP)};
  e.solid.mole = word(ANLZR_IDX_FL_F), e.solid.enth = word(ANLZR_IDX_FL_H), e.solid.mvol = word(ANLZR_IDX_FL_V);
  e.solid.comp = word(ANLZR_IDX_FL_COMP);
  const int tru[8] = {ANLZR_IDX_FL_F, ANLZR_IDX_FL_F, ANLZR_IDX_FL_F, ANLZR_IDX_FL_T,
                      ANLZR_IDX_FL_P, ANLZR_IDX_FL_H, ANLZR_IDX_FL_V, ANLZR_IDX_FL_COMP};
  for (int i = 0; i < 8; ++i) e.tru[i] = word(tru[i]);
  e.ierr = a.ierr;
  return e;
}

// Whether any slot asks for a viscosity, surface tension or thermal conductivity row.
bool transport_rows_asked(const ResidualCall& a) {
  for (const qr_int* flag : {a.visflag, a.stflag, a.tcflag})
    for (int s = 0; flag != nullptr && s < 4; ++s)
      if (flag[s] > 0) return true;
  return false;
}

// The composition of slot i (1 Stream, 2 Vapor, 3 Liquid).
qr_int slot_composition(qr_int i) {
  return word(i == 1 ? ANLZR_IDX_IN_COMP : i == 2 ? ANLZR_IDX_VCOMP : ANLZR_IDX_LCOMP);
}

}  // namespace

template <class Io>
void residual_body(const Io& io, const io::Work<Io>& w, typename Io::Out water, const ResidualCall& a, qr_int& row) {
  using T = typename Io::T;
  qr_int& ierr = *a.ierr;
  const qr_int lun = *a.lunmsg, phase = *a.phase, iwat = *a.iwat;
  auto* rec1 = &w.rec[io::kLiquid];
  auto* rec2 = &w.rec[io::kVapour];
  AnalyzerUnits u;
  if (!analyzer_units(a.model, lun, ierr, u)) return;
  row = 0;
  place(a);
  io::Rows<Io> out{io, row};

  // Properties at the analyzer conditions: free water alone as a liquid (its transport
  // properties saved), then the stream.
  auto properties = [&](qr_int ph, qr_int n, const qr_int* ids, qr_int x, qr_int y, qr_int t, qr_int p) {
    qr_int err = 0;
    thermo::property_call(io, a.topt, ph, n, ids, x, y, t, p, *rec1, *rec2, w.phi[io::kLiquid], w.phi[io::kVapour],
                          w.kval, w.dslot, err);
    if (err == 0) return true;
    slots::thermo_failure(lun, a.model, ierr);
    return false;
  };
  // The clipped-fraction form leaves the properties to the flash block, whose call comes after the
  // transport rows: those rows would read the records of the call before, a value that is no
  // function of this X (and a structure that follows the host's order of calls). With transport
  // rows asked for, the records are filled here as in the other forms.
  if (a.gopt[GEN_OPT_CLIPPED] == 0 || transport_rows_asked(a)) {
    if (iwat > 0) {
      const qr_int wc = word(ANLZR_IDX_WCOMP);
      if (!properties(-1, 1, &a.ids[iwat - 1], wc, wc, word(ANLZR_IDX_AN_T), word(ANLZR_IDX_AN_P))) return;
      for (qr_int j = 1; j <= 3; ++j) io::set(water, j, io::word(*rec1, 9 + j));
    }
    const bool split = phase == 0 || phase == -2;
    const qr_int liquid = split ? slot_composition(3) : slot_composition(1),
                 vapour = split ? slot_composition(2) : slot_composition(1);
    if (!properties(phase, a.nc[0], a.ids, liquid, vapour, word(ANLZR_IDX_AN_T), word(ANLZR_IDX_AN_P))) return;
  }

  const QualityCall qc = quality_call(a, u);
  T vf = 0.0, wf = 0.0;
  phase_fractions(io, qc, vf, wf);

  const StreamCall sc = stream_call(a);
  conditions_rows(io, out, sc);
  qr_int open[2] = {0, 0};
  const auto substream = [&](qr_int k, qr_int code) {
    const qr_int ss = word(ANLZR_IDX_SS_COMP), t = word(ANLZR_IDX_SS_AN_T), p = word(ANLZR_IDX_SS_AN_P);
    return properties(code, a.nc[k - 1], a.ids + (k - 1) * *a.ncmax, ss, ss, t, p);
  };
  if (!substream_rows(io, out, sc, *rec1, *rec2, substream, open)) return;

  density_rows(io, out, qc);
  heating_value_rows(io, out, qc);
  if (!gravity_rows(io, out, qc)) return;
  transport_rows(io, out, qc, *rec1, *rec2, water, vf, wf);
  if (!composition_rows(io, out, composition_call(a))) return;

  for (qr_int i = 1; i <= 3; ++i) {
    word(ANLZR_IDX_ASSAY_AT) = word(ANLZR_IDX_ASSAY + static_cast<int>(i) - 1);
    word(ANLZR_IDX_ASSAY_XAT) = slot_composition(i);
    assay_slot(io, a, i, row);
  }

  weight_and_compressibility_rows(io, out, sc);

  if (KAV_ISFLASH(a.phase, a.iwat, a.chem) & 1) {
    qr_int before = word(ANLZR_IDX_VFRACX) - 1;
    flashent::entrain(io, flash_args(a, &before, &row, open), w);
  }
  phase_rows(io, out, sc, *rec1, *rec2, w.rec[io::kWater]);

  for (qr_int i = 1; i <= 3; ++i) {
    if (!rvp_slot_on(a.rvpflag[i - 1])) continue;
    word(ANLZR_IDX_RVP_AT) = word(ANLZR_IDX_RVP + static_cast<int>(i) - 1);
    word(ANLZR_IDX_RVP_XAT) = slot_composition(i);
    rvp_slot(io, w, a, i, row);
  }
  for (qr_int i = 1; i <= 3; ++i) {
    if (a.fpmeth[i - 1] == 0) continue;
    word(ANLZR_IDX_FP_AT) = word(ANLZR_IDX_FP + static_cast<int>(i) - 1);
    word(ANLZR_IDX_FP_XAT) = slot_composition(i);
    flash_point_slot(io, w, a, i, row);
  }
  if (*a.nps > 0) {
    qr_int psnpt = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0;
    TFU_TFUNPT(a.nps, a.setlist, &psnpt, &r2, &r3, &r4, &r5);
    property_set_rows(io, a, psnpt, row);
  }
}

template void residual_body(const io::Plain&, const io::Work<io::Plain>&, double*, const ResidualCall&, qr_int&);
template void residual_body(const io::Twin&, const io::Work<io::Twin>&, io::ActiveOut, const ResidualCall&, qr_int&);

}  // namespace qrorb::anlzr
