// The splitter's rows against values written out here: a consistent split, the order of code-2 outlets,
// the group rows with databank weights, the piecewise rows on both sides of each switching point
// with the derivative the twin takes there, and the faults the rows must not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kit/thermo_defaults.h"
#include "qrorb/components.h"
#include "qrorb/thermo.h"
#include "streams/split_fixture.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

using kit::Int;

// One substream of benzene, toluene and propane; databank molecular weights; MASSFAC 1.
constexpr double kSplitMw[3] = {78.11364, 92.14052, 44.09652};
constexpr double kZ[3] = {0.5, 0.3, 0.2};
const char* const kX[3] = {".X(BENZENE)", ".X(TOLUENE)", ".X(PROPANE)"};

class SplitRowsTest : public ThermoFixture {
 protected:
  // An inlet of flow n at a fixed state and outlets carrying it with the flows given; the
  // specification variables as given and the fractions flow / n, where the outlet has them.
  static std::vector<double> split_state(kit::Instance& m, double n, const std::vector<double>& flows,
                                         const std::vector<double>& specs) {
    LabelledState s(m);
    const char* const state[4] = {".T", ".P", ".H", ".V"};
    const double values[4] = {150.0, 60.0, 1.5, 300.0};
    auto stream = [&](const std::string& name, double flow) {
      s[name + ".FLOW"] = flow;
      for (int k = 0; k < 4; ++k) s[name + state[k]] = values[k];
      for (int k = 0; k < 3; ++k) s[name + kX[k]] = kZ[k];
    };
    stream("IN1", n);
    const double mw = kZ[0] * kSplitMw[0] + kZ[1] * kSplitMw[1] + kZ[2] * kSplitMw[2];
    for (std::size_t o = 0; o < flows.size(); ++o) {
      const std::string out = "OUT" + std::to_string(o + 1);
      stream(out, flows[o]);
      s[out + ".MASS"] = mw * flows[o];
      if (s.position(out + ".FRAC") > 0) s[out + ".FRAC"] = flows[o] / n;
      if (s.position(out + ".SPEC") > 0) s[out + ".SPEC"] = specs[o];
    }
    return s.x;
  }
  static std::vector<std::string> codes(const std::vector<int>& c, bool ratio = true) {
    std::string w = "CODES=";
    for (std::size_t i = 0; i < c.size(); ++i) w += (i > 0 ? "," : "") + std::to_string(c[i]);
    std::vector<std::string> words = {w, "NOUT=" + std::to_string(c.size())};
    if (!ratio) words.push_back("RATIO=NO");
    return words;
  }
  static std::vector<double> rows(kit::Instance& m, const std::vector<double>& x, Int* errors = nullptr) {
    std::vector<double> f(static_cast<std::size_t>(m.sizes().neq));
    const Int e = m.residuals(x.data(), f.data());
    if (errors != nullptr) *errors = e;
    return f;
  }
};

// Two code-9 outlets in the default order: the first takes its specification, the second what
// is left, which is smaller than its own; the closure ties the sum to the inlet. Every row of
// the consistent split vanishes, and moving the second outlet's flow off the remainder does not.
TEST_F(SplitRowsTest, ConsistentSplitOfTwoMolarSpecifications) {
  Configured c = configure(split_words("two 9", codes({9, 9})));
  kit::Instance& m = *c.instance;
  LabelledState s(m);
  s.x = split_state(m, 10.0, {4.0, 6.0}, {4.0, 8.0});
  Int errors = -1;
  const auto f = rows(m, s.x, &errors);
  EXPECT_EQ(errors, 0);
  for (std::size_t r = 0; r < f.size(); ++r) EXPECT_NEAR(f[r], 0.0, 1e-10) << "row " << r + 1;
  const double mass = 10.0 * (kZ[0] * kSplitMw[0] + kZ[1] * kSplitMw[1] + kZ[2] * kSplitMw[2]);
  EXPECT_NEAR(s["OUT1.MASS"] + s["OUT2.MASS"], mass, 1e-9 * mass);
  s.x = split_state(m, 10.0, {4.0, 8.0}, {4.0, 8.0});
  EXPECT_NEAR(rows(m, s.x)[19], 2.0, 1e-12);  // second outlet's specification row: S + O - I = 4 + 8 - 10
}

