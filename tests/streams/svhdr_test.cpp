// The stream header: its readers (every statement form and box, stream numbers kept inside the
// tables), the sizes of its variable block, and its single equation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qrorb/stream_header.h"
#include "streams/reader_boxes.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

// The readers get these three as table capacities. The refusal cases sit just past them: with four
// streams to a side, stream 5 and a count of 5 are the first values that no longer fit.
constexpr qr_int kMaxstr = 4, kSvhdrMaxnc = 5, kSvhdrNopt = 64;
// Two spare words follow the used part of each integer table. The value must be one no reader
// would store: counts and component numbers are not negative, so a changed guard word shows a
// write beyond the table.
constexpr qr_int kGuard = -77;  // every table is followed by guard words

// The caller's storage for one run of the header reader. The scalar outputs start at -9 and the
// character tables at blanks, so a test can tell a value the reader wrote from one it never
// touched. UnopenedFileReturnsNoSizes relies on this when it expects -9 in the sizes.
struct Header {
  std::string descr = std::string(40, ' '), rptfmt = std::string(8, ' '), cnames = std::string(12 * kSvhdrMaxnc, ' ');
  std::string names[6];  // inlet/outlet material names, information names, information kinds
  qr_int nin_mat = -9, nout_mat = -9, nin_info = -9, nout_info = -9, nc = -9, stype = -9;
  qr_int nvar = -9, neq = -9, nnz = -9, ierr = -9;
  std::vector<qr_int> comps = std::vector<qr_int>(kSvhdrMaxnc + 2, kGuard);
  // Members are initialised in the order they are declared, so out_nc can copy in_nc only because
  // it stands after it. The component tables on the next line depend on the same order.
  std::vector<qr_int> in_nc = std::vector<qr_int>(kMaxstr + 2, kGuard), out_nc = in_nc;
  std::vector<qr_int> in_comps = std::vector<qr_int>(kMaxstr * kSvhdrMaxnc + 2, kGuard), out_comps = in_comps;
  std::vector<qr_int> gen = std::vector<qr_int>(kSvhdrNopt, -9);
  Header() {
    // Sixteen characters for each of the four streams in every table, blank filled. The entries
    // are packed with no terminator, so stream i starts at character 16 * (i - 1).
    for (auto& n : names) n = std::string(16 * kMaxstr, ' ');
  }
  // Takes the stream number from 1, as the statements do, and drops the trailing blanks. An entry
  // of blanks alone gives an empty string: find_last_not_of returns npos, adding 1 wraps it to 0,
  // and the erase removes everything.
  std::string name(int array, qr_int i) const {
    std::string v = names[array].substr(static_cast<std::size_t>(16 * (i - 1)), 16);
    return v.erase(v.find_last_not_of(' ') + 1);
  }
  // Component m of inlet stream i, both counted from 1. Each stream owns a run of kSvhdrMaxnc
  // words, so component 2 of stream 2 is word 1 * 5 + 2 - 1 = 6. The stride has to be the maxnc
  // passed to the reader, not the stream's own count.
  qr_int in_comp(qr_int m, qr_int i) const {
    return in_comps[static_cast<std::size_t>((i - 1) * kSvhdrMaxnc + m - 1)];
  }
  // Nothing was written past any table.
  bool guards_intact() const {
    // The used length is the capacity and not the count read: words inside a table may be written
    // or left alone, and only those past its capacity must still hold the guard value.
    auto tail = [](const std::vector<qr_int>& v, std::size_t used) {
      for (std::size_t i = used; i < v.size(); ++i)
        if (v[i] != kGuard) return false;
      return true;
    };
    return tail(comps, kSvhdrMaxnc) && tail(in_nc, kMaxstr) && tail(out_nc, kMaxstr) &&
           tail(in_comps, kMaxstr * kSvhdrMaxnc) && tail(out_comps, kMaxstr * kSvhdrMaxnc);
  }
};

