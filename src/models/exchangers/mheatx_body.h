// The multistream exchanger's residual body, written once on the I/O policy: each own stream
// placed and written as a side block, the common outlet temperature, the duty balance with its heat
// leak, then the rows on the equal-duty grid. KAV_MHEATXRES runs it on io::Plain, its twin and the
// Jacobian driver on io::Twin.
#pragma once

#include <string>
#include <string_view>

#include "framework/box.h"
#include "models/exchangers/mheatx_grid_rows.h"
#include "models/exchangers/zone.h"
#include "qrorb/guarded.h"
#include "qrorb/mheatx.h"
#include "qrorb/option_words.h"

namespace qrorb::exchangers::mheatx {

// The residual routine's arguments from n to the entries' table positions, as given.
struct Args {
  const qr_int *n, *own_code, *a, *entry_codes, *hot_single, *cold_single, *nss, *ssrec, *max_nss, *ncomp, *ids, *ld,
      *gen;
  qr_int* topt;
  const qr_int *phase, *nfw, *chem, *chem_rec;
  const qr_logical *ff1, *ff2;
  const qr_int *zone, *resist, *grid, *flowdir;
  qr_int *duty_pos, *temp_pos, *entry_duty_pos, *entry_temp_pos;
};

template <class Io>
void residuals(const Io& io, const io::Work<Io>& w, const Args& g, const typename Io::Out& work, const SideCall& sc) {
  const Int a = *g.a > 0 ? *g.a : 0, rows_per = *g.max_nss + 1;
  const Shape shape = shape_of(*g.n, *g.own_code, a, g.entry_codes, *g.hot_single, *g.cold_single, *g.grid);
  using T = typename Io::T;
  const Int zone_at = zone::usable(*g.zone, -1);
  if (shape.n > 0 && zone_at != 0 && zone::has_special_points(zone::inquire(zone_at))) {
    box::model_error(sc.lun, std::string_view(sc.model, sc.model_len > 0 ? sc.model_len : 0),
                     {"THE ZONE RECORD'S SPECIAL POINTS ARE NOT USED:",
                      "THE STREAMS' PROFILES ARE TAKEN AT EQUAL DUTY STEPS"});
    ++*sc.ierr;
  }
  Int p = 0, first_outlet = 0;
  T own_duty(0.0);  // the own streams' duties, summed as they are placed
  for (Int i = 0; i < shape.n; ++i) {
    const StreamArgs sa{g.nss + i,   g.ssrec + i,     g.ncomp + i * rows_per, g.ids + i * rows_per * *g.ld,
                        g.ld,        g.gen + 100 * i, g.topt + 75 * i,        g.phase + i,
                        g.nfw + i,   g.chem + i,      g.chem_rec + i,         g.zone,
                        g.resist + i};
    StreamSide ss;
    describe(sa, 1, 1, ss);
    ss.side.zone = zone::usable(ss.side.zone, -1);
    side_place(p, ss.side);
    set_word(kDuty, ++p);
    g.duty_pos[i] = B(zone::kPointDuty), g.temp_pos[i] = B(zone::kPointTemp);
    own_duty = own_duty + io.at(B(kDuty));
    ss.side.code = shape.code, ss.side.zone_opt = *g.flowdir, ss.side.ff1 = *g.ff1, ss.side.ff2 = *g.ff2;
    side_rows(io, w, ss.side, sc);
    if (i == 0) first_outlet = B(kOutTemp);
    if (i > 0) io::Rows<Io>{io, *sc.row}.next(io.at(B(kOutTemp)) - io.at(first_outlet));
  }
  KAV_MHEATXIDX1(&p, g.n, &a, g.grid);
  auto X = [&](int k) { return io.at(MHEATX_IDX[k - 1]); };
  T hot = X(3), cold = X(2);
  for (Int j = 0; j < a; ++j) {
    const T q = io.at(MHEATX_IDX[0] + j);
    if (g.entry_codes[j] == 1) hot = hot - q;
    if (g.entry_codes[j] == -1) cold = cold + q;
  }
  if (shape.code == 1) hot = hot - own_duty;
  if (shape.code == -1) cold = cold - own_duty;
  io::Rows<Io> out{io, *sc.row};
  out.next(hot);
  out.next(cold);
  out.next(X(4) - X(5) * (shape.code == 1 ? X(2) : X(3)));
  out.next(X(3) - X(2) + X(4));
  if (shape.N <= 0) return;
  // The grid reads every own stream's profile at the grid's N + 1 points: without a zone record
  // of that many points there is nothing to read (and no position to read it at).
  if (shape.n > 0 && (zone_at == 0 || zone::inquire(zone_at).M != shape.N + 1)) {
    box::model_error(sc.lun, std::string_view(sc.model, sc.model_len > 0 ? sc.model_len : 0),
                     {"THE ZONE RECORD MUST HAVE " + std::to_string(shape.N + 1) + " PROFILE POINTS",
                      "(THE GRID INTERVALS PLUS ONE); NO COMPOSITE CURVES ARE WRITTEN"});
    ++*sc.ierr;
    return;
  }
  for (Int j = 0; j < a; ++j) {
    g.entry_duty_pos[j] = MHEATX_IDX[10] + j * (2 * shape.N + 2);
    g.entry_temp_pos[j] = g.entry_duty_pos[j] + shape.N + 1;
  }
  GridCall call;
  call.shape = shape, call.entry_codes = g.entry_codes, call.flowdir = *g.flowdir;
  // The smoothing values are the first own stream's; without own streams the extremes are exact.
  if (shape.n > 0) {
    call.e1 = KAV_INT2REAL(&g.gen[GEN_OPT_EPS_ZONE]);
    call.e2 = KAV_INT2REAL(&g.gen[GEN_OPT_TEMP_TOL]);
  }
  call.duty_pos = g.duty_pos, call.temp_pos = g.temp_pos;
  GridRows<Io>(io, *sc.row, call, work).write();
}

}  // namespace qrorb::exchangers::mheatx
