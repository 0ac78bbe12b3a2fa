// The measurement reader on small files: the pool and its boxes, the two passes over the text
// tables, the option statements and their boxes, unit names (SYSTEM and its look-alikes), the
// default texts, the first-call defaults under the host's flag, and the slots two instances take.
// The messages of each file are kept as golden text.
#include <gtest/gtest.h>

#include <functional>

#include "measurement/meas_fixture.h"
#include "qrorb/props.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

class MeasReaderTest : public HostFixture {
 protected:
  MeasReading read(qr_int p, qr_int u, const std::string& file) {
    MeasReading m(p, u);
    m.read(write_config("MEAS1", file), "MEAS1");
    EXPECT_TRUE(m.guards());
    EXPECT_LE(m.used, m.pool);
    return m;
  }
};

struct FileCase {
  const char* label;
  qr_int pool, used;
  std::string file;
  std::function<void(const MeasReading&)> check;
};

TEST_F(MeasReaderTest, FilesAndTheirMessages) {
  const std::vector<FileCase> cases = {
      {"pool_refuses_the_count", 10, 4, "NUMBER OF MEASUREMENTS = 7\n",
       [](const MeasReading& m) {
         EXPECT_EQ(m.nm, 7);
         EXPECT_EQ(m.used, 4);  // a refused count takes no slot
         EXPECT_EQ(m.ierr, 1);
         EXPECT_EQ(m.nvar, -9);
       }},
      {"measurements_times_sources_above_capacity", 20, 12,
       "NUMBER OF MEASUREMENTS = 3\nNUMBER OF DATA SOURCES = 3\n",
       [](const MeasReading& m) {
         EXPECT_EQ(m.ierr, 1);
         EXPECT_EQ(m.nvar, -9);
       }},
      {"sources_beyond_any_pool", 20, 0, "NUMBER OF MEASUREMENTS = 2\nNUMBER OF DATA SOURCES = 9223372036854775807\n",
       [](const MeasReading& m) {
         EXPECT_EQ(m.ierr, 1);  // the product overflows: the pool box, not a wrapped count
         EXPECT_EQ(m.nvar, -9);
       }},
      {"no_data_source", 20, 0, "NUMBER OF DATA SOURCES = 0\n",
       [](const MeasReading& m) {
         EXPECT_EQ(m.ierr, 1);
         EXPECT_EQ(m.nvar, -9);
       }},
      {"negative_count", 20, 5, "NUMBER OF MEASUREMENTS = -2\n",
       [](const MeasReading& m) {
         EXPECT_EQ(m.ierr, 1);
         EXPECT_EQ(m.used, 5);
       }},
      {"no_count_takes_one_slot", 20, 5, "! nothing but a comment\n",
       [](const MeasReading& m) {
         EXPECT_EQ(m.ierr, 0);
         EXPECT_EQ(m.nm, 1);
         EXPECT_EQ(m.used, 6);
         EXPECT_EQ((std::vector<qr_int>{m.nvar, m.neq, m.nnz}), (std::vector<qr_int>{4, 1, 4}));
         EXPECT_EQ(m.description(1), "Measurement 1");
       }},
      {"count_given_twice_takes_the_last_once", 20, 5, "NUMBER OF MEASUREMENTS = 2\nNUMB MEAS = 3\n",
       [](const MeasReading& m) {
         EXPECT_EQ(m.nm, 3);
         EXPECT_EQ(m.used, 8);
       }},
      {"second_source_texts_in_the_second_pass", 20, 0,
       "DESCRIPTION(2,3) = Third source of two\nTAGNAME(2) = FI-102\nNUMBER OF DATA SOURCES = 3\n"
       "NUMBER OF MEASUREMENTS = 2\nDESCRIPTION(1) = Feed\n",
       [](const MeasReading& m) {
         EXPECT_EQ(m.ierr, 0);
         EXPECT_EQ(m.description(2 + 2 * 2), "Third source of two");
         EXPECT_EQ(m.description(2), "Measurement 2");
         EXPECT_EQ(m.description(2 + 2), "Measurement 2");  // source 2 takes source 1's
         EXPECT_EQ(m.description(1 + 2), "Feed");
         EXPECT_EQ(m.tag(2 + 2 * 2), "FI-102");
         EXPECT_EQ(m.used, 6);  // the slots its text tables use: two measurements of three sources
       }},
      {"description_index_zero_in_both_passes", 20, 0, "NUMBER OF DATA SOURCES = 2\nDESCRIPTION(0,1) = x\n",
       [](const MeasReading& m) { EXPECT_EQ(m.ierr, 2); }},
      {"options", 20, 0,
       "MULTIPLIER PARAMETER = YESS\nPLANT CALCULATED VALUE = Yup\nNUMBER OF MEASUREMENTS = 3\n"
       "WEIGHTED ERROR(1) = LINEAR\nWEIGHTED ERROR(2) = SQUARED\nWEIGHTED ERROR(3) = X\n",
       [](const MeasReading& m) {
         EXPECT_EQ(m.ierr, 1);
         EXPECT_EQ(m.pc, 1);
         EXPECT_EQ((std::vector<qr_int>{m.we[0], m.we[1], m.we[2]}), (std::vector<qr_int>{1, 2, 0}));
       }},
      {"options_accepted", 20, 0, "MULTIPLIER PARAMETER = NO\nPLANT CALCULATED VALUE = yes\nMODEL TYPE = meas\n",
       [](const MeasReading& m) {
         EXPECT_EQ(m.ierr, 0);
         EXPECT_EQ(m.mp, 0);
         EXPECT_EQ(m.pc, 1);
       }},
      {"factor_switches_units_off", 20, 0,
       "PLANT UNITS(1) = PSIA\nMODEL UNITS(1) = KPA\nCONVERSION FACTOR A(1) = 1.8\n",
       [](const MeasReading& m) {
         EXPECT_EQ(m.ierr, 0);
         EXPECT_EQ(m.pidx[0], 0);
         EXPECT_EQ(m.midx[0], 0);
         EXPECT_EQ(m.a[0], 1.8);
         EXPECT_EQ(m.b[0], 0.0);
       }},
      {"system_units", 20, 0,
       "NUMBER OF MEASUREMENTS = 2\nPLANT UNITS(1) = C\nMODEL UNITS(1) = SYSTEM\n"
       "PLANT UNITS(2) = C\nMODEL UNITS(2) = system\n",
       [](const MeasReading& m) {
         EXPECT_EQ(m.ierr, 0);
         EXPECT_EQ(m.model_unit(1), "F");
         EXPECT_GT(m.pidx[0], 0);
         EXPECT_GT(m.midx[0], 0);
         EXPECT_GT(m.pidx[1], 0);
         EXPECT_EQ(m.midx[1], 0);  // "system" is no unit
       }},
      {"one_unit_and_suppressed_messages", 20, 0,
       "NUMBER OF MEASUREMENTS = 2\nPLANT UNITS(1) = C\nSUPPRESS MESSAGES = YES\nPLANT UNITS(2) = BOGUS\n"
       "MODEL UNITS(2) = F\n",
       [](const MeasReading& m) {
         EXPECT_EQ(m.ierr, 0);
         EXPECT_EQ(m.pidx[1], 0);
       }},
      {"default_texts", 20, 0,
       "NUMBER OF DATA SOURCES = 3\nDESCRIPTION(1,1) = First\nDESCRIPTION(1,3) = Third\nTAGNAME(1,2) = TI-7\n",
       [](const MeasReading& m) {
         EXPECT_EQ(m.description(1), "First");
         EXPECT_EQ(m.description(2), "First");
         EXPECT_EQ(m.description(3), "Third");
         EXPECT_EQ(m.tag(1), "TI-7");
         EXPECT_EQ(m.tag(3), "TI-7");
       }},
      {"cross_checks", 20, 0,
       "NUMBER OF MEASUREMENTS = 1\nPLANT UNITS(3) = F\nWEIGHTED ERROR(2) = YES\nTAGNAME(4) = T\n",
       [](const MeasReading& m) {
         EXPECT_EQ(m.ierr, 3);
         EXPECT_EQ(m.nvar, 4 + 0);  // sizes still returned
       }},
      {"bad_indexes_and_keywords", 20, 0,
       "PLANT UNITS(0) = F\nMODEL UNITS(-1) = F\nCONVERSION FACTOR B(99999999999) = 2\nBOGUS KEYWORD = 1\n"
       "MODEL TYPE = MIXER\nSUPPRESS MESSAGES = maybe\n",
       [](const MeasReading& m) { EXPECT_EQ(m.ierr, 6); }},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.label);
    clear(kMessageUnit);
    const MeasReading m = read(c.pool, c.used, c.file);
    c.check(m);
    expect_golden_file(std::string("measurement/golden/reader_") + c.label + ".txt", messages());
  }
}

