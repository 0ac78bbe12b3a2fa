// The residual driver's property calls, flash block and phase cases, written once on the policy.
#include "flashent/driver_io.h"

#include <algorithm>

#include "flash/flash_io.h"
#include "qrorb/units.h"
#include "thermo/property_io.h"
#include "thermo/solubility_cap.h"
#include "units/conversion.h"

namespace qrorb::flashent {
namespace {

constexpr qr_int kLd = ad::kMaxDirections;

// The pressure unit numbers of the standard case.
void psia_units(qr_int& psia, qr_int& internal, qr_int* ierr) {
  char name[16];
  KAV_EUCINDEX("PSIA", &psia, ierr, 4);
  KAV_EUCDEF("PSIA", name, &internal, ierr, 4, 16);
}

// The phase cases' property inputs from the driver's records (words 2 and 3), fugacity
// coefficients and free-water K-value, and the case of the formulation on them.
void run_case(const DriverPlain& d, Formulation form, qr_int phase, const ResArgs& r) {
  Props p;
  for (int s = 0; s < 3; ++s) {
    p.v[s] = d.a.rec[s][1];
    p.h[s] = d.a.rec[s][2];
    p.phi[s] = d.a.phi[s];
  }
  p.kw = d.kw;
  residual_case(form, phase, r, d.x, d.f, p);
}

void run_case(const DriverTwin& d, Formulation form, qr_int phase, const ResArgs& r) {
  // The K-value's derivatives, handed on as an active scalar.
  static double kw[1 + kLd];
  twin::out(d.kw, kw, kw + 1, kLd);
  TwinProps p;
  for (int s = 0; s < 3; ++s) {
    p.v[s] = twin::from(Active(d.a.rec[s]), 2);
    p.h[s] = twin::from(Active(d.a.rec[s]), 3);
    p.phi[s] = d.a.phi[s];
  }
  p.kw = Active{kw, kw + 1, kLd};
  twin_case(form, phase, ad::width(), r, d.x, d.f, p);
}

}  // namespace

template <class Io>
void DriverIo<Io>::thermo(qr_int code, qr_int n, const qr_int* ids, qr_int comp, qr_int t, qr_int p, Out rec, Out phi,
                          Out k) const {
  thermo::property_call(*this, thermo_opt, code, n, ids, comp, comp, t, p, rec, rec, phi, phi, k, a.dslot, *ierr);
}

template <class Io>
void DriverIo<Io>::thermo_block(int r, qr_int n, const qr_int* ids, qr_int comp, qr_int t, qr_int p) const {
  // Fugacity coefficients and K-values nobody reads. Without room in the work array (its
  // allocator boxes that) the call is not made and counts an error.
  io::Scratch scratch;
  const Out phi = scratch.take(*this, 2 * n);
  if (!scratch.ok()) {
    ++*ierr;
    return;
  }
  thermo(-4, n, ids, comp, t, p, a.rec[r], phi, io::from(phi, n + 1));
}

template <class Io>
void DriverIo<Io>::maxsol(qr_int t, qr_int q) {
  T r = io::word(a.phi[kW], 1), capped = io::word(a.kval, 1);
  thermo::cap_solubility(thermo_opt, this->at(t), this->at(q), r, capped);
  io::set(a.phi[kW], 1, r);
  io::set(a.kval, 1, capped);
  kw = capped;
}

template <class Io>
void DriverIo<Io>::to_psia(const T* in, T* out, int n) const {
  qr_int psia = 0, internal = 0;
  psia_units(psia, internal, ierr);
  for (int i = 0; i < n; ++i) units::convert(internal, psia, in[i], out[i], *ierr);
}

template <class Io>
void DriverIo<Io>::flash(const FlashCall& k, const T* pr) const {
  const qr_int* w = FLASHENT_IDX;
  qr_int d = k.d, e = k.e;
  flash::Block<T> b;
  b.nc = k.nc;
  b.first_dist = &d;
  b.last_dist = &e;
  b.water = k.nfw;
  b.row_enth = k.h_row;
  b.row_prop2 = k.v_row;
  b.row = k.row;
  b.water_in_liq = (k.ff1 & 1) != 0;
  b.lookahead = (k.ff2 & 1) != 0;
  b.murphree = k.feff_opt == 1;
  b.fw_vle = k.fw_opt == 1;
  b.msg_unit = k.unit;
  b.ierr = k.ierr;
  flash::BlockAt at;
  at.feed_mole = k.feed[0], at.feed_temp = k.feed[1], at.feed_enth = k.feed[3], at.feed_mvol = k.feed[4];
  at.feed_comp = k.feed[5];
  at.vfrac = w[4], at.feff = w[7];
  at.v = {w[13], w[14], w[16], w[17], w[18], w[19], w[20]};
  at.l = {w[24], w[25], w[27], w[28], w[29], w[30], w[31]};
  at.wmole = w[46], at.wtemp = w[47], at.wenth = w[49], at.wmvol = w[50], at.wcomp = w[51], at.wfrac = w[6];
  at.mvapf = w[56];
  // Free water's enthalpy and molar volume from the W slot's record, and its K-value.
  io::Zeros<typename Io::Policy, 3> water;
  const auto wv = water.span();
  wv[0] = io::word(a.rec[kW], 3), wv[1] = io::word(a.rec[kW], 2), wv[2] = kw;
  flash::block_rows(*this, b, at, {pr, a.rec[kL], a.rec[kV], a.phi[kL], a.phi[kV], wv.data()});
}

template <class Io>
void DriverIo<Io>::cases(Formulation form, qr_int phase, const ResArgs& r) const {
  run_case(*this, form, phase, r);
}

// Member by member: the chemistry steps are instantiated beside their definitions, and a whole-class
// instantiation here would instantiate them twice where both files share a translation unit.
template void DriverIo<PlainIo>::thermo(qr_int, qr_int, const qr_int*, qr_int, qr_int, qr_int, Out, Out, Out) const;
template void DriverIo<PlainIo>::thermo_block(int, qr_int, const qr_int*, qr_int, qr_int, qr_int) const;
template void DriverIo<PlainIo>::maxsol(qr_int, qr_int);
template void DriverIo<PlainIo>::to_psia(const T*, T*, int) const;
template void DriverIo<PlainIo>::flash(const FlashCall&, const T*) const;
template void DriverIo<PlainIo>::cases(Formulation, qr_int, const ResArgs&) const;
template void DriverIo<TwinIo>::thermo(qr_int, qr_int, const qr_int*, qr_int, qr_int, qr_int, Out, Out, Out) const;
template void DriverIo<TwinIo>::thermo_block(int, qr_int, const qr_int*, qr_int, qr_int, qr_int) const;
template void DriverIo<TwinIo>::maxsol(qr_int, qr_int);
template void DriverIo<TwinIo>::to_psia(const T*, T*, int) const;
template void DriverIo<TwinIo>::flash(const FlashCall&, const T*) const;
template void DriverIo<TwinIo>::cases(Formulation, qr_int, const ResArgs&) const;

}  // namespace qrorb::flashent
