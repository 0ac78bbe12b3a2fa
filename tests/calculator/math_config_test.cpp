// The calculator's configuration reader: operation tables, instructions, connections, default
// descriptions, TITLE, the conversion to positions and its sizes; every box word for word with
// its count, and no write past any array on refused input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/math_config.h"
#include "streams/reader_boxes.h"

namespace qrorb::test {
namespace {

class MathConfigTest : public HostFixture {
 protected:
  // Writes the text as the CALC1 configuration and reads it into a new MathConfig, so no array
  // content carries over from an earlier read in the same test. The guard check sits here, so a
  // test that reads through this helper also checks for writes past the arrays.
  MathConfig read(const std::string& text, qr_int rawconn = 0, MathLimits lim = {}) {
    MathConfig c(lim);
    c.read(write_config("CALC1", text), "CALC1", rawconn);
    EXPECT_TRUE(c.guards_intact());
    return c;
  }
  // Each file read alone: exactly its boxes and its count.
  template <std::size_t N>
  void expect_boxes(const ReaderBoxCase (&cases)[N]) {
    // The message unit is cleared before each read, so the text compared belongs to this file
    // alone. The comparison takes the whole text: an extra box fails a case just as a missing one
    // does.
    for (const ReaderBoxCase& k : cases) {
      SCOPED_TRACE(k.label);
      clear(kMessageUnit);
      const MathConfig c = read(k.file);
      EXPECT_EQ(messages(), k.expected);
      EXPECT_EQ(c.ierr, k.errors);
    }
  }
};

using Ints = std::vector<qr_int>;

// Variables, equations and nonzeros, in that order. An operation with n operands adds n + 1
// variables, one equation and n + 1 nonzeros; an internal connection adds one equation and two
// nonzeros but no variable.
Ints sizes(const MathConfig& c) { return {c.nvar, c.neqn, c.nnz}; }

TEST_F(MathConfigTest, TypedSummationOfThree) {
  const MathConfig c = read("MODEL TYPE = CALCULATOR\nOPERATION = SUM\nNUMBER OF VARIABLES = 3\n");
  EXPECT_EQ(messages(), "");
  EXPECT_EQ(c.ierr, 0);
  EXPECT_EQ(c.nops, 1);
  EXPECT_EQ(c.nopvar[0], 3);
  EXPECT_EQ(c.optype[0], 1);
  // Three operands and the result make 4 variables, and the single row has an entry for each of
  // them.
  EXPECT_EQ(sizes(c), (Ints{4, 1, 4}));
  EXPECT_EQ(c.var_text(1, 1), "Oper 1 Var 1");
  EXPECT_EQ(c.var_text(1, 3), "Oper 1 Var 3");
  EXPECT_EQ(c.var_text(1, 4), "");  // past NOPVAR(1): blank
  EXPECT_EQ(c.op_text(1), "Op 1 Summation Operation");
  EXPECT_EQ(c.res_text(1), "Op 1 Summation Result");
  // The default operation description does not reach TITLE, which stays blank; a description given
  // in the file would.
  EXPECT_EQ(c.title, std::string(40, ' '));
  EXPECT_EQ(c.repfmt, "FULL    ");
}

TEST_F(MathConfigTest, InterpretedLists) {
  struct Case {
    const char* label;
    std::string file;
  };
  const std::string base = "NUMBER OF VARIABLES = 3\nSUM = 1, 2\nMUL = 0, 3\n";
  // Both files must end the same way: with an instruction list present the operation is
  // interpreted, type 0, and the later OPERATION = DIF neither sets a type nor adds an
  // instruction.
  for (const Case& k : {Case{"plain", base}, Case{"with a typed statement", base + "OPERATION = DIF\n"}}) {
    SCOPED_TRACE(k.label);
    const MathConfig c = read(k.file);
    EXPECT_EQ(c.ierr, 0);
    EXPECT_EQ(c.optype[0], 0);
    EXPECT_EQ(c.ninstr, 2);
    // An instruction lies as opcode, first operand, second operand. MUL = 0, 3 becomes 5, 0, 3,
    // where operand 0 takes the result of an earlier instruction instead of a variable.
    EXPECT_EQ((Ints{c.instr_word(1, 1), c.instr_word(1, 2), c.instr_word(1, 3)}), (Ints{1, 1, 2}));
    EXPECT_EQ((Ints{c.instr_word(2, 1), c.instr_word(2, 2), c.instr_word(2, 3)}), (Ints{5, 0, 3}));
    EXPECT_EQ(sizes(c), (Ints{4, 1, 4}));
    EXPECT_EQ(c.op_text(1), "Op 1 Interpreted Operation");
    EXPECT_EQ(c.res_text(1), "Op 1 Interpreted Result");
  }
  // The reads above leave their messages unchecked, so the unit is emptied before the next one.
  clear(kMessageUnit);
  // Every instruction word: opcodes 1, 4, 5, 3 and 2 (one operand).
  const MathConfig c = read(
      "NUMBER OF VARIABLES = 4\nSUM = 1, 2\nDIFF = 3, 0\nMULT = 0, 4\nDIVIDE = 0, 1\nSIGN = 0\n");
  // These opcodes are numbered apart from the operation types: MULT is 5 as an instruction, while
  // MULTIPLY is 6 as a type.
  EXPECT_EQ(c.ierr, 0) << messages();
  EXPECT_EQ((Ints{c.instr_word(1, 1), c.instr_word(2, 1), c.instr_word(3, 1), c.instr_word(4, 1),
                  c.instr_word(5, 1)}),
            (Ints{1, 4, 5, 3, 2}));
  // SIGN has one operand, here 0. The unused third word must be written as 0 too, not left at the
  // guard value the array was filled with.
  EXPECT_EQ((Ints{c.instr_word(5, 2), c.instr_word(5, 3)}), (Ints{0, 0}));
}

TEST_F(MathConfigTest, ConnectionsBecomePositionsUnlessRaw) {
  // Operation 2 comes first in the file, yet positions follow the operation numbers. Operation 1
  // has operands at 1 and 2 and its result at 3; operation 2 has its operand at 4 and its result
  // at 5. The connection therefore becomes target 4, source 3 and a third word of 0.
  const std::string file =
      "OPERATION 2 = LN\nOPERATION 1 = SUM\nNUMBER OF OPERATION 1 VARIABLES = 2\nOPERATION 2 VARIABLE 1 = RESULT 1\n";
  const MathConfig c = read(file);
  EXPECT_EQ(c.ierr, 0) << messages();
  EXPECT_EQ(c.nops, 2);
  EXPECT_EQ((Ints{c.nopvar[0], c.nopvar[1]}), (Ints{2, 1}));
  EXPECT_EQ((Ints{c.optype[0], c.optype[1]}), (Ints{1, 14}));
  EXPECT_EQ(c.nconn, 1);
  EXPECT_EQ((Ints{c.conn_word(1, 1), c.conn_word(2, 1), c.conn_word(3, 1)}), (Ints{4, 3, 0}));
  // Variables are 3 + 2 = 5, equations 2 operations + 1 connection = 3, and nonzeros 5 + 2 = 7.
  EXPECT_EQ(sizes(c), (Ints{5, 3, 7}));
  EXPECT_EQ(c.title, std::string(40, ' '));  // two operations: no TITLE from OPDESC(1)

  // With rawconn set, the words stay as the file names them: operation 2, variable 1, source
  // operation 1.
  const MathConfig raw = read(file, 1);
  EXPECT_EQ((Ints{raw.conn_word(1, 1), raw.conn_word(2, 1), raw.conn_word(3, 1)}), (Ints{2, 1, 1}));
  // A plain number as the source, and a source operation later in the list.
  const MathConfig num = read(
      "OPERATION 1 = SQRT\nOPERATION 2 = INV\nOPERATION 3 = EXP\n"
      "OPERATION 1 VARIABLE 1 = 3\nOPERATION 3 VARIABLE 1 = RESULT 2\n");
  EXPECT_EQ(num.ierr, 0) << messages();
  // Each operation has one operand, so operation n has it at 2n - 1 and its result at 2n. Variable
  // 1 of operation 1 takes result 3, giving 1 and 6; variable 1 of operation 3 takes result 2,
  // giving 5 and 4. The connections keep the order of the file.
  EXPECT_EQ((Ints{num.conn_word(1, 1), num.conn_word(2, 1), num.conn_word(1, 2), num.conn_word(2, 2)}),
            (Ints{1, 6, 5, 4}));
}

TEST_F(MathConfigTest, TitleFromTheOperationDescription) {
  struct Case {
    const char* label;
    std::string file;
    std::string title;
  };
  // A single operation, typed or interpreted, lends its description to a blank TITLE. A TITLE in
  // the file wins, and with no description in the file the title stays blank.
  const Case cases[] = {
      {"one typed operation", "OPERATION DESCRIPTION = Mixing ratio\nOPERATION = RATIO\nNUMBER OF VARIABLES = 2\n",
       "Mixing ratio"},
      {"interpreted", "OPERATION DESCRIPTION = Sum of two\nNUMBER OF VARIABLES = 2\nSUM = 1, 2\n", "Sum of two"},
      {"TITLE given", "TITLE = Calculator 1\nOPERATION DESCRIPTION = Mixing ratio\nOPERATION = SUM\n",
       "Calculator 1"},
      {"no description", "OPERATION = SUM\n", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    const MathConfig c = read(k.file);
    EXPECT_EQ(c.ierr, 0) << messages();
    // The title is a fixed field of 40 characters, so the expected text is padded with blanks to
    // that width.
    EXPECT_EQ(c.title, k.title + std::string(40 - k.title.size(), ' '));
  }
}

TEST_F(MathConfigTest, DescriptionsAsGivenAndByDefault) {
  const MathConfig c = read(
      "OPERATION 1 = SUM\nVARIABLE 2 DESCRIPTION = Feed rate\nVARIABLE DESCRIPTION(3) = Recycle\n"
      "VARIABLE DESCRIPTION = First\nUSER DESCRIPTION = Total flow\n"
      "NUMBER OF OPERATION 1 VARIABLES = 3\nOPERATION 10 = POLYNOMIAL\n"
      "OPERATION 10 VARIABLE 2 DESCRIPTION = Slope\nUSER 10 DESCRIPTION = Fit\n"
      "OPERATION 10 DESCRIPTION = Curve\n"
      "OPERATION 2 = SIG\nOPERATION 3 = PRODUCT\nOPERATION 4 = AVERAGE\nOPERATION 5 = POWER\n"
      "OPERATION 6 = SQUARE\nOPERATION 7 = LOG10\nOPERATION 8 = ALOG\nOPERATION 9 = RSQ\n"
      "NUMBER OF OPERATION 3 VARIABLES = 2\nNUMBER OF OPERATION 5 VARIABLES = 2\n");
  EXPECT_EQ(c.ierr, 0) << messages();
  EXPECT_EQ(c.nops, 10);
  // Statements without an operation number belong to operation 1, and VARIABLE DESCRIPTION without
  // an index belongs to its variable 1. The three forms of the statement must each reach their own
  // variable.
  EXPECT_EQ(c.var_text(1, 1), "First");
  EXPECT_EQ(c.var_text(1, 2), "Feed rate");
  EXPECT_EQ(c.var_text(1, 3), "Recycle");
  EXPECT_EQ(c.res_text(1), "Total flow");
  EXPECT_EQ(c.op_text(1), "Op 1 Summation Operation");
  // The file states no count for operation 10. The highest variable it names there is 2, and the
  // count must agree with it.
  EXPECT_EQ(c.nopvar[9], 2);
  // One description given does not suppress the defaults of its neighbours: variable 1 still gets
  // the generated text.
  EXPECT_EQ(c.var_text(10, 1), "Oper 10 Var 1");
  EXPECT_EQ(c.var_text(10, 2), "Slope");
  EXPECT_EQ(c.res_text(10), "Fit");
  EXPECT_EQ(c.op_text(10), "Curve");
  const Ints types(c.optype.begin(), c.optype.begin() + 10);
  // Codes lie by operation number, not by place in the file: operation 10 is the second one typed,
  // yet its 19 comes last.
  EXPECT_EQ(types, (Ints{1, 2, 6, 7, 8, 9, 12, 13, 16, 19}));
  EXPECT_EQ(c.op_text(4), "Op 4 Arith Mean Operation");
  EXPECT_EQ(c.res_text(9), "Op 9 Refl Square Result");
}

TEST_F(MathConfigTest, TypeWords) {
  struct Case {
    const char* word;
    qr_int code;
  };
  // Case and leading blanks do not matter, as "sig" and "  sqrt" show. Similar words need not
  // share a code: LOG, LOGE and LN give 14, but ALOG gives 13 and LOG10 gives 12.
  const Case cases[] = {{"SUMMATION", 1}, {"sig", 2},    {"DIFFERENCE", 4}, {"MULTIPLY", 6}, {"RATIO", 3},
                        {"PRODUCT", 6},   {"AVG", 7},    {"AVERAGE", 7},    {"POWER", 8},    {"SQR", 9},
                        {"SQRT", 10},     {"SQUARE", 9}, {"INVERSE", 11},   {"LOG10", 12},   {"LOG", 14},
                        {"LOGE", 14},     {"LN", 14},    {"ALOG", 13},      {"EXP", 15},     {"RSQ", 16},
                        {"PCT", 17},      {"GEO", 18},   {"POLY", 19},      {"  sqrt", 10}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.word);
    // The count of 2 is there for types such as RATIO, which is refused with the default single
    // operand.
    const MathConfig c = read(std::string("NUMBER OF VARIABLES = 2\nOPERATION = ") + k.word + "\n");
    EXPECT_EQ(c.optype[0], k.code);
    EXPECT_EQ(c.ierr, 0) << messages();
  }
  // A known word with something added or cut off is not enough: LNX is not LN, and SU is not SUM.
  for (const char* bad : {"X", "LNX", "SU", "XYZ"}) {
    SCOPED_TRACE(bad);
    clear(kMessageUnit);
    const MathConfig c = read(std::string("OPERATION = ") + bad + "\n");
    // The stored -1 also keeps the operation from being reported again as one without a type, so
    // the count stays at 1.
    EXPECT_EQ(c.optype[0], -1);
    EXPECT_EQ(c.ierr, 1);
  }
}

TEST_F(MathConfigTest, UnopenedFile) {
  // The call goes to MathConfig directly, because the helper of the fixture would first write the
  // file that has to be missing.
  MathConfig c;
  c.read(dir().string(), "NOFILE");
  EXPECT_EQ(c.ierr, 1);
  EXPECT_EQ(messages(), error_box({"  Opening \"NOFILE\" configuration file."}));
  // The sizes still hold the -9 they were initialised with, so the reader must return before it
  // computes them.
  EXPECT_EQ(sizes(c), (Ints{-9, -9, -9}));
  EXPECT_EQ(c.nops, 1);  // the defaults are in place
  EXPECT_EQ(c.nopvar[0], 1);
}

// The reading line alone, or followed by an empty line (the boxes that have one).
std::string plain(const std::vector<std::string>& body) {
  std::vector<std::string> all = {"  Reading \"CALC1\" configuration file."};
  all.insert(all.end(), body.begin(), body.end());
  return error_box(all);
}
std::string spaced(const std::vector<std::string>& body) { return reading_box("CALC1", body); }

std::string number_box(const std::string& field, int line) {
  return spaced({"  Invalid keywords identified on line " + std::string(5, ' ') + std::to_string(line),
                 "  in field \"" + field + "\"", "  Expecting operation or variable number."});
}

TEST_F(MathConfigTest, EveryBoxWordForWord) {
  // The limits quoted in the boxes are the MathLimits defaults, 10 operations and 5 variables.
  // Where a file opens with a valid SUM, operation 1 has its type or list, so the box for an
  // operation without one does not join the box under test. The missing-type case skips number 2:
  // operations are counted up to the highest number named, so 2 exists without a type. In the
  // operand-count case RATIO has the default count of 1 but needs 2.
  const ReaderBoxCase cases[] = {
      {"model type", "MODEL TYPE = mixer\nOPERATION = SUM\n",
       plain({"  The model type is specified as \"MIXER\"", "  but a MATH model was called."}), 1},
      {"number", "OPERATION = SUM\nOPERATION X = SUM\n", number_box("OPERATION X = SUM", 2), 1},
      {"operations", "OPERATION = SUM\nOPERATION 11 = SUM\n",
       spaced({"  Too many operations, 11, on line      2", "  in field \"OPERATION 11 = SUM\"",
               "  The maximum number of operations is  10."}),
       1},
      {"count", "OPERATION = SUM\nNUMBER OF VARIABLES = 6\n",
       plain({"  Too many variables specified (  6) on line      2", "  in field \"NUMBER OF VARIABLES = 6\".",
              "  Maximum variables allowed:   5"}),
       1},
      {"variables", "OPERATION = SUM\nOPERATION 1 VARIABLE 6 DESCRIPTION = x\n",
       spaced({"  Too many variables  6, in operation line      2",
               "  in field \"OPERATION 1 VARIABLE 6 DESCRIPTION = x\"", "  The maximum number of variables is   5."}),
       1},
      {"index", "OPERATION = SUM\nVARIABLE DESCRIPTION(0) = x\n",
       plain({"  Invalid description index (  0) on line      2", "  in field \"VARIABLE DESCRIPTION(0) = x\".",
              "  Maximum index allowed:   5"}),
       1},
      {"operand", "NUMBER OF VARIABLES = 2\nSUM = 1, 2\nSIG = 1, 2\n",
       plain({"  Invalid number of operand indices on line      3", "  in field \"SIG = 1, 2\"",
              "  The expected number of operands is   1."}),
       1},
      {"type", "OPERATION = XYZ\n",
       plain(
           {"  Invalid operation type \"OPERATION = XYZ\" specified.", "  Check the KAV manual for valid keywords."}),
       1},
      {"connection", "OPERATION 1 = SUM\nOPERATION 1 VARIABLE 1 = 1\n",
       spaced({"  Invalid internal connection, line      2", "  in field \"OPERATION 1 VARIABLE 1 = 1\"",
               "  Result of an operation cannot be connected", "   to a variable used in the same operation."}),
       1},
      {"statement", "OPERATION 1 = SUM\nOPERATION 1 FOO = 2\n",
       spaced({"  Invalid operation statement, line      2", "  in field \"OPERATION 1 FOO = 2\"",
               "  Statement not understood."}),
       1},
      {"unreadable source counts twice", "OPERATION 1 = SUM\nOPERATION 2 = SUM\nOPERATION 2 VARIABLE 1 = RES 1\n",
       spaced({"  Invalid operation statement, line      3", "  in field \"OPERATION 2 VARIABLE 1 = RES 1\"",
               "  Statement not understood."}),
       2},
      {"keyword", "OPERATION = SUM\nNUMBER OF OPERATIONS = 2\n",
       plain({"  Invalid keywords identified on line      2", "  in field \"NUMBER OF OPERATIONS = 2\"",
              "  Check the KAV manual for valid keywords."}),
       1},
      {"empty list", "NUMBER OF VARIABLES = 2\n",
       plain({"  No arithmetic operation(s) specified for", "  operation 1 - or - ",
              "  interpreted operation instruction stack."}),
       1},
      {"missing type", "OPERATION 1 = SUM\nOPERATION 3 = SUM\n",
       plain({"  No arithmetic operation specified for", "  Operation #   2"}), 1},
      {"operand count", "OPERATION 1 = SUM\nOPERATION 2 = RATIO\n",
       plain({"  Insufficient number of operands for", "   specified operation #   2 minimum of 2"}), 1},
  };
  expect_boxes(cases);
}

TEST_F(MathConfigTest, RefusedStatementsKeepWhatTheyMustAndNoMore) {
  // A count above MAXVARS stays stored; a refused connection leaves NCONN; the type box stores -1.
  MathConfig c = read("OPERATION = SUM\nNUMBER OF VARIABLES = 7\n");
  EXPECT_EQ(c.nopvar[0], 7);
  // The sizes follow the stored count of 7, not the limit of 5: 7 + 1 = 8 variables and as many
  // nonzeros.
  EXPECT_EQ(sizes(c), (Ints{8, 1, 8}));
  EXPECT_EQ(c.var_text(1, 5), "Oper 1 Var 5");  // defaults stop at MAXVARS
  c = read("OPERATION 1 = SUM\nOPERATION 1 VARIABLE 1 = 1\n");
  // Operation 1 would feed its own operand, so the connection is boxed and no slot is used.
  EXPECT_EQ(c.nconn, 0);
  // Three operations named 1 and 3: NOPS 3.
  c = read("OPERATION 1 = SUM\nOPERATION 3 = SUM\n");
  EXPECT_EQ(c.nops, 3);
}

// Input the reader refuses that would otherwise address outside the arrays or be taken wrongly.
TEST_F(MathConfigTest, OutsideNumbersAreBoxedNeverStored) {
  // Gives operation 1 a valid type, so the number under test is the only thing to report.
  const std::string sum = "OPERATION 1 = SUM\n";
  // The limit of 64 bits is 9223372036854775807, so the 19 nines cannot be held and must be
  // refused, not wrapped. Operand 0 is allowed in an instruction, so DIF = 0, 3 is boxed for its 3
  // alone. The last two cases can be judged only once the whole file is read: result 7 lies within
  // the limit of 10 but only 2 operations exist, and variable 3 was acceptable until the later
  // count reduced operation 2 to one.
  const ReaderBoxCase cases[] = {
      {"operation 0", sum + "OPERATION 0 = SUM\n", number_box("OPERATION 0 = SUM", 2), 1},
      {"operation 0 description", sum + "OPERATION 0 DESCRIPTION = x\n", number_box("OPERATION 0 DESCRIPTION = x", 2),
       1},
      {"variable 0", sum + "OPERATION 1 VARIABLE 0 DESCRIPTION = x\n",
       number_box("OPERATION 1 VARIABLE 0 DESCRIPTION = x", 2), 1},
      {"user 0", sum + "USER 0 DESCRIPTION = x\n", number_box("USER 0 DESCRIPTION = x", 2), 1},
      {"connection into variable 0", sum + "OPERATION 2 = SUM\nOPERATION 2 VARIABLE 0 = RESULT 1\n",
       number_box("OPERATION 2 VARIABLE 0 = RESULT 1", 3), 1},
      {"negative count", sum + "NUMBER OF VARIABLES = -1\n", number_box("NUMBER OF VARIABLES = -1", 2), 1},
      {"count not a number", sum + "NUMBER OF OPERATION 1 VARIABLES = 3x\n",
       number_box("NUMBER OF OPERATION 1 VARIABLES = 3x", 2), 1},
      {"count beyond 64 bits", sum + "NUMBER OF VARIABLES = 9999999999999999999\n",
       number_box("NUMBER OF VARIABLES = 9999999999999999999", 2), 1},
      {"source beyond 64 bits", sum + "OPERATION 2 = SUM\nOPERATION 2 VARIABLE 1 = 9999999999999999999\n",
       number_box("OPERATION 2 VARIABLE 1 = 9999999999999999999", 3), 1},
      {"source not a number", sum + "OPERATION 2 = SUM\nOPERATION 2 VARIABLE 1 = RESULT 1x\n",
       number_box("OPERATION 2 VARIABLE 1 = RESULT 1x", 3), 1},
      {"operand not a number", "NUMBER OF VARIABLES = 3\nSUM = 1, 3x\n",
       plain({"  Invalid number of operand indices on line      2", "  in field \"SUM = 1, 3x\"",
              "  The expected number of operands is   2."}),
       1},
      {"operand outside the variables", "NUMBER OF VARIABLES = 2\nSUM = 1, 2\nDIF = 0, 3\nSIG = -1\n",
       spaced({"  Invalid operand      3 in instruction   2.", "  Operands lie between 0 and   2."}) +
           spaced({"  Invalid operand     -1 in instruction   3.", "  Operands lie between 0 and   2."}),
       2},
      {"source operation outside", sum + "OPERATION 2 = SUM\nOPERATION 2 VARIABLE 1 = RESULT 7\n",
       spaced({"  Internal connection   1 takes the result of operation      7,",
               "  but the operations are numbered 1 to   2."}),
       1},
      {"connection to an operand the operation lost",
       sum + "OPERATION 2 = SUM\nOPERATION 2 VARIABLE 3 = RESULT 1\nNUMBER OF OPERATION 2 VARIABLES = 1\n",
       spaced({"  Internal connection   1 names variable   3 of operation   2,", "  which has   1 variables."}), 1},
  };
  expect_boxes(cases);
}

TEST_F(MathConfigTest, InstructionsAndConnectionsStopAtTheirLimits) {
  std::string file = "NUMBER OF VARIABLES = 2\n";
  for (int i = 0; i < 8; ++i) file += "SUM = 1, 2\n";
  const MathConfig c = read(file);
  EXPECT_EQ(c.ninstr, 6);
  EXPECT_EQ(c.ierr, 2);
  EXPECT_EQ(messages(), spaced({"  Too many instructions, line      8", "  in field \"SUM = 1, 2\"",
                                "  The maximum number of instructions is   6."}) +
                            spaced({"  Too many instructions, line      9", "  in field \"SUM = 1, 2\"",
                                    "  The maximum number of instructions is   6."}));
  clear(kMessageUnit);
  std::string ops = "OPERATION 1 = SUM\n";
  for (int n = 2; n <= 6; ++n)
    ops += "OPERATION " + std::to_string(n) + " = SUM\nOPERATION " + std::to_string(n) + " VARIABLE 1 = RESULT 1\n";
  const MathConfig d = read(ops);
  EXPECT_EQ(d.nconn, 4);
  EXPECT_EQ(d.ierr, 1);
  EXPECT_EQ(messages(), spaced({"  Too many internal connections 5, line     11",
                                "  in field \"OPERATION 6 VARIABLE 1 = RESULT 1\"",
                                "  The maximum number of connections is   4."}));
  // Only stored connections count: six operations of one operand give 12 variables, 6 + 4 = 10
  // equations and 12 + 2 * 4 = 20 nonzeros.
  EXPECT_EQ(sizes(d), (Ints{12, 10, 20}));
}

TEST_F(MathConfigTest, NoLimitsNoWrites) {
  // With limits of 0 the arrays consist of guards alone, so storing even a first element, a
  // default included, fails the check in read.
  MathLimits none{0, 0, 0, 0};
  const MathConfig c = read(
      "OPERATION = SUM\nNUMBER OF VARIABLES = 2\nSUM = 1, 2\nVARIABLE DESCRIPTION = x\n"
      "USER DESCRIPTION = y\nOPERATION DESCRIPTION = z\nOPERATION 1 VARIABLE 1 = RESULT 2\n",
      0, none);
  // Only the presence of errors is required here, not their number or wording.
  EXPECT_GT(c.ierr, 0);
  EXPECT_EQ(c.ninstr, 0);
  EXPECT_EQ(c.nconn, 0);
}

}  // namespace
}  // namespace qrorb::test
