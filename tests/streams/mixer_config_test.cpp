// The mixer's configuration reader: what a file sets, the defaults, and every box word for word
// with its count.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "streams/mixer_fixture.h"
#include "streams/reader_boxes.h"
#include "support/file_door.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

constexpr qr_int kMaxin = 6, kLdc = 6, kMixerNopt = 64, kMixerNtopt = 80;

struct MixerReadout {
  std::string descr = std::string(40, ' '), cnames = std::string(12 * kLdc, ' '), kvl = std::string(40, ' '),
              rptfmt = std::string(8, ' ');
  qr_int nin = -9, ncdef = -9, hbal = 0, phase = -9, nfw = -9, massunit = -9, volunit = -9, compact = -9;
  qr_int nvar = -9, neq = -9, nnz = -9, ierr = -9;
  qr_logical wsol = -9, extflash = -9;
  double massfac = 0, volfac = -1, dutyfac = 0;
  std::vector<qr_int> idsdef = std::vector<qr_int>(kLdc, -9), ids = std::vector<qr_int>(2 * kLdc * (kMaxin + 1), -9),
                      ncomp = std::vector<qr_int>(2 * (kMaxin + 1) + 2, -9),
                      gen = std::vector<qr_int>(kMixerNopt, -9), topt = std::vector<qr_int>(kMixerNtopt, -9);
  qr_int count(qr_int j) const { return ncomp[static_cast<std::size_t>(2 * (j - 1))]; }
  qr_int id(qr_int m, qr_int j) const { return ids[static_cast<std::size_t>(2 * kLdc * (j - 1) + m - 1)]; }
};

class MixerConfigTest : public MixerFixture {
 protected:
  MixerReadout read(const std::string& text, const std::string& model = "MIX1", bool write = true) {
    const std::string folder = write ? write_config(model, text) : dir().string();
    MixerReadout c;
    const qr_int ldc = kLdc, maxin = kMaxin, ntopt = kMixerNtopt, nopt = kMixerNopt, extra = 0;
    KAV_MIXERCFG(folder.data(), model.data(), c.descr.data(), &c.nin, c.cnames.data(), &c.ncdef, c.idsdef.data(),
                 &ldc, c.ids.data(), c.ncomp.data(), &maxin, &c.hbal, c.topt.data(), &ntopt, &c.phase, &c.nfw,
                 &c.wsol, &c.extflash, c.kvl.data(), c.rptfmt.data(), &c.massunit, &c.volunit, &c.massfac, &c.volfac,
                 &c.dutyfac, c.gen.data(), &nopt, &c.compact, &c.nvar, &c.neq, &c.nnz, &extra, &kMessageUnit, &c.ierr,
                 static_cast<qr_len>(folder.size()), static_cast<qr_len>(model.size()),
                 static_cast<qr_len>(c.descr.size()), 12, static_cast<qr_len>(c.kvl.size()),
                 static_cast<qr_len>(c.rptfmt.size()));
    return c;
  }

  // A configuration made through one door (host words or a file): its messages and error count.
  std::pair<std::string, kit::Int> through(const kit::Config& config) {
    clear(kMessageUnit);
    kit::Int errors = 0;
    try {
      kit::make(config, errors);
    } catch (const kit::OptionError& e) {
      ADD_FAILURE() << "refused by the host: " << e.what();
    }
    return {messages(), errors};
  }
};

std::string mixer_reading(const std::vector<std::string>& body) { return reading_box("MIX1", body); }

const char* const kGood = "STREAM COMPONENTS = BENZENE, TOLUENE, PROPANE\nINLET STREAMS = 2\n";

TEST_F(MixerConfigTest, DefaultListsAndSizes) {
  const MixerReadout c = read(std::string(kGood) + "OUTLET PHASE = VAPOR\n");
  EXPECT_EQ(messages(), "");
  EXPECT_EQ(c.ierr, 0);
  EXPECT_EQ(c.nin, 2);
  for (qr_int j : {qr_int{1}, qr_int{2}, kMaxin + 1}) {
    EXPECT_EQ(c.count(j), 3) << j;
    for (qr_int m = 1; m <= 3; ++m) EXPECT_EQ(c.id(m, j), m);
  }
  EXPECT_EQ(c.count(3), 0);  // columns past NIN are cleared at entry
  EXPECT_EQ(c.ncdef, 3);
  EXPECT_EQ(c.phase, 1);
  EXPECT_EQ(c.hbal, -1);
  EXPECT_EQ(c.extflash, -1);
  EXPECT_EQ(c.compact, 0);
  EXPECT_EQ(c.volunit, 0);
  EXPECT_EQ(c.volfac, 0.0);
  EXPECT_GT(c.massunit, 0);
  EXPECT_EQ(c.cnames.substr(0, 7), "BENZENE");
  EXPECT_EQ(c.rptfmt, "FULL    ");
  EXPECT_EQ(c.nvar, 28);
  EXPECT_EQ(c.neq, 10);
  EXPECT_EQ(c.nnz, 51);
}

