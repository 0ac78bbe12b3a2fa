// What the residual driver's template does differently for its base (double) and its twin
// (forward-mode values): reading and writing, the property calls on the host's records, the
// embedded flash block, the unit conversion and the phase cases. Everything else is the one
// template body in driver_body.h.
#pragma once

#include <vector>

#include "flashent/block.h"
#include "flashent/case_io.h"
#include "flashent/cases.h"

namespace qrorb::flashent {

// The driver's property arrays: records, fugacity coefficients and K-values of the V, L and W
// slots, as the host passes them.
struct PlainArrays {
  double* rec[3];
  double* phi[3];
  double* kval;
  double* dslot;
};
struct TwinArrays {
  ActiveOut rec[3], phi[3], kval;
  double* dslot;
};

// The flash block's arguments beyond the positions of FLASHENT_IDX.
struct FlashCall {
  qr_int nc, d, e, nfw, h_row, v_row, feff_opt, fw_opt;
  qr_int* row;
  qr_logical ff1, ff2;
  qr_int feed[6];
  qr_int unit;
  qr_int* ierr;
};

struct DriverPlain : PlainIo {
  PlainArrays a;
  const qr_int* thermo_opt;
  qr_int* ierr;
  double kw = 0.0;  // the free-water K-value, kept past the W slot's call

  // A property call: composition at position `comp` (0: the constant 1.0), T and P at positions.
  void thermo(int r, qr_int code, qr_int n, const qr_int* ids, qr_int comp, qr_int t, qr_int p, double* rec,
              double* phi, double* k) const;
  void thermo_slot(int r, qr_int code, qr_int n, const qr_int* ids, qr_int comp, qr_int t, qr_int p) const {
    thermo(r, code, n, ids, comp, t, p, a.rec[r], a.phi[r], a.kval);
  }
  // The further substreams' one-phase calls, into record r with scratch fugacities.
  void thermo_block(int r, qr_int n, const qr_int* ids, qr_int comp, qr_int t, qr_int p) const;
  void maxsol(qr_int t, qr_int q);
  T rec_h(int r) const { return a.rec[r][2]; }
  T rec_v(int r) const { return a.rec[r][1]; }
  // Pressures converted to "PSIA" (n of them).
  void to_psia(const T* in, T* out, int n) const;
  void flash(const FlashCall& k, const T* pres) const;
  void cases(Formulation f, qr_int phase, const ResArgs& r) const;
};

struct DriverTwin : TwinIo {
  TwinArrays a;
  const qr_int* thermo_opt;
  qr_int* ierr;
  T kw{};

  void thermo(int r, qr_int code, qr_int n, const qr_int* ids, qr_int comp, qr_int t, qr_int p, ActiveOut rec,
              ActiveOut phi, ActiveOut k) const;
  void thermo_slot(int r, qr_int code, qr_int n, const qr_int* ids, qr_int comp, qr_int t, qr_int p) const {
    thermo(r, code, n, ids, comp, t, p, a.rec[r], a.phi[r], a.kval);
  }
  void thermo_block(int r, qr_int n, const qr_int* ids, qr_int comp, qr_int t, qr_int p) const;
  void maxsol(qr_int t, qr_int q);
  T rec_h(int r) const { return twin::in(a.rec[r].v, a.rec[r].d, a.rec[r].ld, 3); }
  T rec_v(int r) const { return twin::in(a.rec[r].v, a.rec[r].d, a.rec[r].ld, 2); }
  void to_psia(const T* in, T* out, int n) const;
  void flash(const FlashCall& k, const T* pres) const;
  void cases(Formulation f, qr_int phase, const ResArgs& r) const;
};

}  // namespace qrorb::flashent
