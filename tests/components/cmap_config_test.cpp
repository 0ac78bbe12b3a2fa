// The component mapper's reader: default and explicit slots with the tables they give, the option
// rules, the slot capacity, reorder mode, and its boxes word for word, counted (statement order,
// option values, repeats, a slot naming a component its list lacks, unmapped inlet components).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qrorb/cmap.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

// These lengths size the buffers and are also handed to the reader, as array dimensions or as text
// lengths, so a buffer and its length must change together.
constexpr qr_int kLd = 6, kName = 16, kAtoms = 6, kTopt = CMAP_TOPT_STRIDE;

struct Read {
  // The sizes start at -1 so that a test can tell a read that returned sizes from one that stopped
  // before them; a count of 0 or more means they came back.
  qr_int phase = 0, nfw = 0, ncin = 0, ncout = 0, nvar = -1, neq = -1, nnz = -1, ierr = 0;
  qr_logical thermchk = 0, extflash = 0;
  double massfac = 0, hflowfac = 0;
  // Members are built in declaration order, so a vector copied from another (out = in) must stay
  // after the one it copies. The row arrays hold one entry more than the component capacity,
  // because the end of row i is the start of row i + 1.
  std::vector<qr_int> topt = std::vector<qr_int>(kTopt), in = std::vector<qr_int>(kLd), out = in,
                      opt = std::vector<qr_int>(CMAP_OPT_WORDS), gen = std::vector<qr_int>(64),
                      in_rows = std::vector<qr_int>(kLd + 1), out_rows = in_rows, split_start = in, relfac = in;
  // These five hold one entry per mapping slot, so their length comes from the constructor's
  // capacity and not from kLd.
  std::vector<qr_int> targets, sources, split_var, slot_in, slot_out;
  std::vector<double> mwi = std::vector<double>(kLd), mwo = mwi, sgi = mwi, sgo = mwi, tbi = mwi, tbo = mwi,
                      ai = std::vector<double>(5 * kLd), ao = ai, aw = std::vector<double>(5);
  std::string out_names = std::string(kName * kLd, ' '), atoms = std::string(kAtoms * kLd, ' ');
  // The other slot arrays are copied from targets and take its length, which works only while
  // targets is declared first.
  explicit Read(qr_int slots)
      : targets(static_cast<std::size_t>(slots)),
        sources(targets),
        split_var(targets),
        slot_in(targets),
        slot_out(targets) {}
  // Row starts and targets both count from 1, while the vectors count from 0. With row starts 1,
  // 2, 3, 4 and i = 1, the range runs from targets[0] up to but not including targets[1], a single
  // target. An inlet component without a slot gives an empty range.
  std::vector<qr_int> targets_of(qr_int i) const {
    return {targets.begin() + in_rows[static_cast<std::size_t>(i - 1)] - 1,
            targets.begin() + in_rows[static_cast<std::size_t>(i)] - 1};
  }
};

