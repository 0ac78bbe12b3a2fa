// The multistream exchanger through its C entry points: its own counts beyond the streams' side
// blocks by hand, a single-profile flag that holds only for a side with one stream or entry, the
// duty rows without entries, the variable total against the positions taken; the outlet and duty
// rows by hand with the twin's values, the grid without a zone record of its points, entries
// only; the Jacobian's balance coefficients and its values in one pass and in several.
#include <vector>

#include "kit/component_words.h"
#include "kit/thermo_defaults.h"
#include "models/exchangers/mheatx_twin.h"
#include "models/exchangers/side.h"
#include "qrorb/mheatx.h"
#include "qrorb/option_words.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"
#include "support/jacobian_checker.h"

namespace {

using qrorb::kit::Int;

const std::vector<std::string> kComponents = {"METHANE", "ETHANE"};

// n one-substream streams of two components, laid out as the exchanger's arrays take them.
struct Streams {
  Int n, max_nss = 1, ld = 2, zone = 0;
  std::vector<Int> nss, ssrec, ncomp, ids, gen, topt, phase, nfw, chem, chem_rec, resist;
  explicit Streams(Int count, const std::vector<Int>& list) : n(count) {
    const auto sz = static_cast<std::size_t>(count);
    nss.assign(sz, 1), ssrec.assign(sz, 0), phase.assign(sz, 1), nfw.assign(sz, 0), chem.assign(sz, 0);
    chem_rec.assign(sz, 0), resist.assign(sz, 0), gen.assign(100 * sz, 0);
    for (Int i = 0; i < count; ++i) {
      ncomp.insert(ncomp.end(), {2, 0});
      ids.insert(ids.end(), list.begin(), list.end());
      ids.insert(ids.end(), {0, 0});
      const auto t = qrorb::kit::default_thermo_options(1, 2);
      topt.insert(topt.end(), t.begin(), t.end());
      topt.resize(75 * static_cast<std::size_t>(i + 1), 0);
    }
  }
};

struct Counts {
  Int v = 0, e = 0, z = 0;
  bool operator==(const Counts&) const = default;
};

struct Layout {
  Int code = 1;
  std::vector<Int> entries;
  Int hot_flag = 0, cold_flag = 0, N = 0;
};

Counts sizes(Streams& s, const Layout& l) {
  Counts c{-1, -1, -1};
  const Int a = static_cast<Int>(l.entries.size());
  KAV_MHEATXNMZ(&s.n, &l.code, &a, l.entries.data(), &l.hot_flag, &l.cold_flag, s.nss.data(), s.ssrec.data(),
                &s.max_nss, s.ncomp.data(), s.ids.data(), &s.ld, s.gen.data(), s.topt.data(), s.phase.data(),
                s.nfw.data(), s.chem.data(), s.chem_rec.data(), &s.zone, s.resist.data(), &l.N, &c.v, &c.e, &c.z);
  return c;
}

// One stream's side block with the exchanger's fixed settings.
Counts side_block(Streams& s) {
  Counts c;
  const Int volflag = 1, code = 1, sat = 0, spec = 1, zone_opt = 1, basis = 0;
  KAV_HX1NMZ(&s.nss[0], &s.ssrec[0], s.ncomp.data(), s.ids.data(), s.ncomp.data(), s.ids.data(), &s.ld, s.gen.data(),
             s.topt.data(), &s.phase[0], &s.nfw[0], &s.chem[0], &s.chem_rec[0], &volflag, &code, &sat, &s.resist[0],
             &spec, &zone_opt, &s.zone, &basis, &c.v, &c.e, &c.z);
  return c;
}

class MultistreamSizes : public qrorb::test::HostFixture {
 protected:
  std::vector<Int> ids() {
    qrorb::test::start_harness_host(kComponents);
    return qrorb::kit::component_ids(qrorb::kit::Options::parse({"C=METHANE,ETHANE"}), "C");
  }
};

TEST_F(MultistreamSizes, OwnCountsBeyondTheStreamsByHand) {
  const auto list = ids();
  struct Case {
    const char* what;
    Int n;
    Layout l;
    Counts own;
  };
  // Own counts: per stream its duty (and from the second one its outlet-temperature row, 1 + 2);
  // a + 4 balance variables, 4 rows with 2 + (entries) + n + 6 nonzeros; with a grid the counts
  // written out beside each case.
  const std::vector<Case> cases{
      {"one hot stream, two cold entries, no grid", 1, {1, {-1, -1}, 0, 0, 0}, {1 + 6, 4, 2 + 2 + 1 + 6}},
      {"two cold streams, one hot entry, no grid", 2, {-1, {1}, 0, 0, 0}, {2 + 5, 1 + 4, 2 + 2 + 1 + 2 + 6}},
      // N = 1: 2a(N+1) = 8 tables, 16 further; rows 16; five rows N + 18 = 19, composites
      // 2(1 + 1) and 2(1 + 2), approach and intervals 19.
      {"one interval", 1, {1, {-1, -1}, 0, 0, 1}, {1 + 6 + 8 + 16, 4 + 16, 11 + 19 + 4 + 6 + 19}},
      // N = 3, one hot stream against one cold entry: 2a(N+1) = 8, 2(N-1)(n+a) = 8, 8N + 8 = 32;
      // profiles (2N+4)(N-1) = 20 each, clipping 12, composites 4·2 each, 18N + 1 = 55.
      {"three intervals", 1, {1, {-1}, 0, 0, 3}, {1 + 5 + 48, 4 + 40, 10 + 21 + 40 + 12 + 16 + 55}},
      // Both sides single: profiles 2(N-1) = 4 each, composites 2N + 2 = 8 each.
      {"single profiles", 1, {1, {-1}, 1, 1, 3}, {1 + 5 + 48, 4 + 40, 10 + 21 + 8 + 12 + 16 + 55}},
  };
  for (const Case& c : cases) {
    Streams s(c.n, list);
    const Counts block = side_block(s), all = sizes(s, c.l);
    const Counts own{all.v - c.n * block.v, all.e - c.n * block.e, all.z - c.n * block.z};
    EXPECT_EQ(own, c.own) << c.what << ": " << own.v << " " << own.e << " " << own.z;
  }
}

TEST_F(MultistreamSizes, SingleProfileFlagHoldsOnlyForOneStreamOrEntryOnItsSide) {
  const auto list = ids();
  struct Case {
    const char* what;
    Int n;
    Layout flagged, plain;
  };
  const std::vector<Case> cases{
      {"two own hot streams", 2, {1, {-1}, 1, 0, 4}, {1, {-1}, 0, 0, 4}},
      {"one own hot stream and a hot entry", 1, {1, {1, -1}, 1, 0, 4}, {1, {1, -1}, 0, 0, 4}},
      {"two cold entries", 1, {1, {-1, -1}, 0, 1, 4}, {1, {-1, -1}, 0, 0, 4}},
      {"a cold stream and an entry of another code", 1, {-1, {1, 0}, 0, 1, 4}, {-1, {1, 0}, 0, 0, 4}},
  };
  for (const Case& c : cases) {
    Streams s(c.n, list);
    EXPECT_EQ(sizes(s, c.flagged), sizes(s, c.plain)) << c.what;
  }
  // One stream alone on its side: the flag takes effect.
  Streams one(1, list);
  EXPECT_NE(sizes(one, {1, {-1}, 1, 0, 4}), sizes(one, {1, {-1}, 0, 0, 4}));
}

TEST_F(MultistreamSizes, DutyRowsWithoutEntriesCountTheOwnStreamsOnEitherSide) {
  const auto list = ids();
  for (Int code : {1, -1}) {
    Streams s(3, list);
    const Counts block = side_block(s), all = sizes(s, {code, {}, 0, 0, 0});
    // Three duties and two outlet rows; four balance variables and rows; the duty rows read the
    // two totals, the three own duties, the leak and its fraction.
    EXPECT_EQ(all.v - 3 * block.v, 3 + 4) << code;
    EXPECT_EQ(all.e - 3 * block.e, 2 + 4) << code;
    EXPECT_EQ(all.z - 3 * block.z, 4 + 2 + 3 + 6) << code;
  }
}

TEST_F(MultistreamSizes, VariableTotalIsThePositionsTaken) {
  const auto list = ids();
  struct Case {
    Int n;
    Layout l;
  };
  for (const Case& c : {Case{1, {1, {-1, -1}, 0, 0, 0}}, Case{3, {-1, {1, 1}, 0, 0, 1}}, Case{2, {1, {-1}, 0, 0, 10}},
                        Case{2, {1, {}, 0, 0, 5}}}) {
    Streams s(c.n, list);
    const Counts all = sizes(s, c.l);
    Int p = 0;
    for (Int i = 0; i < c.n; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      KAV_MHEATXIDX(&p, &s.nss[k], &s.ssrec[k], s.ncomp.data() + 2 * k, s.ids.data() + 4 * k, &s.ld,
                    s.gen.data() + 100 * k, s.topt.data() + 75 * k, &s.phase[k], &s.nfw[k], &s.chem[k],
                    &s.chem_rec[k], &s.zone, &s.resist[k]);
      EXPECT_EQ(HTXCH_BOTH_IDX[28], p) << "the stream's duty is its last position";
    }
    const Int a = static_cast<Int>(c.l.entries.size());
    KAV_MHEATXIDX1(&p, &c.n, &a, &c.l.N);
    EXPECT_EQ(p, all.v) << c.n << " " << a << " " << c.l.N;
  }
}

}  // namespace