TEST_F(MixerConfigTest, ValuesTakenAsTheirFirstLetters) {
  const MixerReadout c = read(std::string(kGood) +
                              "MODEL TYPE =    flash model\nFREE WATER PHASE = yes please\nENTHALPY BALANCE = gains\n"
                              "EXTENDED FLASH ALGORITHM = no\nOUTLET PHASE = LIQUID\nREPORT FORMAT = NONE\n"
                              "TITLE = Two feeds\n");
  EXPECT_EQ(c.hbal, 1);
  EXPECT_EQ(c.extflash, 0);
  EXPECT_EQ(c.phase, -1);
  EXPECT_EQ(c.rptfmt.substr(0, 4), "NONE");
  EXPECT_EQ(c.descr.substr(0, 9), "Two feeds");
  // Free water asked for a list without water: the option check writes its box.
  EXPECT_GT(c.ierr, 0);
}

TEST_F(MixerConfigTest, BoxesWordForWord) {
  const std::vector<ReaderBoxCase> cases = {
      {"B", std::string(kGood) + "MASS FLOW UNITS = FURLONGS\n",
       mixer_reading({"  Invalid MASS FLOW UNITS specified on line      3",
                      "  in field \"MASS FLOW UNITS = FURLONGS\".", "  Check the KAV manual for valid units."}),
       1},
      {"C", std::string(kGood) + "VOLUME FLOW UNITS = LB/H\n",
       mixer_reading({"  Invalid VOLUME FLOW UNITS specified on line      3",
                      "  in field \"VOLUME FLOW UNITS = LB/H\".", "  Check the KAV manual for valid units."}),
       1},
      {"D", "INLET STREAMS = 1\nSTREAM COMPONENTS = BENZENE, UNOBTAINIUM\n",
       mixer_reading({"  Invalid component name \"UNOBTAINIUM\" specified.",
                      "  Check the KAV property file for valid components ", "  and correct spellings."}),
       -1},
      {"E", std::string(kGood) + "STREAM 7 COMPONENTS = BENZENE\n",
       mixer_reading({"  The stream number specified (   7) ", "  on line      3",
                      "  in field \"STREAM 7 COMPONENTS = BENZENE\".", "  for the mixer model is greater than the ",
                      "  maximum number of streams (   6) ",
                      "  Run KAVSIZE to increase the number of inlet streams."}),
       1},
      {"E, below 1", std::string(kGood) + "STREAM 0 COMPONENTS = BENZENE\n",
       mixer_reading({"  The stream number specified (   0) ", "  on line      3",
                      "  in field \"STREAM 0 COMPONENTS = BENZENE\".", "  for the mixer model is greater than the ",
                      "  maximum number of streams (   6) ",
                      "  Run KAVSIZE to increase the number of inlet streams."}),
       1},
      {"F", std::string(kGood) + "MODEL TYPE = splitter\n",
       mixer_reading({"  The model type is specified as \"SPLITTER\" ", "  but a MIXER model was called."}), 1},
      {"G", "STREAM COMPONENTS = BENZENE\nINLET STREAMS = 9\n",
       mixer_reading({"  The number of inlet streams specified (   9) ", "  on line      2",
                      "  in field \"INLET STREAMS = 9\".", "  for the mixer model is greater than the ",
                      "  maximum number of streams (   6) ",
                      "  Run KAVSIZE to increase the number of inlet streams."}),
       1},
      {"H", std::string(kGood) + "OUTLET PHASE = PLASMA\n",
       mixer_reading({"  Invalid OUTLET PHASE specification on line      3", "  in field \"OUTLET PHASE = PLASMA\".",
                      "  Check the KAV manual for valid options."}),
       1},
      {"I", std::string(kGood) + "FREE WATER PHASE = MAYBE\n",
       mixer_reading({"  Invalid FREE WATER PHASE option on line      3", "  in field \"FREE WATER PHASE = MAYBE\".",
                      "  Valid options are YES or NO."}),
       1},
      {"J", std::string(kGood) + "EXTENDED FLASH ALGORITHM = PERHAPS\n",
       mixer_reading({"  Invalid EXTENDED FLASH ALGORITHM option on line      3",
                      "  in field \"EXTENDED FLASH ALGORITHM = PERHAPS\".", "  Valid options are YES or NO."}),
       1},
      {"K", "INLET STREAMS = 1\nSTREAM COMPONENTS = BENZENE, TOLUENE, PROPANE, EBENZENE, BENZENE\n",
       mixer_reading({"  Component \"BENZENE\" specified more than once ", "  as components    1 and    5."}), 1},
      {"O", "INLET STREAMS = 2\nSTREAM COMPONENTS = BENZENE, TOLUENE\nSTREAM 2 COMPONENTS = BENZENE, PROPANE\n",
       mixer_reading({"  Component \"PROPANE\" is specified in stream   2", "  but not in the outlet stream."}), 1},
      {"Q", std::string(kGood) + "MIXING SPEED = FAST\n",
       mixer_reading({"  Invalid keywords identified on line      3", "  in field \"MIXING SPEED = FAST\"",
                      "  Check the KAV manual for valid keywords."}),
       1},
      {"R", std::string(kGood) + "ENTHALPY BALANCE = NEUTRAL\n",
       mixer_reading({"  Invalid ENTHALPY BALANCE option on line      3",
                      "  in field \"ENTHALPY BALANCE = NEUTRAL\".", "  Valid options are LOSS or GAIN."}),
       1},
      {"no inlet", "STREAM COMPONENTS = BENZENE\n",
       mixer_reading(
           {"  The number of inlet streams specified (   0) ", "  for the mixer model must be at least 1."}),
       1},
  };
  for (const ReaderBoxCase& k : cases) {
    SCOPED_TRACE(k.label);
    clear(kMessageUnit);
    const MixerReadout c = read(k.file);
    EXPECT_TEXT(k.expected, messages());
    if (k.errors >= 0) {
      EXPECT_EQ(c.ierr, k.errors);
    }
    EXPECT_GT(c.nvar, 0);  // the sizes come back whatever the count
  }
}