TEST_F(MeasReaderTest, FirstCallDefaultsOnlyUntilTheHostsFlagIsSet) {
  MeasReading first(20, 0);
  first.pidx[5] = 7, first.a[5] = 3.0;
  first.read(write_config("MEAS1", "PLANT UNITS(1) = C\n"), "MEAS1");
  EXPECT_EQ(first.pidx[5], -999);
  EXPECT_EQ(first.a[5], 1.0);
  EXPECT_NE(TFRUN_REINIT[TFRUN_REINIT_MEASCFG] & 1, 0);
  // A later call leaves the host's arrays as they are passed.
  MeasReading later(20, 0);
  later.pidx[5] = 7;
  later.read(write_config("MEAS1", "\n"), "MEAS1");
  EXPECT_EQ(later.pidx[5], 7);
  // The host clears the flag: the defaults again.
  TFRUN_REINIT[TFRUN_REINIT_MEASCFG] = 0;
  later.read(write_config("MEAS1", "\n"), "MEAS1");
  EXPECT_EQ(later.pidx[5], -999);
}

TEST_F(MeasReaderTest, TwoInstancesTakeSeparateSlots) {
  MeasReading one = read(10, 0, "NUMBER OF MEASUREMENTS = 3\n");
  EXPECT_EQ(one.used, 3);
  MeasReading two = read(10, one.used, "NUMBER OF MEASUREMENTS = 4\n");
  EXPECT_EQ(two.capacity, 7);
  EXPECT_EQ(two.used, 7);
  // With several data sources an instance takes what its text tables use, NM x NS entries, so
  // the next instance's slice of the pool begins after them.
  const MeasReading sources =
      read(10, 0, "NUMBER OF MEASUREMENTS = 2\nNUMBER OF DATA SOURCES = 3\nDESCRIPTION(2,3) = Last\n");
  EXPECT_EQ(sources.ierr, 0);
  EXPECT_EQ(sources.description(2 + 2 * 2), "Last");
  EXPECT_EQ(sources.used, 6);
  const MeasReading next = read(10, sources.used, "NUMBER OF MEASUREMENTS = 4\nNUMBER OF DATA SOURCES = 2\n");
  EXPECT_EQ(next.ierr, 1);  // 8 slots of the 4 left: the pool box
  EXPECT_EQ(next.used, 6);
}

TEST_F(MeasReaderTest, MissingFile) {
  MeasReading m(10, 0);
  m.read(dir().string(), "NOFILE");
  EXPECT_EQ(m.ierr, 1);
  EXPECT_NE(messages().find("  Opening \"NOFILE\" configuration file."), std::string::npos) << messages();
}

}  // namespace
}  // namespace qrorb::test