class StreamHeaderTest : public ThermoFixture {
 protected:
  // The base fixture is set up before the components are loaded. The names in the test files come
  // from these five, except UNOBTAINIUM, which is left out so that the reader refuses it.
  void SetUp() override {
    ThermoFixture::SetUp();
    load({"BENZENE", "TOLUENE", "PROPANE", "EBENZENE", "WATER"});
  }
  // Writes the text as the model's configuration file, runs the whole reader on it and returns
  // what was stored. The boxes are not returned: they go to kMessageUnit, where messages() finds
  // them, so a test that reads several files clears that unit between them.
  Header read(const std::string& text, const std::string& model = "HDR1") {
    const std::string folder = write_config(model, text);
    Header h;
    const qr_int maxstr = kMaxstr, maxnc = kSvhdrMaxnc, nopt = kSvhdrNopt, extra = 0, unused = 0;
    // Numbers go by address and the text lengths follow by value at the end, in the order of the
    // character arguments: folder, model, description, six name tables, component names, report
    // format. For a table the length is that of one entry (16 or 12), not of the whole string, so
    // a new character argument needs its length at the matching place.
    KAV_SVHDRCFG(folder.data(), model.data(), h.descr.data(), &maxstr, &unused, &h.nin_mat, &h.nout_mat, &h.nin_info,
                 &h.nout_info, h.names[0].data(), h.names[1].data(), h.names[2].data(), h.names[3].data(),
                 h.names[4].data(), h.names[5].data(), h.cnames.data(), &h.nc, h.comps.data(), &maxnc, h.in_nc.data(),
                 h.in_comps.data(), h.out_nc.data(), h.out_comps.data(), &h.stype, h.rptfmt.data(), h.gen.data(),
                 &nopt, &h.nvar, &h.neq, &h.nnz, &extra, &kMessageUnit, &h.ierr, static_cast<qr_len>(folder.size()),
                 static_cast<qr_len>(model.size()), static_cast<qr_len>(h.descr.size()), 16, 16, 16, 16, 16, 16, 12,
                 static_cast<qr_len>(h.rptfmt.size()));
    return h;
  }
};

TEST_F(StreamHeaderTest, ReadsBothSidesWithDefaultAndOwnLists) {
  const Header h = read(
      "MODEL TYPE = svhdr\n"
      "STREAM COMPONENTS = BENZENE, TOLUENE, PROPANE\n"
      "INLET MATERIAL STREAMS = 2\n"
      "INLET STREAM 2 COMPONENTS = TOLUENE, BENZENE\n"
      "INLET MATERIAL STREAM 1 NAME = FEED ONE\n"
      "INLET INFORMATION STREAMS = 1\n"
      "INLET INFORMATION STREAM 1 NAME = Q1\n"
      "INLET INFORMATION STREAM 1 TYPE = heat\n"
      "OUTLET MATERIAL STREAMS = 1\n"
      "OUTLET INFORMATION STREAMS = 1\n"
      "OUTLET INFORMATION STREAM 1 TYPE = WORK\n"
      "TITLE = Header of a test model\n");
  // Checked first, so that an unexpected box shows its text before the values below fail because
  // of it.
  EXPECT_EQ(messages(), "");
  EXPECT_EQ(h.ierr, 0);
  // The file has no stream type statement, so 1, the FLOW form, is the default.
  EXPECT_EQ(h.stype, 1);
  EXPECT_EQ(h.nin_mat, 2);
  EXPECT_EQ(h.nout_mat, 1);
  EXPECT_EQ(h.nin_info, 1);
  EXPECT_EQ(h.nout_info, 1);
  EXPECT_EQ(h.nc, 3);
  EXPECT_EQ(h.in_nc[0], 3);  // the header's list
  EXPECT_EQ(h.in_nc[1], 2);  // its own list, in its own order
  EXPECT_EQ(h.in_comp(1, 2), 2);
  EXPECT_EQ(h.in_comp(2, 2), 1);
  // The place after the stream's two components reads 0 and not the guard value it started with,
  // so the reader clears the unused places of a list.
  EXPECT_EQ(h.in_comp(3, 2), 0);
  EXPECT_EQ(h.out_nc[0], 3);
  EXPECT_EQ(h.name(0, 1), "FEED ONE");
  EXPECT_EQ(h.name(2, 1), "Q1");
  EXPECT_EQ(h.name(4, 1), "heat");  // kinds stored as written
  EXPECT_EQ(h.name(5, 1), "WORK");
  EXPECT_EQ(h.descr.substr(0, 22), "Header of a test model");
  // (3 + 3) + (2 + 3) inlets, 3 + 4 outlet, two information streams and the last variable.
  EXPECT_EQ(h.nvar, 6 + 5 + 7 + 2 + 1);
  EXPECT_EQ(h.neq, 1);
  EXPECT_EQ(h.nnz, 1);
  EXPECT_TRUE(h.guards_intact());
}

