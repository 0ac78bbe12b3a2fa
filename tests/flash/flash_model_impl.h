// The derivative paths of the flash test model (see flash_model.h).
#pragma once

#include "framework/twin.h"

namespace qrorb::test {

namespace model_detail {

// Column j (1-based) of a derivative array with leading dimension ld.
inline const double* col(const double* d, qr_int ld, qr_int j) { return d + (j - 1) * ld; }

// Greedy colouring: a variable takes the lowest direction no variable of its rows holds.
inline std::vector<qr_int> colour(const std::vector<std::vector<qr_int>>& rows, qr_int nvar, qr_int& ndir) {
  // Variable numbers start at 1, so slot 0 stays empty. This inverse of rows lets the loop below
  // reach a variable's neighbours through the rows it appears in.
  std::vector<std::vector<qr_int>> rows_of(static_cast<std::size_t>(nvar + 1));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (qr_int v : rows[r]) rows_of[static_cast<std::size_t>(v)].push_back(static_cast<qr_int>(r));
  // Zero means no direction yet, so a variable that comes later in the order puts no limit on the
  // current one.
  std::vector<qr_int> dir(static_cast<std::size_t>(nvar), 0);
  ndir = 0;
  for (qr_int v = 1; v <= nvar; ++v) {
    // At most nvar - 1 directions can be taken by other variables, so the search for a free one
    // ends at nvar or below and stays inside this vector.
    std::vector<bool> taken(static_cast<std::size_t>(nvar + 2), false);
    for (qr_int r : rows_of[static_cast<std::size_t>(v)])
      for (qr_int u : rows[static_cast<std::size_t>(r)])
        if (u != v && dir[static_cast<std::size_t>(u - 1)] > 0)
          taken[static_cast<std::size_t>(dir[static_cast<std::size_t>(u - 1)])] = true;
    // With rows {1, 2} and {2, 3}, variable 1 takes direction 1, variable 2 takes 2, and variable
    // 3 shares 1 again because no row holds both 1 and 3; ndir ends at 2. A variable that appears
    // in no row gets direction 1.
    qr_int d = 1;
    while (taken[static_cast<std::size_t>(d)]) ++d;
    dir[static_cast<std::size_t>(v - 1)] = d;
    ndir = std::max(ndir, d);
  }
  return dir;
}

}  // namespace model_detail

// Follows the same path as properties and call_flash, with a seed beside each input. The slots,
// the dropped components and the property words must match those two methods, or the derivatives
// would belong to a different function than residual evaluates. When the direction count is
// refused, f and g_f are left as they were.
inline void FlashModel::twin(qr_int g_p, const double* x, const double* g_x, qr_int ld, double* f, double* g_f,
                             qr_int ldf, qr_int& errors) const {
  using model_detail::col;
  // A model's twin checks the direction count before anything else, as every twin does.
  if (!twin::check_directions(g_p)) return;
  // L is the leading dimension of the local arrays and stays at least 1, so they have storage even
  // with zero directions; w is the number of derivatives really copied.
  const qr_int n = nc_, L = std::max<qr_int>(g_p, 1), w = std::max<qr_int>(g_p, 0);
  const auto N = static_cast<std::size_t>(n), SL = static_cast<std::size_t>(L);
  std::vector<double> xl(N, 0.0), yv(N, 0.0), g_xl(N * SL, 0.0), g_yv(N * SL, 0.0);
  // Layout positions are 1-based: x needs one less, while col takes the variable number itself.
  // With four components and no Murphree slot lcomp is 30, so liquid fraction 1 is x[29] and its
  // seed is column 30.
  for (qr_int i = 1; i <= n; ++i) {
    const auto o = static_cast<std::size_t>(i - 1) * SL;
    // A component left out of the liquid keeps both a zero value and a zero seed, so its model
    // variable has no influence on the properties, just as in the residual path.
    if (in_liquid(i)) {
      xl[static_cast<std::size_t>(i - 1)] = x[at_.lcomp + i - 2];
      std::copy_n(col(g_x, ld, at_.lcomp + i - 1), w, g_xl.begin() + static_cast<std::ptrdiff_t>(o));
    }
    if (in_vapour(i)) {
      yv[static_cast<std::size_t>(i - 1)] = x[at_.vcomp + i - 2];
      std::copy_n(col(g_x, ld, at_.vcomp + i - 1), w, g_yv.begin() + static_cast<std::ptrdiff_t>(o));
    }
  }
  Props pr(n);
  // One column of L derivatives for each of the 20 words, or for each component, so word k starts
  // at (k - 1) * L.
  std::vector<double> g_r1(20 * SL), g_r2(20 * SL), g_phi1(N * SL), g_phi2(N * SL), g_k(N * SL);
  std::vector<double> g_w1(20 * SL), g_w2(20 * SL), g_wphi1(SL), g_wphi2(SL), g_wk(SL), zero(SL, 0.0);
  // The property call works on a copy, so nothing it might write there reaches the model's own
  // options.
  Options o = opt_;
  const qr_int phase = 0;
  double dx = 0;
  qr_int ierr = 0;
  const double* t = &x[at_.ft - 1];
  const double* p = &x[at_.fp - 1];
  // The feed's T and P seeds are used in place in the caller's array and therefore go with ld,
  // whereas the composition seeds were copied and go with L.
  const double* g_t = col(g_x, ld, at_.ft);
  const double* g_pr = col(g_x, ld, at_.fp);
  G_KAV_THERMO(&g_p, o.data(), &phase, &n, ids_.data(), xl.data(), g_xl.data(), &L, yv.data(), g_yv.data(), &L, t,
               g_t, &ld, p, g_pr, &ld, pr.r1.data(), g_r1.data(), &L, pr.r2.data(), g_r2.data(), &L, pr.phi1.data(),
               g_phi1.data(), &L, pr.phi2.data(), g_phi2.data(), &L, pr.k.data(), g_k.data(), &L, &dx, &ierr);
  errors += ierr;
  // Water is evaluated as a single pure component. Its composition is the constant 1, hence the
  // zero seeds, and its derivatives come from the feed's T and P alone.
  if (c_.water > 0) {
    const qr_int one = 1;
    const double pure = 1.0;
    ierr = 0;
    G_KAV_THERMO(&g_p, o.data(), &phase, &one, &ids_[static_cast<std::size_t>(c_.water - 1)], &pure, zero.data(), &L,
                 &pure, zero.data(), &L, t, g_t, &ld, p, g_pr, &ld, pr.w1.data(), g_w1.data(), &L, pr.w2.data(),
                 g_w2.data(), &L, &pr.wphi1, g_wphi1.data(), &L, &pr.wphi2, g_wphi2.data(), &L, &pr.wk, g_wk.data(),
                 &L, &dx, &ierr);
    errors += ierr;
  }
  qr_int first = c_.first, last = c_.last, row = first_block_row();
  const qr_int row_enth = 1, row_prop2 = this->row_prop2(), msg = kMessageUnit;
  const qr_logical wil = c_.water_in_liq ? -1 : 0, look = c_.lookahead ? -1 : 0;
  static const double unused = 0.0;
  // Without free water the water slots lie past nvar: with four components and no Murphree slot
  // nvar is 38 and wmole is 39. They are pointed at a zero value and a zero seed so that no
  // address beyond x or g_x is formed.
  auto v = [&](qr_int pos) { return pos <= at_.nvar ? &x[pos - 1] : &unused; };
  auto d = [&](qr_int pos) { return pos <= at_.nvar ? col(g_x, ld, pos) : zero.data(); };
  const double* r1 = pr.r1.data();
  const double* r2 = pr.r2.data();
  // Word 2 of the property arrays is the molar volume and word 3 the enthalpy, so their
  // derivatives start at SL and 2 * SL. The liquid comes before the vapour in each pair, but for
  // water the enthalpy precedes the volume. Model variables go with ld, property derivatives with
  // L and residuals with ldf; mixing these up would read the wrong columns.
  G_KAV_FLASH(&g_p, &nc_, &first, &last, &c_.water, &row_enth, &row_prop2, &row, &wil, &look, f, g_f, &ldf, v(at_.fm),
              d(at_.fm), &ld, v(at_.ft), d(at_.ft), &ld, v(at_.fp), d(at_.fp), &ld, v(at_.fh), d(at_.fh), &ld,
              v(at_.fv), d(at_.fv), &ld, v(at_.fz), d(at_.fz), &ld, v(at_.vfrac), d(at_.vfrac), &ld, v(at_.vmole),
              d(at_.vmole), &ld, v(at_.vtemp), d(at_.vtemp), &ld, v(at_.vpres), d(at_.vpres), &ld, v(at_.venth),
              d(at_.venth), &ld, v(at_.vmvol), d(at_.vmvol), &ld, v(at_.vcomp), d(at_.vcomp), &ld, v(at_.vsum),
              d(at_.vsum), &ld, v(at_.vfugc), d(at_.vfugc), &ld, v(at_.lmole), d(at_.lmole), &ld, v(at_.ltemp),
              d(at_.ltemp), &ld, v(at_.lpres), d(at_.lpres), &ld, v(at_.lenth), d(at_.lenth), &ld, v(at_.lmvol),
              d(at_.lmvol), &ld, v(at_.lcomp), d(at_.lcomp), &ld, v(at_.lsum), d(at_.lsum), &ld, v(at_.lfugc),
              d(at_.lfugc), &ld, v(at_.wmole), d(at_.wmole), &ld, v(at_.wtemp), d(at_.wtemp), &ld, v(at_.wpres),
              d(at_.wpres), &ld, v(at_.wenth), d(at_.wenth), &ld, v(at_.wmvol), d(at_.wmvol), &ld, v(at_.wcomp),
              d(at_.wcomp), &ld, v(at_.wfrac), d(at_.wfrac), &ld, v(at_.wvp), d(at_.wvp), &ld, v(at_.mvapf),
              d(at_.mvapf), &ld, &r1[1], &g_r1[SL], &L, &r2[1], &g_r2[SL], &L, &r1[2], &g_r1[2 * SL], &L, &r2[2],
              &g_r2[2 * SL], &L, pr.phi1.data(), g_phi1.data(), &L, pr.phi2.data(), g_phi2.data(), &L, &pr.w1[2],
              &g_w1[2 * SL], &L, &pr.w1[1], &g_w1[SL], &L, &pr.wk, g_wk.data(), &L, &c_.murphree, &c_.fw_vle,
              v(at_.feff), d(at_.feff), &ld, nullptr, &msg, &errors);
}

// Fills f through residual, then evaluates the properties again with derivatives and hands both to
// KAV_FLASHJAC. Errors from both evaluations add up, so one bad state can be counted more than
// once. The result is in the order of pattern_entries, which jacobian_by_hand relies on.
inline std::vector<double> FlashModel::hand_coded(const double* x, double* f, qr_int& errors) const {
  residual(x, f, errors);
  // Property derivatives by unit seeds: liquid fractions 1..n, vapour fractions n+1..2n, T, P.
  const qr_int n = nc_, g = 2 * n + 2, L = g;
  const auto N = static_cast<std::size_t>(n), SL = static_cast<std::size_t>(L);
  std::vector<double> xl(N, 0.0), yv(N, 0.0), g_xl(N * SL, 0.0), g_yv(N * SL, 0.0), g_t(SL, 0.0), g_pr(SL, 0.0);
  for (qr_int i = 1; i <= n; ++i) {
    if (in_liquid(i)) xl[static_cast<std::size_t>(i - 1)] = x[at_.lcomp + i - 2];
    if (in_vapour(i)) yv[static_cast<std::size_t>(i - 1)] = x[at_.vcomp + i - 2];
    // With four components L is 10, so liquid fraction 3 is seeded at element 2 * 10 + 2 = 22 and
    // vapour fraction 3 at 2 * 10 + 6 = 26. Components left out of a phase get no seed, and their
    // derivatives come out zero.
    if (in_liquid(i)) g_xl[static_cast<std::size_t>((i - 1) * L + (i - 1))] = 1.0;
    if (in_vapour(i)) g_yv[static_cast<std::size_t>((i - 1) * L + (n + i - 1))] = 1.0;
  }
  // T and P take the last two directions, which phase_vector reads back from the same places.
  g_t[SL - 2] = 1.0;
  g_pr[SL - 1] = 1.0;
  Props pr(n);
  std::vector<double> g_r1(20 * SL), g_r2(20 * SL), g_phi1(N * SL), g_phi2(N * SL), g_k(N * SL);
  Options o = opt_;
  const qr_int phase = 0;
  double dx = 0;
  qr_int ierr = 0;
  const double* t = &x[at_.ft - 1];
  const double* p = &x[at_.fp - 1];
  G_KAV_THERMO(&g, o.data(), &phase, &n, ids_.data(), xl.data(), g_xl.data(), &L, yv.data(), g_yv.data(), &L, t,
               g_t.data(), &L, p, g_pr.data(), &L, pr.r1.data(), g_r1.data(), &L, pr.r2.data(), g_r2.data(), &L,
               pr.phi1.data(), g_phi1.data(), &L, pr.phi2.data(), g_phi2.data(), &L, pr.k.data(), g_k.data(), &L, &dx,
               &ierr);
  errors += ierr;
  // Derivative vectors: by the phase's own fractions 1..n, then T and P.
  auto phase_vector = [&](const std::vector<double>& gd, qr_int word, qr_int dir0) {
    std::vector<double> out(N + 2);
    const auto c = static_cast<std::size_t>(word - 1) * SL;
    for (std::size_t k = 0; k < N; ++k) out[k] = gd[c + static_cast<std::size_t>(dir0) + k];
    out[N] = gd[c + SL - 2];
    out[N + 1] = gd[c + SL - 1];
    return out;
  };
  const auto d_lmvol = phase_vector(g_r1, 2, 0), d_lenth = phase_vector(g_r1, 3, 0);
  const auto d_vmvol = phase_vector(g_r2, 2, n), d_venth = phase_vector(g_r2, 3, n);
  // The component vectors are laid end to end, n + 2 numbers each, so component i starts at (i -
  // 1) * (n + 2).
  std::vector<double> d_lphi, d_vphi;
  for (qr_int i = 1; i <= n; ++i) {
    const auto a = phase_vector(g_phi1, i, 0), b = phase_vector(g_phi2, i, n);
    d_lphi.insert(d_lphi.end(), a.begin(), a.end());
    d_vphi.insert(d_vphi.end(), b.begin(), b.end());
  }
  // Same order as the phase vectors, for one component: composition, T, P. The first stays zero
  // because the water is pure, and without free water the arrays stay zero altogether.
  std::array<double, 3> d_wenth{}, d_wmvol{}, d_wkval{};
  if (c_.water > 0) {
    const qr_int one = 1, two = 2, L2 = 2;
    const double pure = 1.0;
    // Two directions are enough here: the first is T, the second P.
    const double zero2[2] = {0, 0}, st[2] = {1, 0}, sp[2] = {0, 1};
    std::array<double, 40> gw1{}, gw2{};
    double wphi1 = 0, wphi2 = 0, gwp1[2], gwp2[2], gwk[2];
    ierr = 0;
    G_KAV_THERMO(&two, o.data(), &phase, &one, &ids_[static_cast<std::size_t>(c_.water - 1)], &pure, zero2, &L2,
                 &pure, zero2, &L2, t, st, &L2, p, sp, &L2, pr.w1.data(), gw1.data(), &L2, pr.w2.data(), gw2.data(),
                 &L2, &wphi1, gwp1, &L2, &wphi2, gwp2, &L2, &pr.wk, gwk, &L2, &dx, &ierr);
    errors += ierr;
    // With a leading dimension of 2, word 3 (enthalpy) sits at elements 4 and 5 and word 2 (molar
    // volume) at 2 and 3.
    d_wenth = {0.0, gw1[4], gw1[5]};
    d_wmvol = {0.0, gw1[2], gw1[3]};
    d_wkval = {0.0, gwk[0], gwk[1]};
  }
  const bool fw = c_.water > 0;
  // Number of entries a balance row takes in the value array. The enthalpy row starts at 0, the
  // second property row follows it, and the block's own entries come after both: from 14 with free
  // water and two balances, from 4 with neither.
  const qr_int per_balance = fw ? 7 : 4;
  std::vector<double> vals(pattern_entries().size(), 0.0);
  qr_int first = c_.first, last = c_.last, row = first_block_row();
  const qr_int row_enth = 1, enth_at = 0, prop2_at = per_balance, fug_form = -1, msg = kMessageUnit;
  // Zero stands for no second property row in this call, while the pattern call in pattern_entries
  // is given -1 for the same case.
  const qr_int row_prop2 = c_.prop2 ? 2 : 0;
  qr_int jpos = c_.prop2 ? 2 * per_balance : per_balance;
  const qr_logical wil = c_.water_in_liq ? -1 : 0, look = c_.lookahead ? -1 : 0;
  const qr_int no_murphree = 0;
  const double pres_factor = 1.0;
  static const double unused = 0.0;
  auto v = [&](qr_int pos) { return pos <= at_.nvar ? &x[pos - 1] : &unused; };
  KAV_FLASHJAC(&nc_, &first, &last, &c_.water, &row_enth, &enth_at, &row_prop2, &prop2_at, &row, &wil, &look,
               &fug_form, vals.data(), nullptr, &jpos, v(at_.fm), v(at_.ft), v(at_.fp), v(at_.fh), v(at_.fv),
               v(at_.fz), v(at_.vfrac), v(at_.vmole), v(at_.vtemp), v(at_.vpres), v(at_.venth), v(at_.vmvol),
               v(at_.vcomp), v(at_.vsum), v(at_.vfugc), v(at_.lmole), v(at_.ltemp), v(at_.lpres), v(at_.lenth),
               v(at_.lmvol), v(at_.lcomp), v(at_.lsum), v(at_.lfugc), v(at_.wmole), v(at_.wtemp), v(at_.wpres),
               v(at_.wenth), v(at_.wmvol), v(at_.wcomp), v(at_.wfrac), v(at_.wvp), v(at_.mvapf), &pr.r1[1],
               d_lmvol.data(), &pr.r2[1], d_vmvol.data(), &pr.r1[2], d_lenth.data(), &pr.r2[2], d_venth.data(),
               pr.phi1.data(), d_lphi.data(), pr.phi2.data(), d_vphi.data(), &pr.w1[2], d_wenth.data(), &pr.w1[1],
               d_wmvol.data(), &pr.wk, d_wkval.data(), &no_murphree, &c_.fw_vle, &pres_factor, nullptr, &msg,
               &errors);
  // jpos comes back as the number of entries filled. If it differed from the pattern's count,
  // values and entries could no longer be paired by index.
  EXPECT_EQ(jpos, static_cast<qr_int>(vals.size()));
  // The row counter must come back at the block's last row, which equals nrows_. Both checks only
  // record a failure, so the values are still returned.
  EXPECT_EQ(row, first_block_row() + neq_ - 1);
  return vals;
}

// Groups the block's entries by row and gives each variable a direction. Uncoloured, variable v
// has direction v and ndir is nvar; coloured, variables that share no row share a direction, so
// fewer are needed for the same entries.
inline JacobianPattern FlashModel::pattern(bool coloured) const {
  std::vector<std::vector<qr_int>> rows(static_cast<std::size_t>(nrows_));
  for (const auto& [r, c] : pattern_entries()) rows[static_cast<std::size_t>(r - 1)].push_back(c);
  std::vector<qr_int> dir(static_cast<std::size_t>(at_.nvar));
  qr_int ndir = at_.nvar;
  if (coloured)
    dir = model_detail::colour(rows, at_.nvar, ndir);
  else
    for (qr_int v = 1; v <= at_.nvar; ++v) dir[static_cast<std::size_t>(v - 1)] = v;
  return JacobianPattern::from_rows(rows, dir, ndir);
}

// The pass protocol supplies the seeds and takes the derivatives; this method only runs the twin
// on them. The tests size work as (nvar + nrows) * nvar.
inline void FlashModel::jacobian_by_twin(const double* x, double* f, double* values, const JacobianPattern& p,
                                         double* work, qr_int work_len, qr_int& e) const {
  static const qr_int gen_opt[40] = {};
  const qr_int unit = kMessageUnit, nvar = at_.nvar, nrows = nrows_;
  const auto call = jac::standard_call("FLASHTEST", 9, &nvar, &nrows, x, f, values, p.row_starts.data(),
                                       p.columns.data(), &p.ndir, p.dir_map.data(), &p.col_offset, work, &work_len,
                                       gen_opt, &unit, &e);
  // Seeds and residual derivatives share the pass's leading dimension. Each pass computes f again
  // from the same x, and errors accumulate in e over the passes.
  jac::run_passes(call, [&](const jac::Pass& pass) {
    twin(pass.width, x, pass.seed, pass.ld, f, pass.residuals, pass.ld, e);
  });
}

// Places values by row and variable instead of by position, so the pattern may be wider than the
// block's or ordered differently within a row.
inline void FlashModel::jacobian_by_hand(const double* x, double* f, double* values, const JacobianPattern& p,
                                         qr_int& e) const {
  const std::vector<double> vals = hand_coded(x, f, e);
  // The host's pattern holds the entries row by row; KAV_FLASHAS lists a row's entries in its order.
  std::map<std::pair<qr_int, qr_int>, std::size_t> at;
  // Row starts are 1-based and the next row's start closes the range: with starts 1 and 4, row 1
  // owns positions 0 to 2 of values. Taking off col_offset turns a stored column back into a model
  // variable number.
  for (std::size_t r = 0; r + 1 < p.row_starts.size(); ++r)
    for (qr_int k = p.row_starts[r]; k < p.row_starts[r + 1]; ++k)
      at[{static_cast<qr_int>(r + 1), p.columns[static_cast<std::size_t>(k - 1)] - p.col_offset}] =
          static_cast<std::size_t>(k - 1);
  const auto entries = pattern_entries();
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const auto it = at.find(entries[k]);
    // An entry missing from the pattern is dropped silently, and positions the block does not fill
    // keep what the caller had there, so a wider pattern needs values cleared first. Values are
    // assigned, not summed.
    if (it != at.end()) values[it->second] = vals[k];
  }
}

