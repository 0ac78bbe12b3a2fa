// The component splitter's reader: the hand-counted instance from its file, the tables and sizes
// it leaves; missing outlet lists as copies of the inlet's; each outlet's free-water word as the
// position of water in its own list; and its boxes word for word, counted (repeats, outlet
// numbers outside the tables, a component the inlet lacks, no outlets, free water an outlet
// cannot flash).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qrorb/csplt.h"
#include "qrorb/option_words.h"
#include "streams/reader_boxes.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

// Runs the component splitter's reader on small configuration files and checks what it leaves in
// the caller's arrays. A test passes its file text to the fixture's read, which restarts the host,
// writes the text out as instance CS1, calls the reader and returns the filled arrays by value.
// The boxes stay behind in the host's message unit, so a test must look at messages() before its
// next read clears them. The outlet limit is kept at three so that a short file can exceed it.
constexpr qr_int kNcmax = 6, kNsmax = 3, kNtopt = CSPLT_TOPT_STRIDE;

// The instance arrays of a reader call with room for kNsmax outlets.
struct CspltRead {
  qr_int noutlet = 0, massunit = 0, volunit = 0, nvar = 0, neq = 0, nnz = 0, ierr = 0;
  qr_logical waterk = 0, extflash = 0;
  double massfac = 0, volfac = 0, dutyfac = 0;
  // The arrays come in two layouts. ncomp, comps and topt hold one block per stream with the inlet
  // as block 0, hence kNsmax + 1 blocks; the per-outlet arrays have no inlet entry, so outlet s is
  // at s - 1. nshared must stay declared before the members copied from it, since members are
  // initialised in declaration order.
  std::vector<qr_int> ncomp = std::vector<qr_int>(2 * (kNsmax + 1)),
                      comps = std::vector<qr_int>(2 * kNcmax * (kNsmax + 1)), nsplit = std::vector<qr_int>(kNcmax),
                      nshared = std::vector<qr_int>(kNsmax), ncflow = nshared, nmfrac = nshared, svcode = nshared,
                      phase = nshared, nfw = nshared, chem = nshared, chemrec = nshared,
                      topt = std::vector<qr_int>(kNtopt * (kNsmax + 1)), gen = std::vector<qr_int>(64);
  // Stream 0 is the inlet. Each stream owns two words of ncomp and the count is the first, so
  // outlet 2's is at index 4.
  qr_int count(qr_int s) const { return ncomp[static_cast<std::size_t>(2 * s)]; }
  // Component i counts from 1 within stream s's block of 2 * kNcmax words: comp(2, 1) reads index
  // 24.
  qr_int comp(qr_int s, qr_int i) const { return comps[static_cast<std::size_t>(2 * kNcmax * s + i - 1)]; }
};

class CspltConfigTest : public HostFixture {
 protected:
  CspltRead read(const std::string& file) {
    start_harness_host({"PROPANE", "NBUTANE", "NPENTANE", "WATER"});
    // Cleared after the host has started, so that messages() holds nothing but what the reader
    // writes.
    clear(kMessageUnit);
    const std::string dir = write_config("CS1", file);
    CspltRead r;
    // Text buffers the reader fills; they are sized by the lengths passed at the end of the call,
    // and names holds kNcmax entries of 32 characters.
    std::string descr(80, ' '), names(32 * kNcmax, ' '), kvl(80, ' '), fmt(8, ' ');
    // nopt must match the size of CspltRead's gen, which the reader is told it may fill.
    const qr_int nopt = 64, extra = 0, msg = kMessageUnit;
    // The six trailing lengths belong to the character arguments in their order: directory,
    // instance name, descr, names, kvl and fmt. For names it is the length of one entry, not of
    // the whole buffer.
    KAV_CSPLTCFG(dir.data(), "CS1", descr.data(), &kNcmax, &kNtopt, &kNsmax, names.data(), &r.noutlet, r.ncomp.data(),
                 r.comps.data(), r.nsplit.data(), r.nshared.data(), r.ncflow.data(), r.nmfrac.data(), r.svcode.data(),
                 r.topt.data(), r.phase.data(), r.nfw.data(), r.chem.data(), r.chemrec.data(), &r.waterk, &r.extflash,
                 kvl.data(), fmt.data(), r.gen.data(), &nopt, &r.massunit, &r.volunit, &r.massfac, &r.volfac,
                 &r.dutyfac, &r.nvar, &r.neq, &r.nnz, &extra, &msg, &r.ierr, static_cast<qr_len>(dir.size()), 3, 80,
                 32, 80, 8);
    return r;
  }
};