// Calls the sizing routine directly, without a file. In the FLOW form an inlet takes its
// components plus 3 and an outlet plus 4: 6 + 6 + 7, one information stream and the last variable
// make 21. The FRACTION counts fit components plus 5 on either side: 8 + 8 + 8 + 1 + 1 = 26, and
// for the last case 7 + 0 + 2 + 1 = 10.
TEST_F(StreamHeaderTest, SizesOfFlowAndFractionForms) {
  struct Case {
    std::vector<qr_int> in_nc, out_nc;
    qr_int nin_info, nout_info, stype, nvar;
  };
  const std::vector<Case> cases = {
      {{3, 3}, {3}, 1, 0, 1, 21},   // two inlets of 3 in FLOW form, one outlet, one HEAT stream
      {{3, 3}, {3}, 1, 0, -1, 26},  // the same in FRACTION form
      {{}, {}, 0, 0, 1, 1},         // no streams: the last variable alone
      {{2}, {}, -3, 2, 0, 10},      // STYPE 0 is the FRACTION form; a negative count adds nothing
  };
  for (const Case& c : cases) {
    const qr_int nin = static_cast<qr_int>(c.in_nc.size()), nout = static_cast<qr_int>(c.out_nc.size());
    qr_int nvar = 0, neq = 0, nnz = 0;
    // The component lists are passed as null because the sizes follow from how many components
    // each stream has, not from which ones.
    KAV_SVHDRNMZ(&nin, &nout, c.in_nc.data(), nullptr, c.out_nc.data(), nullptr, &c.nin_info, &c.nout_info, &c.stype,
                 nullptr, nullptr, &nvar, &neq, &nnz);
    EXPECT_EQ(nvar, c.nvar) << c.stype << " " << nin;
    EXPECT_EQ(neq, 1);
    EXPECT_EQ(nnz, 1);
  }
}

// The same streams as the second case of SizesOfFlowAndFractionForms, now reached through the
// reader: both ways must give 26. The keyword is written in mixed case and still taken.
TEST_F(StreamHeaderTest, FractionFormSizedFromTheFile) {
  const Header h = read(
      "SELVA STREAM TYPE = Fraction\nSTREAM COMPONENTS = BENZENE, TOLUENE, PROPANE\n"
      "INLET MATERIAL STREAMS = 2\nOUTLET MATERIAL STREAMS = 1\nINLET INFORMATION STREAMS = 1\n");
  EXPECT_EQ(h.ierr, 0);
  EXPECT_EQ(h.stype, -1);
  EXPECT_EQ(h.nvar, 26);
}

// The equation is the last variable minus 1, found through nvar, so 1.25 in the third place leaves
// 0.25. The 5 and 7 before it must not matter. Both results are exact in binary, which allows
// EXPECT_EQ on doubles. Starting f at -1 shows that the 0 was really written.
TEST_F(StreamHeaderTest, ResidualFixesTheLastVariableAtOne) {
  const std::vector<double> x = {5.0, 7.0, 1.0};
  double f = -1.0, value = 0.0;
  const qr_int nvar = 3;
  KAV_SVHDRRES(nullptr, x.data(), &f, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
               nullptr, &nvar);
  EXPECT_EQ(f, 0.0);
  const std::vector<double> y = {5.0, 7.0, 1.25};
  KAV_SVHDRRES(nullptr, y.data(), &f, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
               nullptr, &nvar);
  EXPECT_EQ(f, 0.25);
  // The derivative of that residual is 1 at every point, so the Jacobian call is given no
  // variables.
  KAV_SVHDRJAC(nullptr, nullptr, nullptr, &value);
  EXPECT_EQ(value, 1.0);
}

