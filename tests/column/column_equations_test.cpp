// The column's residual walk over column shapes (efficiency lists, split draws, pumparounds,
// base-relative enthalpies, a free-water draw): every row the sizes count is written and none
// beyond; the refusals of what the walk cannot evaluate; the enthalpy offsets.
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "column/colres_call.h"
#include "column/column_shapes.h"
#include "column/equilibrium.h"
#include "column/reference_column.h"
#include "qrorb/option_words.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

std::string golden(const std::string& name) {
  std::ifstream in(std::string(QRORB_TEST_DATA_DIR) + "/column/golden/" + name);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class ColumnEquations : public ColumnFixture {
 protected:
  void use(const std::vector<std::string>& names) {
    ids = load(names);
    Options o;
    o[THERMO_OPT_LEVEL] = 4;
    o[THERMO_OPT_DIST_FIRST] = 1;
    o[THERMO_OPT_DIST_LAST] = static_cast<qr_int>(names.size());
    opt.assign(o.w.begin(), o.w.end());
  }
  static Column reference() {
    Column c;
    reference_shape(c);
    return c;
  }
};

TEST_F(ColumnEquations, EveryCountedRowIsWrittenOverColumnShapes) {
  for (const ColumnShape& s : column_shapes()) {
    SCOPED_TRACE(s.name);
    use(s.water ? std::vector<std::string>{"WATER", "BENZENE", "TOLUENE"}
                : std::vector<std::string>{"BENZENE", "TOLUENE"});
    Column c = reference();
    s.change(c);
    c.setup();
    const ColumnSizes z = c.sizes(ids, opt);
    std::vector<double> x(static_cast<std::size_t>(z.nvar), 0.5);
    ColresOptions o;
    o.vol_switch = c.draw_xvar;
    const ColresRun run = colres(c, ids, opt, x, z.neq, o);
    EXPECT_EQ(run.ierr, 0) << messages();
    bool gaps = true;
    EXPECT_EQ(rows_written(run.f, gaps), z.neq);
    EXPECT_FALSE(gaps);
    for (qr_int n = 1; n < c.ntray; ++n)
      EXPECT_LT(run.vpos[static_cast<std::size_t>(n - 1)], run.vpos[static_cast<std::size_t>(n)]);
    clear(kMessageUnit);
  }
}

// The tray a flashed feed enters takes the flash's own vapour and liquid molar flows as its
// inflow: the index dump's IFVMOLE and IFLMOLE of the tray are the feed dump's IFL_VMOLE and
// IFL_LMOLE, for a host feed, a flashed pumparound return (which has no pressure-drop slot under
// FEED_DP) and the head of a mixed feed, with and without feed pressure drops and the flash's
// efficiency slot.
TEST_F(ColumnEquations, TraysTakeAFlashedFeedsInflowFromItsFlash) {
  const ColumnShape feeds[] = {
      {"host feed", [](Column&) {}},
      {"flashed pumparound return", [](Column& c) { c.pas = {HostPumparound{5, 1, 2, 0}}; }},
      {"head of a feed and a pumparound return",
       [](Column& c) {
         c.feeds = {HostFeed{5, -1}};
         c.pas = {HostPumparound{8, -1, 5, -1}};
       }},
  };
  use({"BENZENE", "TOLUENE"});
  for (const ColumnShape& s : feeds)
    for (const qr_int feed_dp : {0, 1})
      for (const qr_int flash_eff : {0, 1}) {
        SCOPED_TRACE(std::string(s.name) + ", FEED_DP " + std::to_string(feed_dp) + ", flash efficiency " +
                     std::to_string(flash_eff));
        Column c = reference();
        s.change(c);
        c.feed_dp = feed_dp, c.flash_eff = flash_eff;
        c.setup();
        c.gen_opt[GEN_OPT_TRACE_LEVEL] = 10;
        const ColumnSizes z = c.sizes(ids, opt);
        std::vector<double> x(static_cast<std::size_t>(z.nvar), 0.5);
        clear(kOutUnit);
        ColresOptions o;
        o.unit = kOutUnit;
        ASSERT_EQ(colres(c, ids, opt, x, z.neq, o).ierr, 0) << messages();
        // Tray dumps start "N   = ", feed-flash dumps "N = ".
        std::map<qr_int, std::map<std::string, qr_int>> tray, flash;
        std::map<std::string, qr_int>* at = nullptr;
        std::istringstream text(captured(kOutUnit));
        for (std::string line; std::getline(text, line);) {
          const std::size_t eq = line.find('=');
          if (eq == std::string::npos) continue;
          std::string label = line.substr(0, eq);
          const qr_int value = std::stoll(line.substr(eq + 1));
          if (label == "N   ")
            at = &tray[value];
          else if (label == "N ")
            at = flash.count(value) == 0 ? &flash[value] : nullptr;  // the tray's first feed
          else if (at != nullptr)
            (*at)[label.substr(0, label.find(' '))] = value;
        }
        ASSERT_FALSE(flash.empty());
        for (const auto& [n, f] : flash) {
          SCOPED_TRACE("tray " + std::to_string(n));
          EXPECT_EQ(tray[n]["IFVMOLE"], f.at("IFL_VMOLE"));
          EXPECT_EQ(tray[n]["IFLMOLE"], f.at("IFL_LMOLE"));
          EXPECT_EQ(f.at("IFL_VMOLE"), f.at("IFL_VAR") + 1 + flash_eff);
        }
      }
}

TEST_F(ColumnEquations, RefusesWhatTheWalkCannotEvaluate) {
  struct Refusal {
    const char* name;
    std::function<void(Column&)> before;  // host records
    std::function<void(Column&)> after;   // records after the set-up
  };
  auto none = [](Column&) {};
  const Refusal cases[] = {
      {"one pressure point", [](Column& c) { c.pres_trays = {1}; }, none},
      {"first pressure point below tray 1",
       [](Column& c) {
         c.pres_trays = {3, 8};
       },
       none},
      {"pressure points not ascending",
       [](Column& c) {
         c.pres_trays = {1, 6, 6};
       },
       none},
      {"free-water draw off tray 1", [](Column& c) { c.wdraw_trays = {3}; }, none},
      {"second free-water draw",
       [](Column& c) {
         c.wdraw_trays = {1, 5};
       },
       none},
      {"efficiency range over the free-water draw tray",
       [](Column& c) {
         c.wdraw_trays = {1}, c.eff_b = {1, -3, 0}, c.neff_b = 1;
       },
       none},
      {"free-water draw without water among the components", [](Column& c) { c.wdraw_trays = {1}; }, none},
      {"steam-only feed", none, [](Column& c) { c.feed(1, 12) = 2; }},
      {"flashed feed with free water off the free-water draw tray", none, [](Column& c) { c.feed(1, 11) = 5; }},
      {"flashed feed on the free-water draw tray with base-relative enthalpies",
       [](Column& c) {
         c.enth_ref = true, c.wdraw_trays = {1}, c.feeds = {HostFeed{1, 0}};
       },
       none},
      {"flashed side-stripper return", none, [](Column& c) { c.feed(1, 2) = 3; }},
      {"pumparound return of another flash code",
       [](Column& c) {
         c.pas = {HostPumparound{6, -1, 3, 7}};
       },
       none},
      {"pumparound draw phase neither 1 nor -1",
       [](Column& c) {
         c.pas = {HostPumparound{6, -1, 3, -1}};
       },
       [](Column& c) { c.pa(1, 3) = 0; }},
  };
  use({"BENZENE", "TOLUENE"});
  std::string boxes;
  for (const Refusal& r : cases) {
    SCOPED_TRACE(r.name);
    Column c = reference();
    r.before(c);
    c.setup();
    r.after(c);
    const ColumnSizes z = c.sizes(ids, opt);
    std::vector<double> x(static_cast<std::size_t>(std::max<qr_int>(z.nvar, 1)), 0.5);
    clear(kMessageUnit);
    ColresOptions o;
    o.ierr = 3;  // the host's count stays and one is added
    const ColresRun run = colres(c, ids, opt, x, std::max<qr_int>(z.neq, 1), o);
    EXPECT_EQ(run.ierr, 4);
    bool gaps = false;
    EXPECT_EQ(rows_written(run.f, gaps), 0);
    // The property pass refuses the same column the same way.
    std::vector<double> xf = x;
    const std::string box = messages();
    clear(kMessageUnit);
    EXPECT_EQ(colfug(c, ids, opt, xf), 1);
    EXPECT_EQ(messages(), box);
    EXPECT_EQ(xf, x);
    boxes += "--- " + std::string(r.name) + "\n" + box;
  }
  EXPECT_TEXT(golden("colres_refusals.txt"), boxes);
}

// Whatever the pattern routine refuses, the residual walk and the property pass refuse too, for
// the same reason and with one counted error each, writing no row: among them streams and pressure
// points off the column's trays and second host streams on a tray, which the set-up leaves
// without a place, duty and efficiency lists whose walks would leave an entry behind, and a
// column of no trays.
TEST_F(ColumnEquations, RefusesWhatThePatternRefuses) {
  auto off = [](const std::string& what, qr_int tray, qr_int ntray = 8) {
    return std::vector<std::string>{"  " + what + " tray " + std::to_string(tray) + " lies outside",
                                    "  the column's trays 1 to " + std::to_string(ntray) + "."};
  };
  struct Case {
    const char* name;
    std::function<void(Column&)> shape;
    std::vector<std::string> why;
    std::string record;
  };
  const Case cases[] = {
      {"liquid draw on tray 0",
       [](Column& c) {
         c.ldraw_trays = {0, 6};
       },
       off("A liquid draw's", 0), "liquid COL_DRAW 1"},
      {"vapour draw below the last tray", [](Column& c) { c.vdraw_trays = {9}; }, off("A vapour draw's", 9),
       "vapour COL_DRAW 1"},
      {"feed below the last tray",
       [](Column& c) {
         c.feeds.push_back(HostFeed{9, -1});
       },
       off("A feed's", 9), "COL_FEED 2"},
      {"second liquid draw on a tray",
       [](Column& c) {
         c.ldraw_trays = {1, 6, 6};
       },
       {"  A liquid draw on tray 6 has no place in the", "  column: a tray takes one host liquid draw."},
       "liquid COL_DRAW 3"},
      {"second feed on a tray",
       [](Column& c) {
         c.feeds.push_back(HostFeed{4, -1});
       },
       {"  A feed on tray 4 has no place in the", "  column: a tray takes one host feed."},
       "COL_FEED 2"},
      {"pumparound drawn from tray 0",
       [](Column& c) {
         c.pas = {HostPumparound{0, -1, 3, -1}};
       },
       off("A pumparound's draw", 0), "COL_PA 1"},
      {"pumparound returned below the last tray",
       [](Column& c) {
         c.pas = {HostPumparound{6, -1, 9, -1}};
       },
       off("A pumparound's return", 9), "COL_PA 1"},
      {"pressure point below the last tray",
       [](Column& c) {
         c.pres_trays = {1, 12};
       },
       off("A pressure point's", 12), "pressure-point list, entry 2"},
      {"pressure point repeated",
       [](Column& c) {
         c.pres_trays = {1, 1, 8};
       },
       {"  The pressure-point trays do not ascend", "  strictly."},
       "pressure-point list, entry 2"},
      {"EFF_A range to the last tray over a liquid feed",
       [](Column& c) {
         c.ntray = 5, c.feeds = {HostFeed{3, 0}}, c.ldraw_trays = {}, c.tray_list1 = {5}, c.pres_trays = {1, 5};
         c.eff_a = {2, 4, 0}, c.neff_a = 1;
       },
       {"  An EFF_A range reaches the last tray", "  without a flashed or vapour feed there."},
       "efficiency list A"},
      {"duty trays out of order",
       [](Column& c) {
         c.duty_trays = {1, 6, 3};
       },
       {"  The duty trays do not ascend", "  strictly."},
       "duty-tray list, entry 3"},
      {"first-list tray below the last tray", [](Column& c) { c.tray_list1 = {9}; }, off("A first-list", 9),
       "first tray list, entry 1"},
      {"efficiency ranges that start on one tray",
       [](Column& c) {
         c.eff_b = {0, 3, 3, -6, 0}, c.neff_b = 2;
       },
       {"  Efficiency list B is no signed tray", "  list of the column's trays."},
       "efficiency list B, entry 3"},
      // A column of no trays has nothing to evaluate: refused like the others, not passed over
      // with its counted rows left unwritten.
      {"no tray", [](Column& c) { c.ntray = 0; }, {"  The column needs a component and a tray."}, ""},
  };
  auto framed = [](std::vector<std::string> text) {
    text.insert(text.begin(), {"", "+---------------------- ERROR ---------------------+", ""});
    text.insert(text.end(), {"", "+--------------------------------------------------+"});
    for (auto& l : text)
      if (!l.empty()) l = "     " + l;
    return lines(text);
  };
  use({"BENZENE", "TOLUENE"});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Column c = reference();
    k.shape(c);
    c.setup();
    const ColumnSizes z = c.sizes(ids, opt);
    clear(kMessageUnit);
    const ColumnPattern p = c.pattern(ids, opt, std::max<qr_int>(z.neq, 1), std::max<qr_int>(z.nnz, 1), kMessageUnit);
    EXPECT_EQ(p.ierr, 1);
    std::vector<std::string> pattern_box = {"  Processing model: \"COL1\"", "",
                                            "  The sparsity pattern was not generated: "};
    pattern_box.insert(pattern_box.end(), k.why.begin(), k.why.end());
    EXPECT_TEXT(framed(pattern_box), messages());

    std::vector<std::string> walk_box = {"  The column equations cannot be evaluated:"};
    walk_box.insert(walk_box.end(), k.why.begin(), k.why.end());
    if (!k.record.empty()) walk_box.push_back("  Record : " + k.record);
    std::vector<double> x(static_cast<std::size_t>(std::max<qr_int>(z.nvar, 1)), 0.5);
    clear(kMessageUnit);
    const ColresRun run = colres(c, ids, opt, x, std::max<qr_int>(z.neq, 1));
    EXPECT_EQ(run.ierr, 1);
    bool gaps = false;
    EXPECT_EQ(rows_written(run.f, gaps), 0);  // nothing, and nothing past the rows counted
    EXPECT_TEXT(framed(walk_box), messages());
    std::vector<double> xf = x;
    clear(kMessageUnit);
    EXPECT_EQ(colfug(c, ids, opt, xf), 1);
    EXPECT_TEXT(framed(walk_box), messages());
    EXPECT_EQ(xf, x);
  }
}

