// Sizes and positions of the phase cases: the documented counts and positions, the case
// selection, and the agreement of counts, positions and rows over flags, gaps and odd input.
#include <set>

#include "flashent/case_fixture.h"
#include "qrorb/option_words.h"

namespace qrorb::test {
namespace {

using F = fe::Formulation;
using PC = fe::PhaseCase;

// What KAV_FUGNZ adds for one phase, with word 14 set to NC when `full`.
qr_int fugnz(CaseRun& run, qr_int phase, bool full) {
  qr_int n = 0, spc = 0;
  // The range word lives in the run's own option array, which later calls on the same run read
  // again, so it is saved here and put back after the call. Leaving NC in it would make a
  // following count() see a wider distributing range than the case asked for.
  const qr_int saved = run.opt[THERMO_OPT_DIST_LAST];
  if (full) run.opt.set(THERMO_OPT_DIST_LAST, run.c.nc);
  KAV_FUGNZ(&spc, &run.c.nc, run.ids.data(), run.opt.data(), &phase, &n);
  run.opt.set(THERMO_OPT_DIST_LAST, saved);
  return n;
}
qr_int fugtype(CaseRun& run) {
  // The phase code is fixed at -1, the liquid, because the caller uses this count for the
  // liquid-with-free-water case alone.
  qr_int n = 0, spc = 0, liquid = -1;
  KAV_FUGTYPE(&spc, &run.c.nc, &run.c.nfw, run.opt.data(), &liquid, &n);
  return n;
}

using Sizes = CaseFixture;

TEST_F(Sizes, DocumentedCounts) {
  struct Case {
    CaseSpec spec;
    // The fugacity rows' nonzeros depend on what the property system reports, so the table leaves
    // them out and the loop adds them to nnz.
    qr_int vars, nnz;  // before the fugacity rows
    const char* what;
  };
  auto clp = [](qr_int phase, qr_int nfw, qr_int m, qr_int q, qr_int hf, qr_int vf) {
    CaseSpec s;
    s.phase = phase, s.nfw = nfw, s.mass = m, s.volume = q, s.h_flag = hf, s.v_flag = vf;
    return s;
  };
  // The argument d is the first distributing component: with 2, component 1 lies below the range
  // and counts as light.
  auto slk = [](qr_int phase, qr_int nfw, qr_int m, qr_int q, qr_int d) {
    CaseSpec s;
    s.form = F::complementarity, s.phase = phase, s.nfw = nfw, s.mass = m, s.volume = q, s.d = d;
    return s;
  };
  // NC is 3 here. For the complementarity two-phase entry with mass and volume the formula gives
  // 12 + 16 + 4 = 32 variables. In the liquid-with-free-water entries mass and then volume add two
  // variables each, one per phase block: 19, 21, 23.
  const Case cases[] = {
      // The two-phase molar-volume variables are always present: with the molar-volume flag set,
      // as every caller sets it, the documented formula holds; without it only the host row's
      // nonzeros go.
      {clp(0, 0, 0, 0, 0, 1), 25, 78, "two-phase, flag 1"},
      {clp(0, 0, 0, 0, 0, 0), 25, 74, "two-phase, flags 0"},
      {clp(0, 1, 0, 0, 0, 1), 34, 116, "two-phase with free water, flag 1"},
      {clp(3, 0, 1, 1, 1, 1), 46, 163, "three-phase"},
      {clp(-1, 3, 0, 0, 1, 1), 19, 66, "liquid with free water"},
      {clp(-1, 3, 1, 0, 1, 1), 21, 73, "liquid with free water, mass"},
      {clp(-1, 3, 1, 1, 1, 1), 23, 79, "liquid with free water, mass and volume"},
      // Complementarity: 4NC + 16 + 2M(1+Q) and its nonzero formula, light component 1.
      {slk(0, 0, 1, 1, 2), 32, 98, "complementarity two-phase"},
      {slk(-1, 3, 1, 1, 1), 26, 18 + 49 + 8 + 13, "complementarity liquid with free water"},
      {slk(0, 3, 1, 1, 2), 44, 12 + 24 + 7 - 2 + 80 + 1 + 20, "complementarity two-phase with free water"},
      {slk(3, 0, 1, 1, 2), 49, 14 + 48 + 24 - 32 + 81 + 22, "complementarity three-phase"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CaseRun run(c.spec);
    qr_int fug = 0;
    // Which fugacity count applies depends on the case. The three-phase case takes the vapour over
    // the distributing range and two liquids over the full component list. Complementarity with
    // free water takes one vapour and one liquid over the range. The remaining two-phase entries
    // pass their own phase code on.
    if (c.spec.phase == -1)
      fug = fugtype(run);
    else if (c.spec.phase == 3)
      fug = fugnz(run, 1, false) + 2 * fugnz(run, -1, true);
    else if (c.spec.form == F::complementarity && c.spec.nfw > 0)
      fug = fugnz(run, 1, false) + fugnz(run, -1, false);
    else
      fug = fugnz(run, c.spec.phase, false);
    const fe::Totals t = run.count();
    EXPECT_EQ(t.vars, c.vars);
    // These cases are square, so the table's one number serves for variables and equations.
    EXPECT_EQ(t.eqs, c.vars);
    EXPECT_EQ(t.nnz, c.nnz + fug);
  }
}

TEST_F(Sizes, CountsAddToTotalsAndRestoreTheRangeWord) {
  CaseSpec s;
  s.phase = 3;
  s.e = 2;
  CaseRun run(s);
  // Starting from nonzero totals tells adding from overwriting: a count that assigned its result
  // would lose the 1000 and the 3000.
  fe::Totals t{1000, 2000, 3000};
  fe::count_case(F::clipped, run.count_args(), t);
  const fe::Totals once = run.count();
  EXPECT_EQ(t.vars, 1000 + once.vars);
  EXPECT_EQ(t.nnz, 3000 + once.nnz);
  // The range ends at 2 while NC is 3, so a count that widened the word to NC for the liquids and
  // left it there would show 3 here.
  EXPECT_EQ(run.opt[THERMO_OPT_DIST_LAST], 2);
  s.form = F::complementarity;
  CaseRun slk(s);
  slk.count();
  EXPECT_EQ(slk.opt[THERMO_OPT_DIST_LAST], 2);
}

TEST_F(Sizes, DocumentedPositions) {
  {
    CaseSpec s;
    s.phase = 3, s.mass = 1, s.volume = 1;
    CaseRun run(s);
    // The argument is the last position already taken, so the first variable lands on 101. The 46
    // positions are the 46 variables of the documented count: four fractions, then three blocks of
    // 14, each 2 * 3 + 6 plus mass and volume. The blocks therefore start at 105, 119 and 133.
    EXPECT_EQ(run.place(100), 146);
    const std::pair<int, qr_int> words[] = {{FLASHENT_IDX_VFRACX, 101},
                                            {FLASHENT_IDX_VFRAC, 102},
                                            {FLASHENT_IDX_LFRAC, 103},
                                            {FLASHENT_IDX_WFRAC, 104},
                                            {11, 105},
                                            {12, 106},
                                            {13, 107},
                                            {18, 112},
                                            {19, 115},
                                            {20, 116},
                                            {22, 119},
                                            {29, 126},
                                            {30, 129},
                                            {31, 130},
                                            {44, 133},
                                            {53, 144}};
    for (auto [w, p] : words) EXPECT_EQ(FLASHENT_IDX[w], p) << "word " << w;
  }
  {
    CaseSpec s;
    s.phase = -1, s.nfw = 2, s.nc = 4, s.e = 4;
    CaseRun run(s);
    // The 20 positions are one for word 5, eleven for words 22 to 31, where word 29 spans the four
    // components (107 to 110), and eight for words 44 to 53. A word without a variable of its own
    // repeats a neighbour's position: 3, 4, 11 and 20 hold 101, and 22 and 24 share 102.
    EXPECT_EQ(run.place(100), 120);
    const std::pair<int, qr_int> words[] = {{5, 101},  {3, 101},  {4, 101},  {11, 101}, {20, 101}, {22, 102},
                                            {24, 102}, {28, 106}, {29, 107}, {30, 111}, {31, 112}, {44, 113},
                                            {46, 113}, {51, 118}, {52, 119}, {53, 120}};
    for (auto [w, p] : words) EXPECT_EQ(FLASHENT_IDX[w], p) << "word " << w;
  }
  {
    // Without free water the two-phase case ends at the last LFUGC position, and every word of
    // the free-water block, WFRAC, WVP and MVAPF hold it.
    CaseSpec s;
    CaseRun run(s);
    const qr_int last = run.place(100);
    // A per-component word holds the position of component 1, so with NC = 3 the last coefficient
    // sits 2 further on.
    EXPECT_EQ(last, FLASHENT_IDX[FLASHENT_IDX_LSLOT + FLASHENT_IDX_FUGC] + 2);
    for (int w : {6, 44, 45, 46, 47, 48, 49, 50, 51, 55, 56}) EXPECT_EQ(FLASHENT_IDX[w], last) << "word " << w;
  }
  {
    // Complementarity cases: the returned position and the flow words of absent variables.
    struct Case {
      qr_int phase, nfw, m, q, expected;
    };
    // Each sum is the base 100, a multiple of NC = 3, a constant, and the flows. The last entry
    // has 6NC = 18, 25 fixed positions and one mass flow in each of three blocks, which ends at
    // 146.
    const Case cases[] = {{0, 0, 0, 0, 100 + 12 + 16},
                          {0, 0, 1, 1, 100 + 12 + 16 + 4},
                          {-1, 1, 1, 0, 100 + 3 + 19 + 2},
                          {0, 1, 1, 1, 100 + 12 + 26 + 6},
                          {3, 0, 1, 0, 100 + 18 + 25 + 3}};
    for (const Case& c : cases) {
      CaseSpec s;
      s.form = F::complementarity, s.phase = c.phase, s.nfw = c.nfw, s.mass = c.m, s.volume = c.q;
      CaseRun run(s);
      EXPECT_EQ(run.place(100), c.expected) << s.name();
      // The liquid-with-free-water case has no vapour block, so its first block is the liquid's.
      const int first_slot = c.phase == -1 ? FLASHENT_IDX_LSLOT : FLASHENT_IDX_VSLOT;
      const qr_int mole = FLASHENT_IDX[first_slot + FLASHENT_IDX_MOLE];
      // Flows are laid out as mass, volume, mole, and an absent one takes the position of the next
      // that is present. With mass and volume, mass is mole - 2 and volume mole - 1; with mass
      // alone, mass is mole - 1 and volume equals mole; with neither, the three words agree.
      EXPECT_EQ(FLASHENT_IDX[first_slot + FLASHENT_IDX_MASS], mole - c.m - c.m * c.q);
      EXPECT_EQ(FLASHENT_IDX[first_slot + FLASHENT_IDX_VOLU], c.m * c.q == 1 ? mole - 1 : mole);
    }
  }
}

TEST_F(Sizes, CaseSelection) {
  struct Case {
    F form;
    qr_int phase, nfw;
    PC expected;
  };
  // The selection is made with NC = 3, so a free-water index counts when it is 1 to 3. Code -1
  // needs a valid one and otherwise selects no case, while code 0 falls back to plain two-phase.
  // Clipped two-phase keeps free water inside vl; complementarity moves it to vlfw for code 0 but
  // not for -2. Code 3 ignores the index.
  const Case cases[] = {
      {F::clipped, -1, 2, PC::lfw},
      {F::clipped, -1, 0, PC::none},
      {F::clipped, -1, 4, PC::none},
      {F::clipped, -1, -2, PC::none},
      {F::clipped, 3, 2, PC::vlw},
      {F::clipped, 3, 0, PC::vlw},
      {F::clipped, 0, 0, PC::vl},
      {F::clipped, 0, 2, PC::vl},
      {F::clipped, -2, 1, PC::vl},
      {F::clipped, 0, -1, PC::vl},
      {F::clipped, 1, 2, PC::none},
      {F::clipped, 2, 0, PC::none},
      {F::complementarity, -1, 2, PC::lfw},
      {F::complementarity, -1, 0, PC::none},
      {F::complementarity, -2, 2, PC::vl},
      {F::complementarity, 0, 0, PC::vl},
      {F::complementarity, 0, -1, PC::vl},
      {F::complementarity, 0, 2, PC::vlfw},
      {F::complementarity, 0, 9, PC::vl},
      {F::complementarity, 3, 2, PC::vlw},
      {F::complementarity, 1, 2, PC::none},
      {F::complementarity, 1, 0, PC::none},
      {F::complementarity, -3, 2, PC::none},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fe::select_case(c.form, c.phase, c.nfw, 3), c.expected)
        << (c.form == F::clipped ? "clipped" : "complementarity") << " code " << c.phase << " nfw " << c.nfw;
}

// The words each case owns.
std::set<int> owned_words(F form, PC which) {
  std::set<int> w;
  auto add = [&](int a, int b) {
    for (int i = a; i <= b; ++i) w.insert(i);
  };
  // A word belongs to a case when placing writes it, even if the variable is absent and the word
  // repeats a neighbour's position. The ranges below are common to the cases; the switch then
  // adjusts them.
  add(3, 4);
  add(11, 20);
  add(22, 31);
  add(44, 53);
  const bool clp = form == F::clipped;
  switch (which) {
    case PC::vl:
      if (clp) {
        // The clipped two-phase case leaves the last two words of the water slot untouched, with
        // or without free water.
        w.erase(52), w.erase(53);
        for (int i : {6, 7, 55, 56}) w.insert(i);
      } else {
        for (int i : {6, 8, 9}) w.insert(i);
      }
      break;
    case PC::vlw:
      add(5, 6);
      if (!clp) add(8, 10);
      break;
    case PC::lfw:
      w.insert(5);
      if (!clp) add(9, 10);
      break;
    case PC::vlfw: w.insert(6), add(8, 10); break;
    // Without a case, placing must leave the whole index array as it was.
    case PC::none: w.clear(); break;
  }
  return w;
}

// Phase blocks that carry a substream gap.
qr_int gapped_blocks(const CaseSpec& s, PC which, qr_int nfw) {
  // Three blocks are vapour, liquid and water. Clipped two-phase has the third only when it
  // carries free water, hence the separate test on nfw.
  if (which == PC::vlw || which == PC::vlfw) return 3;
  if (which == PC::vl && s.form == F::clipped && nfw > 0) return 3;
  return which == PC::none ? 0 : 2;
}

TEST_F(Sizes, CountsPositionsAndRowsAgree) {
  struct Base {
    F form;
    qr_int phase, nfw;
  };
  const Base bases[] = {{F::clipped, 0, 0},          {F::clipped, 0, 2},          {F::clipped, -2, 0},
                        {F::clipped, 0, -1},         {F::clipped, 3, 0},          {F::clipped, 3, 2},
                        {F::clipped, -1, 3},         {F::clipped, -1, 7},         {F::clipped, 1, 2},
                        {F::complementarity, 0, 0},  {F::complementarity, -2, 1}, {F::complementarity, 0, -2},
                        {F::complementarity, -1, 1}, {F::complementarity, 0, 3},  {F::complementarity, 3, 3},
                        {F::complementarity, 1, 2},  {F::complementarity, -1, 0}};
  struct Range {
    qr_int d, e;
  };
  // Besides the full and the one-component range, these cover a range reaching past both ends (0
  // to 9) and ranges whose first component lies after the last, which are empty.
  const Range ranges[] = {{1, 3}, {2, 2}, {0, 9}, {3, 2}, {4, 3}, {3, 1}};
  // The entries are component counts of further substreams; the 0 checks that an empty substream
  // takes no room.
  const std::vector<qr_int> gaps[] = {{}, {2, 0, 1}};
  for (const Base& b : bases)
    for (qr_int m : {0, 1, 2, -1})
      for (qr_int q : {0, 1, 3})
        for (const auto& extra : gaps)
          for (const Range& rg : ranges)
            for (qr_int feff : {0, 1, 2}) {
              // The flash efficiency is varied for the clipped code 0 bases; elsewhere the two
              // extra values would be skipped repeats.
              if (feff != 0 && (b.form != F::clipped || b.phase != 0)) continue;
              CaseSpec s;
              s.form = b.form, s.phase = b.phase, s.nfw = b.nfw, s.mass = m, s.volume = q, s.extra = extra;
              s.d = rg.d, s.e = rg.e, s.feff = feff, s.k = b.phase == 3 ? -2 : 0;
              // A row number of 0 or -1 must both mean that the host has no such row.
              s.h_row = m > 0 ? 1 : 0, s.v_row = q > 0 ? 2 : -1;
              s.h_flag = s.h_row > 0 ? 1 : 0, s.v_flag = s.v_row > 0 ? 1 : 0;
              // Lookahead and the solid setting follow q and m, so they vary without further
              // loops.
              s.lookahead = q == 3;
              s.solid = m;
              CaseRun run(s);
              SCOPED_TRACE(s.name());
              const PC which = fe::select_case(s.form, s.phase, s.nfw, s.nc);
              const fe::Totals t = run.count();
              // The flash efficiency is a variable without a row of its own.
              const qr_int feff_var = which == PC::vl && s.form == F::clipped && feff == 1 ? 1 : 0;
              EXPECT_EQ(t.vars - feff_var, t.eqs);
              // The index array is global and still holds the previous configuration's positions,
              // so it must be filled before place(); otherwise a word that was not written could
              // pass as written.
              std::fill(std::begin(FLASHENT_IDX), std::end(FLASHENT_IDX), kIdxSentinel);
              run.place();
              const std::set<int> owned = owned_words(s.form, which);
              for (int w = 0; w < FLASHENT_IDX_WORDS; ++w)
                EXPECT_EQ(FLASHENT_IDX[w] != kIdxSentinel, owned.count(w) == 1) << "word " << w;
              // Each nonempty extra substream takes its components, five further positions and g
              // flows. Mass counts when m is positive, and volume only together with mass. For m =
              // q = 1 the gap is (2 + 5 + 2) + (1 + 5 + 2) = 17, so three gapped blocks skip 51
              // positions.
              qr_int g = m > 0 ? (q > 0 ? 2 : 1) : 0, gap = 0;
              for (qr_int n : extra)
                if (n > 0) gap += n + 5 + g;
              const qr_int free = free_water_of(s);
              // Positions spanned, less those skipped for other substreams, must equal the
              // variables counted.
              EXPECT_EQ(run.last - run.n0 - gapped_blocks(s, which, free) * gap, t.vars);
              if (which == PC::none) continue;
              run.x = run.generic_x();
              const qr_int rows = run.residual();
              EXPECT_EQ(rows, t.eqs);
              for (qr_int r = kFirstRow + 1; r <= kFirstRow + rows; ++r) EXPECT_NE(run.r(r), kSentinelValue) << r;
              // Row numbers start at 1 and the vector at 0, so this index is the first row after
              // the case's own; a write past the counted rows shows up here.
              for (std::size_t r = static_cast<std::size_t>(kFirstRow + rows); r < run.f.size(); ++r)
                EXPECT_EQ(run.f[r], kSentinelValue);
              EXPECT_EQ(run.r(1) != kSentinelValue, s.h_row > 0);
              EXPECT_EQ(run.r(2) != kSentinelValue, s.v_row > 0);
              // Even the empty ranges and odd flags must not put a NaN into a row.
              for (double v : run.f) EXPECT_FALSE(std::isnan(v));
            }
}

}  // namespace
}  // namespace qrorb::test
