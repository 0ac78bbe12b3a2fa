// The configuration checks: completion of the arrays from the values given for all stages and
// from the previous stage, unit conversions, and every finding's box, on small configurations
// that each show one step.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "kit/families.h"
#include "kit/stream_tables.h"
#include "qrorb/ccomp.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

// Runs a compressor's configuration checks on small hand-built configurations and compares what
// they leave behind. A Checked object owns the argument arrays; a test alters a few fields and
// calls run, and the checks complete the arrays in place, count errors and write boxes to the
// message unit. Expected text is rebuilt with box, so the order of the boxes and their blanks
// matter as much as their words. A test that runs a second configuration clears the message unit
// first, or the earlier boxes would be compared too. The value -999 stands for an entry not given.
constexpr qr_int kNo = -999;
// The open ends of a validity range. A range left at these values limits nothing in these tests.
constexpr double kLow = -1e20, kHigh = 1e20;

// The arrays of KAV_CCOMPCHK for up to three stages of two components, a valid configuration to
// begin with: every value given once for all stages, constant forms, one case not listed.
struct Checked {
  // These sizes are also the strides of the flat arrays below, so they must agree with the
  // storage: nhc 10 by 3 stages gives the 30 words of headc, nec 8 by 3 gives the 24 of effc,
  // ntopt 4 by 3 the 12 of stg_topt. A test may lower a size, but raising one needs longer
  // vectors.
  qr_int nstage = 3, ncase = 1, maxcmp = 2, ntopt = 4, maxstg = 3, nhc = 10, nec = 8, nsc = 3, nlc = 3;
  qr_int qunit = kit::unit_index("ACFM"), nunit = kit::unit_index("RPM");
  // The storage holds two cases of three entries: case 1 starts at word 0 of case_stg and case 2
  // at word 3. A test can therefore set ncase to 2 at most without resizing.
  std::vector<qr_int> case_nstg = {0, 0}, case_stg = std::vector<qr_int>(6, 0), stg_nc = {kNo, kNo, kNo};
  // Six names of 16 characters, blank padded and without terminators, two for each of the three
  // stages. The width 16 is passed at the end of the call in run.
  std::string cname = std::string(16 * 6, ' ');
  std::vector<qr_int> stg_comp = std::vector<qr_int>(6, kNo), comp_all = {1, 2}, nsec = {0, 0, 0};
  // The efficiency and surge forms copy head_form, which works because members are initialized in
  // the order they are declared. Moving head_form behind them would copy a vector not yet built.
  std::vector<qr_int> loss_form = {kNo, kNo}, head_form = {kNo, kNo, kNo}, eff_form = head_form,
                      surge_form = head_form;
  std::vector<double> lossc = std::vector<double>(6, 0.0), diam = {0, 0, 0};
  std::vector<double> headc = std::vector<double>(30, 0.0), effc = std::vector<double>(24, 0.0),
                      surgec = std::vector<double>(9, 0.0);
  std::vector<qr_int> spd_code = {kNo, kNo, kNo};
  std::vector<double> base_speed = {0, 0, 0};
  std::vector<qr_int> link_strm = {0, 0, 0}, link_head = {0, 0, 0}, link_eff = {0, 0, 0};
  // Four option words for each stage, all unset, so the checks fill them from topt_all. The second
  // word of topt_all is 1 on purpose: the completed stages must show 2 there.
  std::vector<qr_int> stg_topt = std::vector<qr_int>(12, kNo), topt_all = {1, 1, 3, 4};
  // Seven ranges in the order given above run, each with a low and a high end for three stages;
  // the ends of stage s (from 0) are words 2s and 2s + 1.
  std::vector<std::vector<double>> range = std::vector<std::vector<double>>(7,
                                                                            {kLow, kHigh, kLow, kHigh, kLow, kHigh});
  std::vector<std::vector<qr_int>> range_unit = std::vector<std::vector<qr_int>>(7, {0, 0, 0});
  std::vector<qr_int> base_speed_unit = {0, 0, 0};
  std::vector<qr_int> lossc_set = {2, 2}, surgec_set = {2, 2, 2}, headc_set = {2, 2, 2}, effc_set = {2, 2, 2};
  std::vector<double> lossc_all = {1, 0, 0}, headc_all = std::vector<double>(10, 0.0),
                      effc_all = std::vector<double>(8, 0.0), surgec_all = {100, 0, 0};
  // Nine words where the stage runs fastest: word 3 is stage 1 of the second group and word 6
  // stage 1 of the third. The tests that put -100 (percent) in those words expect a box naming
  // stage 1.
  std::vector<qr_int> loss_units = std::vector<qr_int>(9, 0), surge_units = loss_units, eff_units = loss_units,
                      head_units = loss_units;
  // The three link counts are results of the checks. The stage count in nstage_cfg is the fallback
  // taken when nstage is 0, so a test that wants a single stage lowers both.
  qr_int nlink_strm = 0, nlink_head = 0, nlink_eff = 0, nc_all = 2, nstage_cfg = 3, nsec_all = 4;
  double base_speed_all = 0;
  qr_int spd_code_all = 0;
  std::vector<std::vector<double>> range_all = std::vector<std::vector<double>>(7, {kLow, kHigh});
  qr_int eff_form_all = 3, surge_form_all = 3, head_form_all = 3, loss_form_all = 2, unused = 0, ierr = 0;

