// The compressor's residual routine through its entry point: the minimal instance's rows against
// the formulas worked by hand, the work-stream, expansion and efficiency forms, rows written
// against rows counted over the model's branches, and the boxes of input the rows cannot follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "compressors/compr_host.h"
#include "flashent/block.h"
#include "kit/thermo_defaults.h"
#include "models/compressors/compr_blocks.h"
#include "models/compressors/compr_flash_blocks.h"
#include "qrorb/compr.h"
#include "qrorb/flashent.h"
#include "qrorb/host_streams.hpp"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

constexpr qr_int kComprResNc = 3;
constexpr double kPi = 3.14159;
constexpr double kZ[kComprResNc] = {0.6, 0.3, 0.1};

struct ComprResConfig {
  std::string what;
  qr_int phase = 1, method = 1, mode = 0, kopt = 0, npoint = 1, mix_phase = 1;
  qr_int work_in = 0, work_out = 0, work_sign = 0;
  qr_int chem = 0, chem_rec = 0;  // the outlet's chemistry flag and record
  qr_int liq_in_vap = 0;          // GEN_OPT word 14: the outlet's first entrainment mode
  std::vector<qr_int> head = std::vector<qr_int>(8, 0), eff = std::vector<qr_int>(8, 0),
                      surge = std::vector<qr_int>(8, 0), loss = std::vector<qr_int>(5, 0);
};

// A one-speed-line polynomial curve (eight coefficients).
std::vector<qr_int> polynomial(qr_int result = 1) { return {1, 1, result, 0, 8, 0, 1, 0}; }

// One instance: sizes, then the rows at a plausible state (T in F, P in PSIA here).
struct Compressor {
  ComprResConfig c;
  std::vector<qr_int> topt = kit::default_thermo_options(1, kComprResNc);
  std::vector<qr_int> gen = std::vector<qr_int>(100, 0);
  std::vector<qr_int> comps{1, 2, 3}, ncin{kComprResNc, kComprResNc}, cin{1, 2, 3, 1, 2, 3};
  std::vector<double> coef = std::vector<double>(64, 0.0), scale = std::vector<double>(64, 1.0);
  std::vector<double> headc = std::vector<double>(64, 0.0), effc = headc, surgec = headc, lossc = headc;
  std::vector<double> recs = std::vector<double>(3 * KAV_THERMO_RES_WORDS, 0.0);
  std::vector<double> phis = std::vector<double>(3 * kComprResNc, 0.0), kval = std::vector<double>(kComprResNc, 0.0);
  std::vector<double> work = std::vector<double>(64, 0.0), dx = std::vector<double>(256, 0.0);
  std::vector<double> hpar = std::vector<double>(12, 1.0), refcond{500.0, 14.7, 1.0, 0.0, 0.0};
  std::vector<double> x, f;
  qr_int nvar = 0, neq = 0, nnz = 0, ierr = 0, rows = 0, next = 0, mix_rows = 0;

