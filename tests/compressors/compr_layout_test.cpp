// Compressor positions and sizes through the exported entry points: the minimal instance's
// documented numbers and words, and, over the model's branches, positions that span exactly the
// variables the size routine counts.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "models/compressors/compr_blocks.h"
#include "qrorb/compr.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"

namespace qrorb::test {
namespace {

using Record = std::array<qr_int, 8>;

struct Config {
  std::string what{};
  qr_int phase = 1, nfw = 0, method = 0, mode = 0, kopt = 1, npoint = 1;
  qr_int mix_phase = 1;  // the mixed inlet's phase code (not flashed by default)
  qr_int mix_chem = 0;
  qr_int mix_nfw = 0;  // the mixed inlet's free-water index
  qr_int work_in = 0, work_out = 0;
  Record head{}, eff{}, surge{};
  std::array<qr_int, 5> loss{};
};

struct Placed {
  qr_int nvar = 0, neq = 0, nnz = 0, span = 0, nwin = 0, nwout = 0;
};

constexpr qr_int kNc = 3;

Placed run(const Config& c, qr_int first = 0) {
  std::vector<qr_int> topt(64, 0), gen(64, 0);
  gen[GEN_OPT_MIX_PHASE] = c.mix_phase;
  gen[GEN_OPT_MIX_CHEM] = c.mix_chem;
  gen[GEN_OPT_MIX_FREE_WATER] = c.mix_nfw;
  gen[GEN_OPT_INLET_WORK] = c.work_in;
  gen[GEN_OPT_OUTLET_WORK] = c.work_out;
  const qr_int comps[kNc] = {1, 2, 3}, ncin[1] = {kNc}, cin[kNc] = {1, 2, 3};
  const qr_int nc = kNc, ncmax = kNc, chem = 0, chemrec = 0;
  Placed p;
  KAV_COMPRNMZ(&nc, comps, topt.data(), gen.data(), &c.phase, &c.nfw, &chem, &chemrec, &c.method, &c.mode, &c.kopt,
               &c.npoint, c.head.data(), c.eff.data(), c.surge.data(), c.loss.data(), &p.nvar, &p.neq, &p.nnz);
  qr_int next = first;
  KAV_COMPRIDX(&next, topt.data(), gen.data(), &c.phase, &c.nfw, &chem, &chemrec, &p.nwin, &p.nwout, &nc, comps,
               &ncmax, ncin, cin, &c.method, &c.mode, &c.kopt, &c.npoint, c.head.data(), c.eff.data(), c.surge.data(),
               c.loss.data());
  p.span = next - first;
  return p;
}

qr_int word(int k) { return COMPR_IDX[k - 1]; }

TEST(ComprLayout, MinimalInstance) {
  // Not a method word (below 2 or above 10): no method block, in either mode 0 or with mode 2's
  // reference state left out for want of a method that forms an ideal enthalpy change.
  for (qr_int method : {1, 11, 0, -1})
    for (qr_int mode : {0, 2}) {
      SCOPED_TRACE("method " + std::to_string(method) + " mode " + std::to_string(mode));
      Config c;
      c.method = method, c.mode = mode;
      const Placed p = run(c, 10);
      EXPECT_EQ(p.nvar, 2 * kNc + 23);
      EXPECT_EQ(p.neq, kNc + 12);
      EXPECT_EQ(p.nnz, 5 * kNc + 32);
      EXPECT_EQ(p.span, p.nvar);
      // words 1 to 6, 13, 17 to 23, 35, 42 to 48, 55, 61, 66 in this order after position 10
      const int order[] = {1, 2, 3, 4, 5, 6, 13, 17, 18, 19, 20, 21, 22, 23, 35, 42, 43, 44, 45, 46, 47, 48, 55, 61, 66};
      qr_int expected = 11;
      for (int k : order) {
        EXPECT_EQ(word(k), expected) << "word " << k;
        expected += (k == 6 || k == 23) ? kNc : 1;
      }
      for (int k = 7; k <= 12; ++k) EXPECT_EQ(word(k), word(k - 6)) << "true-basis copy " << k;
      for (int k = 24; k <= 29; ++k) EXPECT_EQ(word(k), word(k - 6)) << "true-basis copy " << k;
      for (int k : {39, 40, 41}) EXPECT_EQ(word(k), word(42)) << "absent speed items " << k;
      EXPECT_EQ(word(36) + word(37) + word(38), 0);
    }
}

TEST(ComprLayout, PositionsSpanTheCountedVariables) {
  const Record poly_head{1, 1, 1, 0, 6, 0, 1, 0}, lines_head{3, 3, 1, 0, 4, 0, 3, 0};
  const Record coefficient_head{2, 1, 2, 0, 4, 0, 1, 0}, cubic_eff{2, 2, 0, 0, 4, 1, 1, 0};
  const Record surge2{2, 4, 0, 0, 1, 1, 0, 0}, surge3{3, 1, 0, 0, 3, 0, 0, 0};
  std::vector<Config> cases;
  auto add = [&cases](Config c) { cases.push_back(std::move(c)); };
  add({.what = "work streams in and out", .work_in = 2, .work_out = 1});
  add({.what = "outlet work stream above 1 places one", .work_out = 2});
  add({.what = "curves and loss",
       .mode = 3,
       .head = lines_head,
       .eff = cubic_eff,
       .surge = surge2,
       .loss = {1, 0, 0, 0, 2}});
  add({.what = "surge table on speed lines", .head = lines_head, .surge = surge3});
  add({.what = "head coefficient with a cubic head", .head = coefficient_head});
  add({.what = "head coefficient without a head curve", .head = {0, 0, 2, 0, 0, 0, 0, 0}});
  add({.what = "head coefficient with a polynomial head", .head = {1, 1, 2, 0, 6, 0, 1, 0}});
  for (qr_int m : {2, 3, 4, 5, 6, 7, 8, 9, 10})
    for (qr_int phase : {1, 0})
      add({.what = "method " + std::to_string(m) + " outlet phase " + std::to_string(phase),
           .phase = phase,
           .method = m,
           .mode = 2,
           .kopt = -2,
           .npoint = 3,
           .head = poly_head});
  add({.what = "polytropic, CPRR both ends, flashed", .phase = 0, .method = 2, .kopt = 2});
  add({.what = "reference state without a head curve", .method = 4, .mode = 2});
  for (qr_int m : {1, 11})
    add({.what = "reference state without a method " + std::to_string(m), .method = m, .mode = 2, .head = poly_head});
  add({.what = "path sections at one point", .phase = 0, .method = 9, .npoint = 1});
  add({.what = "path sections, NPOINT below 1", .phase = 0, .method = 10, .npoint = -3});
  add({.what = "liquid outlet with free water", .phase = -1, .nfw = 2, .method = 5});
  // a flashed mixed inlet whose phase count is below 2: positions and sizes follow the count
  for (qr_int m : {2, 4, 5})
    add({.what = "one-phase flashed inlet, method " + std::to_string(m),
         .method = m,
         .mode = 2,
         .mix_phase = 7,
         .head = poly_head});
  add({.what = "vapour inlet flashed by its chemistry flag",
       .method = 4,
       .mode = 2,
       .mix_chem = 1,
       .head = poly_head});
  add({.what = "two-phase flashed inlet, reference state",
       .method = 3,
       .mode = 2,
       .mix_phase = 0,
       .head = poly_head});
  for (const Config& c : cases) {
    const Placed p = run(c);
    // a flashed mixed inlet's own block belongs to the inlet mixing, which the host sizes
    const qr_int mixing = c.mix_phase == 1 && c.mix_chem == 0 ? 0 : word(14);
    EXPECT_EQ(p.span, p.nvar + mixing) << c.what;
    EXPECT_GT(p.neq, 0) << c.what;
    EXPECT_EQ(p.nwin, c.work_in) << c.what;
  }
}

// Free water in a flashed state whose phase code's own count leaves it out (two liquids, and the
// codes the flash block lays out as vapour and liquid): the block places a free-water slot, so the
// state's phase property block has one, and its phase count (words 16 and 32) is the block's slot
// count. Positions span the counted variables for every method that splits such a state, at the
// outlet and at the mixed inlet; the codes that count free water of their own are the control.
TEST(ComprLayout, FreeWaterSlotWhereTheFlashBlockPlacesOne) {
  const Record poly_head{1, 1, 1, 0, 6, 0, 1, 0};
  const qr_int water = 2, zero = 0;
  auto slots = [&](qr_int phase) {  // the entropy block's slots (its variables less the mixture)
    qr_int nvar = 0, neq = 0, nnz = 0;
    const qr_int nc = kNc;
    KAV_COMPR_PROPNMZ(&nc, "ENTR", &phase, &water, &zero, &zero, &nvar, &neq, &nnz, 4);
    return nvar - 1;
  };
  for (const qr_int phase : {-2, 2, 4, 5, -5, 0, -1}) {
    const qr_int own = (KAV_ISVAPOR(&phase) != 0 ? 1 : 0) + (KAV_ISLIQUID(&phase) != 0 ? 1 : 0);
    EXPECT_EQ(slots(phase), own + 1) << "phase " << phase;
    struct Method {
      qr_int method, mode, kopt;
    };
    for (const Method m :
         {Method{4, 0, 0}, Method{5, 0, 0}, Method{3, 1, 0}, Method{7, 0, 0}, Method{2, 0, 2}, Method{8, 2, -2}}) {
      const std::string what = "phase " + std::to_string(phase) + ", method " + std::to_string(m.method) + ", mode " +
                               std::to_string(m.mode);
      const Placed out = run({.what = what,
                              .phase = phase,
                              .nfw = water,
                              .method = m.method,
                              .mode = m.mode,
                              .kopt = m.kopt,
                              .head = poly_head});
      EXPECT_EQ(out.span, out.nvar) << "outlet, " << what;
      EXPECT_EQ(word(32), own + 1) << "outlet, " << what;
      const Placed in = run({.what = what,
                             .method = m.method,
                             .mode = m.mode,
                             .kopt = m.kopt,
                             .mix_phase = phase,
                             .mix_nfw = water,
                             .head = poly_head});
      EXPECT_EQ(in.span, in.nvar + word(14)) << "mixed inlet, " << what;
      EXPECT_EQ(word(16), own + 1) << "mixed inlet, " << what;
    }
  }
}

// Without a true-component basis the isentropic outlet's words 74 to 79 are the positions of
// words 18, 73, 20, 80, 81 and 23 of this instance, words 80 and 81 being placed after them.
TEST(ComprLayout, IsentropicOutletCopiesItsOwnEnthalpyAndVolume) {
  struct Case {
    qr_int method, phase;
    bool volume;  // word 81 placed
  };
  for (const Case c : {Case{4, 1, false}, Case{5, 1, true}, Case{3, 0, true}}) {
    SCOPED_TRACE(c.method);
    Config cfg;
    cfg.method = c.method;
    cfg.phase = c.phase;
    COMPR_IDX[79] = COMPR_IDX[80] = -7;  // words 80 and 81 from an earlier instance
    run(cfg, 5);
    const int from[6] = {18, 73, 20, 80, 81, 23};
    for (int k = 0; k < 6; ++k)
      if (from[k] != 81 || c.volume) {
        EXPECT_EQ(word(74 + k), word(from[k])) << "word " << 74 + k;
      }
    EXPECT_GT(word(77), 5);
  }
}

TEST(ComprLayout, HeadCoefficientPlacesSpeedAndDiameter) {
  Config c;
  c.head = {0, 0, 2, 0, 0, 0, 0, 0};
  const Placed p = run(c);
  EXPECT_EQ(word(36), 1);
  EXPECT_EQ(word(38), 1);
  EXPECT_EQ(word(56), word(55) + 1);
  EXPECT_NE(word(39), word(42));
  const Placed bare = run(Config{});
  EXPECT_EQ(p.nvar - bare.nvar, 3);  // speed, diameter, head coefficient
  EXPECT_EQ(p.neq - bare.neq, 1);
}

TEST(ComprLayout, ReferenceStateNeedsAHeadCurveAndAnIdealChange) {
  const Record head{1, 1, 1, 0, 6, 0, 1, 0};
  Config with{.method = 4, .mode = 2, .head = head}, entropy{.method = 5, .mode = 2, .head = head},
      no_curve{.method = 4, .mode = 2}, plain{.method = 4, .head = head};
  const Placed p = run(with), q = run(plain);
  EXPECT_GT(p.nvar, q.nvar);
  EXPECT_EQ(run(no_curve).nvar, run(Config{.method = 4}).nvar);
  Config e0 = entropy;
  e0.mode = 1;
  EXPECT_EQ(run(entropy).nvar, run(e0).nvar);
}

TEST(ComprLayout, AbsentWordsKeepTheirValuesAndEmptyRunsShareAPosition) {
  COMPR_IDX[97] = COMPR_IDX[98] = -5;  // words 98 and 99
  const Record head{1, 1, 1, 0, 6, 0, 1, 0};
  run(Config{.method = 4, .mode = 2, .head = head});  // unflashed inlet: no reference flash block
  EXPECT_EQ(word(98), -5);
  EXPECT_EQ(word(99), -5);
  EXPECT_EQ(word(90), word(89) + 1);
  run(Config{.phase = 0, .method = 9, .npoint = 1});
  EXPECT_EQ(word(129), word(130));
  EXPECT_EQ(word(130), word(131));
  EXPECT_EQ(word(131), word(132));
  EXPECT_EQ(word(134), word(133) + 1);  // a run of one point
  const Placed below = run(Config{.phase = 0, .method = 9, .npoint = 0});
  const Placed one = run(Config{.phase = 0, .method = 9, .npoint = 1});
  EXPECT_EQ(below.nvar, one.nvar);  // NPOINT below 1 is taken as 1
  EXPECT_EQ(below.nnz, one.nnz);
}

}  // namespace
}  // namespace qrorb::test