// Exactly one line long: the boxes quote line numbers, so a second line here would shift those
// expected below.
const std::string kInlet = "INLET STREAM COMPONENTS = PROPANE, NBUTANE, NPENTANE\n";

TEST_F(CspltConfigTest, TheHandCountedInstanceFromItsFile) {
  const CspltRead r = read("MODEL TYPE = cspl-2\n" + kInlet +
                           "OUTLET STREAMS = 2\nOUTLET STREAM 1 COMPONENTS = PROPANE, NBUTANE\n"
                           "OUTLET STREAM 2 COMPONENTS = NBUTANE, NPENTANE\nOUTLET STREAM 1 PHASE = VAPOR\n"
                           "OUTLET STREAM 2 PHASE = vapour\n");
  EXPECT_EQ(r.ierr, 0) << messages();
  EXPECT_EQ(r.noutlet, 2);
  // nsplit counts the outlets that list an inlet component: n-butane is in both, the other two in
  // one each.
  EXPECT_EQ(r.nsplit[0], 1);
  EXPECT_EQ(r.nsplit[1], 2);
  EXPECT_EQ(r.nsplit[2], 1);
  // nshared counts an outlet's components that another outlet also lists, here n-butane alone.
  EXPECT_EQ(r.nshared[0], 1);
  EXPECT_EQ(r.nshared[1], 1);
  EXPECT_EQ(r.phase[0], 1);
  EXPECT_EQ(r.phase[1], 1);
  EXPECT_EQ(r.extflash, -1);
  EXPECT_EQ(r.volunit, 0);
  EXPECT_EQ(r.volfac, 0.0);
  EXPECT_EQ(r.nvar, 31);
  EXPECT_EQ(r.neq, 18);
  EXPECT_EQ(r.nnz, 77);
  // Outlet 2's distributing range: positions in its own list.
  EXPECT_EQ(r.topt[2 * kNtopt + THERMO_OPT_DIST_FIRST - 1], 1);
  // The inlet positions of n-butane and n-pentane would be 2 and 3, so a range of 1 to 2 shows the
  // outlet's own numbering.
  EXPECT_EQ(r.topt[2 * kNtopt + THERMO_OPT_DIST_LAST - 1], 2);
}

TEST_F(CspltConfigTest, MissingOutletListsCopyTheInlet) {
  const CspltRead r = read(kInlet + "OUTLET STREAMS = 2\n");
  EXPECT_EQ(r.ierr, 0) << messages();
  // No box at all: leaving the outlet lists out is accepted silently.
  EXPECT_EQ(messages(), "");
  for (qr_int s = 1; s <= 2; ++s) {
    EXPECT_EQ(r.count(s), 3);
    EXPECT_EQ(r.nshared[static_cast<std::size_t>(s - 1)], 3);
    for (qr_int i = 1; i <= 3; ++i) EXPECT_EQ(r.comp(s, i), r.comp(0, i));
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r.nsplit[static_cast<std::size_t>(i)], 2);
  EXPECT_EQ(r.phase[0], 0);  // not given: vapour-liquid
}

TEST_F(CspltConfigTest, FreeWaterIsWatersPositionInEachOutlet) {
  // Water is third in the inlet list and second in outlet 1's, so the two numberings give
  // different answers.
  const CspltRead r = read(
      "INLET STREAM COMPONENTS = PROPANE, NBUTANE, WATER\nOUTLET STREAMS = 2\nFREE WATER PHASE = yes\n"
      "OUTLET STREAM 1 COMPONENTS = NBUTANE, WATER\nOUTLET STREAM 2 COMPONENTS = PROPANE, NBUTANE\n"
      "OUTLET STREAM 1 PHASE = LIQUID\nOUTLET STREAM 2 PHASE = LIQUID\n");
  EXPECT_EQ(r.ierr, 0) << messages();
  EXPECT_EQ(r.nfw[0], 2);  // water second in outlet 1's list, not the first component
  EXPECT_EQ(r.nfw[1], 0);  // outlet 2 has no water to flash as free water
}