// A solid block of benzene and toluene in the inlet: its rows follow the closure and vanish when
// the block holds the inlet's solid part (fraction 0.8 of the flow, solid-basis fractions 0.625
// and 0.375, the solid's own properties at the inlet's temperature and pressure).
TEST_F(SplitRowsTest, SolidBlockOfTheInlet) {
  std::vector<std::string> words = codes({9, 9});
  words.push_back("SOLID=BENZENE,TOLUENE");
  Configured c = configure(split_words("solid", words));
  kit::Instance& m = *c.instance;
  LabelledState s(m);
  s.x = split_state(m, 10.0, {4.0, 6.0}, {4.0, 8.0});
  Options opt;
  std::copy(m.thermo_options()->begin(), m.thermo_options()->end(), opt.w.begin());
  const std::vector<double> z = {0.625, 0.375};
  const Results props = thermo(opt, -4, {1, 2}, z, z, 150.0, 60.0);
  ASSERT_EQ(props.ierr, 0);
  const std::vector<std::pair<std::string, double>> block = {{"SOLID.FRAC", 0.8},         {"SOLID.FLOW", 8.0},
                                                             {"SOLID.T", 150.0},          {"SOLID.P", 60.0},
                                                             {"SOLID.H", props.res1[2]},  {"SOLID.V", props.res1[1]},
                                                             {"SOLID.X(BENZENE)", 0.625}, {"SOLID.X(TOLUENE)", 0.375},
                                                             {"SOLID.SUM", 1.0}};
  for (const auto& [label, v] : block) s[label] = v;
  Int errors = -1;
  auto f = rows(m, s.x, &errors);
  EXPECT_EQ(errors, 0);
  ASSERT_EQ(f.size(), 21u + 9u);
  for (std::size_t r = 0; r < f.size(); ++r) EXPECT_NEAR(f[r], 0.0, 1e-10) << "row " << r + 1;
  s["SOLID.FRAC"] = 0.7;  // the fraction off the inlet's
  f = rows(m, s.x);
  EXPECT_NEAR(f[21], -0.1, 1e-12);
  EXPECT_NEAR(f[22], 1.0, 1e-12);  // solid flow 8 against 10 x 0.7
}

// Code 2 takes its fraction of what the outlets handled before it left; a negative order entry
// keeps it out of the running sums. Rows 9 and 18 are the two specification rows (no fractions).
TEST_F(SplitRowsTest, Code2FollowsTheOrderSigns) {
  struct Case {
    std::string order;
    double second;  // the second outlet's flow at which its row vanishes
  };
  for (const Case& k : {Case{"ORDER=-1,-2", 5.0}, Case{"ORDER=1,2", 3.5}}) {
    std::vector<std::string> words = codes({2, 2}, false);
    words.push_back(k.order);
    Configured c = configure(split_words("code 2", words));
    const auto f = rows(*c.instance, split_state(*c.instance, 10.0, {3.0, k.second}, {0.3, 0.5}));
    EXPECT_NEAR(f[8], 0.0, 1e-12) << k.order;
    EXPECT_NEAR(f[17], 0.0, 1e-12) << k.order;
  }
}

// Group rows: SPEC = factor x outlet flow x (x1 w1 + x3 w3) over a group of benzene and propane,
// with MASSFAC 1 (lb/h) and, for the standard-volume group, volume flows in CFM (VOLFAC 1/60 from
// ft3/h), which put the outlet's volume row before the SPEC row.
TEST_F(SplitRowsTest, GroupRowsWithDatabankWeights) {
  double lmv[3] = {};
  const qr_int three = 3, all[3] = {1, 2, 3};
  qr_int err = 0;
  Configured probe = configure(split_words("probe", {}));
  KAV_COMPLMV(&three, all, lmv, &err);
  ASSERT_EQ(err, 0);
  struct Case {
    int code;
    double w1, w3;
    std::size_t row;  // the SPEC row
  };
  const double cfm = 1.0 / 60.0;
  for (const Case& k : {Case{4, kSplitMw[0], kSplitMw[2], 8}, Case{8, 1.0, 1.0, 8},
                        Case{12, lmv[0] * cfm, lmv[2] * cfm, 9}}) {
    std::vector<std::string> words = codes({k.code, 1}, false);
    words.insert(words.end(), {"SPECGRP=1,0", "GRPN=2", "GRPFIRST=1", "GRPCOMP=1,3", "GRPPOS=1,3"});
    if (k.code == 12) words.push_back("VOLUNIT=CFM");
    Configured c = configure(split_words("group", words));
    const double q = 4.0, spec = q * (kZ[0] * k.w1 + kZ[2] * k.w3);
    Int errors = -1;
    const auto f = rows(*c.instance, split_state(*c.instance, 10.0, {q, 6.0}, {spec, 0.0}), &errors);
    EXPECT_EQ(errors, 0) << k.code;
    EXPECT_NEAR(f[k.row], 0.0, 1e-10 * std::max(1.0, spec)) << k.code;
  }
}