// Each bad file: the boxes it gives, the errors counted, and sizes still returned.
TEST_F(StreamHeaderTest, BoxesOfTheReaders) {
  // The whole message text is compared, so a second box, or a changed blank inside one, fails the
  // case.
  struct Case {
    std::string label, text, boxes;
    qr_int ierr;
  };
  const std::string good = "STREAM COMPONENTS = BENZENE, TOLUENE\nINLET MATERIAL STREAMS = 1\n";
  // The boxes quote the statement's value.
  const auto in_field = [](int line, const std::string& value) {
    // The line number is right-aligned in six places. Five blanks are written out here, so the
    // helper fits line numbers of one digit only.
    return std::vector<std::string>{"  Invalid keywords identified on line " + std::string(5, ' ') +
                                        std::to_string(line),
                                    "  in field \"" + value + "\"", "  Check the KAV manual for valid keywords."};
  };
  const std::vector<Case> cases = {
      {"model type", good + "MODEL TYPE =   mixer\n",
       reading_box("HDR1", {"  The model type is specified as \"MIXER\" ", "  but a SVHDR model was called."}), 1},
      {"stream type", good + "SELVA STREAM TYPE = mass\n",
       reading_box("HDR1", {"  The SELVA stream type is specified as \"MASS\".",
                            "  Valid SELVA stream types are FLOW or FRACTION"}),
       1},
      {"information kind", good + "INLET INFORMATION STREAMS = 1\nINLET INFORMATION STREAM 1 TYPE = STEAM\n",
       reading_box("HDR1", {"  Invalid stream type identified on line      4", "  in field \"STEAM\"",
                            "  Valid types are HEAT or WORK."}),
       1},
      {"thermodynamic keyword", good + "FREE WATER PHASE = YES\n", reading_box("HDR1", in_field(3, "YES")), 1},
      {"unknown side statement", good + "OUTLET STREAM NAMES = A\n", reading_box("HDR1", in_field(3, "A")), 1},
      {"stream number above the tables", good + "INLET STREAM 5 COMPONENTS = BENZENE\n",
       reading_box("HDR1", in_field(3, "BENZENE")), 1},
      {"stream number 0", good + "OUTLET MATERIAL STREAM 0 NAME = P\n", reading_box("HDR1", in_field(3, "P")), 1},
      {"count above the tables", good + "OUTLET MATERIAL STREAMS = 5\n", reading_box("HDR1", in_field(3, "5")), 1},
      {"duplicate component", "STREAM COMPONENTS = BENZENE, TOLUENE, BENZENE\nINLET MATERIAL STREAMS = 1\n",
       reading_box("HDR1", {"  Component \"BENZENE\" specified more than once ", "  as components    1 and    3."}),
       1},
      {"invalid component", "INLET MATERIAL STREAMS = 1\nINLET STREAM 1 COMPONENTS = BENZENE, UNOBTAINIUM\n",
       reading_box("HDR1", {"  Invalid component name \"UNOBTAINIUM\" specified.",
                            "  Check the KAV property file for valid components ", "  and correct spellings."}),
       1},
      {"no list for a stream",
       "INLET MATERIAL STREAMS = 1\nOUTLET MATERIAL STREAMS = 1\nOUTLET STREAM 1 COMPONENTS = BENZENE\n",
       reading_box("HDR1", {"  The Components for inlet stream  (   1) ", "  have not been specified."}), 1},
      {"no streams", "STREAM COMPONENTS = BENZENE\n",
       reading_box("HDR1", {"  The stream header lists no streams: its inlet and ",
                            "  outlet stream counts add up to    0."}),
       1},
  };
  for (const Case& c : cases) {
    // Every case writes to the same unit. Without this the boxes of the earlier cases would still
    // stand before those of this one.
    clear(kMessageUnit);
    const Header h = read(c.text);
    EXPECT_EQ(messages(), c.boxes) << c.label;
    EXPECT_GE(h.ierr, c.ierr) << c.label;
    // For an unknown component only a lower bound on the error count is held; every other case
    // must count exactly the number given.
    if (c.label != "invalid component") {
      EXPECT_EQ(h.ierr, c.ierr) << c.label;
    }
    // A file with errors is still sized, and the last variable alone makes the count at least 1.
    EXPECT_GE(h.nvar, 1) << c.label;
    EXPECT_EQ(h.neq, 1) << c.label;
    EXPECT_TRUE(h.guards_intact()) << c.label;
  }
}