class CmapConfigTest : public HostFixture {
 protected:
  // One complete reader call: it starts the host, writes the file text and returns everything
  // read. The slot capacity is both the length of the slot arrays and the limit the reader is
  // told, so a small value tests the limit itself. The reader is always asked for CMAP1; file_name
  // changes only the name on disk.
  Read read(const std::string& file, qr_int slots = 12, const std::string& file_name = "CMAP1.cfg") {
    start_harness_host({"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE", "WATER"});
    // Some tests read twice, so the message unit is cleared first and text from the earlier read
    // cannot satisfy a later check.
    clear(kMessageUnit);
    write_file(file_name, file);
    const std::string dir = this->dir().string() + "/";
    Read r(slots);
    // Texts are passed as blank-filled buffers of fixed width, with their lengths following ierr
    // in the order of the text arguments. Adding or moving a text argument means moving its length
    // too.
    std::string title(80, ' '), kvl(80, ' '), in_names(kName * kLd, ' '), all(kAtoms, ' ');
    std::string names(kName * slots, ' '), in_name(kName, ' '), out_name(kName, ' '), fmt(8, ' ');
    const qr_int nopt = 64, extra = 0, msg = kMessageUnit, ld = kLd, ntopt = kTopt;
    KAV_CMAPCFG(dir.data(), "CMAP1", title.data(), &ld, &slots, &nopt, &ntopt, r.topt.data(), &r.phase, &r.nfw,
                &r.thermchk, &r.extflash, kvl.data(), &r.ncin, &r.ncout, r.in.data(), r.out.data(), r.mwi.data(),
                r.mwo.data(), r.sgi.data(), r.sgo.data(), r.tbi.data(), r.tbo.data(), r.ai.data(), r.ao.data(),
                r.aw.data(), in_names.data(), r.out_names.data(), r.opt.data(), r.gen.data(), r.in_rows.data(),
                r.targets.data(), r.split_start.data(), r.out_rows.data(), r.sources.data(), r.split_var.data(),
                r.relfac.data(), r.atoms.data(), all.data(), &r.massfac, &r.hflowfac, names.data(),
                r.slot_in.data(), r.slot_out.data(), in_name.data(), out_name.data(), fmt.data(), &r.nvar, &r.neq,
                &r.nnz, &extra, &msg, &r.ierr, static_cast<qr_len>(dir.size()), 5, 80, 80, kName, kName, kAtoms,
                kAtoms, kName, kName, kName, 8);
    return r;
  }
};

const std::string kHead = "MODEL TYPE = CMAP\nINLET STREAM COMPONENTS = PROPANE, NBUTANE, NPENTANE\n";
const std::string kSame = kHead + "OUTLET STREAM COMPONENTS = NPENTANE, PROPANE, NBUTANE\nOUTLET PHASE = VAPOR\n";

// Propane, butane and pentane stand at outlet positions 2, 3 and 1, which are the targets expected
// here. No inlet is split, so words 10 and 11, the counts of split fractions and of split inlets,
// stay 0.
TEST_F(CmapConfigTest, SameComponentsInAnotherOrderMapOneToOne) {
  const Read r = read(kSame);
  EXPECT_EQ(r.ierr, 0) << messages();
  EXPECT_EQ(r.ncin, 3);
  EXPECT_EQ(r.targets_of(1), std::vector<qr_int>{2});
  EXPECT_EQ(r.targets_of(2), std::vector<qr_int>{3});
  EXPECT_EQ(r.targets_of(3), std::vector<qr_int>{1});
  EXPECT_EQ(r.opt[10], 0);
  EXPECT_EQ(r.opt[11], 0);
  EXPECT_EQ(r.nvar, 31);
  EXPECT_EQ(r.phase, 1);
  EXPECT_EQ(r.out_names.substr(0, 9), "NPENTANE ");  // the databank's names after reading
}

TEST_F(CmapConfigTest, TheUpperCaseExtensionIsFoundAndTheExactNameTakenFirst) {
  EXPECT_EQ(read(kSame, 12, "CMAP1.CFG").ierr, 0) << messages();
  // The upper-case file now names another model, so taking it instead of the lower-case one would
  // raise the model type error.
  write_file("CMAP1.CFG", "MODEL TYPE = OTHER\n");
  EXPECT_EQ(read(kSame, 12, "CMAP1.cfg").ierr, 0) << messages();
}

