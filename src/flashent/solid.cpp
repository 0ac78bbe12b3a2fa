// The solid substream of a stream: its sizes, its rows (fraction, state, properties, mole
// fractions against the mixed substream), the blend of the host's mixture rows, and the twins.
#include <string>

#include "flashent/case_io.h"
#include "flashent/entry.h"
#include "framework/box.h"
#include "framework/work_slice.h"
#include "qrorb/flashent.h"
#include "qrorb/props.h"
#include "qrorb/thermo.h"
#include "qrorb_common/box_text.h"

namespace qrorb::flashent {
namespace {

constexpr qr_int kLd = ad::kMaxDirections;

struct SolidPositions {
  qr_int mix[6];  // molar flow, temperature, pressure, enthalpy, molar volume, first mole fraction
  qr_int sol[7];  // molar flow, temperature, pressure, enthalpy, molar volume, first mole fraction, sum
  qr_int frac;
};

// Place of solid component j in the mixed substream's list; 0 when it is not listed there.
qr_int place_of(qr_int j, const qr_int* sid, const qr_int* ids, const qr_int* ncomp) {
  const qr_int one = 1;
  return TFTOOL_KIVEC(&sid[j - 1], ids, &one, ncomp);
}

// A box for each solid component the mixed substream does not list.
void report_unlisted(qr_int ns, const qr_int* sid, const qr_int* ids, const qr_int* ncomp) {
  for (qr_int j = 1; j <= ns; ++j) {
    if (place_of(j, sid, ids, ncomp) > 0) continue;
    const qr_int unit = message_unit();
    box::framed(unit == 0 ? 6 : unit, box::kError,
                {"  Solid substream: a solid component is not a component",
                 "  of the mixed substream",
                 "",
                 "        Solid component = " + boxtext::right_int(j, 4),
                 "",
                 "  Action : Its mole fraction in the mixed substream is",
                 "           taken as 0."});
  }
}

// Where the solid's components sit in the mixed substream, found again at each use.
struct Places {
  const qr_int *sid, *ids, *ncomp;
  qr_int operator()(qr_int j) const { return place_of(j, sid, ids, ncomp); }
};

template <class Io, class Props>
void solid_rows(const Io& io, qr_int& row, qr_int h_row, qr_int v_row, const typename Io::T& h_fluid,
                const typename Io::T& v_fluid, qr_int ns, const Places& place, const SolidPositions& q,
                Props&& props) {
  using T = typename Io::T;
  const T phi = io.at(q.frac);
  auto mixed = [&](qr_int j) { return io.at(q.mix[5] + place(j) - 1); };
  const auto [h, v] = props();
  T sum = phi;
  for (qr_int j = 1; j <= ns; ++j)
    if (place(j) > 0) sum = sum - mixed(j);
  io.put(++row, sum);
  io.put(++row, io.at(q.sol[0]) - io.at(q.mix[0]) * phi);
  io.put(++row, io.at(q.sol[1]) - io.at(q.mix[1]));
  io.put(++row, io.at(q.sol[2]) - io.at(q.mix[2]));
  io.put(++row, io.at(q.sol[3]) - h);
  if (h_row > 0) io.put(h_row, io.at(q.mix[3]) - (1.0 - phi) * h_fluid - phi * h);
  io.put(++row, io.at(q.sol[4]) - v);
  if (v_row > 0) io.put(v_row, io.at(q.mix[4]) - (1.0 - phi) * v_fluid - phi * v);
  for (qr_int j = 1; j <= ns; ++j) {
    const T z = phi * io.at(q.sol[5] + j - 1);
    io.put(++row, place(j) > 0 ? mixed(j) - z : -z);
  }
  T s = io.at(q.sol[6]);
  for (qr_int j = 1; j <= ns; ++j) s = s - io.at(q.sol[5] + j - 1);
  io.put(++row, s);
}

template <class Io>
void adjust_rows(const Io& io, qr_int h_row, qr_int v_row, qr_int form, const qr_int mix[2], qr_int frac,
                 qr_int sol_mole, const qr_int sol_prop[2]) {
  using T = typename Io::T;
  const qr_int rows[2] = {h_row, v_row};
  for (int i = 0; i < 2; ++i) {
    if (rows[i] <= 0) continue;
    const T current = io.get(rows[i]);
    const T solid = io.at(sol_prop[i]);
    if (form == 0) {
      const T p = io.at(mix[i]), phi = io.at(frac);
      io.put(rows[i], p - (1.0 - phi) * (p - current) - phi * solid);
    } else {
      io.put(rows[i], current - io.at(sol_mole) * solid);
    }
  }
}

struct PlainRows : PlainIo {
  double get(qr_int r) const { return f[r - 1]; }
};
struct TwinRows : TwinIo {
  ad::Fwd get(qr_int r) const { return twin::in(f.v, f.d, f.ld, r); }
};

}  // namespace

void KAV_MXSOLRES(qr_int* row, const qr_int* h_row, const qr_int* v_row, const double* h_fluid, const double* v_fluid,
                  const qr_int* nss, const qr_int*, const qr_int* ncomp, const qr_int* ids, const qr_int* ld,
                  const qr_int* thermo_opt, const double* x, double* f, const qr_int* mix_mole, const qr_int* mix_temp,
                  const qr_int* mix_pres, const qr_int* mix_enth, const qr_int* mix_mvol, const qr_int* mix_comp,
                  const qr_int* sol_mole, const qr_int* sol_temp, const qr_int* sol_pres, const qr_int* sol_enth,
                  const qr_int* sol_mvol, const qr_int* sol_comp, const qr_int* sol_sum, const qr_int* sol_frac,
                  double* rec) {
  const qr_int ns = ncomp[*nss];
  if (ns <= 0) return;
  const qr_int* sid = ids + *nss * *ld;
  const SolidPositions q{{*mix_mole, *mix_temp, *mix_pres, *mix_enth, *mix_mvol, *mix_comp},
                         {*sol_mole, *sol_temp, *sol_pres, *sol_enth, *sol_mvol, *sol_comp, *sol_sum},
                         *sol_frac};
  report_unlisted(ns, sid, ids, ncomp);
  const PlainRows io{{x, f, nullptr}};
  solid_rows(io, *row, *h_row, *v_row, *h_fluid, *v_fluid, ns, Places{sid, ids, ncomp}, q, [&] {
    // Fugacity coefficients and K-values of the call go to a slice of the work array; without
    // room (the allocator boxes that) the solid's properties read as 0.
    const framework::RealSlice w(2 * ns);
    if (w.data() == nullptr) return std::pair<double, double>{0.0, 0.0};
    const qr_int code = -4;
    qr_int err = 0;
    double dx = 0.0;
    const double* z = &x[q.sol[5] - 1];
    KAV_THERMO(thermo_opt, &code, &ns, sid, z, z, &x[q.sol[1] - 1], &x[q.sol[2] - 1], rec, rec, w.data(), w.data(),
               w.data() + ns, &dx, &err);
    return std::pair<double, double>{rec[2], rec[1]};
  });
}

void G_KAV_MXSOLRES(const qr_int* g_p, qr_int* row, const qr_int* h_row, const qr_int* v_row, const double* h_fluid,
                    const double* g_h_fluid, const qr_int* ldg_h_fluid, const double* v_fluid, const double* g_v_fluid,
                    const qr_int* ldg_v_fluid, const qr_int* nss, const qr_int*, const qr_int* ncomp, const qr_int* ids,
                    const qr_int* ld, const qr_int* thermo_opt, const double* x, const double* g_x, const qr_int* ldg_x,
                    double* f, double* g_f, const qr_int* ldg_f, const qr_int* mix_mole, const qr_int* mix_temp,
                    const qr_int* mix_pres, const qr_int* mix_enth, const qr_int* mix_mvol, const qr_int* mix_comp,
                    const qr_int* sol_mole, const qr_int* sol_temp, const qr_int* sol_pres, const qr_int* sol_enth,
                    const qr_int* sol_mvol, const qr_int* sol_comp, const qr_int* sol_sum, const qr_int* sol_frac,
                    double* rec, double* g_rec, const qr_int* ldg_rec) {
  twin::run(*g_p, [&] {
    const qr_int ns = ncomp[*nss];
    if (ns <= 0) return;
    const qr_int* sid = ids + *nss * *ld;
    const SolidPositions q{{*mix_mole, *mix_temp, *mix_pres, *mix_enth, *mix_mvol, *mix_comp},
                           {*sol_mole, *sol_temp, *sol_pres, *sol_enth, *sol_mvol, *sol_comp, *sol_sum},
                           *sol_frac};
    report_unlisted(ns, sid, ids, ncomp);
    const TwinRows io{{Active{x, g_x, *ldg_x}, ActiveOut{f, g_f, *ldg_f}, nullptr}};
    const ad::Fwd hf = twin::in(h_fluid, g_h_fluid, *ldg_h_fluid), vf = twin::in(v_fluid, g_v_fluid, *ldg_v_fluid);
    solid_rows(io, *row, *h_row, *v_row, hf, vf, ns, Places{sid, ids, ncomp}, q, [&] {
      const framework::RealSlice w(2 * ns + 2 * ns * kLd);
      if (w.data() == nullptr) return std::pair<ad::Fwd, ad::Fwd>{ad::Fwd(0.0), ad::Fwd(0.0)};
      double* gw = w.data() + 2 * ns;
      const qr_int code = -4, gp = ad::width();
      qr_int err = 0;
      double dx = 0.0;
      const qr_int z = q.sol[5], t = q.sol[1], p = q.sol[2];
      const qr_int L = *ldg_x;
      G_KAV_THERMO(&gp, thermo_opt, &code, &ns, sid, &x[z - 1], &g_x[(z - 1) * L], &L, &x[z - 1], &g_x[(z - 1) * L],
                   &L, &x[t - 1], &g_x[(t - 1) * L], &L, &x[p - 1], &g_x[(p - 1) * L], &L, rec, g_rec, ldg_rec, rec,
                   g_rec, ldg_rec, w.data(), gw, &kLd, w.data(), gw, &kLd, w.data() + ns, gw + ns * kLd, &kLd, &dx,
                   &err);
      return std::pair<ad::Fwd, ad::Fwd>{twin::in(rec, g_rec, *ldg_rec, 3), twin::in(rec, g_rec, *ldg_rec, 2)};
    });
  });
}

qr_int solid_blend_nonzeros(qr_int ns) { return ns > 0 ? 2 * (ns + 1) : 0; }

void KAV_MXSOLADJ(const qr_int* h_row, const qr_int* v_row, const qr_int* form, const double* x, double* f,
                  const qr_int* mix_enth, const qr_int* mix_mvol, const qr_int* sol_frac, const qr_int* sol_mole,
                  const qr_int* sol_enth, const qr_int* sol_mvol) {
  const qr_int mix[2] = {*mix_enth, *mix_mvol}, prop[2] = {*sol_enth, *sol_mvol};
  adjust_rows(PlainRows{{x, f, nullptr}}, *h_row, *v_row, *form, mix, *sol_frac, *sol_mole, prop);
}

void G_KAV_MXSOLADJ(const qr_int* g_p, const qr_int* h_row, const qr_int* v_row, const qr_int* form, const double* x,
                    const double* g_x, const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f,
                    const qr_int* mix_enth, const qr_int* mix_mvol, const qr_int* sol_frac, const qr_int* sol_mole,
                    const qr_int* sol_enth, const qr_int* sol_mvol) {
  twin::run(*g_p, [&] {
    const qr_int mix[2] = {*mix_enth, *mix_mvol}, prop[2] = {*sol_enth, *sol_mvol};
    adjust_rows(TwinRows{{Active{x, g_x, *ldg_x}, ActiveOut{f, g_f, *ldg_f}, nullptr}}, *h_row, *v_row, *form, mix,
                *sol_frac, *sol_mole, prop);
  });
}

}  // namespace qrorb::flashent

extern "C" {

QRORB_API void KAV_MXSOLNMZ(const qr_int* ns, const qr_int* mass_flow, const qr_int* vol_flow, qr_int* nvar,
                            qr_int* neq, qr_int* nnz) {
  if (*mass_flow > 0) {
    const qr_int unit = qrorb::flashent::message_unit();
    qrorb::box::framed(unit == 0 ? 6 : unit, qrorb::box::kError,
                       {"  Solid substream: flow variables are not available",
                        "",
                        "        Mass flow flag   = " + qrorb::boxtext::right_int(*mass_flow, 4),
                        "        Volume flow flag = " + qrorb::boxtext::right_int(*vol_flow, 4),
                        "",
                        "  Action : The solid substream is sized without them."});
  }
  const qr_int m = *ns > 0 ? *ns : 0;
  *nvar += m + 7;
  *neq += m + 7;
  *nnz += *ns > 0 ? 7 * *ns + 19 : 4 * *ns + 19;
}

}  // extern "C"