// A group entry naming a component the list lacks, or a position outside its substream, is
// refused (one box, one error) instead of being dropped or read past the substream.
TEST_F(SplitRowsTest, BadGroupEntriesAreRefused) {
  struct Case {
    int comp, pos;
    std::vector<std::string> body;
  };
  const Case cases[] = {
      {99,
       1,
       {"Group entry 1 names component 99,", "which is not loaded.", "", "Action : Its weight is taken as 0."}},
      {1,
       4,
       {"Group entry 1: component position 4", "lies outside substream 1 (3 components).", "",
        "Action : The entry is left out of its row."}},
      {1,
       0,
       {"Group entry 1: component position 0", "lies outside substream 1 (3 components).", "",
        "Action : The entry is left out of its row."}},
  };
  for (const Case& k : cases) {
    std::vector<std::string> words = codes({4, 1}, false);
    words.insert(words.end(), {"SPECGRP=1,0", "GRPN=1", "GRPFIRST=1", "GRPCOMP=" + std::to_string(k.comp),
                               "GRPPOS=" + std::to_string(k.pos)});
    Configured c = configure(split_words("bad group", words));
    clear(kMessageUnit);
    Int errors = 0;
    rows(*c.instance, split_state(*c.instance, 10.0, {4.0, 6.0}, {1.0, 0.0}), &errors);
    EXPECT_EQ(errors, 1) << k.comp << " " << k.pos;
    std::string want =
        "\n     +---------------------- ERROR ---------------------+\n      Error in model \"SPL1\".\n\n";
    for (const std::string& l : k.body) want += l.empty() ? "\n" : "       " + l + "\n";
    want += "\n     +--------------------------------------------------+\n";
    EXPECT_EQ(messages(), want);
  }
}

// A processing-order entry that names no outlet (the instance refuses such an ORDER; a host
// handing one to the entry point) is refused with one box and one error; that step writes no rows.
// The most negative entry a host can hand in names none either, and the sizes take it as given
// (a code-2 outlet counts the outlets before it by the entries' magnitudes).
TEST_F(SplitRowsTest, OrderEntryNamingNoOutletIsRefused) {
  struct Case {
    Int entry, code;
    const char* named;
  };
  const Case cases[] = {{3, 1, "3"},
                        {0, 1, "0"},
                        {std::numeric_limits<Int>::min(), 1, "9223372036854775808"},
                        {std::numeric_limits<Int>::min(), 2, "9223372036854775808"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.entry);
    const Int nss = 1, ssrec = 0, nout = 2, ldc = 3, volunit = 0, msg = kMessageUnit;
    const std::vector<Int> ncomp = {3, 0}, ids = {1, 2, 3};
    std::vector<Int> topt = kit::default_thermo_options(1, 3);
    topt.resize(KAV_THERMO_OPT_WORDS, -1);
    std::vector<Int> gen(64, 0), sopt(SPLIT_OPT_PERSS + 1, 0);
    sopt[SPLIT_OPT_MODE] = 1, sopt[SPLIT_OPT_RATIO] = 1;
    const std::vector<Int> codes = {1, k.code}, groups = {0, 0}, grpn = {1}, first = {1}, comp = {1}, pos = {1};
    const std::vector<Int> order = {1, k.entry};
    Int nvar = 0, neq = 0, nnz = 0;
    KAV_SPLITNMZ(&nss, &ssrec, &nout, ncomp.data(), &volunit, gen.data(), sopt.data(), codes.data(), groups.data(),
                 grpn.data(), first.data(), comp.data(), order.data(), &nvar, &neq, &nnz);
    ASSERT_GT(neq, 0);
    std::vector<double> x(static_cast<std::size_t>(nvar), 0.5), f(static_cast<std::size_t>(neq), 0.0);
    std::vector<double> rec(3 * KAV_THERMO_RES_WORDS, 0.0), phi(3 * ldc, 0.0), kval(ldc, 0.0), dx(64, 0.0),
        chem(64, 0.0);
    const double massfac = 1.0, volfac = 1.0;
    Int errors = 0;
    clear(kMessageUnit);
    const std::string model = "SPL1";
    KAV_SPLITRES(model.data(), x.data(), f.data(), &nss, &ssrec, &nout, ncomp.data(), ids.data(), ncomp.data(),
                 ids.data(), &ldc, topt.data(), &volunit, &massfac, &volfac, gen.data(), sopt.data(), codes.data(),
                 groups.data(), grpn.data(), first.data(), comp.data(), pos.data(), nullptr, order.data(), &rec[0],
                 &rec[KAV_THERMO_RES_WORDS], &rec[2 * KAV_THERMO_RES_WORDS], &phi[0], &phi[ldc], &phi[2 * ldc],
                 kval.data(), dx.data(), chem.data(), nullptr, &msg, &errors, static_cast<qr_len>(model.size()));
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(messages(), std::string("\n     +---------------------- ERROR ---------------------+\n      Error in "
                                      "model \"SPL1\".\n\n       Processing-order entry 2 names outlet ") +
                              k.named +
                              " of 2.\n\n       Action : That step writes no rows.\n\n"
                              "     +--------------------------------------------------+\n");
  }
}

