// The residual driver's steps on its I/O policy: the property calls on the host's records, the
// embedded flash block, the unit conversion, the phase cases and the chemistry. The template body
// that runs them is in driver_body.h.
#pragma once

#include "flashent/block.h"
#include "flashent/case_io.h"
#include "flashent/cases.h"

namespace qrorb::flashent {

// The driver's property arrays: records, fugacity coefficients and K-values of the V, L and W
// slots (kV, kL, kW), the derivative slot and the chemistry work vector.
template <class Io>
struct DriverArrays {
  typename Io::Out rec[3], phi[3], kval;
  double* dslot;
  typename Io::Out chem;
};
using PlainArrays = DriverArrays<io::Plain>;
using TwinArrays = DriverArrays<io::Twin>;

// The chemistry of one call, after KAV_INQ_CHEMISTRY: counts, the option-set descriptor and the
// offsets (from 0) of the slices of the chemistry work vector. NC activity coefficients of the V
// or W slot from 0, of the L slot from NC; the three results of TFION_KRXN2 from 2 NC, 2 NC + NR
// (the equilibrium constants) and 2 NC + 2 NR; NS salt enthalpies from 2 NC + 3 NR, then NS salt
// molar volumes.
struct Chemistry {
  qr_int nc = 0, nr = 0, ns = 0;
  qr_int desc[6] = {};
  const qr_int* classes = nullptr;  // the component classes of the record
  qr_int lnkm() const { return 2 * nc; }
  qr_int lnk() const { return 2 * nc + nr; }
  qr_int dlnk() const { return 2 * nc + 2 * nr; }
  qr_int salt_h() const { return 2 * nc + 3 * nr; }
  qr_int salt_v() const { return 2 * nc + 3 * nr + ns; }
};

// The arguments of TFION_KRXN2 that come from the chemistry record (WKS_PLEX at the words of
// CHEMISTRY_IDX), each a null pointer when its block does not lie inside the work array.
struct ReactionBlocks {
  qr_int nr = 0, n12 = 0, n3 = 0, ns = 0;
  const double *nu = nullptr, *rreal = nullptr, *reals17 = nullptr;
  const qr_int *list11 = nullptr, *ints13 = nullptr, *salt_pos = nullptr, *salt_ids = nullptr;
};

// Fills CHEMISTRY_IDX from the record and reads the counts, the classes and the descriptor of
// THERMO_OPT word 61.
Chemistry inquire_chemistry(qr_int record, const qr_int* ncomp, const qr_int* thermo_opt);
ReactionBlocks reaction_blocks(qr_int nc);

// The flash block's arguments beyond the positions of FLASHENT_IDX.
struct FlashCall {
  qr_int nc, d, e, nfw, h_row, v_row, feff_opt, fw_opt;
  qr_int* row;
  qr_logical ff1, ff2;
  qr_int feed[6];
  qr_int unit;
  qr_int* ierr;
};

// The driver's view of one call on the phase cases' policy (PlainIo or TwinIo, without property
// inputs): X and F, the property arrays, the property options and the block's error counter,
// and the free-water K-value kept past the W slot's call. Each step is written once, on the scalar
// type (driver_io.cpp, driver_chemistry.cpp); only where a callee has an entry per policy (the
// property system's reaction and activity bridges, the phase cases) does an overload pick it.
template <class Io>
struct DriverIo : Io {
  using T = typename Io::T;
  using Out = typename Io::Out;
  DriverArrays<typename Io::Policy> a{};
  const qr_int* thermo_opt = nullptr;
  qr_int* ierr = nullptr;
  T kw{};

  // A property call: composition at position `comp` (0: the constant 1.0), T and P at positions.
  void thermo(qr_int code, qr_int n, const qr_int* ids, qr_int comp, qr_int t, qr_int p, Out rec, Out phi,
              Out k) const;
  void thermo_slot(int r, qr_int code, qr_int n, const qr_int* ids, qr_int comp, qr_int t, qr_int p) const {
    thermo(code, n, ids, comp, t, p, a.rec[r], a.phi[r], a.kval);
  }
  // The further substreams' one-phase calls, into record r with scratch fugacities.
  void thermo_block(int r, qr_int n, const qr_int* ids, qr_int comp, qr_int t, qr_int p) const;
  void maxsol(qr_int t, qr_int q);
  T rec_h(int r) const { return io::word(a.rec[r], 3); }
  T rec_v(int r) const { return io::word(a.rec[r], 2); }
  // Pressures converted to "PSIA" (n of them).
  void to_psia(const T* in, T* out, int n) const;
  void flash(const FlashCall& k, const T* pres) const;
  void cases(Formulation f, qr_int phase, const ResArgs& r) const;
  // The chemistry steps into the work vector, at T and P (positions): the reactions' results,
  // the salt species' enthalpies and molar volumes (the W record as scratch), and the activity
  // coefficients of slot r (composition at position comp) from offset `at`.
  void reactions(const Chemistry& ch, const qr_int* ncomp, const qr_int* ids, qr_int t, qr_int p) const;
  void salts(const Chemistry& ch, qr_int t, qr_int p) const;
  void activity(const Chemistry& ch, int r, const qr_int* ids, qr_int comp, qr_int t, qr_int p, qr_int at) const;
};

using DriverPlain = DriverIo<PlainIo>;
using DriverTwin = DriverIo<TwinIo>;

}  // namespace qrorb::flashent