  explicit Compressor(const ComprResConfig& cfg) : c(cfg) {
    topt[THERMO_OPT_LEVEL - 1] = 4;  // a flashed outlet's equilibrium rows need fugacity coefficients
    gen[GEN_OPT_MIX_PHASE] = c.mix_phase;
    gen[GEN_OPT_INLET_WORK] = c.work_in;
    gen[GEN_OPT_OUTLET_WORK] = c.work_out;
    gen[GEN_OPT_WORK_SIGN] = c.work_sign;
    gen[GEN_OPT_LIQ_IN_VAP] = c.liq_in_vap;
    const qr_int nc = kComprResNc, zero = 0;
    gen[GEN_OPT_MIX_ON] = 1;
    gen[GEN_OPT_MIX_INLETS] = 1;
    KAV_COMPRNMZ(&nc, comps.data(), topt.data(), gen.data(), &c.phase, &zero, &c.chem, &c.chem_rec, &c.method,
                 &c.mode, &c.kopt, &c.npoint, c.head.data(), c.eff.data(), c.surge.data(), c.loss.data(), &nvar, &neq,
                 &nnz);
    const qr_int one = 1;
    qr_int mix_vars = 0, mix_nnz = 0;
    KAV_IMIX1NMZ(&one, &zero, &zero, ncin.data(), cin.data(), &nc, topt.data(), gen.data(), &mix_vars, &mix_rows,
                 &mix_nnz);
    nvar += mix_vars, neq += mix_rows, nnz += mix_nnz;
    x.assign(static_cast<std::size_t>(nvar) + 1, 0.0);
    f.assign(static_cast<std::size_t>(neq) + 40, -99.0);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.4 + 0.01 * static_cast<double>(i % 13);
  }
  static qr_int word(int k) { return COMPR_IDX[k - 1]; }
  double X(int k) const { return x[static_cast<std::size_t>(word(k) - 1)]; }
  void set(int k, double v) { x[static_cast<std::size_t>(word(k) - 1)] = v; }
  // Places the instance once (for the state), then evaluates.
  void place_and_fill() {
    evaluate();
    set(2, 100.0), set(3, 300.0), set(19, 250.0), set(20, 900.0);
    if (word(73) > 0 && (c.method == 3 || c.method == 4)) set(73, 220.0);
    for (int i = 0; i < kComprResNc; ++i)
      x[static_cast<std::size_t>(word(6) - 1 + i)] = x[static_cast<std::size_t>(word(23) - 1 + i)] = kZ[i];
  }
  void evaluate() {
    const qr_int nc = kComprResNc, zero = 0, lun = kMessageUnit, iuser = 0;
    next = 0, rows = 0, ierr = 0;
    KAV_COMPRRES("C1", x.data(), &next, f.data(), &rows, hpar.data(), refcond.data(), topt.data(), gen.data(),
                 &c.phase, &zero, &c.chem, &c.chem_rec, &c.method, &c.mode, &c.kopt, &c.npoint, &nc, comps.data(),
                 &nc, c.head.data(), headc.data(), scale.data(), c.eff.data(), effc.data(), scale.data(),
                 c.surge.data(), surgec.data(), scale.data(), c.loss.data(), lossc.data(), scale.data(), recs.data(),
                 recs.data() + 20, recs.data() + 40, phis.data(), phis.data() + 3, phis.data() + 6, kval.data(),
                 dx.data(), work.data(), ncin.data(), cin.data(), &iuser, &lun, &ierr, 2);
  }
  // The dense Jacobian (every row by every variable, one direction per variable) through JAC with
  // `ndwork` words of work space; values row by row.
  std::vector<double> jacobian(qr_int ndwork) {
    const qr_int nc = kComprResNc, lun = kMessageUnit, iuser = 0, nprop = KAV_THERMO_RES_WORDS, nwork = 64, joff = 0;
    std::vector<qr_int> ia(static_cast<std::size_t>(neq) + 1), ja, dir(static_cast<std::size_t>(nvar));
    for (qr_int r = 0; r <= neq; ++r) ia[static_cast<std::size_t>(r)] = 1 + r * nvar;
    for (qr_int r = 0; r < neq; ++r)
      for (qr_int v = 1; v <= nvar; ++v) ja.push_back(v);
    for (qr_int v = 1; v <= nvar; ++v) dir[static_cast<std::size_t>(v - 1)] = v;
    std::vector<double> values(ja.size(), 0.0), dwork(static_cast<std::size_t>(ndwork), 0.0);
    next = 0, rows = 0, ierr = 0;
    KAV_COMPRJAC("C1", &nvar, &neq, values.data(), ia.data(), ja.data(), &nvar, dir.data(), &joff, dwork.data(),
                 &ndwork, &nprop, x.data(), &next, f.data(), &rows, hpar.data(), refcond.data(), topt.data(),
                 gen.data(), &c.phase, &zero_, &c.chem, &c.chem_rec, &c.method, &c.mode, &c.kopt, &c.npoint, &nc,
                 comps.data(), &nc, c.head.data(), headc.data(), scale.data(), c.eff.data(), effc.data(),
                 scale.data(), c.surge.data(), surgec.data(), scale.data(), c.loss.data(), lossc.data(), scale.data(),
                 recs.data(), recs.data() + 20, recs.data() + 40, phis.data(), phis.data() + 3, phis.data() + 6,
                 kval.data(), dx.data(), work.data(), &nwork, ncin.data(), cin.data(), &iuser, &lun, &ierr, 2);
    return values;
  }
  // Central differences of every row by every variable, row by row.
  std::vector<double> differences() {
    std::vector<double> d(static_cast<std::size_t>(neq * nvar), 0.0);
    for (qr_int v = 0; v < nvar; ++v) {
      double& xv = x[static_cast<std::size_t>(v)];
      const double h = 1e-6 * (1 + std::fabs(xv));
      xv += h;
      evaluate();
      const std::vector<double> up(f.begin(), f.begin() + neq);
      xv -= 2 * h;
      evaluate();
      xv += h;
      for (qr_int r = 0; r < neq; ++r)
        d[static_cast<std::size_t>(r * nvar + v)] = (up[static_cast<std::size_t>(r)] -
                                                     f[static_cast<std::size_t>(r)]) /
                                                    (2 * h);
    }
    evaluate();
    return d;
  }
  qr_int zero_ = 0;
  // Row r of the compressor's own rows (after the inlet-mixing rows).
  double F(qr_int r) const { return f[static_cast<std::size_t>(mix_rows + r - 1)]; }
};

