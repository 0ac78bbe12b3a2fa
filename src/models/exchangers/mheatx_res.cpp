// The multistream exchanger's residuals (KAV_MHEATXRES) and their twin (G_KAV_MHEATXRES, the same
// body on the forward-mode type): each own stream placed and written as a side block, the common
// outlet temperature, the duty balance with its heat leak, then the rows on the equal-duty grid.
#include <string>
#include <string_view>

#include "framework/box.h"
#include "framework/twin.h"
#include "models/exchangers/mheatx_grid_rows.h"
#include "models/exchangers/zone.h"
#include "models/streams/model_io.h"
#include "models/exchangers/mheatx_twin.h"
#include "qrorb/guarded.h"
#include "qrorb/mheatx.h"

namespace qrorb::exchangers::mheatx {
namespace {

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
  Int p = 0, first_outlet = 0;
  T own_duty(0.0);  // the own streams' duties, summed as they are placed
  for (Int i = 0; i < shape.n; ++i) {
    const StreamArgs sa{g.nss + i,       g.ssrec + i, g.ncomp + i * rows_per, g.ids + i * rows_per * *g.ld,
                        g.ld,            g.gen + 100 * i, g.topt + 75 * i,    g.phase + i,
                        g.nfw + i,       g.chem + i,  g.chem_rec + i,         g.zone,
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
  const Int zone_at = zone::usable(*g.zone, -1);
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
  call.e1 = KAV_INT2REAL(&g.gen[48]), call.e2 = KAV_INT2REAL(&g.gen[42]);
  call.duty_pos = g.duty_pos, call.temp_pos = g.temp_pos;
  GridRows<Io>(io, *sc.row, call, work).write();
}

}  // namespace
}  // namespace qrorb::exchangers::mheatx

using namespace qrorb;
using namespace qrorb::exchangers;

extern "C" {

QRORB_API void KAV_MHEATXRES(const char* model, const double* x, double* f, QRORB_MHEATX_STREAM_PARAMS, double* work,
                             double* rec1, double* rec2, double* rec3, double* phi1, double* phi2, double* phi3,
                             double* kval, double* dslot, double* chemwork, const void*, const qr_int* lun,
                             qr_int* ierr, qr_len model_len) {
  Int row = 0;
  const mheatx::Args g{QRORB_MHEATX_STREAM_ARGS};
  const io::Work<io::Plain> w = streams::plain_work(rec1, rec2, rec3, phi1, phi2, phi3, kval, dslot, chemwork);
  mheatx::residuals(io::Plain{x, f}, w, g, work, SideCall{model, model_len, &row, *lun, ierr});
}

void G_KAV_MHEATXRES(const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x,
                     double* f, double* g_f, const qr_int* ldg_f, QRORB_MHEATX_STREAM_PARAMS, double* work,
                     double* g_work, const qr_int* ldg_work, double* rec1, double* g_rec1, const qr_int* ldg_rec1,
                     double* rec2, double* g_rec2, const qr_int* ldg_rec2, double* rec3, double* g_rec3,
                     const qr_int* ldg_rec3, double* phi1, double* g_phi1, const qr_int* ldg_phi1, double* phi2,
                     double* g_phi2, const qr_int* ldg_phi2, double* phi3, double* g_phi3, const qr_int* ldg_phi3,
                     double* kval, double* g_kval, const qr_int* ldg_kval, double* dslot, double* chemwork,
                     double* g_chemwork, const qr_int* ldg_chemwork, const void*, const qr_int* lun, qr_int* ierr,
                     qr_len model_len) {
  twin::run(*g_p, [&] {
    Int row = 0;
    const mheatx::Args g{QRORB_MHEATX_STREAM_ARGS};
    const io::Work<io::Twin> w = streams::twin_work(rec1, g_rec1, ldg_rec1, rec2, g_rec2, ldg_rec2, rec3, g_rec3,
                                                    ldg_rec3, phi1, g_phi1, ldg_phi1, phi2, g_phi2, ldg_phi2, phi3,
                                                    g_phi3, ldg_phi3, kval, g_kval, ldg_kval, dslot, chemwork,
                                                    g_chemwork, ldg_chemwork);
    mheatx::residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, w, g, io::Twin::Out{work, g_work, *ldg_work},
                      SideCall{model, model_len, &row, *lun, ierr});
  });
}

}  // extern "C"
