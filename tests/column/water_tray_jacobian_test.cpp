// The hand-coded free-water draw tray Jacobian over a table of tray states: its own rows against
// central differences of the tray's own rows written here from the tray equations, every value
// (the flash block's included) against the tray template on the forward-mode type with test
// properties of the mixture's temperature and pressure, entry by entry in the order of the
// tray's pattern; the value count against the pattern's entries; the enthalpy row's free-water
// places without a water component.
#include <cmath>
#include <set>

#include <algorithm>

#include "column/column_fixture.h"
#include "column/test_property.h"
#include "column/wtray_residual.h"
#include "framework/fwd.h"
#include "support/central_difference.h"

namespace qrorb::test {
namespace {

namespace column = qrorb::column;

// kWaterNone is a marker of this test only: a case with fc 99 has no feed, and the calls receive
// feed tray 0 and feed code -1 for it. A feed code equal to kWaterColPhase selects a different
// reference enthalpy word from other codes.
constexpr qr_int kWaterNc = 4, kWaterTrays = 5, kWaterColPhase = 0, kWaterNone = 99;

// One state of the tray. By default it is tray 1 with no feed, draws or duties, absolute
// enthalpies and component 1 as water; a water index below 1 means the mixture has no water
// component.
struct WaterCase {
  qr_int tray = 1, fc = kWaterNone;
  bool draws = false, duties = false, enth_ref = false;
  qr_int water = 1;
};

// Positions (1-based) of everything the tray reads; vin_y and lin_x follow their blocks' word 4.
struct WaterLayout {
  // The first two lines are what the tray reads from outside itself, with top a block of its own;
  // the rest are the tray's flash block, its two phases and the free-water words.
  qr_int ptop, pint, fm, vd, ld, qc, qh, vin, vin_y, lin, lin_x, top;
  qr_int it_m, it_t, it_p, it_h, it_z, fv_m, fl_m, vapf, feff;
  qr_int v_m, v_t, v_p, v_h, v_y, v_sum, v_fugc, l_m, l_t, l_p, l_h, l_x, l_sum, l_fugc;
  // These eight must be consecutive: the Jacobian gets an address for each, but the tray template
  // gets only the address of w[0] and reaches the others from it.
  qr_int w[8];
  // Words in the feed record, 12 here. The reference enthalpies sit at its end, so own_rows counts
  // back from this length.
  qr_int c = kWaterNc + 8;
  qr_int size = 0;
};

// Hands out positions one after another so that no two variables share a column by accident: ptop
// is 1, pint 2, the feed record 3 to 14, vd 15, and so on up to a size of 102.
WaterLayout layout() {
  WaterLayout l{};
  qr_int p = 1;
  // Reserves n places and returns the first of them; p is always the next free position.
  auto at = [&](qr_int n) {
    const qr_int q = p;
    p += n;
    return q;
  };
  l.ptop = at(1), l.pint = at(1), l.fm = at(l.c), l.vd = at(1), l.ld = at(1), l.qc = at(1), l.qh = at(1);
  l.vin = at(kWaterNc + 9), l.lin = at(kWaterNc + 9), l.top = at(kWaterNc + 9);
  l.vin_y = l.vin + 4, l.lin_x = l.lin + 4;
  l.it_m = at(1), l.it_t = at(1), l.it_p = at(1), l.it_h = at(1), l.it_z = at(kWaterNc), l.fv_m = at(1),
  l.fl_m = at(1);
  // The effective feed fraction shares the position of vapf on purpose, so both names lead to one
  // column of the pattern.
  l.vapf = at(1), l.feff = l.vapf;
  l.v_m = at(1), l.v_t = at(1), l.v_p = at(1), l.v_h = at(1), l.v_y = at(kWaterNc), l.v_sum = at(1),
  l.v_fugc = at(kWaterNc);
  l.l_m = at(1), l.l_t = at(1), l.l_p = at(1), l.l_h = at(1), l.l_x = at(kWaterNc), l.l_sum = at(1),
  l.l_fugc = at(kWaterNc);
  for (qr_int& w : l.w) w = at(1);
  l.size = p - 1;
  return l;
}

// The tray's own rows (the flash block's rows and its enthalpy row left out), plainly.
std::vector<double> own_rows(const WaterCase& k, const WaterLayout& l, const std::vector<double>& xv, qr_int k1,
                             qr_int k2) {
  // Positions are 1-based while the vector is 0-based, hence the shift by one.
  auto X = [&](qr_int p) { return xv[static_cast<std::size_t>(p - 1)]; };
  const qr_int n = k.tray, nc = kWaterNc;
  // Trays count from the top: vapour enters from the tray below unless this is the bottom tray 5,
  // and liquid from the tray above unless this is tray 1. A stream that is missing counts as zero
  // flow, so its words drop out of every balance.
  const bool below = n<kWaterTrays, above = n> 1, feed = k.fc != kWaterNone, reflux = true;
  const double VIN = below ? X(l.vin) : 0, LIN = above ? X(l.lin) : 0, FM = feed ? X(l.fm) : 0;
  const double HVI = below ? VIN * X(l.vin + 3) : 0;
  // With reference enthalpies, tray 2 takes the liquid from tray 1 at the last word of that
  // stream's 13-word block, position 32 + 12 = 44, instead of word 4 at position 35. Trays further
  // down keep word 4.
  const double HLI = above ? LIN * ((k.enth_ref && reflux && n == 2) ? X(l.lin + nc + 8) : X(l.lin + 3)) : 0;
  // With 12 feed words, a feed with the column's phase code reads its reference enthalpy from word
  // 10 and one with another code from word 12. Without enth_ref the feed's word 4 is used and cp
  // has no effect.
  const qr_int cp = k.fc == kWaterColPhase ? l.c - 2 : l.c;
  const double HF = feed ? FM * (k.enth_ref ? X(l.fm + cp - 1) : X(l.fm + 3)) : 0;
  const double S = 0.37, M = X(l.it_m);
  std::vector<double> r;
  r.push_back(M - (VIN + LIN + FM));
  // Tray 1 takes its pressure from the top pressure; each lower tray adds pint to the pressure
  // word of the liquid stream from above.
  r.push_back(n == 1 ? X(l.it_p) - X(l.ptop) : X(l.it_p) - X(l.pint) - X(l.lin + 2));
  double q = 0;
  if (k.duties) q = X(l.qc) - X(l.qh);
  // The scale S multiplies the heat balance but not the duties, so the derivatives by qc and qh
  // are 1 and -1 whatever S is. S must equal the s passed to the Jacobian.
  r.push_back(S * (M * X(l.it_h) - (HVI + HLI + HF)) + q);
  for (qr_int i = 1; i <= nc; ++i) {
    double f = feed ? FM * X(l.fm + 4 + i) : 0;
    // Only components up to k2 arrive with the vapour and only those from k1 on with the liquid.
    // With k1 = 1 and k2 = 3, component 4 gets no vapour term, so its row must not depend on the
    // vapour's flow.
    if (below && i <= k2) f += VIN * X(l.vin_y + i - 1);
    if (above && i >= k1) f += LIN * X(l.lin_x + i - 1);
    r.push_back(X(l.it_z + i - 1) * M - f);
  }
  // The phase leaving the flash splits into the stream that goes on and the side draw; without a
  // draw, the draw's word must not appear in the row at all.
  r.push_back(X(l.fv_m) - X(l.v_m) - (k.draws ? X(l.vd) : 0));
  r.push_back(X(l.fl_m) - X(l.l_m) - (k.draws ? X(l.ld) : 0));
  return r;
}

class WaterTrayJacobian : public ColumnFixture {
 protected:
  void SetUp() override {
    ColumnFixture::SetUp();
    components(kWaterNc, true);  // water first
  }
};

TEST_F(WaterTrayJacobian, OwnRowsAreThePartialDerivativesInPatternOrder) {
  const WaterLayout l = layout();
  // 2 water settings, 4 trays, 3 feed codes and 4 bit patterns give 96 cases. Trays 1, 2 and 5 are
  // the ones with special terms and 3 is an ordinary one. Bit 1 switches duties and reference
  // enthalpies together, since bits >= 2 is the same condition.
  std::vector<WaterCase> cases;
  for (const qr_int water : {1, 0})
    for (const qr_int tray : {qr_int{1}, qr_int{2}, qr_int{3}, kWaterTrays})
      for (const qr_int fc : {kWaterNone, kWaterColPhase, qr_int{1}})
        for (const int bits : {0, 1, 2, 3})
          cases.push_back({tray, fc, (bits & 1) != 0, (bits & 2) != 0, bits >= 2, water});
  const qr_int k1 = 1, k2 = 3;
  distributing(k1, k2);
  std::vector<qr_int> gen(40, 0);
  for (const WaterCase& k : cases) {
    SCOPED_TRACE(testing::Message() << "tray " << k.tray << " fc " << k.fc << " draws " << k.draws << " duties "
                                    << k.duties << " enth " << k.enth_ref << " water " << k.water);
    std::vector<double> x(static_cast<std::size_t>(l.size));
    // Spreads the values over 0.4 to 1.65, so that nothing is zero and neighbours differ: 7919
    // leaves 41 modulo 101, which gives x[1] = 0.4 + 41/80 = 0.9125. A term multiplied by a wrong
    // variable then shows in the comparison.
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.4 + static_cast<double>((i * 7919) % 101) / 80.0;
    const double* xp = x.data();
    // Address of a 1-based position, as the Jacobian takes each variable by pointer.
    auto A = [&](qr_int p) { return xp + p - 1; };

    // The pattern: records hold the tray, the flash code and the variable count in words 1, 3, 5.
    const qr_int feed_rec[5] = {k.fc == kWaterNone ? 0 : k.tray, 0, k.fc == kWaterNone ? -1 : k.fc, 0, l.c};
    const qr_int vd_rec[1] = {k.draws ? k.tray : 0}, ld_rec[1] = {k.draws ? k.tray : 0};
    const qr_int cooler = k.duties ? k.tray : 0, heater = k.duties ? k.tray : 0;
    const qr_logical enth = k.enth_ref ? -1 : 0, topf = -1;
    // Both counters start at 0 and are advanced by the call, so the rows in the pattern are
    // numbered from 1 and nnz ends as the number of entries.
    qr_int row = 0, nnz = 0;
    std::vector<qr_int> rows(4000), cols(4000);
    KAV_WTRAYSPR(&row, &nnz, rows.data(), cols.data(), &kWaterTrays, &k.tray, &kWaterNc, ids.data(), opt.data(),
                 &kWaterColPhase, &k.water, gen.data(), &l.ptop, &l.pint, feed_rec, &l.fm, vd_rec, &l.vd, ld_rec,
                 &l.ld, &l.vin, &l.vin_y, &l.lin, &l.lin_x, &l.it_m, &l.it_t, &l.it_p, &l.it_h, &l.it_z, &l.fv_m,
                 &l.fl_m, &l.top, &l.vapf, &l.feff, &l.v_m, &l.v_t, &l.v_p, &l.v_h, &l.v_y, &l.v_sum, &l.v_fugc,
                 &l.l_m, &l.l_t, &l.l_p, &l.l_h, &l.l_x, &l.l_sum, &l.l_fugc, &l.w[0], &l.w[1], &l.w[2], &l.w[3],
                 &l.w[4], &l.w[5], &l.w[6], &l.w[7], &cooler, &l.qc, &heater, &l.qh, &enth, &topf);

    // Test properties at the mixture's temperature and pressure: the phases' enthalpies and
    // fugacity coefficients of their compositions, the free water's enthalpy and K value of
    // temperature and pressure only (records: unused, T, P).
    const Property hv_p{1.1}, hl_p{0.7}, hw_p{0.5, false, true}, kw_p{0.2, false, true};
    std::vector<Property> phiv_p, phil_p;
    for (qr_int i = 1; i <= kWaterNc; ++i) {
      // Each component has its own coefficient, 0.3 to 0.6 for the vapour and 0.35 to 0.5 for the
      // liquid, so derivatives swapped between components of a phase do not cancel out.
      phiv_p.push_back({0.2 + 0.1 * static_cast<double>(i)});
      phil_p.push_back({0.3 + 0.05 * static_cast<double>(i)});
    }
    const double tm = x[static_cast<std::size_t>(l.it_t - 1)], pm = x[static_cast<std::size_t>(l.it_p - 1)];
    const double *yv = A(l.v_y), *xv = A(l.l_x);
    const double hve = hv_p.value(tm, pm, yv, 1, k2), hle = hl_p.value(tm, pm, xv, k1, kWaterNc);
    const double hwe = hw_p.value(tm, pm, xv, 1, 0), kwv = kw_p.value(tm, pm, xv, 1, 0);
    const auto d_hve = hv_p.record(tm, pm, yv, 1, k2, kWaterNc),
               d_hle = hl_p.record(tm, pm, xv, k1, kWaterNc, kWaterNc);
    // A property record holds the Nc composition derivatives first, then T and P. The free water's
    // record has a different shape, so entries 4 and 5 are moved to places 1 and 2 behind an
    // unused zero.
    auto water_record = [&](const Property& q) {
      const auto r = q.record(tm, pm, xv, 1, 0, kWaterNc);
      return std::vector<double>{0.0, r[kWaterNc], r[kWaterNc + 1]};
    };
    const auto d_hwe = water_record(hw_p), d_kw = water_record(kw_p);
    std::vector<double> phiv, phil, d_phiv, d_phil;
    for (qr_int i = 1; i <= kWaterNc; ++i) {
      const Property& pv_i = phiv_p[static_cast<std::size_t>(i - 1)];
      const Property& pl_i = phil_p[static_cast<std::size_t>(i - 1)];
      phiv.push_back(pv_i.value(tm, pm, yv, 1, k2));
      phil.push_back(pl_i.value(tm, pm, xv, k1, kWaterNc));
      const auto rv = pv_i.record(tm, pm, yv, 1, k2, kWaterNc), rl = pl_i.record(tm, pm, xv, k1, kWaterNc, kWaterNc);
      // The components' records are laid end to end in component order, one array for each phase.
      d_phiv.insert(d_phiv.end(), rv.begin(), rv.end());
      d_phil.insert(d_phil.end(), rl.begin(), rl.end());
    }
    const std::vector<double> d_none(static_cast<std::size_t>(kWaterNc + 2), 0.0);
    const double s = 0.37, dummy = 0.0, none = 0.0;
    const qr_int unit = 0;
    const qr_int feed_tray = feed_rec[0], feed_fc = feed_rec[2], vdt = vd_rec[0], ldt = ld_rec[0];
    const qr_logical ideal = 0, fw_test = 0, refl = -1;
    qr_int first = k1, last = k2, jrow = 0, count = 0, ierr = 0;
    // The fill value lies far outside any derivative of these inputs, so a place that was never
    // written can be recognised. The 50 extra places leave room for a count that is too large to
    // be reported by the check below.
    std::vector<double> values(static_cast<std::size_t>(nnz) + 50, -1e300);
    KAV_WTRAYJAC(values.data(), &jrow, &count, &kWaterTrays, &k.tray, nullptr, nullptr, &kWaterNc, &first, &last,
                 &kWaterColPhase, &k.water, &ideal, &dummy, &dummy, &feed_tray, A(l.fm), &feed_fc, &l.c, &vdt,
                 A(l.vd), &ldt, A(l.ld), A(l.vin), A(l.vin_y), A(l.lin), A(l.lin_x), A(l.it_m), A(l.it_t), A(l.it_p),
                 A(l.it_h), A(l.it_z), A(l.fv_m), A(l.fl_m), nullptr, A(l.vapf), A(l.v_m), A(l.v_t), A(l.v_p),
                 A(l.v_h), A(l.v_y), A(l.v_sum), A(l.v_fugc), A(l.l_m), A(l.l_t), A(l.l_p), A(l.l_h), A(l.l_x),
                 A(l.l_sum), A(l.l_fugc), A(l.w[0]), A(l.w[1]), A(l.w[2]), A(l.w[3]), A(l.w[4]), A(l.w[5]), A(l.w[6]),
                 A(l.w[7]), &cooler, A(l.qc), &heater, A(l.qh), &none, d_none.data(), &none, d_none.data(), &hle,
                 d_hle.data(), &hve, d_hve.data(), phil.data(), d_phil.data(), phiv.data(), d_phiv.data(), &hwe,
                 d_hwe.data(), &none, d_none.data(), &kwv, d_kw.data(), &fw_test, &s, &enth, &refl, &unit, &ierr);
    EXPECT_EQ(ierr, 0);
    // The Jacobian must advance its row counter exactly as the pattern does, or the blocks that
    // follow in a larger system would be shifted.
    EXPECT_EQ(jrow, row);
    EXPECT_EQ(count, nnz) << "one value per pattern entry";

    // The enthalpy row's seven places: without water the last three are 0.
    qr_int at = 0;
    while (rows[static_cast<std::size_t>(at)] != 2) ++at;
    // Values come in pattern order, so the index of row 2's first entry is also the index of its
    // first value.
    for (qr_int q = 0; q < 7; ++q) EXPECT_NE(values[static_cast<std::size_t>(at + q)], -1e300);
    if (k.water < 1) {
      for (qr_int q = 4; q < 7; ++q) EXPECT_EQ(values[static_cast<std::size_t>(at + q)], 0.0);
    }

    // Every value against the tray template's forward-mode derivatives, in windows of 100.
    for (qr_int offset = 0; offset < l.size; offset += ad::kMaxDirections) {
      // The last window is narrower than the rest; the width is set before the variables below are
      // created and holds until the end of this pass.
      const ad::WidthScope scope(static_cast<int>(std::min<qr_int>(ad::kMaxDirections, l.size - offset)));
      std::vector<ad::Fwd> xf(x.size());
      for (std::size_t v = 0; v < x.size(); ++v) {
        xf[v] = ad::Fwd(x[v]);
        const qr_int dir = static_cast<qr_int>(v) - offset;
        // Seeds one direction for each variable in the window. Variables outside it keep their
        // value but carry no derivative, so d[dir] of a result is its derivative by position
        // offset + dir + 1.
        if (dir >= 0 && dir < ad::kMaxDirections) xf[v].d[static_cast<std::size_t>(dir)] = 1.0;
      }
      auto F = [&](qr_int pos) { return xf.data() + pos - 1; };
      const ad::Fwd& tf = *F(l.it_t);
      const ad::Fwd& pf = *F(l.it_p);
      const ad::Fwd hve_f = hv_p.value(tf, pf, F(l.v_y), 1, k2), hle_f = hl_p.value(tf, pf, F(l.l_x), k1, kWaterNc);
      const ad::Fwd hwe_f = hw_p.value(tf, pf, F(l.l_x), 1, 0), kw_f = kw_p.value(tf, pf, F(l.l_x), 1, 0);
      std::vector<ad::Fwd> phiv_f, phil_f;
      for (qr_int i = 1; i <= kWaterNc; ++i) {
        phiv_f.push_back(phiv_p[static_cast<std::size_t>(i - 1)].value(tf, pf, F(l.v_y), 1, k2));
        phil_f.push_back(phil_p[static_cast<std::size_t>(i - 1)].value(tf, pf, F(l.l_x), k1, kWaterNc));
      }
      const ad::Fwd dp = *F(l.pint);
      // Fresh copies for each window, because the template takes the range by address.
      qr_int tk1 = k1, tk2 = k2, terr = 0;
      column::WTrayIn<ad::Fwd> in;
      // These inputs must describe the same tray as the Jacobian call above, down to the flags:
      // water_in_liq false goes with fw_test 0 and reflux_flag true with refl -1.
      in.ntray = kWaterTrays, in.n = k.tray, in.nc = kWaterNc, in.phase = kWaterColPhase, in.iw = k.water,
      in.k1 = &tk1, in.k2 = &tk2;
      in.gen_opt = gen.data(), in.ptop = F(l.ptop), in.dp = &dp;
      in.feed_tray = feed_tray, in.feed_fc = feed_fc, in.feed_nv = l.c, in.feed = F(l.fm);
      in.vdraw_tray = vdt, in.ldraw_tray = ldt, in.vd = F(l.vd), in.ld = F(l.ld);
      in.vin = F(l.vin), in.yin = F(l.vin_y), in.lin = F(l.lin), in.xin = F(l.lin_x);
      in.m = F(l.it_m), in.t = F(l.it_t), in.p = F(l.it_p), in.h = F(l.it_h), in.z = F(l.it_z), in.vf = F(l.fv_m),
      in.lf = F(l.fl_m), in.vapf = F(l.vapf);
      in.v = F(l.v_m), in.tv = F(l.v_t), in.pv = F(l.v_p), in.hv = F(l.v_h), in.y = F(l.v_y), in.vsum = F(l.v_sum),
      in.vfugc = F(l.v_fugc);
      in.l = F(l.l_m), in.tl = F(l.l_t), in.pl = F(l.l_p), in.hl = F(l.l_h), in.x = F(l.l_x), in.lsum = F(l.l_sum),
      in.lfugc = F(l.l_fugc), in.water = F(l.w[0]);
      in.cooler_tray = cooler, in.heater_tray = heater, in.qc = F(l.qc), in.qh = F(l.qh);
      in.hve = &hve_f, in.hle = &hle_f, in.hwe = &hwe_f, in.phi2 = phiv_f.data(), in.phi1 = phil_f.data(),
      in.kw = &kw_f;
      in.water_in_liq = false, in.s = s, in.enth_ref = k.enth_ref, in.reflux_flag = true, in.msg_unit = 0;
      in.ierr = &terr;
      // Collects the template's rows by their 1-based number and grows as needed, so it does not
      // depend on the order in which they are written.
      struct Rows {
        std::vector<ad::Fwd> r;
        void put(qr_int row, const ad::Fwd& v) {
          if (r.size() < static_cast<std::size_t>(row)) r.resize(static_cast<std::size_t>(row));
          r[static_cast<std::size_t>(row - 1)] = v;
        }
      } twin;
      qr_int irow = 0;
      column::wtray_residual(in, irow, twin);
      ASSERT_EQ(terr, 0);
      ASSERT_EQ(irow, row);
      for (qr_int p = 0; p < nnz; ++p) {
        const qr_int r = rows[static_cast<std::size_t>(p)], c = cols[static_cast<std::size_t>(p)];
        const qr_int dir = c - 1 - offset;
        // An entry is compared only in the window that holds its column, so over all windows each
        // entry is checked once.
        if (dir < 0 || dir >= ad::kMaxDirections) continue;
        const double want = twin.r[static_cast<std::size_t>(r - 1)].d[static_cast<std::size_t>(dir)];
        // Both sides are analytic derivatives, so only rounding may separate them; the differences
        // further down need the looser 1e-6.
        EXPECT_NEAR(values[static_cast<std::size_t>(p)], want, 1e-10 * (1.0 + std::fabs(want)))
            << "twin, entry " << p + 1 << " row " << r << " column " << c;
      }
    }

    // The own rows: rows 1 and 3 to NC + 6 of the pattern, against differences.
    const qr_int own = kWaterNc + 6;
    const auto f = [&](const std::vector<double>& xv) { return own_rows(k, l, xv, k1, k2); };
    // Rows 1 to 10 without row 2 leave 9 own rows, the length of what own_rows returns.
    const Differences diff = central_differences([&](const std::vector<double>& xv, std::vector<double>& out,
                                                     std::int64_t&) { out = f(xv); },
                                                 x, static_cast<std::size_t>(own - 1));
    std::set<std::pair<qr_int, qr_int>> seen;
    for (qr_int p = 0; p < nnz; ++p) {
      const qr_int r = rows[static_cast<std::size_t>(p)], c = cols[static_cast<std::size_t>(p)];
      if (r == 2 || r > own) continue;
      // Pattern row 1 is own row 0, row 3 is own row 1 and row 10 is own row 8.
      const qr_int orow = r == 1 ? 0 : r - 2;  // own_rows leaves the enthalpy row out
      seen.insert({orow, c});
      const double want = diff.by_row[static_cast<std::size_t>(orow)][static_cast<std::size_t>(c - 1)];
      EXPECT_NEAR(values[static_cast<std::size_t>(p)], want, 1e-6 * (1.0 + std::fabs(want)))
          << "row " << r << " column " << c;
    }
    // The reverse check: the loop above can only judge entries that the pattern has, so this one
    // looks for a dependence it lacks. Derivatives up to 1e-9 count as rounding noise of the
    // differences.
    for (qr_int r = 0; r < own - 1; ++r)
      for (qr_int c = 1; c <= l.size; ++c)
        if (std::fabs(diff.by_row[static_cast<std::size_t>(r)][static_cast<std::size_t>(c - 1)]) > 1e-9) {
          EXPECT_TRUE(seen.count({r, c})) << "own row " << r << " depends on column " << c << " outside the pattern";
        }
    // Stops at the first failing case, as the other cases would mostly repeat the same messages.
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace qrorb::test