class ComprResiduals : public ComprHost {};

TEST_F(ComprResiduals, MinimalInstanceRows) {
  // A method word outside 2..10 writes no method rows, below the listed values or above them.
  for (qr_int method : {1, 11}) {
    SCOPED_TRACE("method " + std::to_string(method));
    ComprResConfig c;
    c.method = method;
    Compressor r(c);
    r.place_and_fill();
    r.evaluate();
    ASSERT_EQ(r.rows - r.mix_rows, kComprResNc + 12);
    EXPECT_EQ(r.rows, r.neq);
    EXPECT_EQ(r.next, r.nvar);
    EXPECT_EQ(r.ierr, 0);
    auto X = [&r](int k) { return r.X(k); };
    // MW of the outlet composition and the outlet's vapour properties, asked directly
    const std::vector<double> z{X(23), r.x[static_cast<std::size_t>(Compressor::word(23))],
                                r.x[static_cast<std::size_t>(Compressor::word(23) + 1)]};
    std::vector<qr_int> opt = r.topt;
    std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), f1(kComprResNc), f2(kComprResNc),
        k(kComprResNc), dx(256);
    qr_int ierr = 0;
    const qr_int one = 1, n = kComprResNc;
    double t = X(19), p = X(20);
    KAV_THERMO(opt.data(), &one, &n, r.comps.data(), z.data(), z.data(), &t, &p, r1.data(), r2.data(), f1.data(),
               f2.data(), k.data(), dx.data(), &ierr);
    const double mw = 16.043 * z[0] + 30.07 * z[1] + 44.097 * z[2];
    std::vector<double> want{X(13) - mw, X(17) - X(18) * X(13), X(18) - X(1)};
    for (int i = 0; i < kComprResNc; ++i)
      want.push_back(r.x[static_cast<std::size_t>(Compressor::word(23) - 1 + i)] -
                     r.x[static_cast<std::size_t>(Compressor::word(6) - 1 + i)]);
    for (double v : {X(21) - r2[2], X(22) - r2[1], X(35) - X(42), X(48) - X(1) * X(5), X(2) * X(45) - X(19),
                     X(3) * X(46) - X(20), X(20) - X(47) - X(3), X(42) * X(44) - X(43), X(42) - X(66) - X(43)})
      want.push_back(v);
    for (qr_int i = 1; i <= kComprResNc + 12; ++i) {
      const double tol = i == 1 ? 1e-3 * mw : 1e-9 * (1 + std::fabs(want[static_cast<std::size_t>(i - 1)]));
      EXPECT_NEAR(r.F(i), want[static_cast<std::size_t>(i - 1)], tol) << "row " << i;
    }
    EXPECT_EQ(r.F(kComprResNc + 13), -99.0);
  }
}