namespace {

// The residual routine's own rows after the streams' side blocks, and its twin's values, at a
// state given position by position (the side rows' values are the side block's own affair).
const Int kCountercurrent = 1;

struct ResidualRun {
  std::vector<double> f, tf;
  Int ierr = 0, twin_ierr = 0;
  std::string messages;
};

ResidualRun residuals(Streams& s, const Layout& l, const std::vector<double>& x, Int rows) {
  ResidualRun r;
  const Int a = static_cast<Int>(l.entries.size());
  const qr_logical ff = 0;
  const Int m = l.N + 1, lun = qrorb::test::kMessageUnit;
  std::vector<Int> duty_pos(static_cast<std::size_t>(s.n)), temp_pos(duty_pos.size());
  std::vector<Int> entry_duty(static_cast<std::size_t>(a) + 1), entry_temp(entry_duty.size());
  std::vector<double> work(static_cast<std::size_t>(m)), rec(3 * 100), phi(3 * 100), kval(100), dslot(100), chem(100);
  r.f.assign(static_cast<std::size_t>(rows), 0.0);
  r.tf.assign(r.f.size(), -1.0);
  KAV_MHEATXRES("MX1", x.data(), r.f.data(), &s.n, &l.code, &a, l.entries.data(), &l.hot_flag, &l.cold_flag,
                s.nss.data(), s.ssrec.data(), &s.max_nss, s.ncomp.data(), s.ids.data(), &s.ld, s.gen.data(),
                s.topt.data(), s.phase.data(), s.nfw.data(), s.chem.data(), s.chem_rec.data(), &ff, &ff, &s.zone,
                s.resist.data(), &l.N, &kCountercurrent, duty_pos.data(), temp_pos.data(), entry_duty.data(),
                entry_temp.data(), work.data(), &rec[0], &rec[100], &rec[200], &phi[0], &phi[100], &phi[200],
                kval.data(), dslot.data(), chem.data(), nullptr, &lun, &r.ierr, 3);
  // One direction, seeded with zeros: the twin's values alone.
  const Int one = 1;
  std::vector<double> gx(x.size(), 0.0), gf(r.f.size(), 0.0), g(400, 0.0);
  G_KAV_MHEATXRES(&one, "MX1", x.data(), gx.data(), &one, r.tf.data(), gf.data(), &one, &s.n, &l.code, &a,
                  l.entries.data(), &l.hot_flag, &l.cold_flag, s.nss.data(), s.ssrec.data(), &s.max_nss,
                  s.ncomp.data(), s.ids.data(), &s.ld, s.gen.data(), s.topt.data(), s.phase.data(), s.nfw.data(),
                  s.chem.data(), s.chem_rec.data(), &ff, &ff, &s.zone, s.resist.data(), &l.N, &kCountercurrent,
                  duty_pos.data(), temp_pos.data(), entry_duty.data(), entry_temp.data(), work.data(), g.data(), &one,
                  &rec[0], g.data(), &one, &rec[100], g.data(), &one, &rec[200], g.data(), &one, &phi[0], g.data(),
                  &one, &phi[100], g.data(), &one, &phi[200], g.data(), &one, kval.data(), g.data(), &one,
                  dslot.data(), chem.data(), g.data(), &one, nullptr, &lun, &r.twin_ierr, 3);
  return r;
}

TEST_F(MultistreamSizes, OutletAndDutyRowsByHandAndTheTwinsValues) {
  const auto list = ids();
  Streams s(2, list);
  const Layout l{1, {1, -1}, 0, 0, 0};
  const Counts c = sizes(s, l);
  std::vector<double> x(static_cast<std::size_t>(c.v));
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = 1.0 + 0.01 * static_cast<double>(i);
  const ResidualRun r = residuals(s, l, x, c.e);
  const auto X = [&](Int pos) { return x[static_cast<std::size_t>(pos - 1)]; };
  const auto F = [&](Int row) { return r.f[static_cast<std::size_t>(row - 1)]; };
  const auto W = [](int k) { return MHEATX_IDX[k - 1]; };
  // Both streams have the same layout: the second's words are the first's moved by one block.
  const Int block = HTXCH_BOTH_IDX[28] / 2, out2 = HTXCH_BOTH_IDX[63], out1 = out2 - block;
  const double q1 = X(block), q2 = X(2 * block), hot_entry = X(W(1)), cold_entry = X(W(1) + 1);
  EXPECT_DOUBLE_EQ(F(c.e - 4), X(out2) - X(out1));
  EXPECT_DOUBLE_EQ(F(c.e - 3), X(W(3)) - hot_entry - q1 - q2);
  EXPECT_DOUBLE_EQ(F(c.e - 2), X(W(2)) + cold_entry);
  EXPECT_DOUBLE_EQ(F(c.e - 1), X(W(4)) - X(W(5)) * X(W(2)));
  EXPECT_DOUBLE_EQ(F(c.e), X(W(3)) - X(W(2)) + X(W(4)));
  EXPECT_EQ(r.tf, r.f);
}

TEST_F(MultistreamSizes, GridWithoutAZoneRecordOfItsPointsIsBoxedAndCounted) {
  const auto list = ids();
  Streams s(1, list);
  const Layout l{1, {-1}, 0, 0, 3};
  const Counts c = sizes(s, l);
  const std::vector<double> x(static_cast<std::size_t>(c.v), 1.0);
  const ResidualRun r = residuals(s, l, x, c.e);
  EXPECT_GE(r.ierr, 1);
}

}  // namespace