inline JacobianModel FlashModel::by_twin() const {
  JacobianModel m;
  m.nvar = at_.nvar;
  m.nrows = nrows_;
  // The callbacks keep a bare pointer to this model, so it must outlive the returned
  // JacobianModel.
  const FlashModel* self = this;
  // The error counter is passed on by reference, which compiles only while qr_int is the same type
  // as std::int64_t.
  m.residual = [self](const std::vector<double>& x, std::vector<double>& f, std::int64_t& e) {
    self->residual(x.data(), f.data(), e);
  };
  m.jacobian = [self](const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
                      const JacobianPattern& p, std::vector<double>& work, std::int64_t& e) {
    self->jacobian_by_twin(x.data(), f.data(), values.data(), p, work.data(), static_cast<qr_int>(work.size()), e);
  };
  return m;
}

// Has the same shape as by_twin, including the bare pointer and its lifetime rule, so the checker
// can run either one on the same residuals.
inline JacobianModel FlashModel::by_hand() const {
  JacobianModel m;
  m.nvar = at_.nvar;
  m.nrows = nrows_;
  const FlashModel* self = this;
  m.residual = [self](const std::vector<double>& x, std::vector<double>& f, std::int64_t& e) {
    self->residual(x.data(), f.data(), e);
  };
  // The work vector is left unnamed because the hand-coded path keeps its own storage.
  m.jacobian = [self](const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
                      const JacobianPattern& p, std::vector<double>&,
                      std::int64_t& e) { self->jacobian_by_hand(x.data(), f.data(), values.data(), p, e); };
  return m;
}

}  // namespace qrorb::test