// The work and net-work rows by the work-stream counts and the sign word.
TEST_F(ComprResiduals, WorkStreams) {
  struct Case {
    qr_int in, out, sign;
    bool work_row;
  };
  for (const Case w : {Case{2, 0, 1, true}, Case{0, 1, 0, true}, Case{1, 1, 0, true}, Case{0, 0, 1, false}}) {
    SCOPED_TRACE(testing::Message() << w.in << " in, " << w.out << " out, sign " << w.sign);
    ComprResConfig c;
    c.work_in = w.in, c.work_out = w.out, c.work_sign = w.sign;
    Compressor r(c);
    r.place_and_fill();
    r.evaluate();
    EXPECT_EQ(r.rows, r.neq);
    const double sigma = w.sign == 1 ? -1.0 : 1.0;
    double s = 0;
    for (qr_int i = 0; i < w.in; ++i) s += r.x[static_cast<std::size_t>(Compressor::word(33) - 1 + i)];
    const qr_int net = kComprResNc + 6 + (w.work_row ? 1 : 0);  // rows before: MW, mass, mole, comps, H, V
    if (w.work_row) {
      EXPECT_NEAR(r.F(net - 1), r.X(42) + sigma * (s - (w.out > 0 ? r.X(34) : 0.0)), 1e-12);
    }
    EXPECT_NEAR(r.F(net), r.X(35) - sigma * s - r.X(42), 1e-12);
  }
}

// The pressure-difference row and the head curve's raw row by mode (and result code), the
// head-coefficient row, and the mechanical-efficiency row by method and mode: METHOD 3 takes the
// expansion form of the efficiency relations only, MODE the pressure difference and head sign.
TEST_F(ComprResiduals, ExpansionAndEfficiencyForms) {
  struct Case {
    qr_int method, mode, result;
    bool expansion, raw_negated, mech_expansion;
  };
  for (const Case k :
       {Case{1, 0, 1, false, false, false}, Case{1, 1, 1, true, true, true}, Case{1, 1, 5, true, false, true},
        Case{3, 0, 2, false, false, true}, Case{3, 0, 1, false, false, true}, Case{4, 0, 2, false, false, false},
        Case{4, 1, 1, true, true, true}}) {
    SCOPED_TRACE(testing::Message() << "method " << k.method << " mode " << k.mode << " result " << k.result);
    ComprResConfig c;
    c.method = k.method, c.mode = k.mode, c.head = polynomial(k.result);
    Compressor r(c);
    r.place_and_fill();
    for (int i = 0; i < 8; ++i) r.x[static_cast<std::size_t>(Compressor::word(60) - 1 + i)] = 0.1 * (i + 1);
    r.evaluate();
    EXPECT_EQ(r.rows, r.neq);
    auto X = [&r](int w) { return r.X(w); };
    const double q = X(48), n = X(39), qn = q / n;
    const double y = 0.1 + 0.2 * n + 0.3 * n * n + 0.4 * q + 0.5 * q * q + 0.6 * qn + 0.7 * qn * qn +
                     0.8 * q * q * q * q;
    // rows: ... pressure difference (n + 10), then the head's raw and target rows
    const qr_int raw = kComprResNc + 11;
    EXPECT_NEAR(r.F(raw - 1), k.expansion ? X(3) - X(47) - X(20) : X(20) - X(47) - X(3), 1e-12);
    EXPECT_NEAR(r.F(raw), k.raw_negated ? y + X(57) : y - X(57), 1e-9 * std::fabs(y));
    const double target = k.result == 1 ? X(55) : k.result == 2 ? X(56) : X(46);
    EXPECT_NEAR(r.F(raw + 1), target - (X(57) * X(59) + X(58)), 1e-12);
    if (k.result == 2) {
      const double u = kPi * X(39) * X(41);
      EXPECT_NEAR(r.F(raw + 2), X(55) - X(56) * u * u, 1e-12);
    }
    const qr_int mech = raw + 2 + (k.result == 2 ? 1 : 0);
    EXPECT_NEAR(r.F(mech), k.mech_expansion ? X(42) - X(44) * X(43) : X(42) * X(44) - X(43), 1e-12);
  }
}