// A processing-order entry that names an outlet an earlier entry named (the instance refuses such
// an ORDER; a host handing one to the entry point) is refused as one naming no outlet: one box, one
// error, that step writes no rows. Outlet 1 handled twice, its specification row with it, wrote
// one row past the equations the sizes count.
TEST_F(SplitRowsTest, OrderEntryNamingAnOutletAgainIsRefused) {
  const Int nss = 1, ssrec = 0, nout = 2, ldc = 3, volunit = 0, msg = kMessageUnit;
  const std::vector<Int> ncomp = {3, 0}, ids = {1, 2, 3};
  std::vector<Int> topt = kit::default_thermo_options(1, 3);
  topt.resize(KAV_THERMO_OPT_WORDS, -1);
  std::vector<Int> gen(64, 0), sopt(SPLIT_OPT_PERSS + 1, 0);
  sopt[SPLIT_OPT_MODE] = 1, sopt[SPLIT_OPT_RATIO] = 1;
  const std::vector<Int> codes = {9, 1}, groups = {0, 0}, grpn = {1}, first = {1}, comp = {1}, pos = {1};
  for (const std::vector<Int>& order : {std::vector<Int>{1, 1}, std::vector<Int>{-1, 1}}) {
    Int nvar = 0, neq = 0, nnz = 0;
    KAV_SPLITNMZ(&nss, &ssrec, &nout, ncomp.data(), &volunit, gen.data(), sopt.data(), codes.data(), groups.data(),
                 grpn.data(), first.data(), comp.data(), order.data(), &nvar, &neq, &nnz);
    ASSERT_GT(neq, 0);
    // The residuals sized exactly: a row past NEQ is a heap overflow under the sanitizer.
    std::vector<double> x(static_cast<std::size_t>(nvar), 0.5), f(static_cast<std::size_t>(neq), 0.0);
    std::vector<double> rec(3 * KAV_THERMO_RES_WORDS, 0.0), phi(3 * ldc, 0.0), kval(ldc, 0.0), dx(64, 0.0),
        chem(64, 0.0);
    const double massfac = 1.0, volfac = 1.0;
    Int errors = 0;
    clear(kMessageUnit);
    const std::string model = "SPL1";
    KAV_SPLITRES(model.data(), x.data(), f.data(), &nss, &ssrec, &nout, ncomp.data(), ids.data(), ncomp.data(),
                 ids.data(), &ldc, topt.data(), &volunit, &massfac, &volfac, gen.data(), sopt.data(), codes.data(),
                 groups.data(), grpn.data(), first.data(), comp.data(), pos.data(), nullptr, order.data(), &rec[0],
                 &rec[KAV_THERMO_RES_WORDS], &rec[2 * KAV_THERMO_RES_WORDS], &phi[0], &phi[ldc], &phi[2 * ldc],
                 kval.data(), dx.data(), chem.data(), nullptr, &msg, &errors, static_cast<qr_len>(model.size()));
    EXPECT_EQ(errors, 1) << order[0];
    EXPECT_EQ(messages(),
              "\n     +---------------------- ERROR ---------------------+\n      Error in model \"SPL1\".\n\n"
              "       Processing-order entry 2 names outlet 1,\n       as entry 1 does.\n\n"
              "       Action : That step writes no rows.\n\n"
              "     +--------------------------------------------------+\n");
  }
}

