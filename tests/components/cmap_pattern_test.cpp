// The component mapper's pattern when it skews: every knot in every skew row (a structure probed at
// one state holds only the knots of the interval each skew temperature falls in), and exactly the
// nonzeros its sizes state; with a flashed outlet also every side of the flash block's kinks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "kit/families.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class CmapPatternTest : public HostFixture {};

TEST_F(CmapPatternTest, SkewRowsHoldEveryKnot) {
  for (const std::vector<std::string>& words : {std::vector<std::string>{"IN=2", "OUT=2", "NKNOT=3"},
                                                std::vector<std::string>{"IN=1,2,3", "OUT=1,2,3", "NKNOT=4"}}) {
    SCOPED_TRACE(words.back());
    start_harness_host({"PROPANE", "NBUTANE", "NPENTANE"});
    kit::Int errors = 0;
    auto m = kit::make({"CMAP", "CMAP1", "", kit::Options::parse(words)}, errors);
    ASSERT_EQ(errors, 0);
    ASSERT_TRUE(m->has_pattern());
    std::vector<std::pair<kit::Int, kit::Int>> entries;
    EXPECT_EQ(m->pattern(entries), 0);
    EXPECT_EQ(static_cast<kit::Int>(entries.size()), m->sizes().nnz);
    const auto labels = m->labels();
    // Each row that reads a knot temperature reads every knot's temperature and value.
    std::set<kit::Int> skew_rows;
    for (const auto& [r, v] : entries)
      if (labels[static_cast<std::size_t>(v - 1)].rfind("KNOT.T(", 0) == 0) skew_rows.insert(r);
    const kit::Int outlets = words[1] == "OUT=2" ? 1 : 3;
    EXPECT_EQ(static_cast<kit::Int>(skew_rows.size()), outlets);
    const kit::Int knots = words.back() == "NKNOT=3" ? 3 : 4;
    for (kit::Int r : skew_rows) {
      int read = 0;
      for (const auto& [row, v] : entries)
        read += row == r && labels[static_cast<std::size_t>(v - 1)].rfind("KNOT.", 0) == 0;
      EXPECT_EQ(read, 2 * knots) << "row " << r;
    }
  }
}

// The twin's nonzeros with the skew temperatures below the first knot, inside each interval, on an
// inner knot and above the last: each inside the pattern. One outlet component over four knots
// leaves the start in the first interval alone.
TEST_F(CmapPatternTest, EveryKnotIntervalStaysInsideThePattern) {
  for (const std::vector<std::string>& words : {std::vector<std::string>{"IN=2", "OUT=2", "NKNOT=4"},
                                                std::vector<std::string>{"IN=1,2,3", "OUT=1,2,3", "NKNOT=4"}}) {
    SCOPED_TRACE(words.front());
    start_harness_host({"PROPANE", "NBUTANE", "NPENTANE"});
    kit::Int errors = 0;
    auto m = kit::make({"CMAP", "CMAP1", "", kit::Options::parse(words)}, errors);
    ASSERT_EQ(errors, 0);
    std::vector<std::pair<kit::Int, kit::Int>> entries;
    ASSERT_EQ(m->pattern(entries), 0);
    const std::set<std::pair<kit::Int, kit::Int>> pattern(entries.begin(), entries.end());
    const kit::Sizes z = m->sizes();
    const auto labels = m->labels();
    std::vector<double> x(static_cast<std::size_t>(z.nvar));
    m->start(x);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const std::string& l = labels[i];
      const int j = l.find('(') == std::string::npos ? 0 : std::atoi(l.c_str() + l.find('(') + 1);
      if (l.rfind("KNOT.T(", 0) == 0) x[i] = 300.0 + 20.0 * (j - 1);
      if (l.rfind("KNOT.V(", 0) == 0) x[i] = 1.0 + 0.1 * (j - 1);
    }
    for (const double t : {290.0, 307.0, 320.0, 327.0, 347.0, 360.0, 375.0}) {
      SCOPED_TRACE("skew temperatures " + std::to_string(t));
      for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i].rfind("SKEW.T(", 0) == 0) x[i] = t;
      const kit::Int n = z.nvar, g = std::min<kit::Int>(n, 100);
      for (kit::Int first = 0; first < n; first += g) {
        const kit::Int w = std::min<kit::Int>(g, n - first);
        std::vector<double> gx(static_cast<std::size_t>(n * w), 0.0), f(static_cast<std::size_t>(z.neq)),
            gf(static_cast<std::size_t>(z.neq * w), 0.0);
        for (kit::Int d = 0; d < w; ++d) gx[static_cast<std::size_t>((first + d) * w + d)] = 1.0;
        ASSERT_EQ(m->twin(w, x.data(), gx.data(), w, f.data(), gf.data(), w), 0);
        for (kit::Int r = 0; r < z.neq; ++r)
          for (kit::Int d = 0; d < w; ++d)
            if (gf[static_cast<std::size_t>(r * w + d)] != 0.0) {
              EXPECT_EQ(pattern.count({r + 1, first + d + 1}), 1u)
                  << "row " << r + 1 << ", " << labels[static_cast<std::size_t>(first + d)];
            }
      }
    }
  }
}