TEST_F(CspltConfigTest, BoxesWordForWord) {
  // Each repeat is reported against the occurrence before it, so PROPANE at 1, 3 and 4 gives the
  // pairs 1-3 and 3-4. A refused outlet count stays 0, which draws the second box of its case.
  const ReaderBoxCase cases[] = {
      {"a name repeated twice over", "STREAM COMPONENTS = PROPANE, NBUTANE, PROPANE, PROPANE\nOUTLET STREAMS = 1\n",
       reading_box("CS1", {"  Component \"PROPANE\" specified more than once ", "  as components  1 and  3."}) +
           reading_box("CS1", {"  Component \"PROPANE\" specified more than once ", "  as components  3 and  4."}),
       2},
      {"an outlet number beyond the tables is dropped",
       kInlet + "OUTLET STREAMS = 1\nOUTLET STREAM 4 PHASE = LIQUID\nOUTLET STREAM 0 PHASE = LIQUID\n",
       reading_box("CS1", {"  The OUTLET STREAM PHASE index on line      3",
                           "  in field \"OUTLET STREAM 4 PHASE = LIQUID\".",
                           "  exceeds the maximum number of streams (  3)."}) +
           reading_box("CS1", {"  The OUTLET STREAM PHASE index on line      4",
                               "  in field \"OUTLET STREAM 0 PHASE = LIQUID\".",
                               "  exceeds the maximum number of streams (  3)."}),
       2},
      {"more outlets than the tables hold are not stored", kInlet + "OUTLET STREAMS = 4\n",
       reading_box("CS1", {"  The number of OUTLET STREAMS on line      2", "  in field \"OUTLET STREAMS = 4\".",
                           "  exceeds the maximum number of streams (  3)."}) +
           reading_box("CS1", {"  The number of outlet streams specified (   0) ",
                               "  for a component splitter model must be ", "  greater than 0."}),
       2},
      {"an outlet component the inlet lacks",
       "STREAM COMPONENTS = PROPANE, NBUTANE\nOUTLET STREAMS = 1\nOUTLET STREAM 1 COMPONENTS = NPENTANE\n",
       reading_box("CS1", {"  Component \"NPENTANE\" of outlet stream  (   1)", "  is not in the inlet stream."}), 1},
      {"free water outside an outlet's distributing range",
       "STREAM COMPONENTS = PROPANE, NBUTANE, WATER\nOUTLET STREAMS = 1\nFREE WATER PHASE = YES\n"
       "OUTLET STREAM 1 LAST DISTRIBUTING COMPONENT = NBUTANE\n",
       reading_box("CS1", {"  A free-water phase is specified but water is not",
                           "  a distributing component of outlet stream (   1)."}),
       1},
      // The second error: the database names of the inlet list, whose unresolved entry is 0.
      {"an unknown component name: the splitter sends the user to the manual",
       "STREAM COMPONENTS = PROPANE, UNOBTAINIUM\nOUTLET STREAMS = 1\n",
       reading_box("CS1", {"  Invalid component name \"UNOBTAINIUM\" specified.",
                           "  Check the KAV users manual for valid components ", "  and correct spellings."}),
       2},
      {"a phase given beyond the outlet count", kInlet + "OUTLET STREAMS = 1\nOUTLET STREAM 2 PHASE = LIQUID\n",
       reading_box("CS1", {"  Outlet stream    2 phase was specified, however ",
                           "  this exceeds the number of streams specified (   1)"}),
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const CspltRead r = read(c.file);
    // The whole text is compared, so an extra box or another order fails. The error count is
    // checked apart because it can exceed the boxes: the unknown name writes one box and counts
    // two.
    EXPECT_EQ(messages(), c.expected);
    EXPECT_EQ(r.ierr, c.errors);
  }
}

}  // namespace
}  // namespace qrorb::test