// Code 16 has a variable and a counted row; the row fixes the variable at zero.
TEST_F(SplitRowsTest, Code16RowIsItsVariable) {
  std::vector<std::string> words = codes({16, 1}, false);
  words.insert(words.end(), {"SPECGRP=1,0", "GRPN=0"});
  Configured c = configure(split_words("code 16", words));
  EXPECT_EQ(rows(*c.instance, split_state(*c.instance, 10.0, {4.0, 6.0}, {2.75, 0.0}))[8], 2.75);
}

// The piecewise rows of the second outlet (row 18) on both sides of each switching point, and at
// the point the one-sided derivative: columns of the inlet total, outlet 1's and outlet 2's
// totals (their molar flows with one substream) and outlet 2's specification. Inlet 10, outlet 1
// carries 3, outlet 2 carries 6.
TEST_F(SplitRowsTest, PiecewiseRowsAndTheirSwitchingPoints) {
  struct Case {
    int code;
    double spec, row;
    std::vector<double> deriv;  // d/dI, d/dO1, d/dO2, d/dSPEC
  };
  const std::vector<Case> cases = {
      {9, 6.5, 6.0 - 6.5, {0, 0, 1, -1}},         // below the remainder: SPEC itself
      {9, 7.0, 3.0 + 6.0 - 10.0, {-1, 1, 1, 0}},  // at it: the remainder
      {9, 7.5, 3.0 + 6.0 - 10.0, {-1, 1, 1, 0}},
      {10, 2.5, 6.0, {0, 0, 1, 0}},                 // below the running sum: nothing
      {10, 3.0, 6.0, {0, 0, 1, 0}},                 // at it: still nothing
      {10, 8.0, 3.0 + 6.0 - 8.0, {0, 1, 1, -1}},    // the cumulative flow reaches SPEC
      {10, 10.0, 3.0 + 6.0 - 10.0, {-1, 1, 1, 0}},  // at the inlet total: the remainder
      {10, 11.0, 3.0 + 6.0 - 10.0, {-1, 1, 1, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.code) + " at " + std::to_string(k.spec));
    Configured c = configure(split_words("piecewise", codes({k.code, k.code}, false)));
    kit::Instance& m = *c.instance;
    const LabelledState s(m);
    const std::vector<double> x = split_state(m, 10.0, {3.0, 6.0}, {3.0, k.spec});
    EXPECT_DOUBLE_EQ(rows(m, x)[17], k.row);
    Int errors = 0;
    const std::vector<double> row = twin_jacobian(m, x, errors)[17];
    std::vector<double> got;
    double others = 0.0;
    const std::vector<Int> cols = {s.position("IN1.FLOW"), s.position("OUT1.FLOW"), s.position("OUT2.FLOW"),
                                   s.position("OUT2.SPEC")};
    for (Int p : cols) got.push_back(row[static_cast<std::size_t>(p - 1)]);
    for (std::size_t j = 0; j < row.size(); ++j)
      if (std::find(cols.begin(), cols.end(), static_cast<Int>(j) + 1) == cols.end()) others += std::fabs(row[j]);
    EXPECT_EQ(got, k.deriv);
    EXPECT_EQ(others, 0.0);
  }
}