namespace {

// KAV_MHEATXJAC over a dense pattern with the given work size; the values in pattern order.
std::vector<double> jacobian(Streams& s, const Layout& l, const std::vector<double>& x, Int rows,
                             const qrorb::test::JacobianPattern& pat, Int lwork, Int& ierr) {
  const Int a = static_cast<Int>(l.entries.size()), nvar = static_cast<Int>(x.size());
  const qr_logical ff = 0;
  const Int m = l.N + 1, lun = qrorb::test::kMessageUnit, lchem = 100;
  std::vector<Int> duty_pos(static_cast<std::size_t>(s.n)), temp_pos(duty_pos.size());
  std::vector<Int> entry_duty(static_cast<std::size_t>(a) + 1), entry_temp(entry_duty.size());
  std::vector<double> work(static_cast<std::size_t>(m)), rec(3 * 100), phi(3 * 100), kval(100), dslot(100), chem(100);
  std::vector<double> f(static_cast<std::size_t>(rows)), values(pat.columns.size(), 0.0);
  std::vector<double> dwork(static_cast<std::size_t>(lwork));
  KAV_MHEATXJAC("MX1", &nvar, &rows, x.data(), f.data(), values.data(), pat.row_starts.data(), pat.columns.data(),
                &pat.ndir, pat.dir_map.data(), &pat.col_offset, dwork.data(), &lwork, &s.n, &l.code, &a,
                l.entries.data(), &l.hot_flag, &l.cold_flag, s.nss.data(), s.ssrec.data(), &s.max_nss, s.ncomp.data(),
                s.ids.data(), &s.ld, s.gen.data(), s.topt.data(), s.phase.data(), s.nfw.data(), s.chem.data(),
                s.chem_rec.data(), &ff, &ff, &s.zone, s.resist.data(), &l.N, &kCountercurrent, duty_pos.data(),
                temp_pos.data(), entry_duty.data(), entry_temp.data(), work.data(), &rec[0], &rec[100], &rec[200],
                &phi[0], &phi[100], &phi[200], kval.data(), dslot.data(), chem.data(), &lchem, nullptr, &lun, &ierr,
                3);
  return values;
}

// The driver's values in one pass and in several agree (the blocks of one pass do not overlap the
// next), and the duty rows' derivatives are the balance's coefficients.
TEST_F(MultistreamSizes, JacobianInOnePassAndInSeveral) {
  const auto list = ids();
  Streams s(2, list);
  const Layout l{1, {1, -1}, 0, 0, 0};
  const Counts c = sizes(s, l);
  std::vector<double> x(static_cast<std::size_t>(c.v));
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = 1.0 + 0.01 * static_cast<double>(i);
  const auto pat = qrorb::test::JacobianPattern::dense(c.v, c.e);
  // Per direction: 61 + M + N + V + A + 4L words.
  const Int per = 61 + c.e + 0 + c.v + 100 + 4 * s.ld;
  Int e1 = 0, e2 = 0;
  const auto one = jacobian(s, l, x, c.e, pat, per * c.v, e1);
  const auto several = jacobian(s, l, x, c.e, pat, per * 7 + 1, e2);
  EXPECT_EQ(e1, 0);
  EXPECT_EQ(e2, 0);
  ASSERT_EQ(one.size(), several.size());
  for (std::size_t k = 0; k < one.size(); ++k) EXPECT_DOUBLE_EQ(one[k], several[k]) << k;
  const auto J = [&](Int row, Int var) { return one[static_cast<std::size_t>((row - 1) * c.v + var - 1)]; };
  const auto W = [](int k) { return MHEATX_IDX[k - 1]; };
  const Int block = HTXCH_BOTH_IDX[28] / 2;
  const Int hot_row = c.e - 3;
  EXPECT_DOUBLE_EQ(J(hot_row, W(3)), 1.0);
  EXPECT_DOUBLE_EQ(J(hot_row, W(1)), -1.0);
  EXPECT_DOUBLE_EQ(J(hot_row, block), -1.0);
  EXPECT_DOUBLE_EQ(J(hot_row, 2 * block), -1.0);
  EXPECT_DOUBLE_EQ(J(c.e - 1, W(5)), -x[static_cast<std::size_t>(W(2) - 1)]);
  EXPECT_DOUBLE_EQ(J(c.e, W(4)), 1.0);
}

}  // namespace

namespace {

// Entries only, a single hot entry flagged: the composite copies the entry, no own profile is read.
TEST_F(MultistreamSizes, EntriesOnlyWithASingleProfileReadNoOwnStream) {
  const auto list = ids();
  Streams s(0, list);
  const Layout l{1, {1, -1}, 1, 0, 2};
  const Counts c = sizes(s, l);
  std::vector<double> x(static_cast<std::size_t>(c.v));
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = 100.0 + static_cast<double>(i);
  const ResidualRun r = residuals(s, l, x, c.e);
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.tf, r.f);
  // The hot composite's rows copy the hot entry's temperatures, read backward (countercurrent).
  const auto W = [](int k) { return MHEATX_IDX[k - 1]; };
  const Int first_composite_row = 4 + 5 + 2 * (l.N - 1) + 2 * (l.N - 1);
  for (Int k = 1; k <= l.N + 1; ++k)
    EXPECT_DOUBLE_EQ(r.f[static_cast<std::size_t>(first_composite_row + k - 1)],
                     x[static_cast<std::size_t>(W(16) + k - 2)] -
                         x[static_cast<std::size_t>(W(11) + l.N + 1 + l.N + 1 - k - 1)])
        << k;
}

}  // namespace
