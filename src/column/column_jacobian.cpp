// The column's Jacobian by derivative passes: the residual walk's twin runs once per pass on the
// shared pass plan (fewest passes of at most 100 directions whose work space fits), and its
// derivatives are gathered into the pattern's values (after each pass, or row by row as the walk
// writes them on a column whose residual block would not stay in cache, taken back when the pass
// fails). Per pass of width w the work array holds the derivatives of the two property records,
// the two fugacity-coefficient vectors and the K values, then the seed block of X and the
// residual derivatives, each with leading dimension w. The walk seeds X straight from the direction map, so the seed block is
// left as it is (it is still counted in the work space a pass needs).
#include <algorithm>
#include <array>

#include "column/colres_twin.h"
#include "framework/jacobian_passes.h"
#include "qrorb/column.h"

extern "C" QRORB_API void KAV_COLJACA(
    const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f, double* values,
    const qr_int* row_starts, const qr_int* columns, const qr_int* ndir, const qr_int* dir_map,
    const qr_int* col_offset, double* work, const qr_int* work_len, const qr_int* nr, const qr_int* ntray,
    const qr_int* nc, const qr_int* ids, qr_int* thermo_opt, const qr_int* phase, const qr_int* unused9,
    qr_logical* fw_switch, const qr_int* word27, const qr_int* word27_water, const qr_int* feed_first,
    const qr_int* col_feed, const qr_int* nfeed, const qr_int* vheads, const qr_int* vdraw, const qr_int* nvdraw,
    const qr_int* lheads, const qr_int* ldraw, const qr_int* nldraw, const qr_int* wdraw_first,
    const qr_int* col_wdraw, const qr_int* nwdraw, const qr_int* pres_trays, const qr_int* npres,
    const qr_int* heater_trays, const qr_int* nheat, const qr_int* cooler_trays, const qr_int* ncool,
    const qr_int* unused31, const qr_int* col_pa, const qr_int* npa, const qr_int* eff_a, const qr_int* neff_a,
    const qr_int* eff_b, const qr_int* neff_b, const qr_int* eff_c, const qr_int* neff_c, const qr_int* unused40,
    qr_int* vpos, qr_int* lpos, const double* mass_factor, const double* enth_factor, const double* vvol_factor,
    const double* lvol_factor, const qr_int* vol_switch, double* res1, double* res2, double* phi1, double* phi2,
    double* kval, double* dslot, const qr_int* feed_dp, const qr_int* gen_opt, const qr_logical* enth_ref,
    const qr_int* unused57, const qr_int* unit, qr_int* ierr, qr_len model_len) {
  namespace jac = qrorb::jac;
  namespace col = qrorb::column;
  // The twin's active arrays besides X and F, in the order of their work-array blocks.
  const std::array<jac::Int, 5> others = {*nr, *nr, *nc, *nc, *nc};
  jac::JacobianCall call = jac::standard_call(model, model_len, nvar, neq, x, f, values, row_starts, columns, ndir,
                                              dir_map, col_offset, work, work_len, gen_opt, unit, ierr, others);
  call.seeds_by_twin = true;  // the walk seeds X from the direction map (ColresGradients)
  // A residual block larger than the cache holds: the walk gathers each row into the values as it
  // writes it.
  call.gathers_by_twin = *neq * std::min<jac::Int>(*ndir, jac::max_group()) * 8 > col::walk_cache_bytes();
  jac::PassLoop loop(call);
  if (!loop.ok()) return;
  for (jac::Int j = 1; j <= loop.passes(); ++j) {
    const jac::Pass& p = loop.begin(j);
    col::ColresGradients g;
    g.g_p = p.width, g.nvar = *nvar, g.nr = *nr, g.ld = p.ld, g.dir_map = dir_map, g.offset = p.offset;
    g.x = p.seed, g.f = p.residuals, g.rows_to_values = call.gathers_by_twin ? &loop : nullptr;
    g.res1 = p.other(0), g.res2 = p.other(1), g.phi1 = p.other(2), g.phi2 = p.other(3), g.k = p.other(4);
    col::colres_twin(g, model, x, f, ntray, nc, ids, thermo_opt, phase, unused9, fw_switch, word27, word27_water,
                     feed_first, col_feed, nfeed, vheads, vdraw, nvdraw, lheads, ldraw, nldraw, wdraw_first,
                     col_wdraw, nwdraw, pres_trays, npres, heater_trays, nheat, cooler_trays, ncool, unused31, col_pa,
                     npa, eff_a, neff_a, eff_b, neff_b, eff_c, neff_c, unused40, vpos, lpos, mass_factor, enth_factor,
                     vvol_factor, lvol_factor, vol_switch, res1, res2, phi1, phi2, kval, dslot, feed_dp, gen_opt,
                     enth_ref, unused57, unit, ierr, model_len);
    // A non-zero counter after a pass ends the passes, that pass ungathered: rows the walk
    // gathered as it wrote them are taken back.
    if (*ierr != 0) {
      loop.abandon();
      return;
    }
    loop.finish();
  }
}
