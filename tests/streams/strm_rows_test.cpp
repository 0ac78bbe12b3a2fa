// The stream specification model's rows against values the test computes itself: composition
// values from mole fractions with the databank's molecular weights, specific gravities and liquid
// molar volumes for every unit code; the pass-through composition and energy rows; the
// compressibility row in SI units; the residuals' boxes, from RES and from the twin alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "framework/box.h"
#include "kit/stream_tables.h"
#include "qrorb/components.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"
#include "qrorb/strm.h"
#include "qrorb/units.h"
#include "streams/strm_fixture.h"

namespace qrorb::test {
namespace {

double& at(std::vector<double>& x, qr_int pos) { return x[static_cast<std::size_t>(pos - 1)]; }
qr_int w(int word) { return STRM_IDX[word]; }

// Molecular weights, specific gravities and liquid molar volumes of components 1, 2, 3.
struct Data {
  std::vector<double> cmw = std::vector<double>(3), csg = cmw, clmv = cmw;
  Data() {
    const qr_int n = 3, ids[3] = {1, 2, 3};
    qr_int err = 0;
    KAV_COMPMW(&n, ids, cmw.data(), &err);
    KAV_COMPSPGR(&n, ids, csg.data(), &err);
    KAV_COMPLMV(&n, ids, clmv.data(), &err);
  }
};
// The fixture's factors (CFM from ft3/h); the mass factor is 1.
constexpr double kStrmVolfac = 1.0 / 60.0;
// The flow codes' values (9 to 12) in another unit than their flow's (kmol/h, kg/h, ft3/h and
// STD ft3/h over lbmol/h, lb/h and CFM), and the flow's unit and the values' unit in the registry.
struct StrmFlowCodeUnit {
  const char* word;
  std::string flow, values;
};
const StrmFlowCodeUnit kStrmFlowCodeUnits[] = {{"COMPTEXT=KMOL/H", "LBMOL/H", "KMOL/H"},
                                               {"COMPTEXT=KG/H", "LB/H", "KG/H"},
                                               {"COMPTEXT=FT3/H", "CFM", "FT3/H"},
                                               {"COMPTEXT=STD FT3/H", "CFM", "FT3/H"}};

// One unit's value in another unit of its class: the factor of the flow-code rows.
double strm_unit_factor(const std::string& from, const std::string& to) {
  qr_int a = 0, b = 0, err = 0;
  KAV_EUCINDEX(from.data(), &a, &err, static_cast<qr_len>(from.size()));
  KAV_EUCINDEX(to.data(), &b, &err, static_cast<qr_len>(to.size()));
  const double one = 1.0;
  double out = 0.0;
  KAV_EUCX(&a, &b, &one, &out, &err);
  EXPECT_EQ(err, 0);
  return out;
}

// The expected composition values of the three fractions y in code `code`: mole, mass, liquid
// volume and standard liquid volume bases, as fractions, percents or flows.
std::vector<double> composition(const Data& d, qr_int code, const double* y, double flow_total) {
  std::vector<double> basis(3);
  for (std::size_t j = 0; j < 3; ++j) {
    const double mw = d.cmw[j], sg = d.csg[j], lmv = d.clmv[j];
    const qr_int b = code <= 8 ? (code - 1) / 2 : code - 9;  // 0 mole, 1 mass, 2 volume, 3 std volume
    basis[j] = b == 0 ? y[j] : b == 1 ? y[j] * mw : b == 2 ? y[j] * mw / sg : y[j] * lmv;
  }
  const double sum = basis[0] + basis[1] + basis[2];
  const double scale = code > 8 ? flow_total : (code % 2 == 0 ? 100.0 : 1.0);
  for (double& v : basis) v = scale * v / sum;
  return basis;
}

TEST_F(StrmFixture, CompositionRowsVanishForEveryCode) {
  const double y[3] = {0.2, 0.3, 0.5};
  for (qr_int code = 1; code <= 12; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const double compfac =
        code > 8 ? strm_unit_factor(kStrmFlowCodeUnits[code - 9].flow, kStrmFlowCodeUnits[code - 9].values) : 0.0;
    std::vector<std::string> words = {"COMPUNIT=" + std::to_string(code), "STDVOL=1"};
    if (code > 8) words.push_back(kStrmFlowCodeUnits[code - 9].word);
    auto m = strm(words);
    auto x = state(*m, 0.0);
    m->streams();  // places substream 1
    const Data d;
    const double F = 2.5;
    double mw = 0.0, v_std = 0.0;
    for (std::size_t j = 0; j < 3; ++j) mw += y[j] * d.cmw[j], v_std += y[j] * d.clmv[j];
    const double mass = mw * F, mvol = at(x, w(STRM_IDX_OUT_MVOL)), volu = mvol * kStrmVolfac * F;
    const double stdv = v_std * kStrmVolfac * F;
    at(x, w(STRM_IDX_OUT_MOLE)) = F;
    at(x, w(STRM_IDX_OUT_MASS)) = mass;
    at(x, w(STRM_IDX_OUT_VOLU)) = volu;
    at(x, w(STRM_IDX_OUT_STDV)) = stdv;
    at(x, w(STRM_IDX_OUT_MW)) = mw;
    at(x, w(STRM_IDX_OUT_SUM)) = 1.0;
    const double total = compfac * (code == 9 ? F : code == 10 ? mass : code == 11 ? volu : stdv);
    const auto cv = composition(d, code, y, total);
    double sum = 0.0;
    for (qr_int j = 0; j < 3; ++j) {
      at(x, w(STRM_IDX_OUT_COMP) + j) = y[j];
      at(x, w(STRM_IDX_OUT_SPEC) + j) = cv[static_cast<std::size_t>(j)];
      sum += cv[static_cast<std::size_t>(j)];
    }
    at(x, w(STRM_IDX_OUT_SPECSUM)) = sum;
    std::vector<double> f(static_cast<std::size_t>(m->sizes().neq), 9.0);
    ASSERT_EQ(m->residuals(x, f), 0) << messages();
    // Rows: mass, volume, standard volume, sum, [flow unit], enthalpy, volume, 3 compositions, MW, Z.
    const std::size_t fu = code > 8 ? 1 : 0, comp = 6 + fu;
    for (std::size_t r :
         {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, comp, comp + 1, comp + 2, comp + 3})
      EXPECT_NEAR(f[r], 0.0, 1e-9 * std::max(1.0, sum * mw)) << "row " << r + 1;
    if (fu != 0) {
      EXPECT_NEAR(f[4], 0.0, 1e-12 * sum);
    }
    // A composition value off by 1 % shows in its row.
    at(x, w(STRM_IDX_OUT_SPEC) + 1) *= 1.01;
    m->residuals(x, f);
    EXPECT_GT(std::fabs(f[comp + 1]), 1e-6 * sum);
  }
}

// Mole fractions 0.2, 0.3, 0.5 passed through in mole percent give 20, 30, 50; the energy row
// holds IN_F IN_H - duty = OUT_F OUT_H.
TEST_F(StrmFixture, PassThroughRows) {
  auto m = strm({"COMPUNIT=2", "PASSTHRU=1"});
  auto x = state(*m, 0.0);
  m->streams();  // places substream 1
  const double y[3] = {0.2, 0.3, 0.5}, pct[3] = {20.0, 30.0, 50.0};
  for (qr_int j = 0; j < 3; ++j) {
    at(x, w(STRM_IDX_IN_COMP) + j) = y[j];
    at(x, w(STRM_IDX_OUT_COMP) + j) = y[j];
    at(x, w(STRM_IDX_OUT_SPEC) + j) = pct[j];
  }
  at(x, w(STRM_IDX_IN_MOLE)) = 4.0, at(x, w(STRM_IDX_OUT_MOLE)) = 4.0;
  at(x, w(STRM_IDX_IN_ENTH)) = 1500.0, at(x, w(STRM_IDX_OUT_ENTH)) = 1250.0;
  at(x, w(STRM_IDX_IN_DUTY)) = 4.0 * 1500.0 - 4.0 * 1250.0;
  at(x, w(STRM_IDX_OUT_SUM)) = 1.0;
  std::vector<double> f(static_cast<std::size_t>(m->sizes().neq), 9.0);
  ASSERT_EQ(m->residuals(x, f), 0) << messages();
  EXPECT_DOUBLE_EQ(f[0], 0.0);                                                         // flows
  EXPECT_DOUBLE_EQ(f[3], 0.0);                                                         // energy
  for (std::size_t r = 4; r < 8; ++r) EXPECT_DOUBLE_EQ(f[r], 0.0) << "row " << r + 1;  // fractions and sum
  // Outlet rows: mass, volume, value sum, enthalpy, volume, then the three composition rows.
  for (std::size_t r = 13; r < 16; ++r) EXPECT_NEAR(f[r], 0.0, 1e-12) << "row " << r + 1;
}

// The compressibility row at Z = PV/(8314.39 T) with the state in the internal units converted
// by the registry's factors written here: its psia is the atmosphere's 101325 Pa over 14.696 and
// its m3/kmol is 16.01846443367594 ft3/lbmol.
TEST_F(StrmFixture, CompressibilityRow) {
  auto m = strm({});
  auto x = state(*m, 0.0);
  m->last_position();
  const double t_f = 200.0, p_psia = 100.0, v_ft3 = 50.0;
  const double t_k = (t_f + 459.67) / 1.8, p_pa = p_psia * 101325.0 / 14.696, v_si = v_ft3 / 16.01846443367594;
  at(x, w(STRM_IDX_OUT1_TEMP)) = t_f;
  at(x, w(STRM_IDX_OUT1_PRES)) = p_psia;
  at(x, w(STRM_IDX_OUT1_MVOL)) = v_ft3;
  at(x, w(STRM_IDX_OUT1_ZFAC)) = p_pa * v_si / (8314.39 * t_k);
  std::vector<double> f(static_cast<std::size_t>(m->sizes().neq), 9.0);
  ASSERT_EQ(m->residuals(x, f), 0) << messages();
  EXPECT_NEAR(f[9], 0.0, 1e-12 * p_pa * v_si);
}

// The phase property pairs of a flashed stream whose liquid range starts at the second component:
// the liquid's molecular weight is that of components 2 and 3 at their own fractions of the
// liquid slot, the vapour's that of components 1 to 3.
TEST_F(StrmFixture, PhasePairsOfAComponentRange) {
  auto m = strm({"PHASE=0", "DIST=2,3"});
  auto x = state(*m, 0.0);
  m->last_position();
  const Data d;
  std::vector<double> f(static_cast<std::size_t>(m->sizes().neq), 0.0), g = f;
  ASSERT_EQ(m->residuals(x, f), 0) << messages();
  struct Pair {
    const char* label;
    int mw, comp;
    qr_int first, last;
  };
  for (const Pair& p : {Pair{"vapour", STRM_IDX_VAP_MW, STRM_IDX_VCOMP, 1, 3},
                        Pair{"liquid", STRM_IDX_LIQ_MW, STRM_IDX_LCOMP, 2, 3}}) {
    SCOPED_TRACE(p.label);
    double num = 0.0, den = 0.0;
    for (qr_int i = p.first; i <= p.last; ++i) {
      const double xi = at(x, w(p.comp) + i - 1);
      num += xi * d.cmw[static_cast<std::size_t>(i - 1)];
      den += xi;
    }
    // The row of the pair's molecular weight is the one that moves one for one with it.
    auto moved = x;
    at(moved, w(p.mw)) += 1.0;
    ASSERT_EQ(m->residuals(moved, g), 0);
    std::size_t row = f.size();
    for (std::size_t r = 0; r < f.size(); ++r)
      if (std::fabs(g[r] - f[r] - 1.0) < 1e-12) row = r;
    ASSERT_LT(row, f.size());
    EXPECT_NEAR(f[row], at(x, w(p.mw)) - num / den, 1e-12);
  }
}

// A flashed two-phase stream with free water writes every row; with water outside the distributing
// components the configuration counts the reader's error (the property options' check), which the
// flash block would otherwise meet in every call.
TEST_F(StrmFixture, FlashedStreamWithFreeWaterWritesEveryRow) {
  auto m = strm({"PHASE=0", "NFW=3", "LIST=1,2,5", "DIST=1,3"});
  const auto x = state(*m, 0.0);
  std::vector<double> f(static_cast<std::size_t>(m->sizes().neq), std::nan(""));
  clear(kMessageUnit);
  EXPECT_EQ(m->residuals(x, f), 0) << messages();
  std::size_t unwritten = 0;
  for (double v : f) unwritten += std::isnan(v) ? 1 : 0;
  EXPECT_EQ(unwritten, 0u);
  std::vector<double> gx(x.size(), 0.0), gf(f.size(), 0.0);
  EXPECT_EQ(m->twin(1, x.data(), gx.data(), 1, f.data(), gf.data(), 1), 0);
  kit::Int errors = 0;
  clear(kMessageUnit);
  kit::make({"STRM", "STRM1", "",
             kit::Options::parse({"LIST=1,2,5", "COMPUNIT=1", "PHASE=0", "NFW=3", "DIST=1,2", "LDC=4"})},
            errors);
  EXPECT_EQ(errors, 1);
  EXPECT_NE(messages().find("  water is not a distributing component."), std::string::npos) << messages();
}

struct StrmRowsBoxCase {
  const char* label;
  qr_int code;
  double sg3;  // specific gravity of the third component
  std::vector<std::string> lines;
};

// Each residual box, word for word, one error; the twin writes the same text and counts the same.
TEST_F(StrmFixture, ResidualBoxes) {
  const StrmRowsBoxCase cases[] = {
      {"zero specific gravity",
       5,
       0.0,
       {"  Zero specific gravity provided in model STRM1. ", "  for component number   3.",
        "  Check that the specific gravity is provided in the ", "  ORB initialization file."}},
      {"invalid units",
       13,
       0.8,
       {"  Invalid composition units in model STRM1. ", "  Check the KAV user's manual for valid options."}},
  };
  for (const StrmRowsBoxCase& k : cases) {
    SCOPED_TRACE(k.label);
    // A unit code outside 1 to 12 reaches the rows only from a host: an instance refuses it.
    std::unique_ptr<kit::Instance> m;
    std::unique_ptr<StrmHostCall> host;
    if (k.code >= 1 && k.code <= 12)
      m = strm({"COMPUNIT=" + std::to_string(k.code), "SG=0.9,0.9," + std::to_string(k.sg3)});
    else
      host = std::make_unique<StrmHostCall>(k.code, k.sg3);
    const auto x = m ? state(*m, 0.0) : std::vector<double>(static_cast<std::size_t>(host->nvar), 0.5);
    const qr_int neq = m ? m->sizes().neq : host->neq;
    std::string expected = "\n     " + std::string(box::kError) + "\n\n";
    for (const auto& l : k.lines) expected += "     " + l + "\n";
    expected += "\n     " + std::string(box::kClose) + "\n";
    std::vector<double> f(static_cast<std::size_t>(neq), 9.0);
    clear(kMessageUnit);
    EXPECT_EQ(m ? m->residuals(x, f) : host->res(x.data(), f.data()), 1);
    EXPECT_EQ(messages(), expected);
    EXPECT_EQ(f[6], 9.0);  // the first composition row is not written
    clear(kMessageUnit);
    std::vector<double> gx(x.size(), 0.0), gf(f.size(), 0.0);
    EXPECT_EQ(m ? m->twin(1, x.data(), gx.data(), 1, f.data(), gf.data(), 1)
                : host->twin(x.data(), gx.data(), f.data(), gf.data()),
              1);
    EXPECT_EQ(messages(), expected);
  }
}

// A host's flashed stream specification of components 1, 2, 3 (F, psia) in the clipped form, beside a
// solid of benzene, of the substreams lists given ("MIXED" first) with the solid's list last.
struct ClippedSolidStream {
  qr_int nss, ssrec, ldc = 3, phase = 0, zero = 0, code = 1, lthres = KAV_THERMO_RES_WORDS;
  std::vector<qr_int> ncomp, ids, compunit;
  std::vector<qr_int> gen = std::vector<qr_int>(64, 0);
  std::vector<double> cmw, csg, clmv, kval = std::vector<double>(3), dslot = std::vector<double>(64),
                                      chem = std::vector<double>(64);
  std::vector<double> rec[3], phi[3];
  Options opt;
  double massfac = 1.0, volfac = 1.0 / 60.0, compfac = 1.0;
  qr_logical wsol = 0, extflash = -1;
  qr_int nvar = 0, neq = 0, nnz = 0;
  explicit ClippedSolidStream(const std::vector<std::vector<qr_int>>& lists) {
    nss = static_cast<qr_int>(lists.size()) - 1;
    ssrec = kit::stream_class(nss == 1 ? std::vector<std::string>{"MIXED"}
                                       : std::vector<std::string>{"MIXED", "CISOLID"});
    for (const auto& l : lists) {
      ncomp.push_back(static_cast<qr_int>(l.size()));
      for (qr_int i = 0; i < ldc; ++i) ids.push_back(i < ncomp.back() ? l[static_cast<std::size_t>(i)] : 0);
    }
    compunit.assign(static_cast<std::size_t>(nss), code);
    cmw.assign(static_cast<std::size_t>(ldc * nss), 0.0), csg = cmw, clmv = cmw;
    qr_int errors = 0;
    for (std::size_t at = 0; at < cmw.size(); at += static_cast<std::size_t>(ldc)) {
      qr_int* n = &ncomp[at / static_cast<std::size_t>(ldc)];
      KAV_COMPMW(n, &ids[at], &cmw[at], &errors);
      KAV_COMPSPGR(n, &ids[at], &csg[at], &errors);
      KAV_COMPLMV(n, &ids[at], &clmv[at], &errors);
    }
    for (auto& r : rec) r.assign(static_cast<std::size_t>(lthres), 0.0);
    for (auto& v : phi) v.assign(3, 0.0);
    opt.set(THERMO_OPT_DIST_FIRST, 1);
    opt.set(THERMO_OPT_DIST_LAST, 3);
    gen[GEN_OPT_CLIPPED] = 1;
    KAV_STRMNMZ(&nss, &ssrec, ncomp.data(), ids.data(), opt.data(), &phase, &zero, &zero, &zero, gen.data(), &zero,
                &zero, &zero, compunit.data(), &nvar, &neq, &nnz);
  }
  // The position of the first substream's last variable, and those of every temperature (each
  // block's pressure follows its temperature).
  std::pair<qr_int, std::vector<qr_int>> places() {
    qr_int next = 0;
    KAV_STRMIDX(&next, &nss, &ssrec, ncomp.data(), &phase, &zero, &zero, &zero, &zero, &zero, &zero, gen.data());
    std::vector<qr_int> temps = {STRM_IDX[STRM_IDX_OUT1_TEMP], STRM_IDX[STRM_IDX_SOL_TEMP],
                                 STRM_IDX[STRM_IDX_FEED_TEMP], FLASHENT_IDX[FLASHENT_IDX_VSLOT + FLASHENT_IDX_TEMP],
                                 FLASHENT_IDX[FLASHENT_IDX_LSLOT + FLASHENT_IDX_TEMP]};
    const qr_int last = STRM_IDX[STRM_IDX_OUT1_ZFAC];
    for (qr_int k = 2; k <= nss; ++k) {
      KAV_STRMIDX1(&k, ncomp.data(), &zero, &zero, &zero, gen.data());
      temps.push_back(STRM_IDX[STRM_IDX_OUT_TEMP]);
    }
    return {last, temps};
  }
  qr_int res(const std::vector<double>& x, std::vector<double>& f) {
    qr_int err = 0;
    KAV_STRMRES("STRM1", x.data(), f.data(), &nss, &ssrec, ncomp.data(), ids.data(), &ldc, cmw.data(), csg.data(),
                clmv.data(), opt.data(), &phase, &zero, &zero, &zero, gen.data(), &zero, &zero, compunit.data(),
                &massfac, &volfac, &compfac, &wsol, &extflash, rec[0].data(), rec[1].data(), rec[2].data(),
                phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), dslot.data(), chem.data(), nullptr,
                &kMessageUnit, &err, 5);
    return err;
  }
};

// A flashed stream beside a solid whose class has a second substream: the clipped form takes the
// solid's components (the identifiers after every substream's) out of its fluid phases, never the
// second substream's. That substream lists toluene, a component of the first beside the solid's
// benzene: every row of the same stream without it, at the same values, is a row of the stream
// with it, that substream's rows (after the first's) set aside.
TEST_F(StrmFixture, FlashBesideASolidTakesTheSolidsComponentsWhateverTheClass) {
  ClippedSolidStream one({{1, 2, 3}, {1}}), two({{1, 2, 3}, {2}, {1}});
  ASSERT_GT(two.nvar, one.nvar);
  ASSERT_GT(two.neq, one.neq);
  std::vector<double> x2(static_cast<std::size_t>(two.nvar));
  for (std::size_t i = 0; i < x2.size(); ++i)
    x2[i] = 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1), 1.0);
  for (const qr_int p : two.places().second) {
    ASSERT_TRUE(p >= 1 && p < two.nvar);
    x2[static_cast<std::size_t>(p - 1)] = 150.0, x2[static_cast<std::size_t>(p)] = 60.0;
  }
  const qr_int first = one.places().first, shift = two.nvar - one.nvar;
  std::vector<double> x1(static_cast<std::size_t>(one.nvar));
  for (qr_int p = 1; p <= one.nvar; ++p)
    x1[static_cast<std::size_t>(p - 1)] = x2[static_cast<std::size_t>(p <= first ? p - 1 : p - 1 + shift)];
  std::vector<double> f1(static_cast<std::size_t>(one.neq)), f2(static_cast<std::size_t>(two.neq));
  clear(kMessageUnit);
  ASSERT_EQ(one.res(x1, f1), 0) << messages();
  ASSERT_EQ(two.res(x2, f2), 0) << messages();
  auto same = [](double a, double b) { return std::abs(a - b) <= 1e-12 * std::max(1.0, std::abs(a)); };
  // The first substream's rows lead both; the solid block, the flash block and the phase pairs
  // follow the second substream's rows.
  std::size_t lead = 0;
  while (lead < f1.size() && same(f1[lead], f2[lead])) ++lead;
  std::size_t tail = 0;
  while (tail < f1.size() - lead && same(f1[f1.size() - 1 - tail], f2[f2.size() - 1 - tail])) ++tail;
  EXPECT_EQ(lead + tail, f1.size()) << "rows " << lead << " to " << f1.size() - tail << " of " << f1.size()
                                    << " differ";
}

}  // namespace
}  // namespace qrorb::test