// Rows written equal rows counted, positions equal variables counted and THERMO_OPT left as it
// came in, over the branches built.
TEST_F(ComprResiduals, RowsWrittenAreTheRowsCounted) {
  std::vector<ComprResConfig> cases;
  auto add = [&cases](std::string what, auto&& edit) {
    ComprResConfig c;
    c.what = std::move(what);
    edit(c);
    cases.push_back(c);
  };
  add("flashed outlet", [](ComprResConfig& c) { c.phase = 0; });
  add("isentropic", [](ComprResConfig& c) { c.method = 4; });
  add("isentropic expansion, flashed outlet", [](ComprResConfig& c) { c.method = 3, c.phase = 0; });
  add("isentropic, two-phase inlet", [](ComprResConfig& c) { c.method = 4, c.mix_phase = 0; });
  add("reference state", [](ComprResConfig& c) { c.method = 4, c.mode = 2, c.head = polynomial(); });
  add("reference state, split states",
      [](ComprResConfig& c) { c.method = 3, c.mode = 2, c.head = polynomial(), c.phase = 0, c.mix_phase = 0; });
  add("all curves and loss, corrected", [](ComprResConfig& c) {
    c.mode = 4, c.head = polynomial(2), c.eff = polynomial(), c.surge = {1, 1, 0, 0, 3, 0, 1, 0};
    c.loss = {1, 0, 0, 0, 3};
  });
  add("polytropic, both ratios, split states",
      [](ComprResConfig& c) { c.method = 2, c.kopt = -2, c.phase = 0, c.mix_phase = 0; });
  add("polytropic reference state", [](ComprResConfig& c) { c.method = 8, c.mode = 2, c.head = polynomial(); });
  add("entropy-based, flashed outlet", [](ComprResConfig& c) { c.method = 5, c.phase = 0; });
  add("entropy-based expansion", [](ComprResConfig& c) { c.method = 7, c.mode = 1; });
  add("path sections", [](ComprResConfig& c) { c.method = 9, c.npoint = 3; });
  add("path sections, flashed outlet", [](ComprResConfig& c) { c.method = 10, c.npoint = 2, c.phase = 0; });
  add("work streams", [](ComprResConfig& c) { c.work_in = 2, c.work_out = 1; });
  add("head coefficient without a head curve", [](ComprResConfig& c) { c.head = {0, 0, 2, 0, 0, 0, 0, 0}; });
  for (const ComprResConfig& c : cases) {
    SCOPED_TRACE(c.what);
    Compressor r(c);
    r.place_and_fill();
    const std::vector<qr_int> topt_before = r.topt;
    r.evaluate();
    EXPECT_EQ(r.topt, topt_before);  // word for word, after every block
    EXPECT_EQ(r.rows, r.neq);
    EXPECT_EQ(r.next, r.nvar);
    EXPECT_EQ(r.ierr, 0) << messages();
    for (qr_int i = 1 - r.mix_rows; i <= r.rows - r.mix_rows; ++i) EXPECT_TRUE(std::isfinite(r.F(i))) << "row " << i;
    EXPECT_EQ(r.F(r.rows - r.mix_rows + 1), -99.0);
  }
}

