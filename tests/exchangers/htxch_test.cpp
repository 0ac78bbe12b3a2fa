// The two-side exchanger against independent oracles: its own counts beyond the two sides, the
// packed side copies word for word, the approach map, the FT rows' switch at R = 1, the zone
// targets and their checks, the flow-basis box, a side whose first substream is empty, and the
// two examples solved: the gas's duty from the test's own Peng-Robinson, log mean by hand, FT of
// one shell pass from the textbook formula, UA = Q / (FT LMTD), zone duties adding up.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "exchangers/htxch_example.h"
#include "exchangers/pr_mixture_oracle.h"
#include "hydraulics/section_fixture.h"
#include "kit/component_words.h"
#include "kit/solid_block_start.h"
#include "kit/stream_properties.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "models/exchangers/htxch_internal.h"
#include "models/exchangers/side.h"
#include "qrorb/htxch.h"
#include "qrorb/option_words.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;
using qrorb::test::Configured;
using qrorb::test::kMessageUnit;
using qrorb::test::LabelledState;
namespace ex = qrorb::test::htxch_example;

const std::vector<std::string> kHtxchComponents = {"METHANE", "ETHANE", "PROPANE", "NBUTANE"};

class Htxch : public qrorb::test::HostFixture {
 protected:
  Configured make(const std::vector<std::string>& words) {
    auto c = qrorb::test::word_config("t", "HTXCH", "E1", kHtxchComponents,
                                      {"HOT=METHANE,ETHANE", "COLD=PROPANE,NBUTANE", "HOTPHASE=1", "COLDPHASE=-1"},
                                      words);
    return qrorb::test::configure(c);
  }
};

// One vapour side through the C interface: one substream of two components.
struct SideArgs {
  Int nss = 1, ssrec = 0, ld = 2, phase = 1, nfw = 0, chem = 0, chem_rec = 0, volflag = 0, sat = 0, resist = 0;
  std::vector<Int> ncomp{2, 0}, ids, gen = std::vector<Int>(64, 0), topt;
  SideArgs(const std::vector<Int>& list, Int w) : ids(list), topt(qrorb::kit::default_thermo_options(1, 2)) {
    gen[GEN_OPT_CLIPPED] = w;
  }
};
#define GROUP(s)                                                                                                 \
  &s.nss, &s.ssrec, s.ncomp.data(), s.ids.data(), &s.ld, s.gen.data(), s.topt.data(), &s.phase, &s.nfw, &s.chem, \
      &s.chem_rec, &s.volflag, &s.sat, &s.resist

struct Counts {
  Int v = 0, e = 0, z = 0;
  bool operator==(const Counts&) const = default;
};

// The exchanger's own counts: its sizes less those of the sides.
Counts exchanger_counts(SideArgs& hot, SideArgs& cold, Int ft, Int ucode, bool cold_present = true) {
  if (!cold_present) cold.ncomp[0] = 0;
  Int spec = 0, flow = 1, zone = 0, hb = 2, cb = 2, code_h = 1, code_c = -1;
  Counts all;
  KAV_HTXCHNMZ(GROUP(hot), GROUP(cold), &spec, &flow, &zone, &ft, &ucode, &hb, &cb, hot.ncomp.data(), nullptr,
               hot.ids.data(), &all.v, &all.e, &all.z);
  Counts sides;
  for (auto* s : {&hot, &cold}) {
    if (s->ncomp[0] <= 0) continue;
    const Int* code = s == &hot ? &code_h : &code_c;
    KAV_HX1NMZ(&s->nss, &s->ssrec, s->ncomp.data(), s->ids.data(), s->ncomp.data(), s->ids.data(), &s->ld,
               s->gen.data(), s->topt.data(), &s->phase, &s->nfw, &s->chem, &s->chem_rec, &s->volflag, code, &s->sat,
               &s->resist, &spec, &flow, &zone, s == &hot ? &hb : &cb, &sides.v, &sides.e, &sides.z);
  }
  return {all.v - sides.v, all.e - sides.e, all.z - sides.z};
}

