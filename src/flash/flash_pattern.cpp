// Sparsity pattern of an embedded flash block: KAV_FLASHAS from explicit slot positions and
// KAV_FLASHSPR for the standard layout.
#include "flash/flash_pattern.h"
#include "qrorb/flash.h"
#include "qrorb/sparsity.h"
#include "qrorb/thermo.h"

namespace qrorb::flash {
namespace {

// Appends through KAV_NEXT_NZ; the fugacity rows through KAV_FUGAS.
struct Emitter {
  Int spcode, nc, phase_code;
  const Int* comp_list;
  const Int* thermo_opt;
  const Slots& slots;
  Int& nnz;
  Int* irow;
  Int* icol;

  void entry(Int row, Int col) {
    const Int zero = 0;
    KAV_NEXT_NZ(&zero, &zero, &zero, &zero, &row, &nnz, irow, icol, &col);
  }
  void fugacity_rows(Int side, Int& row) {
    const bool vapour = side == kVapourSide;
    const Int s = vapour ? (phase_code == -2 ? -2 : 1) : kLiquidSide;
    const Int xbase = vapour ? slots.vcomp : slots.lcomp, fbase = vapour ? slots.vfugc : slots.lfugc;
    KAV_FUGAS(&spcode, &nc, comp_list, thermo_opt, &s, &slots.feed_temp, &slots.feed_pres, &xbase, &fbase, &row, &nnz,
              irow, icol);
  }
};

// Positions of the standard layout, kept for the life of the library as the pattern routine of
// a column hands them on.
Slots& standard_slots() {
  static Slots s{};
  return s;
}

}  // namespace

void emit_pattern(const Int* nc, const Int* comp_list, const Int* thermo_opt, const Int* phase_code,
                  const Int* water_index, const Int* murphree, const Int* fw_vle, const Int* spcode,
                  const Int* row_enth, const Int* row_prop2, Int* row, Int* nnz, Int* icol, Int* irow,
                  const Slots& slots) {
  const PatternShape shape{*nc,
                           counting_range(*spcode, thermo_opt, *nc),
                           *water_index,
                           *murphree == 1,
                           *fw_vle == 1,
                           *row_enth > 0,
                           *row_prop2 > 0,
                           *row_prop2 >= 0};
  Emitter e{*spcode, *nc, *phase_code, comp_list, thermo_opt, slots, *nnz, irow, icol};
  walk_pattern(shape, slots, *row_enth, *row_prop2, *row, e);
}

}  // namespace qrorb::flash

namespace fl = qrorb::flash;

extern "C" {

QRORB_API void KAV_FLASHAS(const qr_int* nc, const qr_int* comp_list, const qr_int* thermo_opt,
                           const qr_int* phase_code, const qr_int* water_index, const qr_int* murphree,
                           const qr_int* fw_vle, const qr_int* spcode, const qr_int* row_enth,
                           const qr_int* row_prop2, qr_int* row, qr_int* nnz, qr_int* icol, qr_int* irow,
                           const qr_int* feed_mole, const qr_int* feed_temp, const qr_int* feed_pres,
                           const qr_int* feed_enth, const qr_int* feed_mvol, const qr_int* feed_comp,
                           const qr_int* vfrac, const qr_int* feff, const qr_int* vmole, const qr_int* vtemp,
                           const qr_int* vpres, const qr_int* venth, const qr_int* vmvol, const qr_int* vcomp,
                           const qr_int* vsum, const qr_int* vfugc, const qr_int* lmole, const qr_int* ltemp,
                           const qr_int* lpres, const qr_int* lenth, const qr_int* lmvol, const qr_int* lcomp,
                           const qr_int* lsum, const qr_int* lfugc, const qr_int* wmole, const qr_int* wtemp,
                           const qr_int* wpres, const qr_int* wenth, const qr_int* wmvol, const qr_int* wcomp,
                           const qr_int* wfrac, const qr_int* wvp, const qr_int* mvapf) {
  const fl::Slots slots{*feed_mole, *feed_temp, *feed_pres, *feed_enth, *feed_mvol, *feed_comp, *vfrac,
                        *feff,      *vmole,     *vtemp,     *vpres,     *venth,     *vmvol,     *vcomp,
                        *vsum,      *vfugc,     *lmole,     *ltemp,     *lpres,     *lenth,     *lmvol,
                        *lcomp,     *lsum,      *lfugc,     *wmole,     *wtemp,     *wpres,     *wenth,
                        *wmvol,     *wcomp,     *wfrac,     *wvp,       *mvapf};
  fl::emit_pattern(nc, comp_list, thermo_opt, phase_code, water_index, murphree, fw_vle, spcode, row_enth, row_prop2,
                   row, nnz, icol, irow, slots);
}

QRORB_API void KAV_FLASHSPR(const qr_int* nc, const qr_int* comp_list, const qr_int* thermo_opt,
                            const qr_int* phase_code, const qr_int* water_index, const qr_int* murphree,
                            const qr_int* fw_vle, const qr_int* spcode, const qr_int* row_enth,
                            const qr_int* row_prop2, qr_int* row, qr_int* nnz, qr_int* icol, qr_int* irow,
                            const qr_int* feed_mole, const qr_int* feed_temp, const qr_int* feed_pres,
                            const qr_int* feed_enth, const qr_int* feed_mvol, const qr_int* feed_comp,
                            const qr_int* vfrac) {
  const qr_int n = *nc, v = *vfrac;
  const qr_int e = *murphree == 1 ? v + 1 : v;
  const qr_int l = e + 2 * n + 7, q = l + 2 * n + 6;
  fl::Slots& s = fl::standard_slots();
  s = fl::Slots{*feed_mole, *feed_temp, *feed_pres, *feed_enth, *feed_mvol, *feed_comp, v,         e,     e + 1,
                e + 2,      e + 3,      e + 4,      e + 5,      e + 6,      e + n + 6,  e + n + 7, l,     l + 1,
                l + 2,      l + 3,      l + 4,      l + 5,      l + n + 5,  l + n + 6,  q,         q + 1, q + 2,
                q + 3,      q + 4,      q + 5,      q + 6,      q + 7,      q + 8};
  fl::emit_pattern(nc, comp_list, thermo_opt, phase_code, water_index, murphree, fw_vle, spcode, row_enth, row_prop2,
                   row, nnz, icol, irow, s);
}

}  // extern "C"