// The pattern holds each flow code's SPEC entry, and JAC's nonzeros lie in it on every piece of
// the row: the second of two outlets of one code, inlet total 10, the first outlet's total 3 and
// the second's 6 in the code's basis, SPEC placed on each piece in turn. A structure probed on the
// remainder or zero-flow piece has no SPEC entry, and a Jacobian on it loses the entry once the
// state crosses to the SPEC piece.
TEST_F(SplitRowsTest, PatternHoldsEveryPieceOfTheFlowCodes) {
  struct Piece {
    double spec;
    bool reads_spec;  // the piece the state lies on reads SPEC
  };
  const std::vector<Piece> odd = {{6.5, true}, {7.5, false}};                // SPEC, the remainder
  const std::vector<Piece> even = {{2.5, false}, {8.0, true}, {11.0, false}};  // nothing, SPEC, the rest
  const char* const basis[4] = {"MASS", "FLOW", "STDV", "VOLU"};
  const char* const inlet_total[4] = {"IN1.TOTMASS", "IN1.FLOW", "IN1.TOTSTDV", "IN1.TOTVOLU"};
  for (int code : {5, 6, 9, 10, 13, 14, 17, 18}) {
    const int b = code <= 6 ? 0 : code <= 10 ? 1 : code <= 14 ? 2 : 3;
    std::vector<std::string> words = codes({code, code});
    words.insert(words.end(), {"VOLUNIT=CFM", "STDVOL=1"});
    Configured c = configure(split_words("flow code " + std::to_string(code), words));
    kit::Instance& m = *c.instance;
    const kit::Sizes sz = m.sizes();
    ASSERT_TRUE(m.has_pattern());
    std::vector<std::pair<Int, Int>> entries;
    ASSERT_EQ(m.pattern(entries), 0);
    const std::set<std::pair<Int, Int>> in(entries.begin(), entries.end());
    LabelledState s(m);
    const Int spec = s.position("OUT2.SPEC");
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.second == spec; }))
        << "code " << code << ": no row of the pattern holds OUT2.SPEC";
    std::vector<std::pair<Int, Int>> dense;
    for (Int r = 1; r <= sz.neq; ++r)
      for (Int v = 1; v <= sz.nvar; ++v) dense.emplace_back(r, v);
    const kit::Pattern p = kit::Pattern::one_each(sz.neq, sz.nvar, dense);
    for (const Piece& k : code % 2 == 1 ? odd : even) {
      SCOPED_TRACE("code " + std::to_string(code) + ", SPEC " + std::to_string(k.spec));
      s.x = split_state(m, 10.0, {3.0, 6.0}, {3.0, k.spec});
      s[inlet_total[b]] = 10.0;
      s[std::string("OUT1.") + basis[b]] = 3.0;
      s[std::string("OUT2.") + basis[b]] = 6.0;
      std::vector<double> f(static_cast<std::size_t>(sz.neq)), values(dense.size());
      std::vector<double> work(static_cast<std::size_t>(m.work_need(p.ndir)));
      ASSERT_EQ(m.jacobian(s.x.data(), f.data(), values.data(), p, work.data(), static_cast<Int>(work.size())), 0);
      bool spec_read = false;
      for (std::size_t e = 0; e < dense.size(); ++e) {
        if (values[e] == 0.0) continue;
        EXPECT_EQ(in.count(dense[e]), 1u) << "JAC entry (" << dense[e].first << ", " << dense[e].second
                                          << ") outside the pattern";
        spec_read = spec_read || dense[e].second == spec;
      }
      EXPECT_EQ(spec_read, k.reads_spec) << "the state lies on another piece";
    }
  }
}

