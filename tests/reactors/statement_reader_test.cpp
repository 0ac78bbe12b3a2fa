// The reaction statement reader: fields and codes of documented statements, continuation over
// records, comments, the field capacity and the end-of-file box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qrorb/host.hpp"
#include "qrorb/reactions.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

// Character widths of one token slot and one field slot, passed as the trailing string lengths of
// both entry points. The tokens below are padded to the same 4.
constexpr qr_len kTok = 4, kField = 12;

// What one call gave back. `nf` is the reader's own count and can exceed `fields.size()`, which
// stops at the capacity; `codes` runs parallel to `fields`.
struct Parsed {
  qr_int nf = 0;
  qr_int line = 0;
  std::vector<std::string> fields;
  std::vector<qr_int> codes;
};

class StatementReader : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // The end-of-file box names the model by this text.
    host::set_text("MDL", "RX1");
  }
  // The mechanism tokens ":", "+", "*", "=>" on a file with the given text.
  void open(const std::string& text) { open_config("RX1", text); }
  // Reads one statement from where the last call stopped. A negative `maxf` takes the unbounded
  // entry point; otherwise `maxf` is the capacity and `ierr` receives the status.
  Parsed next(qr_int maxf = -1, qr_int* ierr = nullptr) {
    // The order here sets the codes: a field ended by "=>", the fourth token, gets code 4.
    static const std::string tokens = padded(":", 4) + padded("+", 4) + padded("*", 4) + padded("=>", 4);
    const qr_int toklen[4] = {1, 1, 1, 2}, ntok = 4, unit = kCfgUnit;
    Parsed p;
    p.line = line_;
    // Room past the most either entry point may store, so that a store beyond it shows.
    constexpr qr_int kRoom = KAV_PARSEEQ_MAX_FIELDS + 8;
    // -9 and '#' mark untouched slots, so the first slot past the stored fields shows whether it
    // was written.
    std::vector<qr_int> codes(kRoom, -9);
    std::string fields(static_cast<std::size_t>(kRoom * kField), '#');
    if (maxf < 0)
      KAV_PARSEEQ(&unit, &line_, &ntok, tokens.data(), toklen, codes.data(), fields.data(), &p.nf, kTok, kField);
    else
      KAV_PARSEEQ2(&unit, &line_, &ntok, tokens.data(), toklen, codes.data(), fields.data(), &p.nf, &maxf, ierr, kTok,
                   kField);
    // The count may run past the capacity: four fields with `maxf` 2 leave two to copy.
    const qr_int stored = std::min<qr_int>(p.nf, maxf < 0 ? KAV_PARSEEQ_MAX_FIELDS : maxf);
    for (qr_int k = 0; k < stored; ++k) {
      p.fields.push_back(fields.substr(static_cast<std::size_t>(k * kField), kField));
      p.codes.push_back(codes[static_cast<std::size_t>(k)]);
    }
    // Nothing beyond what was stored.
    EXPECT_EQ(codes[static_cast<std::size_t>(stored)], -9);
    EXPECT_EQ(fields[static_cast<std::size_t>(stored * kField)], '#');
    p.line = line_;
    return p;
  }
  // Records read so far, advanced by the reader and kept between calls, so a second statement
  // counts on from the first.
  qr_int line_ = 0;
};

TEST_F(StatementReader, DocumentedStatements) {
  struct Case {
    const char* text;
    std::vector<std::string> fields;
    std::vector<qr_int> codes;
    qr_int line;
  };
  // Each code is the token that ended its field, 0 for the last: "A + B =>" continued by "C" gives
  // 2, 4, 0. Adjacent tokens enclose an empty field.
  const Case cases[] = {
      {"A + + B\n", {"A", "", "B"}, {2, 2, 0}, 1},
      {"A + B =>\nC\n", {"A", "B", "C"}, {2, 4, 0}, 2},
      {"=>\nC\n", {"", "C"}, {4, 0}, 2},
      {"\n! a comment + =>\n  a : a + 2*b   =>  c ! c => d\n", {"A", "A", "2", "B", "C"}, {1, 2, 3, 4, 0}, 3},
      {"2 * A + 0.5 * B => 3 * C + D\n", {"2", "A", "0.5", "B", "3", "C", "D"}, {3, 2, 3, 4, 3, 2, 0}, 1},
      {"METHANE : COMBUSTION\n", {"METHANE", "COMBUSTION"}, {1, 0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Expected line numbers count from the start of each text.
    line_ = 0;
    open(c.text);
    const Parsed p = next();
    ASSERT_EQ(p.nf, static_cast<qr_int>(c.fields.size()));
    for (std::size_t k = 0; k < c.fields.size(); ++k) {
      EXPECT_EQ(p.fields[k], padded(c.fields[k], kField)) << k;
      EXPECT_EQ(p.codes[k], c.codes[k]) << k;
    }
    EXPECT_EQ(p.line, c.line);
    EXPECT_EQ(messages(), "");
  }
}

TEST_F(StatementReader, BoundedFieldsAreCountedBeyondTheCapacity) {
  open("A + B + C + D\n");
  qr_int ierr = 0;
  const Parsed p = next(2, &ierr);
  EXPECT_EQ(p.nf, 4);
  // Status 2 reports more fields than the capacity.
  EXPECT_EQ(ierr, 2);
  ASSERT_EQ(p.fields.size(), 2u);
  EXPECT_EQ(p.fields[1], padded("B", kField));
}

TEST_F(StatementReader, UnboundedCallStoresAtMostItsDocumentedFields) {
  std::string statement;
  for (int k = 0; k < KAV_PARSEEQ_MAX_FIELDS + 5; ++k) statement += "A+\n";
  statement += "B\n";
  open(statement);          // one field a record, each record continued by its token
  const Parsed p = next();  // next() checks that nothing was written past the stored fields
  EXPECT_EQ(p.nf, KAV_PARSEEQ_MAX_FIELDS + 6);
}

TEST_F(StatementReader, EndOfFileWritesTheBoxAndReturnsNoFields) {
  open("A => B\n\n");
  // The statement takes record 1; the next call passes the blank record 2 and meets the end at 3.
  EXPECT_EQ(next().nf, 2);
  const Parsed p = next();
  EXPECT_EQ(p.nf, 0);
  EXPECT_EQ(p.line, 3);
  EXPECT_EQ(messages(),
            "\n"
            "     +---------------------- ERROR ---------------------+\n"
            "\n"
            "       Error processing model \"RX1\".\n"
            "\n"
            "       Unexpected END-OF-FILE found after line      3\n"
            "       Processing halted.\n"
            "\n"
            "     +--------------------------------------------------+\n");
  // Still at the end of the file, the bounded entry point reports status 1.
  qr_int ierr = 0;
  next(5, &ierr);
  EXPECT_EQ(ierr, 1);
}

}  // namespace
}  // namespace qrorb::test