// The twin's nonzeros at x, each of which the pattern must hold.
void expect_inside(kit::Instance& m, const std::vector<double>& x,
                   const std::set<std::pair<kit::Int, kit::Int>>& pattern, const std::vector<std::string>& labels) {
  const kit::Sizes z = m.sizes();
  const kit::Int n = z.nvar;
  for (kit::Int first = 0; first < n; first += 100) {
    const kit::Int w = std::min<kit::Int>(100, n - first);
    std::vector<double> gx(static_cast<std::size_t>(n * w), 0.0), f(static_cast<std::size_t>(z.neq)),
        gf(static_cast<std::size_t>(z.neq * w), 0.0);
    for (kit::Int d = 0; d < w; ++d) gx[static_cast<std::size_t>((first + d) * w + d)] = 1.0;
    ASSERT_EQ(m.twin(w, x.data(), gx.data(), w, f.data(), gf.data(), w), 0);
    for (kit::Int r = 0; r < z.neq; ++r)
      for (kit::Int d = 0; d < w; ++d)
        if (gf[static_cast<std::size_t>(r * w + d)] != 0.0) {
          EXPECT_EQ(pattern.count({r + 1, first + d + 1}), 1u)
              << "row " << r + 1 << ", " << labels[static_cast<std::size_t>(first + d)];
        }
  }
}

// A flashed outlet that skews: its rows take one side of each kink of the flash block (a vapour
// fraction clipped into the phase sums below 0 or above 1, a complementarity row on its slack or
// on its phase fraction), so a structure probed at the start lacks the other sides' entries. The
// pattern holds them all, as many as the sizes state, and the twin's nonzeros with the block's
// fractions and slacks moved to each side stay inside it. One component flashed at its start
// (the finding: two entries short), three components in two phases and in two liquid phases, in
// three phases with and without water, and with the heat switch's clipped fractions.
TEST_F(CmapPatternTest, FlashedOutletHoldsEverySideOfItsKinks) {
  const std::vector<std::vector<std::string>> cases = {
      {"IN=2", "OUT=2", "NKNOT=3", "PHASE=0"},          {"IN=1,2,3", "OUT=1,2,3", "NKNOT=2", "PHASE=0"},
      {"IN=1,2,3", "OUT=1,2,3", "NKNOT=3", "PHASE=3"},  {"IN=1,2,3", "OUT=1,2,3", "NKNOT=2", "PHASE=0", "HEAT=1"},
      {"IN=1,2,3", "OUT=1,2,3", "NKNOT=2", "PHASE=-2"}, {"IN=1,2,5", "OUT=1,2,5", "NKNOT=2", "PHASE=3", "HEAT=1"},
  };
  for (const std::vector<std::string>& words : cases) {
    std::string trace;
    for (const std::string& w : words) trace += w + " ";
    SCOPED_TRACE(trace);
    start_harness_host({"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE", "WATER"});
    kit::Int errors = 0;
    auto m = kit::make({"CMAP", "CMAP1", "", kit::Options::parse(words)}, errors);
    ASSERT_EQ(errors, 0);
    ASSERT_TRUE(m->has_pattern());
    std::vector<std::pair<kit::Int, kit::Int>> entries;
    ASSERT_EQ(m->pattern(entries), 0);
    EXPECT_EQ(static_cast<kit::Int>(entries.size()), m->sizes().nnz);
    const std::set<std::pair<kit::Int, kit::Int>> pattern(entries.begin(), entries.end());
    const auto labels = m->labels();
    std::vector<double> x(labels.size());
    m->start(x);
    const auto outlets = std::count_if(labels.begin(), labels.end(),
                                       [](const std::string& l) { return l.rfind("OUT.X(", 0) == 0; });
    // Below 0 a subcooled outlet, above 1 a superheated one, both phases at one composition;
    // inside, each phase at a composition of its own (a fraction's derivative in a component
    // balance is the difference of two phases' fractions).
    const struct {
      double fraction, slack, dt;
    } sides[] = {{-0.2, 0.1, -120.0}, {0.6, 0.1, 0.0}, {0.6, 0.9, 0.0}, {1.2, 1.4, 150.0}, {0.4, 0.0, 0.0}};
    for (const auto& [fraction, slack, dt] : sides) {
      SCOPED_TRACE("fractions " + std::to_string(fraction) + ", slacks " + std::to_string(slack));
      std::vector<double> side = x;
      for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string& l = labels[i];
        if (l == "FLASH.VFRAC" || l == "FLASH.WFRAC") side[i] = fraction;
        if (l.rfind("FLASH.SLACK", 0) == 0) side[i] = slack;
        if (l == "OUT.T") side[i] += dt;
        for (const auto& [phase, base, step] : {std::tuple{'V', 0.5, 0.02}, {'L', 0.25, 0.04}, {'W', 0.05, 0.03}})
          if (l.rfind(std::string("FLASH.") + phase + "COMP(", 0) == 0)
            side[i] = dt != 0.0 && phase != 'W' ? 1.0 / static_cast<double>(outlets)
                                                : base + step * std::atoi(l.c_str() + 12);
      }
      expect_inside(*m, side, pattern, labels);
    }
  }
}

}  // namespace
}  // namespace qrorb::test