// A stream left without components gets its box, counted, and the instance no sizes; a list is
// empty by its count, also when a second, empty statement leaves the first one's entries behind.
TEST_F(MixerConfigTest, StreamsWithoutComponentsAreNotSized) {
  const std::string m1 = mixer_reading({"  The Components for inlet stream  (   1) ", "  have not been specified."}),
                    m2 = mixer_reading({"  The Components for inlet stream  (   2) ", "  have not been specified."}),
                    n = mixer_reading({"  The Components for the outlet stream  ", "  have not been specified."});
  const std::vector<ReaderBoxCase> cases = {
      {"M and N", "INLET STREAMS = 2\nSTREAM 2 COMPONENTS = BENZENE\n",
       m1 + n +
           mixer_reading({"  Component \"BENZENE\" is specified in stream   2", "  but not in the outlet stream."}),
       3},
      {"default list emptied by a second statement",
       "STREAM COMPONENTS = BENZENE, TOLUENE\nINLET STREAMS = 2\nSTREAM COMPONENTS =\n", m1 + m2 + n, 3},
      {"outlet list emptied, no default",
       "INLET STREAMS = 1\nSTREAM 1 COMPONENTS = BENZENE\nOUTLET STREAM COMPONENTS = BENZENE\n"
       "OUTLET STREAM COMPONENTS =\n",
       n + mixer_reading({"  Component \"BENZENE\" is specified in stream   1", "  but not in the outlet stream."}),
       2},
  };
  for (const ReaderBoxCase& k : cases) {
    SCOPED_TRACE(k.label);
    clear(kMessageUnit);
    const MixerReadout c = read(k.file);
    EXPECT_TEXT(k.expected, messages());
    EXPECT_EQ(c.ierr, k.errors);
    EXPECT_EQ(c.nvar, -9);
    EXPECT_EQ(c.neq, -9);
    EXPECT_EQ(c.nnz, -9);
  }
  // An inlet list emptied by a second statement takes the default list.
  clear(kMessageUnit);
  const MixerReadout c = read(
      "STREAM COMPONENTS = BENZENE\nINLET STREAMS = 1\nSTREAM 1 COMPONENTS = TOLUENE\n"
      "STREAM 1 COMPONENTS =\n");
  EXPECT_EQ(messages(), "");
  EXPECT_EQ(c.ierr, 0);
  EXPECT_EQ(c.count(1), 1);
  EXPECT_EQ(c.id(1, 1), 1);
  EXPECT_GT(c.nvar, 0);
}