  Checked() {
    // An unset first entry means that no case list was given; the checks then make one case of all
    // the stages, 1, 2, 3.
    case_stg[0] = kNo;
    headc_all[0] = 30, effc_all[0] = 78;
    // Name k of stage s starts at character 16(2s + k), so ETHANE of the second stage starts at
    // 48. Both literals have seven characters, which keeps the string at 96 and the later names in
    // place.
    for (int s = 0; s < 3; ++s)
      for (int k = 0; k < 2; ++k)
        cname.replace(static_cast<std::size_t>(16 * (2 * s + k)), 7, k == 0 ? "METHANE" : "ETHANE ");
  }
  // The ranges in the argument order: head N, head Q, eff N, eff Q, surge N, loss N, loss Q.
  void run() {
    const qr_int lun = kMessageUnit;
    // Arguments go by pointer, so the checks write their completions straight into this object.
    // The ranges for all stages are passed in another order than the stage ranges: efficiency N,
    // surge N, head Q, loss N, head N, efficiency Q, loss Q. Swapping two of them would still
    // compile and would fill the wrong range. The closing 3 and 16 are the lengths of "CC1" and of
    // one component name.
    KAV_CCOMPCHK("CC1", &nstage, &ncase, case_nstg.data(), case_stg.data(), &maxcmp, &ntopt, stg_nc.data(),
                 cname.data(), stg_comp.data(), comp_all.data(), &qunit, &nunit, nsec.data(), loss_form.data(),
                 lossc.data(), diam.data(), head_form.data(), headc.data(), eff_form.data(), effc.data(),
                 surge_form.data(), surgec.data(), spd_code.data(), base_speed.data(), link_strm.data(),
                 link_head.data(), link_eff.data(), stg_topt.data(), topt_all.data(), range[0].data(),
                 range[1].data(), range[2].data(), range[3].data(), range[4].data(), range[5].data(), range[6].data(),
                 range_unit[0].data(), range_unit[1].data(), range_unit[2].data(), range_unit[3].data(),
                 range_unit[4].data(), range_unit[5].data(), range_unit[6].data(), base_speed_unit.data(),
                 lossc_set.data(), surgec_set.data(), headc_set.data(), effc_set.data(), lossc_all.data(),
                 headc_all.data(), effc_all.data(), surgec_all.data(), &maxstg, &nhc, &nec, &nsc, &nlc,
                 loss_units.data(), surge_units.data(), eff_units.data(), head_units.data(), &nlink_strm, &nlink_head,
                 &nlink_eff, &nc_all, &nstage_cfg, &nsec_all, &base_speed_all, &spd_code_all, range_all[2].data(),
                 range_all[4].data(), range_all[1].data(), range_all[5].data(), range_all[0].data(),
                 range_all[3].data(), range_all[6].data(), &eff_form_all, &surge_form_all, &head_form_all,
                 &loss_form_all, &unused, &lun, &ierr, 3, 16);
  }
};

// A configuration error box around its own lines: the Reading line with two blanks (one for
// variant a), a blank line after it for variant b, two blank lines before the banner for c.
std::string box(const std::vector<std::string>& lines, bool a = false, bool b = false, bool c = false) {
  std::string s = c ? "\n\n" : "\n";
  s += "     +---------------------- ERROR ---------------------+\n\n";
  s += std::string("     ") + (a ? " Reading" : "  Reading") + " \"CC1\" configuration file.\n";
  if (b) s += "\n";
  // An empty entry becomes a bare line end without the five blanks of the margin, since the text
  // is compared character by character.
  for (const auto& l : lines) s += l.empty() ? "\n" : "     " + l + "\n";
  s += "\n     +--------------------------------------------------+\n";
  return s;
}

// Right-justifies a number in six columns, as the boxes print stage and case numbers: 4 gets five
// blanks before it and -1 gets four. A longer number is kept whole; the size test keeps the
// unsigned subtraction from wrapping round.
std::string fmt6(qr_int v) {
  std::string s = std::to_string(v);
  return std::string(s.size() < 6 ? 6 - s.size() : 0, ' ') + s;
}