// Input the rows cannot follow: a box and one error on every call, the counted rows still
// written, nothing read outside the work array.
TEST_F(ComprResiduals, RefusedInputCountsAnErrorEachCall) {
  struct Case {
    std::string what, text;
    ComprResConfig c;
  };
  ComprResConfig no_head;
  no_head.method = 4, no_head.mode = 2;
  ComprResConfig method5;
  method5.method = 1, method5.mode = 2, method5.head = polynomial();
  ComprResConfig table;
  table.head = {3, 1, 1, 0, 4, 0, 2, 1000000000};
  ComprResConfig no_lines;
  no_lines.head = {2, 2, 2, 0, 4, 0, 0, 0};
  ComprResConfig more_lines;  // the efficiency curve's two lines place two speeds; the head curve reads three
  more_lines.head = {2, 1, 1, 0, 4, 0, 3, 0}, more_lines.eff = {2, 1, 0, 0, 4, 0, 2, 0};
  ComprResConfig short_polynomial;
  short_polynomial.head = {1, 1, 1, 0, 4, 0, 1, 0};
  ComprResConfig short_loss;
  short_loss.loss = {1, 0, 0, 0, 1};  // the first form reads two coefficients
  ComprResConfig sections;
  sections.method = 9, sections.npoint = 0;
  for (const Case& k : {Case{"MODE 2 without a head curve", "MODE 2 needs a head curve", no_head},
                        Case{"MODE 2 without an ideal change", "MODE 2 needs a head curve", method5},
                        Case{"head table outside the work array", "The head curve's record", table},
                        Case{"cubic head curve without speed lines", "The head curve's record", no_lines},
                        Case{"more head lines than speeds", "The head curve's record", more_lines},
                        Case{"polynomial of four coefficients", "The head curve's record", short_polynomial},
                        Case{"loss form 1 with one coefficient", "The power loss curve's record", short_loss},
                        Case{"no path sections", "NPOINT =      0", sections}}) {
    SCOPED_TRACE(k.what);
    Compressor r(k.c);
    r.place_and_fill();
    for (int call = 0; call < 2; ++call) {
      clear(kMessageUnit);
      r.evaluate();
      EXPECT_EQ(r.ierr, 1);
      EXPECT_NE(messages().find(k.text), std::string::npos) << messages();
      EXPECT_NE(messages().find("Error in model \"C1\""), std::string::npos) << messages();
      EXPECT_EQ(r.rows, r.neq);
      EXPECT_EQ(r.next, r.nvar);
    }
  }
}

// Chemistry records of two salt species over the first two components: one the flash block takes
// (a salt reaction for each salt) and one it refuses (no salt reactions).
struct SaltRecords {
  qr_int taken = 0, refused = 0;
  SaltRecords() {
    host::Chemistry r;
    r.class_codes = {1, 1, 1};
    r.salt_lists = {std::vector<std::int64_t>{1, 2}, std::vector<std::int64_t>{1, 2},
                    std::vector<std::int64_t>{0, 0}};
    refused = host::add_chemistry(r);
    r.reactions_of_kind = {0, 0, 2};
    r.reaction_lists = {std::vector<std::int64_t>{0, 0}, std::vector<std::int64_t>{1, 2},
                        std::vector<std::int64_t>{0, 0}, std::vector<std::int64_t>{0, 0}};
    r.coefficients.assign(6, 0.0);
    r.second_matrix.assign(6, 0.0);
    r.reaction_reals.assign(2, 0.0);
    taken = host::add_chemistry(r);
  }
};

// A flashed outlet whose chemistry record the flash block refuses: its phase property blocks lay
// out, count and write no salt slots, and read no flow the block did not place, whatever an
// earlier placement left in FLASHENT_IDX (here one far past this instance's X, and the record at
// load, all 0). Every row is written and depends on X alone.
TEST_F(ComprResiduals, RefusedChemistryRecordPlacesNoSaltSlots) {
  const SaltRecords rec;
  ASSERT_GT(rec.refused, 0);
  ASSERT_GT(rec.taken, 0);
  auto far_placement = [&] {
    qr_int p = 150, one = 1, zero = 0, nc = kComprResNc, phase = 0, chem = 1;
    std::vector<qr_int> gen(100, 0);
    KAV_FLASHENT_IDX(&p, &one, &zero, &nc, &phase, &zero, &chem, &rec.taken, gen.data(), &zero, &zero, &zero, &zero,
                     &zero, &zero, &zero, &zero);
  };
  auto load_state = [] { std::fill(FLASHENT_IDX, FLASHENT_IDX + FLASHENT_IDX_WORDS, 0); };
  for (const qr_int method : {5, 3, 2}) {
    SCOPED_TRACE(testing::Message() << "method " << method);
    ComprResConfig c;
    c.method = method, c.phase = 0, c.chem = 1, c.chem_rec = rec.refused, c.kopt = 2, c.mix_phase = 0;
    Compressor r(c);
    r.place_and_fill();
    EXPECT_EQ(Compressor::word(32), 2) << "the outlet's phase slots: vapour and liquid, no salts";
    std::vector<double> first;
    for (const auto& before : {std::function<void()>(far_placement), std::function<void()>(load_state)}) {
      before();
      std::fill(r.f.begin(), r.f.end(), -99.0);
      r.evaluate();
      EXPECT_EQ(r.rows, r.neq);
      EXPECT_EQ(r.next, r.nvar);
      for (qr_int i = 1 - r.mix_rows; i <= r.rows - r.mix_rows; ++i)
        EXPECT_TRUE(std::isfinite(r.F(i))) << "row " << i;
      EXPECT_EQ(r.F(r.rows - r.mix_rows + 1), -99.0);
      const std::vector<double> rows(r.f.begin(), r.f.begin() + r.neq);
      if (first.empty())
        first = rows;
      else
        EXPECT_EQ(rows, first) << "the rows depend on X alone";
    }
  }
}