// Water entrainment without a free-water phase: the outlet's flash block would box the request
// at every sizing; the reader boxes it once, counts it and gives no sizes. With the phase it is
// served.
TEST_F(MixerConfigTest, WaterEntrainmentNeedsAFreeWaterPhase) {
  for (const char* where : {"VAPOR", "LIQUID"}) {
    SCOPED_TRACE(where);
    clear(kMessageUnit);
    const MixerReadout c = read(std::string(kGood) + "WATER ENTRAINMENT IN " + where + " = YES\n");
    EXPECT_TEXT(mixer_reading(
                    {"  WATER ENTRAINMENT needs a free-water phase in", "  the outlet (FREE WATER PHASE = YES)."}),
                messages());
    EXPECT_EQ(c.ierr, 1);
    EXPECT_EQ(c.nvar, -9);
    clear(kMessageUnit);
    const MixerReadout w = read(std::string("STREAM COMPONENTS = WATER, BENZENE, TOLUENE\nINLET STREAMS = 2\n") +
                                "FREE WATER PHASE = YES\nWATER ENTRAINMENT IN " + where + " = YES\n");
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(w.ierr, 0);
    EXPECT_GT(w.nvar, 0);
  }
  // An outlet that is not flashed has no flash block to ask.
  clear(kMessageUnit);
  const MixerReadout v = read(std::string(kGood) + "OUTLET PHASE = VAPOR\nWATER ENTRAINMENT IN VAPOR = YES\n");
  EXPECT_EQ(messages(), "");
  EXPECT_EQ(v.ierr, 0);
  EXPECT_EQ(v.nvar, 28);
}

TEST_F(MixerConfigTest, MissingFileBoxAndNoSizes) {
  const MixerReadout c = read("", "NOFILE", false);
  EXPECT_TEXT(error_box({"  Opening \"NOFILE\" configuration file."}), messages());
  EXPECT_EQ(c.ierr, 1);
  EXPECT_EQ(c.nvar, -9);
}

// Stream numbers outside the tables store nothing; counts above MAXIN walk no column past it.
TEST_F(MixerConfigTest, OutOfRangeStreamsStoreNothing) {
  const MixerReadout c = read(
      "STREAM COMPONENTS = BENZENE\nINLET STREAMS = 9\nSTREAM 7 COMPONENTS = TOLUENE\n"
      "STREAM -1 COMPONENTS = TOLUENE\n");
  EXPECT_EQ(c.nin, 9);
  for (qr_int j = 1; j <= kMaxin + 1; ++j) EXPECT_EQ(c.count(j), 1) << j;
  EXPECT_EQ(c.ncomp[2 * (kMaxin + 1)], -9);  // past the table: untouched
  EXPECT_EQ(c.ierr, 3);
}

// More than 100 errors end the reading; the checks still run and the sizes still come back.
TEST_F(MixerConfigTest, ReadingStopsAfterAHundredErrors) {
  std::string file = kGood;
  for (int i = 0; i < 120; ++i) file += "BAD KEYWORD = " + std::to_string(i) + "\n";
  file += "OUTLET STREAM COMPONENTS = BENZENE\n";
  const MixerReadout c = read(file);
  EXPECT_EQ(c.ierr, 101);
  EXPECT_EQ(c.count(kMaxin + 1), 3);  // the last statement was not reached
  EXPECT_GT(c.nvar, 0);
}