TEST_F(CmapConfigTest, AnExplicitInletSlotComesBeforeTheDefaultOne) {
  const Read r = read(kHead + "OUTLET STREAM COMPONENTS = NHEXANE, NBUTANE, PROPANE, NPENTANE\n"
                              "INLET COMPONENT PROPANE = NHEXANE, NBUTANE\n");
  EXPECT_EQ(r.ierr, 0) << messages();
  // Hexane and butane, outlets 1 and 2, come from the statement; propane's own position 3 follows
  // as the default. That makes three fractions from one split inlet, hence 3 and 1 in words 10 and
  // 11.
  EXPECT_EQ(r.targets_of(1), (std::vector<qr_int>{1, 2, 3}));
  EXPECT_EQ(r.split_start[0], 1);
  EXPECT_EQ(r.opt[10], 3);
  EXPECT_EQ(r.opt[11], 1);
  // Outlet NBUTANE is fed by propane's second fraction and by butane unsplit.
  EXPECT_EQ(r.sources[static_cast<std::size_t>(r.out_rows[1] - 1)], 1);
  // Entries of split_var number the split fractions from 1, and 0 marks a source that passes
  // whole. Outlet 2 lists propane first because explicit slots precede default ones.
  EXPECT_EQ(r.split_var[static_cast<std::size_t>(r.out_rows[1] - 1)], 2);
  EXPECT_EQ(r.split_var[static_cast<std::size_t>(r.out_rows[1])], 0);
}

TEST_F(CmapConfigTest, AnExplicitPairSuppressesTheDefaultSlot) {
  // Had the default been added as well, propane would have the targets 2 and 2 and count as split.
  const Read r = read(kSame + "OUTLET COMPONENT PROPANE = PROPANE\n");
  EXPECT_EQ(r.ierr, 0) << messages();
  EXPECT_EQ(r.targets_of(1), std::vector<qr_int>{2});
}

// Default mapping is off, so the three slots all come from the statements: propane, butane and
// pentane, each onto propane. A capacity of 3 just holds them, and 2 fails on the third.
TEST_F(CmapConfigTest, SlotCapacityIsExactlyMaxMapslot) {
  // Three slots from two statements onto one vapour outlet component.
  const std::string file = kHead + "OUTLET STREAM COMPONENTS = PROPANE\nUSE DEFAULT MAPPING = NO\n"
                                   "OUTLET COMPONENT PROPANE = PROPANE, NBUTANE\n"
                                   "INLET COMPONENT NPENTANE = PROPANE\nOUTLET PHASE = VAPOR\n";
  const Read fits = read(file, 3);
  EXPECT_EQ(fits.ierr, 0) << messages();
  // The terms add up to 27, against 31 for the same inlets with three outlet components and no
  // lumping.
  EXPECT_EQ(fits.nvar, (3 + 5) + 1 + 1 + 3 + (1 + 6) + 0 + 5 + 1 + 1);
  const Read over = read(file, 2);
  EXPECT_EQ(over.ierr, 1);
  EXPECT_EQ(over.nvar, -1);
  EXPECT_NE(messages().find("  Maximum mapping slots exceeded. Increase parameter"), std::string::npos);
}

struct OptionCase {
  const char* name;
  std::string lines;
  std::vector<qr_int> words;  // CMAP_OPT words 0 to 9
};