// Behind a mixed inlet the splitter has no pattern of its own and a host probes its structure at one
// state: the flow codes' rows still hold every piece's entries there. Probed with the second
// outlet's SPEC on one piece, the Jacobian on each other piece lies in that structure (a probe on
// the piece that reads SPEC alone had lost the inlet's total, and a cumulative volume target past
// it met a singular Jacobian once its inlet total's row was solved).
TEST_F(SplitRowsTest, ProbedStructureBehindMixedInletsHoldsEveryPiece) {
  const char* const basis[4] = {"MASS", "FLOW", "STDV", "VOLU"};
  const char* const inlet_total[4] = {"FEED.TOTMASS", "FEED.FLOW", "FEED.TOTSTDV", "FEED.TOTVOLU"};
  for (int code : {5, 6, 9, 10, 13, 14, 17, 18}) {
    const int b = code <= 6 ? 0 : code <= 10 ? 1 : code <= 14 ? 2 : 3;
    std::vector<std::string> words = codes({code, code});
    words.insert(words.end(), {"VOLUNIT=CFM", "STDVOL=1", "MIX=1"});
    Configured c = configure(split_words("mixed flow code " + std::to_string(code), words));
    ASSERT_EQ(c.errors, 0);
    kit::Instance& m = *c.instance;
    ASSERT_FALSE(m.has_pattern());
    const kit::Sizes sz = m.sizes();
    LabelledState s(m);
    // The totals as the pieces need them: what enters 10, the first outlet 3, the second 6.
    auto on_piece = [&](double spec) {
      s.x = c.states.front().x;
      s[inlet_total[b]] = 10.0;
      s[std::string("OUT1.") + basis[b]] = 3.0;
      s[std::string("OUT2.") + basis[b]] = 6.0;
      s["OUT1.SPEC"] = 3.0;
      s["OUT2.SPEC"] = spec;
      return s.x;
    };
    const std::vector<double> specs = code % 2 == 1 ? std::vector<double>{6.5, 7.5} : std::vector<double>{2.5, 8.0, 11.0};
    for (double probed_at : specs) {
      Int errors = 0;
      const auto probed = m.probed_structure(on_piece(probed_at), errors);
      ASSERT_EQ(errors, 0);
      const std::set<std::pair<Int, Int>> in(probed.begin(), probed.end());
      std::vector<std::pair<Int, Int>> dense;
      for (Int r = 1; r <= sz.neq; ++r)
        for (Int v = 1; v <= sz.nvar; ++v) dense.emplace_back(r, v);
      const kit::Pattern p = kit::Pattern::one_each(sz.neq, sz.nvar, dense);
      for (double spec : specs) {
        SCOPED_TRACE("code " + std::to_string(code) + ", probed at SPEC " + std::to_string(probed_at) +
                     ", SPEC " + std::to_string(spec));
        const std::vector<double> x = on_piece(spec);
        std::vector<double> f(static_cast<std::size_t>(sz.neq)), values(dense.size());
        std::vector<double> work(static_cast<std::size_t>(m.work_need(p.ndir)));
        ASSERT_EQ(m.jacobian(x.data(), f.data(), values.data(), p, work.data(), static_cast<Int>(work.size())), 0);
        for (std::size_t e = 0; e < dense.size(); ++e)
          if (values[e] != 0.0)
            EXPECT_EQ(in.count(dense[e]), 1u) << "JAC entry (" << dense[e].first << ", "
                                              << m.labels()[static_cast<std::size_t>(dense[e].second - 1)]
                                              << ") outside the probed structure";
      }
    }
  }
}

// A code-2 outlet with a negative order entry adds nothing to the running sums: the later
// outlet's remainder row does not depend on its total; with a positive entry it does.
TEST_F(SplitRowsTest, NegativeCode2OutletStaysOutOfTheSums) {
  for (int sign : {-1, 1}) {
    std::vector<std::string> words = codes({2, 9}, false);
    words.push_back("ORDER=" + std::to_string(sign) + "," + std::to_string(2 * sign));
    Configured c = configure(split_words("code 2 and 9", words));
    kit::Instance& m = *c.instance;
    const LabelledState s(m);
    Int errors = 0;
    const auto J = twin_jacobian(m, split_state(m, 10.0, {3.0, 6.0}, {0.3, 100.0}), errors);
    EXPECT_EQ(J[17][static_cast<std::size_t>(s.position("OUT1.FLOW") - 1)], sign < 0 ? 0.0 : 1.0);
  }
}

// One outlet: no closure row.
TEST_F(SplitRowsTest, OneOutletHasNoClosure) {
  Configured c = configure(split_words("one outlet", {"NOUT=1"}));
  kit::Instance& m = *c.instance;
  const std::vector<double> x = split_state(m, 10.0, {10.0}, {});
  std::vector<double> f(static_cast<std::size_t>(m.sizes().neq) + 1, 42.0);
  m.residuals(x.data(), f.data());
  EXPECT_EQ(f.back(), 42.0);
  for (std::size_t r = 0; r + 1 < f.size(); ++r) EXPECT_NEAR(f[r], 0.0, 1e-10);
}

}  // namespace
}  // namespace qrorb::test