TEST_F(StreamHeaderTest, RefusedStatementsStoreNothing) {
  // Three statements are refused: a count of 9 and stream 7, both above the capacity of 4, and
  // stream -1. The earlier count of 2 must survive the refused one.
  const Header h = read(
      "STREAM COMPONENTS = BENZENE\nINLET MATERIAL STREAMS = 2\nINLET MATERIAL STREAMS = 9\n"
      "INLET STREAM 7 COMPONENTS = TOLUENE\nINLET MATERIAL STREAM -1 NAME = X\n");
  EXPECT_EQ(h.ierr, 3);
  EXPECT_EQ(h.nin_mat, 2);
  // Two inlets in the FLOW form with the header's single component, then the last variable: 2 * 4
  // + 1 = 9.
  EXPECT_EQ(h.nvar, 2 * (1 + 3) + 1);
  EXPECT_TRUE(h.guards_intact());
}

TEST_F(StreamHeaderTest, UnopenedFileReturnsNoSizes) {
  // The reader is called here directly because read() would write the file whose absence is
  // tested.
  const std::string model = "NOFILE";
  const std::string folder = dir().string();
  Header h;
  const qr_int maxstr = kMaxstr, maxnc = kSvhdrMaxnc, nopt = kSvhdrNopt, extra = 0, unused = 0;
  KAV_SVHDRCFG(folder.data(), model.data(), h.descr.data(), &maxstr, &unused, &h.nin_mat, &h.nout_mat, &h.nin_info,
               &h.nout_info, h.names[0].data(), h.names[1].data(), h.names[2].data(), h.names[3].data(),
               h.names[4].data(), h.names[5].data(), h.cnames.data(), &h.nc, h.comps.data(), &maxnc, h.in_nc.data(),
               h.in_comps.data(), h.out_nc.data(), h.out_comps.data(), &h.stype, h.rptfmt.data(), h.gen.data(), &nopt,
               &h.nvar, &h.neq, &h.nnz, &extra, &kMessageUnit, &h.ierr, static_cast<qr_len>(folder.size()),
               static_cast<qr_len>(model.size()), static_cast<qr_len>(h.descr.size()), 16, 16, 16, 16, 16, 16, 12,
               static_cast<qr_len>(h.rptfmt.size()));
  EXPECT_EQ(messages(), error_box({"  Opening \"NOFILE\" configuration file."}));
  EXPECT_EQ(h.ierr, 1);
  // The sizes keep their starting -9: unlike a file with bad statements, one that cannot be opened
  // returns before any size is set.
  EXPECT_EQ(h.nvar, -9);
  EXPECT_EQ(h.neq, -9);
  EXPECT_EQ(h.nnz, -9);
}