// Each case appends its lines to kSame. Word 1 shows 3 and not 1 when on, because building the
// tables replaces the switch by a count, 3 for this one-to-one mapping. An unknown value such as
// MAYBE counts as no here without an error, unlike in FREE WATER PHASE.
TEST_F(CmapConfigTest, OptionRules) {
  const OptionCase cases[] = {
      {"reorder_clears_calc", "MAPPING MODE = reorder\nCALC OUTLET MW = YES\n", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"vabp_no_still_sets_the_differences", "CALC OUTLET VABP = NO\n", {2, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"vabp_brings_fractions_sg_and_mw", "CALC OUTLET VABP = Yes\n", {2, 3, 1, 1, 1, 1, 0, 1, 0, 1}},
      {"vfrac_brings_mfrac_sg_and_mw", "CALC OUTLET RELATIVE VFRAC = yes\n", {2, 3, 1, 1, 1, 1, 0, 0, 0, 0}},
      {"sg_brings_weight_fractions", "CALC OUTLET SG = YES\nCALC LUMP DIFF = NO\n", {2, 3, 0, 0, 1, 0, 0, 0, 0, 0}},
      {"maybe_is_no", "CALC OUTLET MABP = MAYBE\nMAPPING MODE = HIGH TO LOW\n", {4, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Read r = read(kSame + c.lines);
    EXPECT_EQ(r.ierr, 0) << messages();
    // Only words 0 to 9 are compared; words 10 and 11 depend on the mapping and are checked in the
    // slot tests.
    EXPECT_EQ(std::vector<qr_int>(r.opt.begin(), r.opt.begin() + 10), c.words);
  }
}

struct BoxCase {
  const char* name;
  std::string file;
  qr_int errors;                   // negative: at least that many (services after the box count too)
  std::vector<std::string> lines;  // the box's own lines after the reading line
  // Whether the sizes are expected back, compared with nvar being 0 or more.
  bool sized;
  bool gap = true;  // an empty line after the reading line
};

// The reading line and the box's lines are joined without a break, so a match also proves that
// nothing stands between them. Five blanks go before each line, and the case texts carry the rest
// of their indent, so blanks at either end of a text matter.
std::string box_of(const std::vector<std::string>& own, bool gap) {
  std::string b = "       Reading \"CMAP1\" configuration file.\n";
  if (gap) b += "\n";
  for (const auto& l : own) b += "     " + l + "\n";
  return b;
}

TEST_F(CmapConfigTest, BoxesWordForWord) {
  const BoxCase cases[] = {
      {"no_relative_factor_first",
       kHead + "NO RELATIVE FACTOR COMPONENTS = PROPANE\nOUTLET STREAM COMPONENTS = PROPANE\n",
       1,
       {"  The NO RELATIVE FACTORS COMPONENT statement must", "  appear after the OUTLET STREAM COMPONENT statement."},
       false},
      {"no_relative_factor_not_in_outlets",
       kSame + "NO RELATIVE FACTOR COMPONENTS = NHEXANE\n",
       1,
       {"  Component \"NHEXANE\" specified in NO RELATIVE", "  FACTOR COMPONENTS statement does not appear",
        "  in the OUTLET component list."},
       false},
      {"repeated_component", kHead + "OUTLET STREAM COMPONENTS = NBUTANE, PROPANE, NBUTANE\n", 1,
       {"  Component \"NBUTANE\" specified more than once ", "  as components  1 and  3."}, false},
      {"bad_free_water", kSame + "FREE WATER PHASE = MAYBE\n", 1,
       {"  Invalid FREE WATER PHASE option on line      5", "  in field \"FREE WATER PHASE = MAYBE\".",
        "  Valid options are YES or NO."},
       false},
      {"bad_mapping_mode", kSame + "MAPPING MODE = SIDEWAYS\n", 1,
       {"  Invalid MAPPING MODE option on line      5", "  in field \"MAPPING MODE = SIDEWAYS\".",
        "  Valid options: REORDER, LOW TO HIGH, HIGH TO LOW."},
       false},
      {"reorder_lengths", kHead + "OUTLET STREAM COMPONENTS = PROPANE, NBUTANE\nMAPPING MODE = REORDER\n", 1,
       {"  REORDER mode of model requires NCIN = NCOUT", "   NCIN =   3 NCOUT =   2."}, false},
      {"reorder_with_mapping", kSame + "MAPPING MODE = REORDER\nOUTLET COMPONENT PROPANE = NBUTANE\n", 1,
       {"  Executing in REORDER mapping mode does", "  NOT allow component mapping specifications."}, false, false},
      {"invalid_list_name", kHead + "OUTLET STREAM COMPONENTS = PROPANE, UNOBTAINIUM\n", -1,
       {"  Invalid component name \"UNOBTAINIUM\" specified.", "  Check the KAV property file for valid components ",
        "  and correct spellings."},
       false},
      {"invalid_mapped_name", kSame + "OUTLET COMPONENT PROPANE = UNOBTAINIUM\n", 1,
       {"  Invalid component name \"UNOBTAINIUM\"", "  in component mapping specification."}, false, false},
      {"bad_default_mapping", kSame + "USE DEFAULT MAPPING = PERHAPS\n", 1,
       {"  Invalid USE DEFAULT MAPPING option on line      5", "  in field \"USE DEFAULT MAPPING = PERHAPS\".",
        "  Valid options: YES, NO"},
       false},
      {"bad_outlet_phase", kSame + "OUTLET PHASE = PLASMA\n", 1,
       {"  Invalid OUTLET PHASE specification on line      5", "  in field \"OUTLET PHASE = PLASMA\".",
        "  Check the KAV manual for valid options."},
       false},
      {"unknown_keyword", kSame + "SPIN RATE = 3\n", 1,
       {"  Invalid keywords identified on line      5", "  in field \"SPIN RATE = 3\"",
        "  Check the KAV manual for valid keywords."},
       false},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Read r = read(c.file);
    // A negative count is a lower bound: -1 accepts one error or more.
    if (c.errors < 0)
      EXPECT_GE(r.ierr, -c.errors);
    else
      EXPECT_EQ(r.ierr, c.errors);
    EXPECT_NE(messages().find(box_of(c.lines, c.gap)), std::string::npos) << messages();
    EXPECT_EQ(r.nvar >= 0, c.sized);
  }
}

TEST_F(CmapConfigTest, ASlotNamingAComponentItsListLacksIsBoxedAndDropped) {
  // Hexane is in neither list: the slot is reported (no empty line after the reading line), counted
  // and dropped, so no table holds a database index; the sizes still come back.
  const Read r = read(kSame + "INLET COMPONENT NHEXANE = PROPANE\n");
  // Hexane is a component the host knows, so the name itself is accepted and the error comes from
  // looking it up in the inlet list.
  EXPECT_EQ(r.ierr, 1);
  EXPECT_NE(messages().find(box_of({"  Component name \"NHEXANE\"", "  in component mapping specification.",
                                    "  not found in INLET component list."},
                                   false)),
            std::string::npos)
      << messages();
  EXPECT_EQ(r.targets_of(1), std::vector<qr_int>{2});
  // The end of the third row is 4, one past three slots, so the dropped slot left no entry behind.
  EXPECT_EQ(r.in_rows[3], 4);
  EXPECT_EQ(r.nvar, 31);
}

TEST_F(CmapConfigTest, WithoutDefaultMappingEveryInletIsUnmapped) {
  const Read r = read(kSame + "USE DEFAULT MAPPING = NO\n");
  // Each of the three inlets counts as one error, yet the sizes still come back. Pentane is the
  // last of them, and its message is expected directly under a reading line of its own.
  EXPECT_EQ(r.ierr, 3);
  EXPECT_NE(messages().find(box_of({"  Inlet component \"NPENTANE\"", "  does not have an outlet component mapping."},
                                   false)),
            std::string::npos)
      << messages();
  EXPECT_GE(r.nvar, 0);
}

TEST_F(CmapConfigTest, ModelTypeIsComparedOnFourUpperCaseLetters) {
  // The substr drops the MODEL TYPE line of kSame so that another can take its place. In upper
  // case, cmap2 begins with CMAP and passes, while mixer does not.
  EXPECT_EQ(read("MODEL TYPE = cmap2\n" + kSame.substr(kSame.find('\n') + 1)).ierr, 0) << messages();
  const Read r = read("MODEL TYPE = mixer\n" + kSame.substr(kSame.find('\n') + 1));
  EXPECT_EQ(r.ierr, 1);
  EXPECT_NE(messages().find(box_of({"  The model type is specified as \"MIXER\" ", "  but a CMAP model was called."},
                                   true)),
            std::string::npos)
      << messages();
}

}  // namespace
}  // namespace qrorb::test