TEST_F(ColumnEquations, EnthalpyOffsets) {
  // A feed's enthalpy relative to the base of its composition, whatever the composition's scale.
  const struct {
    std::vector<double> z, hb;
    qr_int n;
    double h, expected;
  } feeds[] = {
      {{2, 2}, {10, 30}, 2, 100, 80},  {{0.5, 0.5}, {10, 30}, 2, 100, 80}, {{1, 3}, {10, 30}, 2, 0, -25},
      {{2, 2}, {10, 30}, 0, 100, 100}, {{0, 0}, {10, 30}, 2, 100, 100},
  };
  for (const auto& f : feeds) {
    double h = f.h;
    KAV_COLFENTH(f.hb.data(), &f.n, f.z.data(), &h);
    EXPECT_DOUBLE_EQ(h, f.expected);
  }

  use({"BENZENE", "TOLUENE", "EBENZENE"});
  const double t = 150.0, p = 20.0;
  std::vector<double> r1(20), r2(20), phi1(3), phi2(3), k(3), hb(3);
  double dslot = 0;
  // One one-component call per component; the vapour code reads the record it fills.
  for (const qr_int phase : {-1, 1}) {
    qr_int ierr = 5;
    const qr_int n = 3;
    KAV_COLBENTH(hb.data(), &t, &p, opt.data(), &phase, &n, ids.data(), r1.data(), r2.data(), phi1.data(),
                 phi2.data(), k.data(), &dslot, &ierr);
    EXPECT_EQ(ierr, 5);
    for (std::size_t i = 0; i < 3; ++i) {
      const std::vector<qr_int> one = {ids[i]};
      EXPECT_DOUBLE_EQ(hb[i], enthalpy(opt.data(), one, {1.0}, t, p, phase)) << "component " << i + 1;
    }
  }
  // The property call with both records lowered by the bases of their compositions.
  const qr_int phase = -1, nc = 3, two = 0;
  const std::vector<double> xl = {1, 2, 1}, yv = {0.6, 0.3, 0.1};
  for (const qr_int code : {phase, two}) {
    std::vector<double> a1(20), a2(20), b1(20), b2(20);
    qr_int ierr = 0;
    KAV_THERMO(opt.data(), &code, &nc, ids.data(), xl.data(), yv.data(), &t, &p, a1.data(), a2.data(), phi1.data(),
               phi2.data(), k.data(), &dslot, &ierr);
    KAV_COLTHERM(opt.data(), &code, &nc, ids.data(), xl.data(), yv.data(), &t, &p, b1.data(), b2.data(), phi1.data(),
                 phi2.data(), k.data(), &dslot, hb.data(), &ierr);
    const double bx = (hb[0] + 2 * hb[1] + hb[2]) / 4, by = 0.6 * hb[0] + 0.3 * hb[1] + 0.1 * hb[2];
    EXPECT_NEAR(b1[2], a1[2] - bx, 1e-9 * std::abs(bx));
    EXPECT_NEAR(b1[3], a1[3] - bx, 1e-9 * std::abs(bx));
    EXPECT_NEAR(b2[2], a2[2] - by, 1e-9 * std::abs(by));
    EXPECT_NEAR(b2[3], a2[3] - by, 1e-9 * std::abs(by));
  }
}

}  // namespace
}  // namespace qrorb::test