class Checks : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // The order is that of the names in Checked, so component 1 is METHANE and component 2 is
    // ETHANE on both sides.
    start_harness_host({"METHANE", "ETHANE"});
  }
  // The test framework builds a new fixture for each test, so c starts from the valid
  // configuration whatever an earlier test changed.
  Checked c;
};

TEST_F(Checks, AValidConfigurationIsCompletedWithoutABox) {
  c.run();
  EXPECT_EQ(c.ierr, 0);
  EXPECT_EQ(messages(), "");
  EXPECT_EQ(c.case_nstg[0], 3);
  // With one case, the first three words are the ones in use; the other three are storage for a
  // second case and are left out of the comparison.
  EXPECT_EQ(std::vector<qr_int>(c.case_stg.begin(), c.case_stg.begin() + 3), (std::vector<qr_int>{1, 2, 3}));
  EXPECT_EQ(c.stg_nc, (std::vector<qr_int>{2, 2, 2}));
  EXPECT_EQ(c.stg_comp, (std::vector<qr_int>{1, 2, 1, 2, 1, 2}));
  EXPECT_EQ(c.nsec, (std::vector<qr_int>{4, 4, 4}));
  EXPECT_EQ(c.head_form, (std::vector<qr_int>{3, 3, 3}));
  EXPECT_EQ(c.loss_form[0], 2);
  // Word 10 is the first coefficient of stage 2, because a stage takes nhc = 10 words.
  EXPECT_EQ(c.headc[10], 30.0) << "stage 2 takes the set for all";
  EXPECT_EQ(c.stg_topt, (std::vector<qr_int>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4})) << "property level 2";
  EXPECT_EQ(c.base_speed_unit, (std::vector<qr_int>{c.nunit, c.nunit, c.nunit}));
  // Units left at 0 are completed by the kind of range: flow ranges take the flow unit and speed
  // ranges the speed unit.
  EXPECT_EQ(c.range_unit[1][0], c.qunit);
  EXPECT_EQ(c.range_unit[0][0], c.nunit);
}

TEST_F(Checks, CaseMembershipBoxes) {
  // Case 1 lists stages 1, 2, 1 and case 2 lists stage 3. The repeated stage 1 gives two boxes:
  // one for the repeat inside case 1, and one because its entries over the case lists add up to
  // two, although case 2 does not name it.
  c.case_stg = {1, 2, 1, 3, 0, 0};
  c.case_nstg = {3, 1};
  c.ncase = 2;
  c.run();
  EXPECT_EQ(messages(), box({"  In case   1 stage   1 is multiply defined."}) +
                            box({"  Stage   1 is specified in multiple cases."}));
  EXPECT_EQ(c.ierr, 2);
  clear(kMessageUnit);
  Checked none;
  // With no case at all, no list is made up from the unset first entry, and the three stages are
  // reported in turn.
  none.ncase = 0;
  none.run();
  EXPECT_EQ(messages(), box({"  Stage   1 has not been assigned a case."}) +
                            box({"  Stage   2 has not been assigned a case."}) +
                            box({"  Stage   3 has not been assigned a case."}));
}

// A case entry that names no stage (beyond the stage count, or below 1) is boxed and counted once
// per entry, after the stage count is final; the stages it leaves out get their membership box.
TEST_F(Checks, CaseEntriesThatNameNoStage) {
  struct Case {
    std::vector<qr_int> list;  // case 1 then case 2, three entries each
    // How many entries of each case are in use. A 0 beyond the count is padding and gives no box,
    // while a 0 within it is an entry that names no stage.
    std::vector<qr_int> counts;
    std::vector<qr_int> boxed;  // case, stage of each entry boxed
  };
  // The first two rows move stage 4 from the front to the back of its list, so neither place may
  // hide it. The third puts 0 and -1 within the counts. In each row stages 1 to 3 are still
  // assigned once, so no membership box joins the expected text.
  const Case cases[] = {
      {{4, 1, 0, 2, 3, 0}, {2, 2}, {1, 4}},
      {{1, 4, 0, 2, 3, 0}, {2, 2}, {1, 4}},
      {{1, 0, 0, 2, 3, -1}, {2, 3}, {1, 0, 2, -1}},
  };
  for (const Case& k : cases) {
    Checked t;
    t.ncase = 2, t.case_stg = k.list, t.case_nstg = k.counts;
    clear(kMessageUnit);
    t.run();
    std::string want;
    // The entries of boxed are read in pairs, case then stage, so the number of expected errors is
    // half its length.
    for (std::size_t i = 0; i < k.boxed.size(); i += 2)
      want += box({"  Case stage list is invalid.  The stage is not a", "  stage of the compressor.",
                   "    Number of stages   :      3", "    Case               : " + fmt6(k.boxed[i]),
                   "    Stage              : " + fmt6(k.boxed[i + 1])});
    EXPECT_EQ(messages(), want);
    EXPECT_EQ(t.ierr, static_cast<qr_int>(k.boxed.size() / 2));
  }
  // The stage count the checks settle on is the one compared: 0 stages given, three configured.
  Checked late;
  // Stage 3 is valid against the final count of 3, while a comparison made with the 0 given would
  // box it as well. The text is searched and not compared whole because this configuration gives
  // further boxes, such as those for the empty coefficient tables.
  late.nstage = 0, late.ncase = 1, late.case_stg = {3, 4, 0, 0, 0, 0}, late.case_nstg = {2, 0};
  clear(kMessageUnit);
  late.run();
  EXPECT_NE(messages().find("    Stage              :      4"), std::string::npos) << messages();
  EXPECT_EQ(messages().find("    Stage              :      3"), std::string::npos) << messages();
}