// The option words run the reader's checks: a configuration given as words and as the file that
// states them writes the same boxes and counts the same errors. (An inlet count or stream number
// above MAXIN names no line or field from words: those boxes are compared in the reader's tests.)
TEST_F(MixerConfigTest, WordsTakeTheReadersChecks) {
  struct Case {
    const char* label;
    std::vector<std::string> words;
    std::string file;
    qr_int errors;
  };
  const std::string head = "MODEL TYPE = MIXER\nOUTLET PHASE = VAPOR\nMASS FLOW UNITS = LB/H\n";
  const std::vector<Case> cases = {
      {"an inlet and the outlet without lists", {"NIN=2", "LISTS=1,2,3"},
       "INLET STREAMS = 2\nSTREAM 1 COMPONENTS = BENZENE, TOLUENE, PROPANE\n", 5},
      {"the outlet without a list", {"NIN=2", "LISTS=1,2,3;2,3"},
       "INLET STREAMS = 2\nSTREAM 1 COMPONENTS = BENZENE, TOLUENE, PROPANE\nSTREAM 2 COMPONENTS = TOLUENE, PROPANE\n",
       6},
      {"an inlet component the outlet lacks", {"NIN=1", "LISTS=1,2,3;1,2"},
       "INLET STREAMS = 1\nSTREAM 1 COMPONENTS = BENZENE, TOLUENE, PROPANE\n"
       "OUTLET STREAM COMPONENTS = BENZENE, TOLUENE\n",
       1},
      {"a component twice", {"NIN=1", "LISTS=1,2,1;1,2,3"},
       "INLET STREAMS = 1\nSTREAM 1 COMPONENTS = BENZENE, TOLUENE, BENZENE\n"
       "OUTLET STREAM COMPONENTS = BENZENE, TOLUENE, PROPANE\n",
       1},
      {"standard volume flows without a volume unit", {"NIN=1", "LISTS=1,2,3;1,2,3", "STDVOL=YES"},
       "INLET STREAMS = 1\nSTREAM COMPONENTS = BENZENE, TOLUENE, PROPANE\nINCLUDE STANDARD VOLUME = YES\n", 1},
      {"a reversed distributing range where it stands", {"NIN=1", "LISTS=1,2,3;1,2,3", "PHASE=0", "DIST=3,1"},
       "INLET STREAMS = 1\nSTREAM COMPONENTS = BENZENE, TOLUENE, PROPANE\n"
       "FIRST DISTRIBUTING COMPONENT = PROPANE\nLAST DISTRIBUTING COMPONENT = BENZENE\n",
       1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    std::string file = head + k.file;
    if (std::string(k.label).find("range") != std::string::npos) file.replace(file.find("VAPOR"), 5, "MIXED");
    const auto words = through({"MIXER", "MIX1", "", kit::Options::parse(k.words)});
    const auto read = through({"MIXER", "MIX1", write_config("MIX1", file), {}});
    EXPECT_EQ(words.second, k.errors) << words.first;
    EXPECT_EQ(read.second, k.errors) << read.first;
    EXPECT_EQ(words.first, read.first);
  }
}

}  // namespace
}  // namespace qrorb::test