// KAV_SVHD2CFG called by a host for one statement: argument 25 bounds the stream numbers and
// counts when it is given, and a capacity of 0 (not given) accepts what the statement names.
TEST_F(StreamHeaderTest, SideStatementCapacityGivenOrNot) {
  struct Case {
    const char* label;
    qr_int capacity;
    const char* words;  // words 2 to 5, four characters each
    const char* value;
    bool taken;
  };
  // A capacity of 0 or below lifts the upper bound only, so stream 0 is refused even then. The
  // tables below have room for four streams whatever capacity is passed, so a case without a bound
  // must not name a stream above 4.
  const Case cases[] = {
      {"name of stream 3 within a capacity of 4", 4, "MATESTRE3   NAME", "FEED THREE", true},
      {"name of stream 3 beyond a capacity of 2", 2, "MATESTRE3   NAME", "FEED THREE", false},
      {"name of stream 3, capacity not given", 0, "MATESTRE3   NAME", "FEED THREE", true},
      {"name of stream 3, capacity below 0", -1, "MATESTRE3   NAME", "FEED THREE", true},
      {"count of 3 beyond a capacity of 2", 2, "MATESTRE        ", "3", false},
      {"count of 3, capacity not given", 0, "MATESTRE        ", "3", true},
      {"stream 0, capacity not given", 0, "MATESTRE0   NAME", "NONE", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    clear(kMessageUnit);
    std::string model = "HDR1", cnames(12 * kSvhdrMaxnc, ' '), words = c.words;
    std::string text = std::string("INLET = ") + c.value;
    // Positions count from 1: "INLET = " fills eight characters, so the value starts at 9. Both
    // the length and the last position are taken before the text is padded, or the value would run
    // on into the blanks.
    const qr_int textlen = static_cast<qr_int>(text.size()), vfirst = 9, vlast = textlen;
    // Padded to the 80 characters announced for the text among the lengths at the end of the call.
    text.resize(80, ' ');
    std::vector<std::string> names(3, std::string(16 * kMaxstr, ' '));
    std::vector<qr_int> nc(kMaxstr, 0), comps(kMaxstr * kSvhdrMaxnc, 0);
    qr_int nmat = 0, ninfo = 0, line = 7, ierr = 0, unit = 0, unused = 0, word_len = 4;
    const qr_int name_len = 4, maxnc = kSvhdrMaxnc;
    qr_logical handled = 0;
    KAV_SVHD2CFG(model.data(), &name_len, cnames.data(), &handled, &unit, text.data(), &textlen, &line, &unused,
                 &unused, &vfirst, &vlast, words.data(), &word_len, &unused, &unused, &nmat, &ninfo, names[0].data(),
                 names[1].data(), names[2].data(), &maxnc, nc.data(), comps.data(), &c.capacity, &unused,
                 &kMessageUnit, &ierr, static_cast<qr_len>(model.size()), 12, 80, 16, 16, 16, 16);
    // A refused statement is left unhandled, counts one error and writes a box; a taken one does
    // none of the three. Each of these three checks therefore follows from the same flag.
    EXPECT_EQ(handled != 0, c.taken);
    EXPECT_EQ(ierr, c.taken ? 0 : 1);
    EXPECT_EQ(messages().empty(), c.taken) << messages();
    // The fifth word starts at character 12 of the packed words and tells the two statement kinds
    // apart: NAME stores a name, blanks store a count.
    if (c.taken && std::string(c.words).substr(12) == "NAME") {
      // Stream 3 is the third entry of sixteen characters, so its name starts at character 32;
      // "FEED THREE" has ten.
      EXPECT_EQ(names[0].substr(32, 10), c.value);
    }
    if (c.taken && std::string(c.words).substr(12) == "    ") {
      EXPECT_EQ(nmat, 3);
    }
  }
}

// The header's own tables hold no stream when MAXSTR is 0: every stream statement is refused.
TEST_F(StreamHeaderTest, HeaderWithoutTableRoomRefusesStreams) {
  // Called directly because read() fixes the capacity at four streams. The tables keep their full
  // size here, so a stray write would land in a guard word and be seen rather than spoil other
  // memory.
  const std::string model = "HDR0";
  const std::string folder = write_config(model, "STREAM COMPONENTS = BENZENE\nINLET MATERIAL STREAMS = 1\n");
  Header h;
  const qr_int maxstr = 0, maxnc = kSvhdrMaxnc, nopt = kSvhdrNopt, extra = 0, unused = 0;
  KAV_SVHDRCFG(folder.data(), model.data(), h.descr.data(), &maxstr, &unused, &h.nin_mat, &h.nout_mat, &h.nin_info,
               &h.nout_info, h.names[0].data(), h.names[1].data(), h.names[2].data(), h.names[3].data(),
               h.names[4].data(), h.names[5].data(), h.cnames.data(), &h.nc, h.comps.data(), &maxnc, h.in_nc.data(),
               h.in_comps.data(), h.out_nc.data(), h.out_comps.data(), &h.stype, h.rptfmt.data(), h.gen.data(), &nopt,
               &h.nvar, &h.neq, &h.nnz, &extra, &kMessageUnit, &h.ierr, static_cast<qr_len>(folder.size()),
               static_cast<qr_len>(model.size()), static_cast<qr_len>(h.descr.size()), 16, 16, 16, 16, 16, 16, 12,
               static_cast<qr_len>(h.rptfmt.size()));
  EXPECT_EQ(h.nin_mat, 0);
  EXPECT_EQ(h.ierr, 2) << "the refused statement and the header without streams";
  EXPECT_EQ(h.in_nc[0], kGuard) << "no table word written";
}

}  // namespace
}  // namespace qrorb::test
