// The base and twin sides of the residual driver's property calls, flash block and phase cases.
#include <algorithm>
#include <vector>

#include "flashent/driver_io.h"
#include "qrorb/flash.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"

namespace qrorb::flashent {
namespace {

constexpr qr_int kLd = ad::kMaxDirections;
const double kOne = 1.0;
const double kZeroGrad[ad::kMaxDirections] = {};

// Scratch fugacities and K-values of the one-phase calls, grown to the largest call.
std::vector<double>& scratch(std::size_t n) {
  static std::vector<double> s;
  if (s.size() < n) s.resize(n);
  return s;
}
std::vector<double>& scratch2(std::size_t n) {
  static std::vector<double> s;
  if (s.size() < n) s.resize(n);
  return s;
}

// The pressure unit numbers of the standard case.
void psia_units(qr_int& psia, qr_int& internal, qr_int* ierr) {
  char name[16];
  KAV_EUCINDEX("PSIA", &psia, ierr, 4);
  KAV_EUCDEF("PSIA", name, &internal, ierr, 4, 16);
}

}  // namespace

void DriverPlain::thermo(int, qr_int code, qr_int n, const qr_int* ids, qr_int comp, qr_int t, qr_int p, double* rec,
                         double* phi, double* k) const {
  const double* z = comp > 0 ? &x[comp - 1] : &kOne;
  KAV_THERMO(thermo_opt, &code, &n, ids, z, z, &x[t - 1], &x[p - 1], rec, rec, phi, phi, k, a.dslot, ierr);
}

void DriverPlain::thermo_block(int r, qr_int n, const qr_int* ids, qr_int comp, qr_int t, qr_int p) const {
  std::vector<double>& phi = scratch(static_cast<std::size_t>(n));
  std::vector<double>& k = scratch2(static_cast<std::size_t>(n));
  thermo(r, -4, n, ids, comp, t, p, a.rec[r], phi.data(), k.data());
}

void DriverPlain::maxsol(qr_int t, qr_int q) {
  KAV_MAXSOL_CHECK(thermo_opt, &x[t - 1], &x[q - 1], a.phi[kW], a.kval);
  kw = a.kval[0];
}

void DriverPlain::to_psia(const double* in, double* out, int n) const {
  qr_int psia = 0, internal = 0;
  psia_units(psia, internal, ierr);
  for (int i = 0; i < n; ++i) KAV_EUCX(&internal, &psia, &in[i], &out[i], ierr);
}

void DriverPlain::flash(const FlashCall& k, const double* pr) const {
  const qr_int* w = FLASHENT_IDX;
  auto X = [&](int word) { return &x[w[word] - 1]; };
  auto H = [&](qr_int pos) { return &x[pos - 1]; };
  qr_int d = k.d, e = k.e;
  double scratch_real = 0.0;
  KAV_FLASH(&k.nc, &d, &e, &k.nfw, &k.h_row, &k.v_row, k.row, &k.ff1, &k.ff2, f, H(k.feed[0]), H(k.feed[1]), &pr[0],
            H(k.feed[3]), H(k.feed[4]), H(k.feed[5]), X(4), X(13), X(14), &pr[1], X(16), X(17), X(18), X(19), X(20),
            X(24), X(25), &pr[2], X(27), X(28), X(29), X(30), X(31), X(46), X(47), &pr[3], X(49), X(50), X(51), X(6),
            &pr[4], X(56), &a.rec[kL][1], &a.rec[kV][1], &a.rec[kL][2], &a.rec[kV][2], a.phi[kL], a.phi[kV],
            &a.rec[kW][2], &a.rec[kW][1], &kw, &k.feff_opt, &k.fw_opt, X(7), &scratch_real, &k.unit, k.ierr);
}

void DriverPlain::cases(Formulation form, qr_int phase, const ResArgs& r) const {
  Props p;
  for (int s = 0; s < 3; ++s) {
    p.v[s] = a.rec[s][1];
    p.h[s] = a.rec[s][2];
    p.phi[s] = a.phi[s];
  }
  p.kw = kw;
  residual_case(form, phase, r, x, f, p);
}

void DriverTwin::thermo(int, qr_int code, qr_int n, const qr_int* ids, qr_int comp, qr_int t, qr_int p, ActiveOut rec,
                        ActiveOut phi, ActiveOut k) const {
  const qr_int g_p = ad::width();
  const double* z = comp > 0 ? &x.v[comp - 1] : &kOne;
  const double* gz = comp > 0 ? &x.d[(comp - 1) * x.ld] : kZeroGrad;
  const qr_int ldz = comp > 0 ? x.ld : kLd;
  G_KAV_THERMO(&g_p, thermo_opt, &code, &n, ids, z, gz, &ldz, z, gz, &ldz, &x.v[t - 1], &x.d[(t - 1) * x.ld], &x.ld,
               &x.v[p - 1], &x.d[(p - 1) * x.ld], &x.ld, rec.v, rec.d, &rec.ld, rec.v, rec.d, &rec.ld, phi.v, phi.d,
               &phi.ld, phi.v, phi.d, &phi.ld, k.v, k.d, &k.ld, a.dslot, ierr);
}

void DriverTwin::thermo_block(int r, qr_int n, const qr_int* ids, qr_int comp, qr_int t, qr_int p) const {
  const auto un = static_cast<std::size_t>(n);
  std::vector<double>& v = scratch(2 * un);
  std::vector<double>& g = scratch2(2 * un * static_cast<std::size_t>(kLd));
  ActiveOut phi{v.data(), g.data(), kLd};
  ActiveOut k{v.data() + n, g.data() + n * kLd, kLd};
  thermo(r, -4, n, ids, comp, t, p, a.rec[r], phi, k);
}

void DriverTwin::maxsol(qr_int t, qr_int q) {
  const qr_int g_p = ad::width();
  G_KAV_MAXSOL_CHECK(&g_p, thermo_opt, &x.v[t - 1], &x.d[(t - 1) * x.ld], &x.ld, &x.v[q - 1], &x.d[(q - 1) * x.ld],
                     &x.ld, a.phi[kW].v, a.phi[kW].d, &a.phi[kW].ld, a.kval.v, a.kval.d, &a.kval.ld);
  kw = twin::in(a.kval.v, a.kval.d, a.kval.ld, 1);
}

namespace {
// Values and derivative columns of forward-mode scalars handed to routines that take triples.
struct Held {
  double v[8];
  double d[8 * ad::kMaxDirections];
  void set(int i, const ad::Fwd& y) { twin::out(y, v, d, kLd, i + 1); }
  const double* val(int i) const { return &v[i]; }
  const double* grad(int i) const { return &d[i * kLd]; }
};
}  // namespace

void DriverTwin::to_psia(const ad::Fwd* in, ad::Fwd* out, int n) const {
  qr_int psia = 0, internal = 0;
  psia_units(psia, internal, ierr);
  const qr_int g_p = ad::width();
  static Held h_in, h_out;
  for (int i = 0; i < n; ++i) {
    h_in.set(i, in[i]);
    G_KAV_EUCX(&g_p, &internal, &psia, h_in.val(i), h_in.grad(i), &kLd, &h_out.v[i], &h_out.d[i * kLd], &kLd, ierr);
    out[i] = twin::in(h_out.v, h_out.d, kLd, i + 1);
  }
}

void DriverTwin::flash(const FlashCall& k, const ad::Fwd* pr) const {
  static Held held;
  for (int i = 0; i < 5; ++i) held.set(i, pr[i]);
  held.set(5, kw);
  const qr_int* w = FLASHENT_IDX;
  const qr_int g_p = ad::width();
  auto V = [&](qr_int pos) { return &x.v[pos - 1]; };
  auto G = [&](qr_int pos) { return &x.d[(pos - 1) * x.ld]; };
  const qr_int* L = &x.ld;
  const qr_int* LH = &kLd;
  const ActiveOut &rl = a.rec[kL], &rv = a.rec[kV], &rw = a.rec[kW];
  auto RV = [](const ActiveOut& r, int j) { return &r.v[j - 1]; };
  auto RG = [](const ActiveOut& r, int j) { return &r.d[(j - 1) * r.ld]; };
  qr_int d = k.d, e = k.e;
  double scratch_real = 0.0;
  G_KAV_FLASH(&g_p, &k.nc, &d, &e, &k.nfw, &k.h_row, &k.v_row, k.row, &k.ff1, &k.ff2, f.v, f.d, &f.ld,
              V(k.feed[0]), G(k.feed[0]), L, V(k.feed[1]), G(k.feed[1]), L, held.val(0), held.grad(0), LH,
              V(k.feed[3]), G(k.feed[3]), L, V(k.feed[4]), G(k.feed[4]), L, V(k.feed[5]), G(k.feed[5]), L,
              V(w[4]), G(w[4]), L, V(w[13]), G(w[13]), L, V(w[14]), G(w[14]), L, held.val(1), held.grad(1), LH,
              V(w[16]), G(w[16]), L, V(w[17]), G(w[17]), L, V(w[18]), G(w[18]), L, V(w[19]), G(w[19]), L,
              V(w[20]), G(w[20]), L, V(w[24]), G(w[24]), L, V(w[25]), G(w[25]), L, held.val(2), held.grad(2), LH,
              V(w[27]), G(w[27]), L, V(w[28]), G(w[28]), L, V(w[29]), G(w[29]), L, V(w[30]), G(w[30]), L,
              V(w[31]), G(w[31]), L, V(w[46]), G(w[46]), L, V(w[47]), G(w[47]), L, held.val(3), held.grad(3), LH,
              V(w[49]), G(w[49]), L, V(w[50]), G(w[50]), L, V(w[51]), G(w[51]), L, V(w[6]), G(w[6]), L,
              held.val(4), held.grad(4), LH, V(w[56]), G(w[56]), L, RV(rl, 2), RG(rl, 2), &rl.ld, RV(rv, 2),
              RG(rv, 2), &rv.ld, RV(rl, 3), RG(rl, 3), &rl.ld, RV(rv, 3), RG(rv, 3), &rv.ld, a.phi[kL].v,
              a.phi[kL].d, &a.phi[kL].ld, a.phi[kV].v, a.phi[kV].d, &a.phi[kV].ld, RV(rw, 3), RG(rw, 3), &rw.ld,
              RV(rw, 2), RG(rw, 2), &rw.ld, held.val(5), held.grad(5), LH, &k.feff_opt, &k.fw_opt, V(w[7]),
              G(w[7]), L, &scratch_real, &k.unit, k.ierr);
}

void DriverTwin::cases(Formulation form, qr_int phase, const ResArgs& r) const {
  static Held held;
  held.set(0, kw);
  TwinProps p;
  for (int s = 0; s < 3; ++s) {
    const ActiveOut& rec = a.rec[s];
    p.v[s] = Active{&rec.v[1], &rec.d[rec.ld], rec.ld};
    p.h[s] = Active{&rec.v[2], &rec.d[2 * rec.ld], rec.ld};
    p.phi[s] = Active{a.phi[s].v, a.phi[s].d, a.phi[s].ld};
  }
  p.kw = Active{held.val(0), held.grad(0), kLd};
  twin_case(form, phase, ad::width(), r, x, f, p);
}

}  // namespace qrorb::flashent