// The salts the compressor counts are those the flash block places, phase code by phase code, for a
// record it takes and one it refuses.
TEST_F(ComprResiduals, SaltSlotsAreThoseTheFlashBlockPlaces) {
  const SaltRecords rec;
  const qr_int nc = kComprResNc, one = 1, zero = 0, chem = 1;
  std::vector<qr_int> gen(100, 0);
  for (const qr_int record : {rec.taken, rec.refused, qr_int{0}})
    for (const qr_int phase : {-2, -1, 0, 1, 3}) {
      SCOPED_TRACE(testing::Message() << "record " << record << ", phase " << phase);
      qr_int p = 0;
      KAV_FLASHENT_IDX(&p, &one, &zero, &nc, &phase, &zero, &chem, &record, gen.data(), &zero, &zero, &zero, &zero,
                       &zero, &zero, &zero, &zero);
      const qr_int placed = flashent::own_positions("SMOLE");
      EXPECT_EQ(compr::placed_slots(nc, {phase, 0, chem, record}).salts, placed);
      if (record == rec.taken && p > 0) {
        EXPECT_EQ(placed, 2);
      }
      qr_int nvar = 0, neq = 0, nnz = 0;
      KAV_COMPR_PROPNMZ(&nc, "ENTR", &phase, &zero, &chem, &record, &nvar, &neq, &nnz, 4);
      EXPECT_EQ(nvar,
                (KAV_ISVAPOR(&phase) ? 1 : 0) + (KAV_ISLIQUID(&phase) ? 1 : 0) + (phase == 3 ? 1 : 0) + placed + 1);
    }
}

// ERROR boxes on the message unit since it was last cleared.
qr_int error_boxes(const std::string& text) {
  qr_int n = 0;
  for (std::size_t at = text.find(" ERROR "); at != std::string::npos; at = text.find(" ERROR ", at + 1)) ++n;
  return n;
}

// What a flash block of the compressor refuses (an entrainment mode it cannot serve, a chemistry
// record) is one box and one error of the call, for every block that refuses it: the outlet's, the
// isentropic outlet's and each inner path-section boundary's. The positions routine's use of the
// block's sizes boxes nothing. The Jacobian stops after the pass that counts them.
TEST_F(ComprResiduals, FlashBlockRefusalsCountInTheCall) {
  const SaltRecords rec;
  struct Case {
    std::string what;
    ComprResConfig c;
    qr_int errors;
    const char* text;
  };
  std::vector<Case> cases;
  ComprResConfig mode;
  mode.phase = 0, mode.liq_in_vap = 5;
  cases.push_back({"entrainment mode 5", mode, 1, "entrainment mode not available"});
  ComprResConfig record;
  record.phase = 0, record.chem = 1, record.chem_rec = rec.refused, record.method = 5;
  cases.push_back({"refused record, isentropic outlet", record, 2, "salt species and salt reactions"});
  record.method = 10, record.npoint = 3;
  cases.push_back({"refused record, path sections", record, 3, "salt species and salt reactions"});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Compressor r(k.c);
    r.place_and_fill();
    for (int call = 0; call < 2; ++call) {
      clear(kMessageUnit);
      r.evaluate();
      EXPECT_EQ(r.ierr, k.errors);
      EXPECT_EQ(error_boxes(messages()), k.errors) << messages();
      EXPECT_NE(messages().find(k.text), std::string::npos) << messages();
      EXPECT_EQ(r.rows, r.neq);
      EXPECT_EQ(r.next, r.nvar);
    }
    clear(kMessageUnit);
    r.jacobian(6000);  // a work space of several passes: the first counts the refusals and stops
    EXPECT_EQ(r.ierr, k.errors);
    EXPECT_EQ(error_boxes(messages()), k.errors) << messages();
  }
}