// The instance from its words: each case list naming a stage the compressor lacks is a counted
// configuration error, so the instance is not run with a case loss taken at no stage.
TEST_F(Checks, InstanceCasesNamingNoStageAreCountedErrors) {
  // Both lists cover stages 1 to 3 once and add stage 4, first or last in case 1. The semicolon
  // separates the cases, and two loss forms and coefficient sets are given to match them, so the
  // stray stage is the single error.
  for (const char* cases : {"CASES=4,1;2,3", "CASES=1,4;2,3"}) {
    SCOPED_TRACE(cases);
    clear(kMessageUnit);
    kit::Int errors = 0;
    const auto m = kit::make({"CCOMP", "CC1", "",
                              kit::Options::parse({"COMPONENTS=METHANE,ETHANE", "NSTAGE=3", cases, "HEADFORM=3",
                                                   "HEADC=30", "EFFFORM=3", "EFFC=78", "SURGEFORM=3", "SURGEC=100",
                                                   "LOSSFORM=2,2", "LOSSC=1;1"})},
                             errors);
    EXPECT_EQ(errors, 1);
    EXPECT_NE(messages().find("    Stage              :      4"), std::string::npos) << messages();
  }
}

// A section count beyond the largest a stage takes is boxed and counted; the sizes and the
// layout take the largest count, so no count overflows them.
TEST_F(Checks, SectionCountsBeyondTheLargest) {
  // The third stage has exactly 200 sections, the largest count, and gets no box; stage 2 is the
  // one error.
  c.nsec = {4, 1000000000000000000, 200};
  c.run();
  EXPECT_EQ(c.ierr, 1);
  EXPECT_EQ(messages(), box({"  Stage   2 is cut into more sections than a", "  stage can take.",
                             "    Sections given     : 1000000000000000000", "    Largest count      :    200"}));
  // The largest integer would overflow in the first multiplication if the size routine used it as
  // it stands.
  const qr_int huge = std::numeric_limits<qr_int>::max();
  std::vector<qr_int> nsec = {huge}, nc = {2}, none = {0}, forms = {3}, gen(64, 0);
  qr_int one = 1, zero = 0, nhc = 1, sizes[2][3] = {};
  // Sizes one stage twice, first with the huge count and then with 200. Equal results show that
  // the count is limited before the sizes are formed.
  for (int k = 0; k < 2; ++k) {
    nsec[0] = k == 0 ? huge : 200;
    KAV_CCOMPNMZ(nc.data(), &one, &one, nsec.data(), none.data(), &zero, &zero, nc.data(), &nhc, forms.data(), &nhc,
                 forms.data(), &nhc, forms.data(), &nhc, forms.data(), gen.data(), &sizes[k][0], &sizes[k][1],
                 &sizes[k][2]);
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(sizes[0][i], sizes[1][i]);
  // The value is 2 + 4 + 1600 + 32 = 1638; the 1600 is eight for each of the 200 sections. The
  // instance tests below expect the same total.
  EXPECT_EQ(sizes[0][0], 2 + 2 * 2 + 8 * 200 + 32);
}

// A stage left without a section once the counts are completed (none for it, none for all) has
// no compression path: boxed and counted, as a count past the largest is.
TEST_F(Checks, StagesLeftWithoutASection) {
  // A 0 is a count not given, which the checks try to complete; -2 is a given count, so it is left
  // alone and printed as it is. Stage 1 keeps its 4 and is not boxed.
  c.nsec = {4, -2, 0};
  // Takes away the 4 for all stages that completes zero counts in the valid configuration;
  // otherwise stage 3 would get a count and its box would be missing.
  c.nsec_all = 0;
  c.run();
  EXPECT_EQ(c.ierr, 2);
  // The third stage takes the second's count only when that is positive.
  EXPECT_EQ(messages(), box({"  Stage   2 is cut into no section: its compression", "  path needs one at least.",
                             "    Sections given     : -2"}) +
                            box({"  Stage   3 is cut into no section: its compression", "  path needs one at least.",
                                 "    Sections given     : 0"}));
}

// The instance's count words: a section count past the largest is the checks' counted error;
// work-stream counts outside what the model places are refused by name.
TEST_F(Checks, InstanceCountWordsAreBounded) {
  const std::vector<std::string> base = {"COMPONENTS=METHANE,ETHANE",
                                         "HEADFORM=3",
                                         "HEADC=30",
                                         "EFFFORM=3",
                                         "EFFC=78",
                                         "SURGEFORM=3",
                                         "SURGEC=100",
                                         "LOSSFORM=2",
                                         "LOSSC=1"};
  // Copies the base words and adds one, so the words tried do not pile up from call to call.
  // Errors are added to the caller's counter, which is why each use starts it at 0.
  auto make = [&](const std::string& word, kit::Int& errors) {
    std::vector<std::string> w = base;
    w.push_back(word);
    return kit::make({"CCOMP", "CC1", "", kit::Options::parse(w)}, errors);
  };
  // 201 is the first count past the largest, and 9223372036854775807 is the largest signed 64-bit
  // integer. The order of the words has no bearing on the result.
  for (const char* word : {"SECTIONS=1000000000000000000", "SECTIONS=9223372036854775807", "SECTIONS=201"}) {
    SCOPED_TRACE(word);
    clear(kMessageUnit);
    kit::Int errors = 0;
    const auto m = make(word, errors);
    EXPECT_EQ(errors, 1);
    EXPECT_NE(messages().find("is cut into more sections than a"), std::string::npos) << messages();
    // A counted error still yields an instance. Its size is the one for 200 sections, so the limit
    // holds here too; the assertion stops the test before a null pointer is used.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->sizes().nvar, 2 + 2 * 2 + 8 * 200 + 32);
  }
  // Unlike a section count, these counts end the construction with an exception, so no instance
  // comes back and nothing is added to errors.
  for (const char* word : {"WORKIN=1000000000000000000", "WORKIN=-1", "WORKIN=101", "WORKOUT=2", "WORKOUT=-1"}) {
    SCOPED_TRACE(word);
    kit::Int errors = 0;
    EXPECT_THROW(make(word, errors), kit::OptionError);
  }
  kit::Int errors = 0;
  // The limit itself is accepted without an error and has the same size as the counts cut down to
  // it.
  EXPECT_EQ(make("SECTIONS=200", errors)->sizes().nvar, 2 + 2 * 2 + 8 * 200 + 32);
  EXPECT_EQ(errors, 0) << messages();
}

TEST_F(Checks, StageCountFromTheConfigurationAfterTheSetsAndCases) {
  // The count is 0 while the sets for all stages are copied and the cases are checked, and becomes
  // 3 afterwards. The copying loop therefore runs over no stage, which leaves the tables empty,
  // and no stage is reported as lacking a case.
  c.nstage = 0;
  c.run();
  EXPECT_EQ(c.nstage, 3);
  // No set was copied: each stage's tables are empty.
  std::string want;
  // The three boxes of one stage come together before those of the next: the coefficient checks go
  // stage by stage, not correlation by correlation.
  for (int s = 1; s <= 3; ++s)
    want += box({"  No Head Correlation Coefficients entered for", "  stage   " + std::to_string(s) + "."}) +
            box({"  No Polytropic Efficiency Correlation Coefficients",
                 "  entered for stage   " + std::to_string(s) + "."}) +
            box({"  No Surge Margin Correlation Coefficients", "  entered for stage   " + std::to_string(s) + "."});
  EXPECT_EQ(messages(), want);
}

TEST_F(Checks, MissingComponentsEndTheChecks) {
  // Neither the stages nor the value for all give a component count now, so there is nothing to
  // complete it from.
  c.nc_all = kNo;
  // With this form missing too, checks that went on would add a box about it. The exact text
  // expected below therefore shows that they stopped.
  c.head_form_all = kNo;
  c.run();
  EXPECT_EQ(c.ierr, 1);
  EXPECT_EQ(c.stg_nc[0], 0);
  EXPECT_EQ(c.head_form[0], kNo) << "nothing after the components is done";
  EXPECT_EQ(messages(),
            box({"  Stream components have not been properly specified.",
                 "  One of the following sets of keywords is required:", "   (1) \"Stage # Stream Components = ...\"",
                 "   (2) \"Stage Stream Components = ...\"", "   (3) \"Wheel # Stream Components = ...\"",
                 "   (4) \"Wheel Stream Components = ...\"", "   (5) \"Stream Components = ...\"", "",
                 "  Check the KAV manual for valid specifications."}));
}

TEST_F(Checks, MissingFormsOnlyForTheFirstStageAndCase) {
  c.head_form_all = kNo, c.eff_form_all = kNo, c.surge_form_all = kNo, c.loss_form_all = kNo;
  c.run();
  EXPECT_EQ(c.head_form, (std::vector<qr_int>{kNo, kNo, kNo}));
  // The missing loss form is reported and then set to 1, whereas the stage forms above stay unset
  // after their boxes.
  EXPECT_EQ(c.loss_form[0], 1);
  const std::vector<std::string> stage_forms = {"             1) Fan Law", "             2) Polynomial",
                                                "             3) Constant", "             4) User Form"};
  // Takes the list by value and appends the four stage forms, so the caller's lines are not
  // changed. The power loss has its own three forms and does not use this.
  auto forms = [&](std::vector<std::string> l) {
    l.insert(l.end(), stage_forms.begin(), stage_forms.end());
    return l;
  };
  // One box for each correlation although three stages lack the forms, with the loss first. The
  // efficiency box has no blank line after the Reading line, unlike the other three, so it leaves
  // out the flag b.
  EXPECT_EQ(messages(), box({"  A Power Loss Correlation Form has NOT been specified.",
                             "  Possible head correlation forms are:", "             1) Model",
                             "             2) Constant", "             3) User Form"},
                            false, true) +
                            box(forms({"  A Head Correlation Form has NOT been specified.",
                                       "  Possible head correlation forms are:"}),
                                false, true) +
                            box(forms({"  A Polytropic Efficieny Form has NOT been specified.",
                                       "  Possible efficiency correlation forms are:"})) +
                            box(forms({"  A Surge Correlation Form has NOT been specified.",
                                       "  Possible surge correlation forms are:"}),
                                false, true));
  EXPECT_EQ(c.ierr, 4);
}

TEST_F(Checks, FanLawsBaseSpeedsPercentUnitsAndExcessCoefficients) {
  c.nstage = 1, c.nstage_cfg = 1;
  // Surge form 2 needs a wheel diameter, and diam is 0 for this stage, which gives the first box.
  c.surge_form_all = 2;
  c.head_form_all = 1;
  // Head form 1 takes eight coefficients, so a nonzero ninth (index 8 here, printed as 9) is one
  // too many. The zeros in the other places cause no box.
  c.headc_all[8] = 0.5;
  // Code 1 makes the curves depend on the base speed, and no base speed is given, which gives the
  // second box. The percent unit set below needs that speed as well and is reported separately.
  c.spd_code_all = 1;
  c.head_units[6] = -100;
  c.run();
  EXPECT_EQ(messages(),
            box({"  Stage  1 uses the Fan Law surge volume", "  correlation but the EFFECTIVE WHEEL DIAMETER",
                 "  has not been specified for this stage."},
                false, true) +
                box({"  No base speed has been input for stage      1",
                     "  which uses this value in the performance curves."},
                    false, true) +
                box({"  The number of Head Correlation Coefficients", "  entered exceeds the maximum expected for",
                     "  the correlation form entered.", "  Stage                                   =      1",
                     "  Head correlation form                   =      1",
                     "  Index of coefficient                    =      9",
                     "  Maximum number of coefficients expected =      8",
                     "  Head correlation coefficient            =  0.50000    ",
                     "  Check the KAV manual for valid forms."}) +
                box({"  PCT has been specified as the correlated speed units",
                     "  for the EXPECTED HEAD CORRELATION for stage   1",
                     "  IF PCT is utilized as correlation speed unit",
                     "  a BASE CORRELATION SPEED must specified for stage   1"},
                    false, true));
}

TEST_F(Checks, SpeedRangesInPercentAndInSpeedUnits) {
  // The base speed is what turns a speed into percent: 5000 / 10000 x 100 = 50 and 12000 / 10000 x
  // 100 = 120.
  c.spd_code_all = 1, c.base_speed_all = 10000;
  c.range_all[0] = {5000, 12000};  // head speed range in RPM
  c.range_unit[0] = {c.nunit, c.nunit, c.nunit};
  // The value -100 marks the range as already in percent, so 80 and 105 must come through
  // unchanged; dividing by the base speed again would give 0.8 and 1.05.
  c.range_unit[2] = {-100, -100, -100};
  c.range_all[2] = {80, 105};  // efficiency speed range in percent
  c.run();
  EXPECT_EQ(c.ierr, 0) << messages();
  EXPECT_DOUBLE_EQ(c.range[0][0], 50.0);
  EXPECT_DOUBLE_EQ(c.range[0][1], 120.0);
  EXPECT_EQ(c.range[2][0], 80.0);
  EXPECT_EQ(c.range[2][1], 105.0);
  EXPECT_EQ(c.range[1][0], kLow) << "an open end converts as it is (by 1 here)";
}

TEST_F(Checks, LinkBoxes) {
  // Entry s holds the stage that stage s feeds, and 0 means no link. Here 1 feeds 2 and 2 feeds 1:
  // two links are counted, but the closed pair is boxed once.
  c.link_strm = {2, 1, 0};
  c.run();
  EXPECT_EQ(c.nlink_strm, 2);
  EXPECT_EQ(messages(), box({"  Stage   2 and stage   1 are connected such", "  that a total recycle exists."}));
  clear(kMessageUnit);
  Checked two_into_three;
  // Stages 1 and 2 both feed stage 3. The box names the destination, and it appears once for the
  // two links.
  two_into_three.link_strm = {3, 3, 0};
  two_into_three.run();
  EXPECT_EQ(messages(), box({"  Multiple interstage connections are present for", "  stage   3."}));
  clear(kMessageUnit);
  Checked beyond;
  // The arrays still hold three stages while two are present. Stage 1 points past the count, its
  // head link points to itself, and the unused stage 3 carries a link of its own, which is found
  // because the links are looked at up to maxstg.
  beyond.nstage = 2, beyond.link_strm = {5, 0, 1}, beyond.link_head = {1, 0, 0};
  beyond.case_stg[0] = kNo;
  beyond.run();
  EXPECT_EQ(messages(),
            box({"  Interstage connection is invalid.  The destination",
                 "  is greater than the number of stages in the compressor.", "    Number of stages   :      2",
                 "    Source stage       :      1", "    Destination stage  :      5"}) +
                box({"  Stage   1 head parameter is connected to itself."}) +
                box({" Stage   3 to stage   1 connection is invalid",
                     " because this stage is greater than the actual", " number of stages in the compressor."},
                    true));
}

TEST_F(Checks, ParameterLinksCountsAndComponentLists) {
  // The efficiency links count 1 to 2, 2 to 1 and 3 to itself, so a self link is boxed and still
  // counted. Three links among three stages are too many: n stages can be tied together by n - 1.
  c.link_head = {4, 3, 0}, c.link_eff = {2, 1, 3};
  c.comp_all = {kNo, kNo}, c.stg_comp = {1, 2, 2, 1, 1, 2};  // stage 2 lists its two in the other order
  c.link_strm = {2, 0, 0};
  // Stage 2's names start at character 32. They are swapped together with its component numbers,
  // so the box prints names that agree with the numbers. The lists are compared place by place,
  // which gives two boxes for one link.
  c.cname.replace(32, 32, "ETHANE          METHANE         ");
  c.run();
  EXPECT_EQ(c.nlink_head, 1) << "the head link to stage 4 is boxed and not counted";
  EXPECT_EQ(c.nlink_eff, 3);
  EXPECT_EQ(messages(),
            box({"  Interstage connection is invalid.  The component", "  lists for the two stages are not equal.",
                 "  Source stage          :      1", "  Desination stage      :      2",
                 "  Source component      : \"METHANE\"", "  Destination component : \"ETHANE\""}) +
                box({"  Interstage connection is invalid.  The component",
                     "  lists for the two stages are not equal.", "  Source stage          :      1",
                     "  Desination stage      :      2", "  Source component      : \"ETHANE\"",
                     "  Destination component : \"METHANE\""}) +
                box({"  Interstage head parameter connection is", "  invalid.  The destination stage is greater than",
                     "  the number of stages in the compressor.", "    Number of stages   :      3",
                     "    Source stage       :      1", "    Destination stage  :      4"}) +
                box({"  Stage   3 efficiency paramater is connected", "  to itself."}) +
                box({" Too many stages have been specified as having", " equal efficiency parameters.",
                     "   3 stages are specified with equal parameters", " but only   3 stages are present."},
                    true, false, true) +
                box({"  Stage   2 and stage   1 efficiency parameters", "  are connected more than once."}));
}

// A form reading more coefficients than the table holds (the leading dimension): one box per
// stage and correlation, one per case for the power loss; a user form reads none itself.
TEST_F(Checks, FormsReadingPastTheirTables) {
  c.nstage = 1, c.nstage_cfg = 1;
  // Head form 1 reads eight coefficients and the table is now declared with four. The vector
  // behind it keeps its full length, so just the stride changes.
  c.nhc = 4, c.head_form_all = 1;
  // Form 4 is the user form for the surge correlation, so the two-word table gives no box.
  c.nsc = 2, c.surge_form_all = 4;
  // The loss forms are numbered differently: their user form is 3, and form 4 reads three
  // coefficients, one more than the table holds.
  c.nlc = 2, c.loss_form_all = 4;
  c.run();
  EXPECT_EQ(c.ierr, 2);
  EXPECT_EQ(
      messages(),
      box({"  The Head correlation form entered reads more", "  coefficients than the coefficient table holds.",
           "  Stage                                   =      1", "  Head correlation form                   =      1",
           "  Coefficients read by the form           =      8", "  Coefficients in the table               =      4",
           "  Check the KAV manual for valid forms."}) +
          box({"  The Power Loss correlation form entered reads more",
               "  coefficients than the coefficient table holds.",
               "  Case                                    =      1",
               "  Power Loss correlation form             =      4",
               "  Coefficients read by the form           =      3",
               "  Coefficients in the table               =      2", "  Check the KAV manual for valid forms."}));
}

TEST_F(Checks, PercentSpeedsWithoutABaseSpeed) {
  c.nstage = 1, c.nstage_cfg = 1;
  // The speed unit of the surge correlation is in the second group of words, and those of
  // efficiency and loss are in the third, hence index 3 beside 6. The base speed stays 0, so each
  // of the three gets a box.
  c.surge_units[3] = -100, c.eff_units[6] = -100, c.loss_units[6] = -100;
  c.run();
  // The three boxes share these lines, but the efficiency box has its line break after the word
  // "for", so that word is added to pct there.
  const std::string tail1 = "  IF PCT is utilized as correlation speed unit",
                    tail2 = "  a BASE CORRELATION SPEED must specified for stage   1",
                    pct = "  PCT has been specified as the correlated speed units";
  EXPECT_EQ(messages(), box({pct, "  for the SURGE VOLUME CORRELATION for stage   1", tail1, tail2}, false, true) +
                            box({pct + " for", "  the POLYTROPIC EFFICIENCY CORRELATION for stage   1", tail1, tail2},
                                false, true) +
                            box({pct, "  for the POWER LOSS CORRELATION for stage   1", tail1, tail2}, false, true));
}

TEST_F(Checks, LinkCountsPairsAndStagesBeyondTheCount) {
  c.nstage = 2;
  c.case_stg[0] = kNo;
  // Stage 1 has two components and stage 2 has one. The link between them gives the box about the
  // counts, and no comparison of the lists is reported.
  c.stg_nc = {2, 1, kNo};
  // The head links 1 to 2 and 2 to 1 make two for two stages, one too many; stage 3's link is
  // boxed apart and left out of that count. The efficiency link from 1 to 3 is invalid although
  // the arrays have room for a third stage.
  c.link_strm = {2, 0, 0}, c.link_head = {2, 1, 1}, c.link_eff = {3, 0, 2};
  c.run();
  EXPECT_EQ(
      messages(),
      box({"  Interstage connection is invalid.  The number of", "  components for the two stages are not equal.",
           "  Source stage                           :      1", "  Desination stage                       :      2",
           "  Source stage number of components      :      2",
           "  Destination stage number of components :      1"}) +
          box({"  Interstage efficiency parameter connection is", "  invalid.  The destination stage is greater than",
               "  the number of stages in the compressor.", "    Number of stages   :      2",
               "    Source stage       :      1", "    Destination stage  :      3"}) +
          box({" Too many stages have been specified as having", " equal head parameters.",
               "   2 stages are specified with equal parameters", " but only   2 stages are present."},
              true, false, true) +
          box({"  Stage   2 and stage   1 head parameters", "  are connected more than once."}) +
          box({" Stage   3 to stage   1 head parameter connection",
               " is invalid because this stage is greater than the", " actual number of stages in the compressor."},
              true) +
          box({" Stage   3 to stage   2 efficiency parameter", " connection is invalid because this stage is greater",
               " than the actual number of stages in the compressor."},
              true));
  clear(kMessageUnit);
  Checked one;
  // With one stage no link is possible: the link to itself is boxed, and then the count of one
  // link against one stage gives the second box.
  one.nstage = 1, one.nstage_cfg = 1, one.link_strm = {1, 0, 0};
  one.run();
  EXPECT_EQ(messages(), box({"  Stage   1  is connected to itself."}) +
                            box({" Too many interstage connections have been specified.",
                                 "   1 stages connections are specified but only", "   1 stages are present."},
                                true));
}

}  // namespace
}  // namespace qrorb::test