namespace qrorb::test {
namespace {

// More inlets than the host's MAXIN columns, as option words and as the file that states them:
// the same boxes (the inlet count's, then each inlet's list beyond the columns), counted alike; a
// list read after them is not checked for repeats; further inlets' second substreams store
// nothing past the tables.
TEST_F(MixerConfigTest, InletsBeyondMaxinBoxedAlikeThroughBothDoors) {
  struct Case {
    const char* label;
    std::vector<std::string> words;
    std::string file;
    std::vector<std::string> host;  // words that apply with the file too
    kit::Int errors;
  };
  const std::string head = "MODEL TYPE = MIXER\nOUTLET PHASE = VAPOR\nMASS FLOW UNITS = LB/H\n";
  const std::vector<Case> cases = {
      {"two inlets over one column", {"NIN=2", "LISTS=1,2,3;2,1;1,2,3"},
       "INLET STREAMS = 2\nSTREAM 1 COMPONENTS = BENZENE, TOLUENE, PROPANE\nSTREAM 2 COMPONENTS = TOLUENE, BENZENE\n"
       "OUTLET STREAM COMPONENTS = BENZENE, TOLUENE, PROPANE\n",
       {"MAXIN=1"}, 2},
      {"a repeat in a list read after the count's box", {"NIN=2", "LISTS=1,2,2;1,2,3;1,2,3"},
       "INLET STREAMS = 2\nSTREAM 1 COMPONENTS = BENZENE, TOLUENE, TOLUENE\n"
       "STREAM 2 COMPONENTS = BENZENE, TOLUENE, PROPANE\nOUTLET STREAM COMPONENTS = BENZENE, TOLUENE, PROPANE\n",
       {"MAXIN=1"}, 2},
      // An empty row is a stream whose statement the file leaves out: no list, beyond the columns
      // too.
      {"an empty list beyond the columns", {"NIN=2", "LISTS=1,2,3;;1,2,3"},
       "INLET STREAMS = 2\nSTREAM 1 COMPONENTS = BENZENE, TOLUENE, PROPANE\n"
       "OUTLET STREAM COMPONENTS = BENZENE, TOLUENE, PROPANE\n",
       {"MAXIN=1"}, 1},
      {"three inlets with second substreams", {"NIN=3", "LISTS=1,2,3;2,1;1,2,3;1,2,3"},
       "INLET STREAMS = 3\nSTREAM 1 COMPONENTS = BENZENE, TOLUENE, PROPANE\nSTREAM 2 COMPONENTS = TOLUENE, BENZENE\n"
       "STREAM 3 COMPONENTS = BENZENE, TOLUENE, PROPANE\nOUTLET STREAM COMPONENTS = BENZENE, TOLUENE, PROPANE\n",
       {"MAXIN=1", "CLASS=MIXED,CISOLID", "LISTS2=4,5;;;5,4"}, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    std::vector<std::string> words = k.words;
    words.insert(words.end(), k.host.begin(), k.host.end());
    const auto from_words = through({"MIXER", "MIX1", "", kit::Options::parse(words)});
    const auto from_file = through({"MIXER", "MIX1", write_config("MIX1", head + k.file), kit::Options::parse(k.host)});
    EXPECT_EQ(from_words.second, k.errors) << from_words.first;
    EXPECT_EQ(from_file.second, k.errors) << from_file.first;
    EXPECT_EQ(from_words.first, without_statement_lines(from_file.first));
  }
}

// A word refused alone refuses the words whole beside more inlets than MAXIN: no box is counted
// before the refusal, whether a file would state the word or the host gives it beside a file too
// (a further substream's lists, the solid, a form's flag). Through a file, a value it states is
// boxed with the others, and a host's word beside the file's boxes is judged by those.
TEST_F(MixerConfigTest, RefusedWordBesideInletsBeyondMaxinRefusesAlone) {
  struct Case {
    std::vector<std::string> words;
    std::string statement;  // the file's statement of the words; "" for none
    bool host;              // the words apply beside a file too
  };
  const std::string lists =
      "STREAM 1 COMPONENTS = BENZENE, TOLUENE, PROPANE\nSTREAM 2 COMPONENTS = TOLUENE, BENZENE\n"
      "OUTLET STREAM COMPONENTS = BENZENE, TOLUENE, PROPANE\n";
  const std::vector<Case> cases = {
      {{"HBAL=0"}, "ENTHALPY BALANCE = 0", false},
      {{"MASSUNIT=NOSUCH"}, "MASS FLOW UNITS = NOSUCH", false},
      {{"DUTYFAC=0"}, "", false},  // a factor no statement states
      {{"SOLID=9"}, "", true},
      {{"SMOOTHING=abc"}, "", true},
      {{"COMPACT=2"}, "", true},
      {{"CLASS=MIXED,CISOLID", "LISTS2=4;;"}, "", true},  // an inlet's second substream the outlet's lacks
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.words.back());
    clear(kMessageUnit);
    kit::Int errors = 0;
    std::vector<std::string> words = {"NIN=2", "LISTS=1,2,3;2,1;1,2,3", "MAXIN=1"};
    words.insert(words.end(), k.words.begin(), k.words.end());
    EXPECT_THROW(kit::make({"MIXER", "MIX1", "", kit::Options::parse(words)}, errors), kit::OptionError);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(messages(), "");
    if (k.statement.empty() && !k.host) continue;
    clear(kMessageUnit);
    errors = 0;
    const std::string file = "MODEL TYPE = MIXER\nINLET STREAMS = 2\n" + lists +
                             (k.statement.empty() ? "" : k.statement + "\n");
    std::vector<std::string> host = {"MAXIN=1"};
    if (k.host) host.insert(host.end(), k.words.begin(), k.words.end());
    kit::make({"MIXER", "MIX1", write_config("MIX1", file), kit::Options::parse(host)}, errors);
    EXPECT_EQ(errors, k.host ? 2 : 3) << messages();
  }
}

}  // namespace
}  // namespace qrorb::test