// JAC against central differences: methods with split states and curves whose coefficients
// exceed eight per record (the derivative areas are sized from the records), in one pass and in
// several; NEXT and NROW leave as one residual evaluation leaves them.
TEST_F(ComprResiduals, JacobianAgainstDifferences) {
  std::vector<ComprResConfig> cases;
  ComprResConfig a;
  a.what = "isentropic, flashed outlet, curves of 15 coefficients";
  a.method = 4, a.phase = 0, a.head = {2, 1, 1, 0, 5, 0, 3, 0}, a.eff = {2, 2, 0, 0, 5, 0, 3, 0};
  a.surge = {1, 1, 0, 0, 9, 0, 1, 0}, a.loss = {1, 0, 0, 0, 3};
  cases.push_back(a);
  ComprResConfig b;
  b.what = "polytropic reference state, two-phase inlet";
  b.method = 2, b.kopt = 2, b.mode = 2, b.mix_phase = 0, b.head = polynomial();
  cases.push_back(b);
  ComprResConfig c;
  c.what = "entropy-based, corrected curves";
  c.method = 5, c.mode = 5, c.head = polynomial(), c.eff = polynomial();
  cases.push_back(c);
  ComprResConfig d;
  d.what = "path sections";
  d.method = 9, d.npoint = 3, d.work_in = 1;
  cases.push_back(d);
  for (const ComprResConfig& k : cases) {
    SCOPED_TRACE(k.what);
    Compressor r(k);
    r.place_and_fill();
    if (k.method == 9)
      for (qr_int i = 0; i < 2; ++i) {
        r.x[static_cast<std::size_t>(Compressor::word(129) - 1 + i)] = 150.0 + 50.0 * static_cast<double>(i);
        r.x[static_cast<std::size_t>(Compressor::word(130) - 1 + i)] = 500.0 + 200.0 * static_cast<double>(i);
      }
    const std::vector<double> fd = r.differences();
    const qr_int rows = r.rows, next = r.next;
    for (const qr_int ndwork : {qr_int{1} << 20, qr_int{6000}}) {
      SCOPED_TRACE(ndwork);
      const std::vector<double> jac = r.jacobian(ndwork);
      EXPECT_EQ(r.ierr, 0) << messages();
      EXPECT_EQ(r.rows, rows);
      EXPECT_EQ(r.next, next);
      for (std::size_t e = 0; e < jac.size(); ++e)
        ASSERT_NEAR(jac[e], fd[e], 1e-5 * (1 + std::fabs(fd[e])))
            << "row " << e / static_cast<std::size_t>(r.nvar) + 1 << " variable "
            << e % static_cast<std::size_t>(r.nvar) + 1;
    }
  }
}

// Too small a work space: the ERROR box and one error, no values.
TEST_F(ComprResiduals, JacobianWorkSpaceTooSmall) {
  ComprResConfig c;
  c.method = 4;
  Compressor r(c);
  r.place_and_fill();
  const std::vector<double> jac = r.jacobian(10);
  EXPECT_EQ(r.ierr, 1);
  EXPECT_NE(messages().find("ERROR"), std::string::npos) << messages();
  for (double v : jac) EXPECT_EQ(v, 0.0);
}

}  // namespace
}  // namespace qrorb::test