TEST_F(Htxch, OwnCountsBeyondTheSidesAndTheLastPosition) {
  qrorb::test::start_harness_host(kHtxchComponents);
  const auto ids = qrorb::kit::component_ids(qrorb::kit::Options::parse({"C=METHANE,ETHANE"}), "C");
  struct Case {
    Int w, ft, ucode;
    Counts want;
  };
  // W = 1 adds the approach, FT and UA; FT the eight FT rows; the U codes their coefficient
  // variables and correlation row; with W = 0 the FT rows' FT takes a position of its own.
  const Case cases[] = {{1, 1, 0, {17, 14, 48}}, {0, 0, 0, {6, 4, 13}},  {1, 0, 0, {9, 6, 20}},
                        {1, 0, 1, {12, 7, 25}},  {1, 0, 2, {12, 7, 25}}, {1, 0, 3, {14, 7, 28}},
                        {1, 0, 4, {18, 6, 20}},  {0, 0, 1, {9, 5, 19}},  {0, 0, 3, {9, 5, 19}},
                        {0, 0, 4, {15, 4, 13}},  {0, 1, 0, {15, 12, 41}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("W " + std::to_string(c.w) + " FT " + std::to_string(c.ft) + " U code " + std::to_string(c.ucode));
    SideArgs hot(ids, c.w), cold(ids, c.w);
    EXPECT_EQ(exchanger_counts(hot, cold, c.ft, c.ucode), c.want);
    Int p = 0, spec = 0, zone = 0, hb = 2, cb = 2, ft = c.ft, ucode = c.ucode;
    KAV_HTXCHIDX(&p, GROUP(hot), GROUP(cold), hot.ncomp.data(), nullptr, hot.ids.data(), &spec, &zone, &ft, &ucode,
                 &hb, &cb);
    Counts all;
    Int flow = 1;
    KAV_HTXCHNMZ(GROUP(hot), GROUP(cold), &spec, &flow, &zone, &ft, &ucode, &hb, &cb, hot.ncomp.data(), nullptr,
                 hot.ids.data(), &all.v, &all.e, &all.z);
    EXPECT_EQ(p, all.v);
    EXPECT_EQ(HTXCH_BOTH_IDX[28], p);  // the duty is placed last
    if (c.ucode != 4) {
      EXPECT_EQ(HTXCH_BOTH_IDX[14], HTXCH_BOTH_IDX[13]);
    }
    if (c.ucode == 4) {
      EXPECT_EQ(HTXCH_BOTH_IDX[16], HTXCH_BOTH_IDX[14] + 9);  // nine behind U, then the area
    }
    if (c.ft != 1) {
      for (int w = 6; w <= 13; ++w) EXPECT_EQ(HTXCH_BOTH_IDX[w - 1], HTXCH_BOTH_IDX[2]);
    }
  }
  // One side absent: that side alone and the duty.
  SideArgs hot(ids, 1), cold(ids, 1);
  EXPECT_EQ(exchanger_counts(hot, cold, 1, 3, false), (Counts{1, 0, 0}));
  Int p = 0, spec = 0, zone = 0, hb = 2, cb = 2, ft = 1, ucode = 3;
  KAV_HTXCHIDX(&p, GROUP(hot), GROUP(cold), hot.ncomp.data(), nullptr, hot.ids.data(), &spec, &zone, &ft, &ucode, &hb,
               &cb);
  EXPECT_EQ(HTXCH_BOTH_IDX[28], p);
  EXPECT_EQ(HTXCH_BOTH_IDX[28], HTXCH_HOT_IDX[43] + 1);  // right after the hot side's pressure drop
}

TEST_F(Htxch, PackedCopiesWordForWord) {
  qrorb::test::start_harness_host(kHtxchComponents);
  const auto ids = qrorb::kit::component_ids(qrorb::kit::Options::parse({"C=METHANE,ETHANE"}), "C");
  SideArgs hot(ids, 1), cold(ids, 1);
  hot.resist = 1, hot.sat = 0, cold.volflag = 1;
  Int p = 0, spec = 1, zone = 0, hb = 1, cb = 2, ft = 1, ucode = 3;
  KAV_HTXCHIDX(&p, GROUP(hot), GROUP(cold), hot.ncomp.data(), nullptr, hot.ids.data(), &spec, &zone, &ft, &ucode, &hb,
               &cb);
  const std::vector<Int> hot_copy(HTXCH_HOT_IDX, HTXCH_HOT_IDX + 100),
      cold_copy(HTXCH_COLD_IDX, HTXCH_COLD_IDX + 101);
  const int ranges[][2] = {{30, 35}, {42, 69}, {80, 87}, {96, 111}, {118, 133}, {151, 157}, {160, 171}, {174, 180}};
  auto expect_copy = [&](const std::vector<Int>& copy, std::size_t shift, const std::string& what) {
    std::size_t k = shift;
    for (const auto& r : ranges)
      for (int w = r[0]; w <= r[1]; ++w, ++k)
        if (w != 98 || what == "hot") {
          EXPECT_EQ(copy[k], HTXCH_BOTH_IDX[w - 1]) << what << " side word " << w;
        }
  };
  // Each side placed again on its own, from where the exchanger placed it.
  Int q = 0, code = 1, zone_opt = 1;
  KAV_HX1IDX(&q, &hot.nss, &hot.ssrec, hot.ncomp.data(), hot.ids.data(), hot.ncomp.data(), hot.ids.data(), &hot.ld,
             hot.gen.data(), hot.topt.data(), &hot.phase, &hot.nfw, &hot.chem, &hot.chem_rec, &hot.volflag, &code,
             &hot.sat, &hot.resist, &spec, &zone, &hb);
  expect_copy(hot_copy, 0, "hot");
  EXPECT_EQ(hot_copy[44], HTXCH_BOTH_IDX[97]);  // the resistance coefficient: copy word 45
  q = cold_copy[0] - 1, code = -1;
  KAV_HX1IDX(&q, &cold.nss, &cold.ssrec, cold.ncomp.data(), cold.ids.data(), cold.ncomp.data(), cold.ids.data(),
             &cold.ld, cold.gen.data(), cold.topt.data(), &cold.phase, &cold.nfw, &cold.chem, &cold.chem_rec,
             &cold.volflag, &code, &cold.sat, &cold.resist, &spec, &zone, &cb);
  EXPECT_EQ(cold_copy[0], HTXCH_BOTH_IDX[29]);  // the cold side's first position
  expect_copy(cold_copy, 1, "cold");
  // The copy back: side word 31 is hot word 2 and cold word 3.
  Int side = 1;
  KAV_HTXCH_COPY_COMMON(&side);
  EXPECT_EQ(HTXCH_BOTH_IDX[30], hot_copy[1]);
  EXPECT_EQ(HTXCH_BOTH_IDX[63], hot_copy[28]);
  side = -1;
  KAV_HTXCH_COPY_COMMON(&side);
  EXPECT_EQ(HTXCH_BOTH_IDX[30], cold_copy[2]);
  EXPECT_EQ(HTXCH_BOTH_IDX[95], cold_copy[43]);
  (void)zone_opt;
}

TEST(HtxchApproach, MappedBelowTheThresholdAndItsDerivative) {
  struct Case {
    double d, thr, want, slope;
  };
  // Below the threshold thr / (2 - d / thr), slope 1 / (2 - d / thr)^2; at or above it, or with
  // no threshold, d itself.
  const Case cases[] = {{-5.0, 10.0, 4.0, 0.16},
                        {12.0, 10.0, 12.0, 1.0},
                        {10.0, 10.0, 10.0, 1.0},
                        {-5.0, 0.0, -5.0, 1.0},
                        {0.0, 10.0, 5.0, 0.25}};
  for (const Case& c : cases) {
    double out = 0.0;
    KAV_HTXCHMAPP(&c.d, &c.thr, &out);
    EXPECT_DOUBLE_EQ(out, c.want) << c.d << " " << c.thr;
    const Int g_p = 1, ld = 1;
    const double gd = 1.0;
    double twin = 0.0, gout = 0.0;
    G_KAV_HTXCHMAPP(&g_p, &c.d, &gd, &ld, &c.thr, &twin, &gout);
    EXPECT_EQ(twin, out);
    EXPECT_DOUBLE_EQ(gout, c.slope) << c.d << " " << c.thr;
  }
}

// The FT rows 4 and 8 at a state: the equal-capacity forms exactly at R = 1.0, the general forms one
// unit in the last place above and for a value that is not a number.
TEST_F(Htxch, FtRowsSwitchExactlyAtOne) {
  Configured c = make({"W=1", "FT=1"});
  ASSERT_EQ(c.errors, 0);
  LabelledState s(*c.instance, 0.5);
  const double P = 0.3, N = 2.0, X = 1.1, P1 = 0.2, S = 1.5, ft = 0.9, l1 = 0.4, l2 = 0.7;
  s["FT.P"] = P, s["FT.N"] = N, s["FT.X"] = X, s["FT.P1"] = P1, s["FT.S"] = S, s["FT"] = ft;
  s["FT.LN1"] = l1, s["FT.LN2"] = l2;
  const Int neq = c.instance->sizes().neq;
  // The exchanger's rows end: approach, two differences, the eight FT rows, log mean, UA, duty.
  const std::size_t row4 = static_cast<std::size_t>(neq - 14 + 6), row8 = static_cast<std::size_t>(neq - 14 + 10);
  for (double R : {1.0, std::nextafter(1.0, 2.0), std::numeric_limits<double>::quiet_NaN()}) {
    s["FT.R"] = R;
    std::vector<double> f(static_cast<std::size_t>(neq));
    c.instance->residuals(s.x.data(), f.data());
    if (R == 1.0) {
      EXPECT_DOUBLE_EQ(f[row4], P1 * (P - P * N + N) - P);
      EXPECT_DOUBLE_EQ(f[row8], (1.0 - P1) * ft * l2 - 1.4142135623730951 * P1);
    } else if (std::isnan(R)) {
      EXPECT_TRUE(std::isnan(f[row4]));
      EXPECT_TRUE(std::isnan(f[row8]));
    } else {
      EXPECT_DOUBLE_EQ(f[row4], P1 * (X - R) + 1.0 - X);
      EXPECT_DOUBLE_EQ(f[row8], (1.0 - R) * ft * l2 - S * l1);
    }
  }
}

// At R = 1 the equal-capacity closed forms solve the FT rows 3 to 8: P1 = P / (N - N P + P),
// S = sqrt(2), the two logarithms, and FT = sqrt(2) P1 / ((1 - P1) ln((2 - P1 (2 - S)) / (2 - P1 (2 + S)))).
TEST_F(Htxch, FtRowsAtEqualCapacitiesVanishOnTheClosedForms) {
  Configured c = make({"W=1", "FT=1"});
  LabelledState s(*c.instance, 0.5);
  const double P = 0.3, N = 2.0, S = std::sqrt(2.0);
  const double P1 = P / (N - N * P + P), X = std::pow((1.0 - P) / (1.0 - P), 1.0 / N);
  const double l1 = std::log((1.0 - P1) / (1.0 - P1)), l2 = std::log((2.0 - P1 * (2.0 - S)) / (2.0 - P1 * (2.0 + S)));
  s["FT.R"] = 1.0, s["FT.P"] = P, s["FT.N"] = N, s["FT.X"] = X, s["FT.P1"] = P1, s["FT.S"] = S;
  s["FT.LN1"] = l1, s["FT.LN2"] = l2, s["FT"] = S * P1 / ((1.0 - P1) * l2);
  const Int neq = c.instance->sizes().neq;
  std::vector<double> f(static_cast<std::size_t>(neq));
  c.instance->residuals(s.x.data(), f.data());
  for (Int r = neq - 14 + 5; r <= neq - 14 + 10; ++r) EXPECT_NEAR(f[static_cast<std::size_t>(r)], 0.0, 1e-15) << r;
}

// A row of the twin's Jacobian whose only entries are the labels given (with their slopes).
std::size_t row_of(qrorb::kit::Instance& m, const std::vector<double>& x,
                   const std::vector<std::pair<std::string, double>>& entries) {
  Int errors = 0;
  const auto J = qrorb::test::twin_jacobian(m, x, errors);
  LabelledState s(m);
  for (std::size_t r = 0; r < J.size(); ++r) {
    bool all = true;
    std::size_t count = 0;
    for (const auto& [label, slope] : entries) {
      const Int v = s.position(label);
      all = all && v > 0 && std::fabs(J[r][static_cast<std::size_t>(v - 1)] - slope) < 1e-12;
    }
    for (double d : J[r]) count += d != 0.0 ? 1 : 0;
    if (all && count == entries.size()) return r;
  }
  ADD_FAILURE() << "no such row";
  return 0;
}

const std::vector<std::string> kOneZone = {"ZONE=1,1,3,0,0,0,0", "ZONES=0,1,1,0", "HOTREF=0,1,2",
                                           "COLDREF=0,1,2",      "ZONEREF=1",     "POINTREF=1"};

TEST_F(Htxch, ZoneTargetsInEqualStepsAndThePressureRowAtZeroDuty) {
  Configured c = make(kOneZone);
  ASSERT_EQ(c.errors, 0);
  LabelledState s(*c.instance, 0.5);
  s["DUTY"] = 10.0, s["HOT.PROFILE.Q(2)"] = 0.0;
  s["HOT.IN.P"] = 100.0, s["HOT.OUT.P"] = 90.0, s["HOT.PROFILE.P(2)"] = 97.0;
  // M = 3, Q = 10: the middle point's target is 5.
  const std::size_t duty_row = row_of(*c.instance, s.x, {{"HOT.PROFILE.Q(2)", 1.0}, {"DUTY", -0.5}});
  std::vector<double> f(static_cast<std::size_t>(c.instance->sizes().neq));
  EXPECT_EQ(c.instance->residuals(s.x.data(), f.data()), 0);
  EXPECT_DOUBLE_EQ(f[duty_row], -5.0);
  // At zero duty the pressure is linear in the point index: 100 - 10 / 2.
  s["DUTY"] = 0.0;
  EXPECT_EQ(c.instance->residuals(s.x.data(), f.data()), 0);
  const std::size_t p_row = row_of(*c.instance, s.x,
                                   {{"HOT.PROFILE.P(2)", 1.0}, {"HOT.IN.P", -0.5}, {"HOT.OUT.P", -0.5}});
  EXPECT_DOUBLE_EQ(f[p_row], 97.0 - 95.0);
}

// Mixing and chemistry words the entry points cannot take: refused with the word named, before
// anything is laid out (one mixing table for both sides, one chemistry record for the instance).
TEST_F(Htxch, MixingAndChemistryWordsTheEntryPointsCannotTakeAreRefused) {
  const std::string classes = "CLASSES=1,3";
  const struct {
    std::vector<std::string> words;
    const char* named;
  } cases[] = {
      {{"HOTMIX=101"}, "option HOTMIX"},
      {{"COLDMIX=-1"}, "option COLDMIX"},
      {{"HOTMIX=2", "COLDMIX=2"}, "options HOTMIX and COLDMIX"},
      {{"HOTMIX=2", "COLDMIX=1", "COLD=METHANE,ETHANE", "COLDPHASE=1"}, "options HOTMIX and COLDMIX"},
      {{"HOTCHEM=2"}, "option HOTCHEM"},
      {{classes}, "option CLASSES"},
      {{"HOTCHEM=1", "COLDCHEM=1", "COLD=PROPANE", classes}, "options HOTCHEM and COLDCHEM"},
  };
  for (const auto& c : cases) {
    std::string what;
    try {
      make(c.words);
    } catch (const qrorb::kit::OptionError& e) {
      what = e.what();
    }
    EXPECT_EQ(what.rfind(c.named, 0), 0u) << c.named << ": " << what;
  }
  // The same components and inlet count on both sides: one table serves both.
  EXPECT_NO_THROW(make({"HOTMIX=1", "COLDMIX=1", "COLD=METHANE,ETHANE", "COLDPHASE=1"}));
}

TEST_F(Htxch, InvalidZoneRecordsCountAsNoneWithABox) {
  struct Case {
    const char* what;
    std::vector<std::string> words;
  };
  // The valid record with a word replaced.
  auto with = [](std::vector<std::string> w, const std::string& word) {
    const std::string name = word.substr(0, word.find('='));
    std::erase_if(w, [&](const std::string& x) { return x.substr(0, x.find('=')) == name; });
    w.push_back(word);
    return w;
  };
  const std::vector<Case> cases = {
      {"one profile point", with(kOneZone, "ZONE=1,1,1,0,0,0,0")},
      {"points that do not add up to P", with(kOneZone, "ZONE=1,2,3,0,0,0,0")},
      {"a special point at the inlet", with(kOneZone, "ZONE=1,1,3,1,0,0,0")},
      {"a coefficient index of 10", with(with(kOneZone, "ZONES=10,1,1,0"), "UCODE=4")},
      {"a coefficient index without U code 4", with(kOneZone, "ZONES=1,1,1,0")},
      {"an end code of 3 before P", with(with(kOneZone, "ZONE=1,2,3,2,0,0,0"), "ZONES=0,1,1,3;0,2,2,0")},
      {"an end code naming no special point", with(with(kOneZone, "ZONE=1,2,3,0,0,0,0"), "ZONES=0,1,1,1;0,2,2,0")},
      {"mode 0 with an interior point no side marks", with(kOneZone, "ZONE=0,1,3,0,0,0,0")},
      {"hot reference values falling", with(kOneZone, "HOTREF=0,2,1")},
      {"zone reference duties from 0", with(kOneZone, "ZONEREF=0")},
      {"reference tables outside the work array", with(kOneZone, "ZONEB=3999999")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<std::string> plain = k.words;
    std::erase_if(plain, [](const std::string& w) { return w.starts_with("ZONE") || w.find("REF=") != w.npos; });
    const qrorb::kit::Sizes base = make(plain).instance->sizes();
    clear(kMessageUnit);
    Configured c = make(k.words);
    EXPECT_EQ(c.instance->sizes(), base);
    EXPECT_EQ(c.instance->last_position(), base.nvar);
    std::vector<double> f(static_cast<std::size_t>(base.neq));
    EXPECT_EQ(c.instance->residuals(c.states.front().x.data(), f.data()), 1);
    EXPECT_NE(messages().find("is not valid"), std::string::npos) << messages();
    EXPECT_NE(messages().find("\"E1\""), std::string::npos);
  }
  Configured ok = make(kOneZone);
  EXPECT_GT(ok.instance->sizes().nvar, make({}).instance->sizes().nvar);
}

// A solid blended into the outlet fills the MIXED substream's enthalpy and volume rows from the
// first substream's outlet: with another substream first, a box and one error per evaluation.
TEST_F(Htxch, ASolidOnASideWhoseFirstSubstreamIsNotMixedIsRefused) {
  auto with_solid = [](const std::string& cls, const std::string& lists) {
    return qrorb::test::configure(qrorb::test::word_config(
        "t", "HTXCH", "E1", {"METHANE", "ETHANE", "WATER", "PROPANE"},
        {"HOTCLASS=" + cls, "HOT=" + lists, "HOTSOLID=WATER", "HOTPHASE=1", "COLD=PROPANE", "COLDPHASE=-1"}, {}));
  };
  const std::string box = "       The hot side carries a solid, but its first\n       substream is not \"MIXED\".\n";
  for (const bool mixed_first : {false, true}) {
    SCOPED_TRACE(mixed_first ? "MIXED first" : "CISOLID first");
    Configured c = mixed_first ? with_solid("MIXED,CISOLID", "METHANE,ETHANE,WATER;WATER")
                               : with_solid("CISOLID,MIXED", "WATER;METHANE,ETHANE,WATER");
    ASSERT_EQ(c.errors, 0);
    std::vector<double> f(static_cast<std::size_t>(c.instance->sizes().neq));
    clear(kMessageUnit);
    const Int errors = c.instance->residuals(c.states.front().x.data(), f.data());
    EXPECT_EQ(messages().find(box) != std::string::npos, !mixed_first) << messages();
    if (!mixed_first) {
      EXPECT_GE(errors, 1);
    }
  }
}

// The hot side's inlet (250 F, 66 psia) and outlet (240 F, 60 psia) of methane, ethane and water
// at fractions z.
void set_hot_gas(LabelledState& s, const std::vector<double>& z) {
  const std::vector<std::string> names{"METHANE", "ETHANE", "WATER"};
  for (std::size_t i = 0; i < z.size(); ++i)
    s["HOT.IN.X(" + names[i] + ")"] = s["HOT.OUT.X(" + names[i] + ")"] = z[i];
  s["HOT.IN.T"] = 250.0, s["HOT.IN.P"] = 66.0, s["HOT.OUT.T"] = 240.0, s["HOT.OUT.P"] = 60.0;
}

// Every one-phase state of a side carrying a solid holds the blend of its fluid's enthalpy and
// volume and the solid's at the solid's share, its fluid the one the solid leaves (the
// hydrocarbons beside the ice, as the side's flash blocks split them): the outlet, whether its
// inlet is given or mixed from inlets (where the mixing block writes the solid's own rows on the
// mixed stream), the mixed stream itself, and a saturation state without a flash block. At a
// state whose solid block is the solid at the inlet's state, each such enthalpy and volume row
// holds, with the fluid's less the solid's value as its slope in the solid's share. With the
// whole composition called as the fluid (the water counted as a vapour beside its ice) the
// outlet's and the mixed stream's enthalpy rows stood 17,400 Btu/lbmol off here, and the
// saturation state's left the solid out.
TEST_F(Htxch, OnePhaseStatesBlendTheFluidTheirSolidLeaves) {
  struct Case {
    std::vector<std::string> words;
    std::string state;  // the state's words: its temperature, pressure, enthalpy and volume
    Int phase;
    double t, p;
  };
  for (const Case& k : std::vector<Case>{{{"HOTMIX=0"}, "HOT.OUT.", 1, 240.0, 60.0},
                                         {{"HOTMIX=1"}, "HOT.OUT.", 1, 240.0, 60.0},
                                         {{"HOTMIX=1"}, "HOT.IN.", 1, 250.0, 66.0},
                                         {{"HOTMIX=1", "HOTMIXPHASE=-1"}, "HOT.IN.", -1, 250.0, 66.0},
                                         {{"HOTSAT=2"}, "HOT.SAT.", 1, 230.0, 60.0}}) {
    SCOPED_TRACE(k.words.back() + " " + k.state);
    std::vector<std::string> words = {"HOT=METHANE,ETHANE,WATER", "HOTSOLID=WATER", "HOTPHASE=1", "COLD=PROPANE",
                                      "COLDPHASE=-1"};
    words.insert(words.end(), k.words.begin(), k.words.end());
    Configured c = qrorb::test::configure(
        qrorb::test::word_config("t", "HTXCH", "E1", {"METHANE", "ETHANE", "WATER", "PROPANE"}, words, {}));
    ASSERT_EQ(c.errors, 0);
    LabelledState s(*c.instance, 0.5);
    const std::vector<Int> ids{1, 2, 3};
    const std::vector<double> z{0.35, 0.22, 0.43};
    set_hot_gas(s, z);
    s[k.state + "T"] = k.t, s[k.state + "P"] = k.p;
    const std::vector<Int>& topt = *c.instance->side_thermo_options("HOT");
    const qrorb::kit::SolidBlockState ice = qrorb::kit::solid_block_state(topt, {3}, ids, z, 1.0, 250.0, 66.0);
    s["HOT.SOLID.FRAC"] = ice.frac, s["HOT.SOLID.T"] = 250.0, s["HOT.SOLID.P"] = 66.0;
    s["HOT.SOLID.H"] = ice.h, s["HOT.SOLID.V"] = ice.v;
    const qrorb::kit::FluidPart fluid = qrorb::kit::fluid_without_solid({3}, ids, z);
    ASSERT_EQ(fluid.z[2], 0.0);
    Int err = 0;
    const auto [h, v] = qrorb::kit::phase_properties(topt, k.phase, ids, fluid.z, k.t, k.p, err);
    ASSERT_EQ(err + ice.errors, 0);
    s[k.state + "H"] = ice.blend_h(h), s[k.state + "V"] = ice.blend_v(v);
    Int errors = 0;
    const auto J = qrorb::test::twin_jacobian(*c.instance, s.x, errors);
    std::vector<double> f(static_cast<std::size_t>(c.instance->sizes().neq));
    errors += c.instance->residuals(s.x.data(), f.data());
    ASSERT_EQ(errors, 0);
    const auto t = static_cast<std::size_t>(s.position(k.state + "T") - 1);
    const auto share = static_cast<std::size_t>(s.position("HOT.SOLID.FRAC") - 1);
    for (const auto& [word, fluid_value, solid] : {std::tuple{"H", h, ice.h}, std::tuple{"V", v, ice.v}}) {
      const std::string state = k.state + word;
      const auto own = static_cast<std::size_t>(s.position(state) - 1);
      std::size_t rows = 0;
      for (std::size_t r = 0; r < J.size(); ++r)
        if (J[r][own] == 1.0 && J[r][t] != 0.0) {
          ++rows;
          EXPECT_NEAR(f[r], 0.0, 1e-9 * std::abs(s[state])) << word;
          EXPECT_NEAR(J[r][share], fluid_value - solid, 1e-9 * std::abs(fluid_value - solid)) << word;
        }
      EXPECT_EQ(rows, 1u) << word;
    }
  }
}

// A one-phase saturation state beside the side's solid blends the solid in its enthalpy and
// volume rows (the solid's share and its property in each): the side counts those four entries
// with the state's own. The nonzeros the twin finds in the rows that meet the saturation state's
// words stay within what the saturation point adds to NNZ (19 found of 21; without the four, 17).
TEST_F(Htxch, OnePhaseSaturationStateBesideASolidCountsItsBlend) {
  const std::vector<std::string> base = {"HOT=METHANE,ETHANE,WATER", "HOTSOLID=WATER", "HOTPHASE=1", "COLD=PROPANE",
                                         "COLDPHASE=-1"};
  auto with = [&](const std::vector<std::string>& more) {
    std::vector<std::string> words = base;
    words.insert(words.end(), more.begin(), more.end());
    return qrorb::test::configure(
        qrorb::test::word_config("t", "HTXCH", "E1", {"METHANE", "ETHANE", "WATER", "PROPANE"}, words, {}));
  };
  Configured c = with({"HOTSAT=2"});
  const Configured plain = with({});
  ASSERT_EQ(c.errors + plain.errors, 0);
  const Int counted = c.instance->sizes().nnz - plain.instance->sizes().nnz;
  LabelledState s(*c.instance, 0.5);
  const std::vector<Int> ids{1, 2, 3};
  const std::vector<double> z{0.35, 0.22, 0.43};
  set_hot_gas(s, z);
  s["HOT.SAT.T"] = 230.0, s["HOT.SAT.P"] = 60.0;
  const std::vector<Int>& topt = *c.instance->side_thermo_options("HOT");
  const qrorb::kit::SolidBlockState ice = qrorb::kit::solid_block_state(topt, {3}, ids, z, 1.0, 250.0, 66.0);
  ASSERT_EQ(ice.errors, 0);
  s["HOT.SOLID.FRAC"] = ice.frac, s["HOT.SOLID.T"] = 250.0, s["HOT.SOLID.P"] = 66.0;
  s["HOT.SOLID.H"] = ice.h, s["HOT.SOLID.V"] = ice.v;
  Int errors = 0;
  const auto J = qrorb::test::twin_jacobian(*c.instance, s.x, errors);
  ASSERT_EQ(errors, 0);
  const std::vector<std::string> labels = c.instance->labels();
  std::vector<std::size_t> sat;
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (labels[i].rfind("HOT.SAT.", 0) == 0) sat.push_back(i);
  ASSERT_FALSE(sat.empty());
  const auto share = static_cast<std::size_t>(s.position("HOT.SOLID.FRAC") - 1);
  Int found = 0, blended = 0;
  for (const std::vector<double>& row : J) {
    if (std::none_of(sat.begin(), sat.end(), [&](std::size_t i) { return row[i] != 0.0; })) continue;
    found += static_cast<Int>(std::count_if(row.begin(), row.end(), [](double d) { return d != 0.0; }));
    if (row[share] != 0.0) ++blended;
  }
  EXPECT_EQ(blended, 2);
  EXPECT_LE(found, counted);
}

TEST_F(Htxch, FlowBasisOutsideOneToThreeReadsTheTotalMoleFlow) {
  Configured c = make({"UCODE=1", "HOTBASIS=0"});
  LabelledState s(*c.instance, 0.5);
  s["U"] = 2.0, s["U.REF"] = 3.0, s["U.HOT_EXPO"] = 0.8, s["U.HOT_REF"] = 4.0, s["HOT.OUT.FLOW"] = 5.0;
  std::vector<double> f(static_cast<std::size_t>(c.instance->sizes().neq));
  clear(kMessageUnit);
  EXPECT_EQ(c.instance->residuals(s.x.data(), f.data()), 1);
  EXPECT_NE(messages().find("flow basis 0"), std::string::npos) << messages();
  // The correlation row, last: U (F_ref)^a - U_ref F^a with F the side's mole flow.
  EXPECT_DOUBLE_EQ(f.back(), 2.0 * std::pow(4.0, 0.8) - 3.0 * std::pow(5.0, 0.8));
}

TEST_F(Htxch, SolvedExampleAgainstLogMeanAndOneShellPassByHand) {
  auto cfg = qrorb::test::word_config("e", "HTXCH", "E1", ex::kComponents, {}, ex::words());
  cfg.states = ex::kStates;
  Configured c = qrorb::test::configure(cfg);
  bool converged = false;
  const auto x = qrorb::test::section::solve(c.instance, c.states.front().x, ex::fixed(), converged);
  ASSERT_TRUE(converged);
  LabelledState s(*c.instance);
  s.x = x;
  const double thi = s["HOT.IN.T"], tho = s["HOT.OUT.T"], tci = s["COLD.IN.T"], tco = s["COLD.OUT.T"];
  const double d1 = thi - tco, d2 = tho - tci, lm = (d1 - d2) / std::log(d1 / d2);
  EXPECT_NEAR(s["DT1"], d1, 1e-9);
  EXPECT_NEAR(s["DT2"], d2, 1e-9);
  const double R = (thi - tho) / (tco - tci), P = (tco - tci) / (thi - tci), S = std::sqrt(R * R + 1.0);
  const double ft = S * std::log((1.0 - P) / (1.0 - R * P)) /
                    ((R - 1.0) * std::log((2.0 - P * (R + 1.0 - S)) / (2.0 - P * (R + 1.0 + S))));
  EXPECT_NEAR(s["FT"], ft, 1e-9 * ft);
  EXPECT_NEAR(s["LMTD"], lm * ft, 1e-9 * lm);  // with W = 1 the log mean carries FT
  const double q = s["DUTY"];
  EXPECT_NEAR(s["UA"], q / (ft * lm) / 1e-6, 1e-8 * s["UA"]);
  // Each side's energy: the duty is the flow times the enthalpy change (factor 1e-6), the gas's
  // from the test's own Peng-Robinson (J/mol into Btu/lbmol: 2.326).
  const qrorb::test::pr_mixture::Vapour gas({"METHANE", "ETHANE", "PROPANE"},
                                            {s["HOT.IN.X(METHANE)"], s["HOT.IN.X(ETHANE)"], s["HOT.IN.X(PROPANE)"]});
  using qrorb::test::steam::kelvin, qrorb::test::steam::pascal;
  const double dh = gas.difference(kelvin(thi), pascal(s["HOT.IN.P"]), kelvin(tho), pascal(s["HOT.OUT.P"])) / 2.326;
  // The two agree to some 3e-6: the oracle's constants and unit factors are its own.
  EXPECT_NEAR(q, 1e-6 * s["HOT.IN.FLOW"] * dh, 1e-5 * q);
  EXPECT_NEAR(q, 1e-6 * s["HOT.IN.FLOW"] * (s["HOT.IN.H"] - s["HOT.OUT.H"]), 1e-8 * q);
  EXPECT_NEAR(q, 1e-6 * s["COLD.IN.FLOW"] * (s["COLD.OUT.H"] - s["COLD.IN.H"]), 1e-8 * q);
  EXPECT_GT(s["COLD.FLASH.VFRAC"], 0.0);  // the cold side boils
}

TEST_F(Htxch, SolvedZonesAddUpAndEachIntervalRatesItsDuty) {
  auto cfg = qrorb::test::word_config("z", "HTXCH", "E1", ex::kComponents, {}, ex::zone_words());
  cfg.states = ex::kZoneStates;
  Configured c = qrorb::test::configure(cfg);
  bool converged = false;
  const auto x = qrorb::test::section::solve(c.instance, c.states.front().x, ex::zone_fixed(), converged);
  ASSERT_TRUE(converged);
  LabelledState s(*c.instance);
  s.x = x;
  double sum = 0.0, area = 0.0;
  for (int k = 1; k <= 3; ++k) {
    const std::string n = "(" + std::to_string(k) + ")";
    sum += s["ZONE.DUTY" + n];
    area += s["ZONE.AREA" + n];
    const double a = s["ZONE.DT(" + std::to_string(k - 1) + ")"], b = s["ZONE.DT" + n];
    const double lm = (a - b) / std::log(a / b);
    EXPECT_NEAR(s["ZONE.LMTD" + n], lm, 1e-9 * lm);
    EXPECT_NEAR(s["ZONE.Q" + n], 1e-6 * s["U"] * s["ZONE.AREA" + n] * lm, 1e-9);
  }
  EXPECT_NEAR(sum, s["DUTY"], 1e-12);
  EXPECT_NEAR(area, s["AREA"], 1e-9);
  // The first zone ends at the hot side's special point, the second at the cold side's.
  EXPECT_NEAR(s["ZONE.DUTY(1)"], s["HOT.PROFILE.Q(2)"], 1e-9);
  EXPECT_NEAR(s["ZONE.DUTY(1)"] + s["ZONE.DUTY(2)"], s["DUTY"] - s["COLD.PROFILE.Q(2)"], 1e-9);
  EXPECT_NEAR(s["HOT.PROFILE.T(2)"], 82.0, 1e-6);
}

}  // namespace

namespace {

// A substream without components has no block, count or rows: a class of two substreams whose
// second is empty sizes and places the side as the first alone.
TEST_F(Htxch, SubstreamWithoutComponentsHasNoBlock) {
  qrorb::test::start_harness_host(kHtxchComponents);
  const auto ids = qrorb::kit::component_ids(qrorb::kit::Options::parse({"C=METHANE,ETHANE"}), "C");
  const Int two_class = qrorb::kit::stream_class({"MIXED", "CISOLID"});
  struct Run {
    Counts sizes;
    Int last = 0;
  };
  auto run = [&](Int nss, Int ssrec) {
    SideArgs s(ids, 1);
    s.nss = nss, s.ssrec = ssrec;
    s.ncomp.assign(static_cast<std::size_t>(nss + 1), 0);
    s.ncomp[0] = 2;
    s.ids.resize(static_cast<std::size_t>(s.ld * (nss + 1)), 0);
    s.gen[GEN_OPT_STD_VOLUME] = 1;
    Int code = 1, spec = 1, flow = 1, zone = 0, basis = 3;
    Run r;
    KAV_HX1NMZ(&s.nss, &s.ssrec, s.ncomp.data(), s.ids.data(), s.ncomp.data(), s.ids.data(), &s.ld, s.gen.data(),
               s.topt.data(), &s.phase, &s.nfw, &s.chem, &s.chem_rec, &s.volflag, &code, &s.sat, &s.resist, &spec,
               &flow, &zone, &basis, &r.sizes.v, &r.sizes.e, &r.sizes.z);
    KAV_HX1IDX(&r.last, &s.nss, &s.ssrec, s.ncomp.data(), s.ids.data(), s.ncomp.data(), s.ids.data(), &s.ld,
               s.gen.data(), s.topt.data(), &s.phase, &s.nfw, &s.chem, &s.chem_rec, &s.volflag, &code, &s.sat,
               &s.resist, &spec, &zone, &basis);
    return r;
  };
  const Run one = run(1, 0), two = run(2, two_class);
  EXPECT_EQ(two.sizes, one.sizes);
  EXPECT_EQ(two.last, one.last);
  EXPECT_EQ(one.last, one.sizes.v);
}

// An empty first substream: the second, the first with components, is the outlet's first, so
// the side has the sizes, last position and rows of that substream alone. Keyed on substream 1,
// the second would get two rows tying its temperature and pressure to themselves.
TEST_F(Htxch, EmptyFirstSubstreamSideIsTheFilledOneAlone) {
  qrorb::test::start_harness_host(kHtxchComponents);
  const auto ids = qrorb::kit::component_ids(qrorb::kit::Options::parse({"C=METHANE,ETHANE"}), "C");
  struct Run {
    Counts sizes;
    Int last = 0, ierr = 0;
    std::vector<double> f;
  };
  auto run = [&](const std::vector<std::string>& names, Int filled) {
    SideArgs s(ids, 1);
    s.nss = static_cast<Int>(names.size()), s.ssrec = qrorb::kit::stream_class(names);
    s.ncomp.assign(static_cast<std::size_t>(s.nss + 1), 0);
    s.ncomp[static_cast<std::size_t>(filled - 1)] = 2;
    s.ids.assign(static_cast<std::size_t>(s.ld * (s.nss + 1)), 0);
    std::copy(ids.begin(), ids.end(), s.ids.begin() + (filled - 1) * s.ld);
    Int code = 1, spec = 0, flow = 1, zone = 0, basis = 2, row = 0;
    Run r;
    KAV_HX1NMZ(&s.nss, &s.ssrec, s.ncomp.data(), s.ids.data(), s.ncomp.data(), s.ids.data(), &s.ld, s.gen.data(),
               s.topt.data(), &s.phase, &s.nfw, &s.chem, &s.chem_rec, &s.volflag, &code, &s.sat, &s.resist, &spec,
               &flow, &zone, &basis, &r.sizes.v, &r.sizes.e, &r.sizes.z);
    KAV_HX1IDX(&r.last, &s.nss, &s.ssrec, s.ncomp.data(), s.ids.data(), s.ncomp.data(), s.ids.data(), &s.ld,
               s.gen.data(), s.topt.data(), &s.phase, &s.nfw, &s.chem, &s.chem_rec, &s.volflag, &code, &s.sat,
               &s.resist, &spec, &zone, &basis);
    namespace hx = qrorb::exchangers;
    hx::set_word(hx::kDuty, r.last + 1);  // the exchanger places the duty
    std::vector<double> x(static_cast<std::size_t>(r.last) + 1);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.5 + 0.01 * static_cast<double>(i);
    for (int w : {hx::kInTemp, hx::kOutTemp}) x[static_cast<std::size_t>(hx::B(w) - 1)] = 300.0;
    for (int w : {hx::kInPres, hx::kOutPres}) x[static_cast<std::size_t>(hx::B(w) - 1)] = 50.0;
    r.f.assign(static_cast<std::size_t>(r.sizes.e) + 1, -7.0);
    std::vector<double> rec_l(64), rec_v(64), rec_w(64), phi(8), phi_v(8), phi_w(8), kval(8), dslot(4), chem(64);
    const qr_logical ff1 = 0, ff2 = -1;
    const double pf = 1.0, mf = 1.0, vf = 1.0, df = 1.0;
    const Int zone_opt = 1, lun = kMessageUnit;
    KAV_HX1RES("E1", x.data(), r.f.data(), &row, &s.nss, &s.ssrec, s.ncomp.data(), s.ids.data(), &s.ld, s.gen.data(),
               s.topt.data(), &s.phase, &s.nfw, &s.chem, &s.chem_rec, &ff1, &ff2, &s.volflag, &code, &s.sat,
               &s.resist, &spec, &zone_opt, &zone, &basis, &pf, &mf, &vf, &df, rec_l.data(), rec_v.data(),
               rec_w.data(), phi.data(), phi_v.data(), phi_w.data(), kval.data(), dslot.data(), chem.data(), nullptr,
               &lun, &r.ierr, 2);
    EXPECT_EQ(row, r.sizes.e);
    return r;
  };
  const Run alone = run({"MIXED"}, 1), second = run({"CISOLID", "MIXED"}, 2);
  EXPECT_EQ(second.sizes, alone.sizes);
  EXPECT_EQ(second.last, alone.last);
  EXPECT_EQ(second.ierr, 0);
  EXPECT_EQ(second.f, alone.f);
  EXPECT_EQ(second.f.back(), -7.0);
}

// Saturation codes below 0 add nothing: no block in the sizes, positions or rows.
TEST_F(Htxch, SaturationBlockOnlyForCodesAboveZero) {
  const Configured plain = make({"COLDPHASE=0"}), negative = make({"COLDPHASE=0", "COLDSAT=-1"});
  EXPECT_EQ(negative.instance->sizes(), plain.instance->sizes());
  EXPECT_EQ(negative.instance->last_position(), plain.instance->sizes().nvar);
  const Int neq = negative.instance->sizes().neq;
  std::vector<double> f(static_cast<std::size_t>(neq) + 1, std::numeric_limits<double>::quiet_NaN());
  f.back() = -7.0;
  EXPECT_EQ(negative.instance->residuals(negative.states.front().x.data(), f.data()), 0);
  for (Int i = 0; i < neq; ++i) EXPECT_FALSE(std::isnan(f[static_cast<std::size_t>(i)])) << "row " << i + 1;
  EXPECT_EQ(f.back(), -7.0);
}

}  // namespace
