// The calculator's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Builds the calculator's reference on the first call and returns that same object on each later
// one, so callers can keep the reference for the life of the program. The lambda fills a local
// value that initializes the static, and the language guarantees this runs once even when threads
// call together. The texts are for readers, but the words are also working data: the Calculator
// constructor looks up its options through them.
const Reference& calculator_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "MATH";
    x.title = "calculator";
    x.summary =
        "Computes results from operands: typed operations (sum, difference, product, ratio, mean, "
        "power, square, square root, inverse, logarithms, exponential, percent, geometric mean, "
        "polynomial, sign change) or one operation interpreted from reverse-Polish instructions; a "
        "result may be another operation's operand.";
    x.configured =
        "Configured from its configuration file `NAME.CFG` (a `FOLDER` is required); the host's "
        "array limits as option words.";
    x.units =
        "A calculator's operands and results carry the units of what they are connected to: the "
        "layout prints them as (unit not known).";
    // The remark about OP2 describes the example file below, so the note, the held list and the
    // file have to change together.
    x.held_note =
        "The operands that are not another operation's result (in this configuration OP2's operand "
        "is OP1's result): the solve finds the results. A host that gives no values starts from every "
        "operand and result at 1.";
    // The constructor asks for these four names literally, so renaming one here means renaming it
    // there too. The second column is the default.
    x.words = {
        {"MAXOPS", "20", "the operations the host allocates for", "range 1..999"},
        {"MAXVARS", "10", "operands per operation", "range 1..999"},
        {"MAXCONN", "20", "internal connections", "range 1..999"},
        {"MAXINSTR", "40", "instructions of an interpreted operation", "range 1..999"},
    };
    x.keywords = {
        {"MODEL TYPE", "MATH", "the model the file is for"},
        {"OPERATION n",
         "SUM, DIFFERENCE, PRODUCT, RATIO, AVERAGE, POWER, SQUARE, SQRT, INVERSE, LOG, LOG10, LN, "
         "ALOG, EXP, RSQ, PCT, GEOMEAN, POLYNOMIAL, SIGN",
         "the type of operation n"},
        {"NUMBER OF OPERATION n VARIABLES", "a count", "operands of operation n"},
        {"OPERATION n VARIABLE k", "RESULT m",
         "operand k of operation n is the result of operation m (an internal connection)"},
        {"OPERATION n DESCRIPTION, OPERATION n VARIABLE k DESCRIPTION, USER n DESCRIPTION", "text",
         "the report's texts"},
        {"OPERATION DESCRIPTION, NUMBER OF VARIABLES, VARIABLE k DESCRIPTION, USER DESCRIPTION", "text or a count",
         "the interpreted operation's texts and operand count"},
        {"SUM, DIF, MUL, DIV", "i, j",
         "an instruction of the interpreted operation on operands i and j (0: the stack's top)"},
        {"SIGN ...", "", "further instructions of the interpreted operation"},
    };
    x.variables = {
        {"OP*.RESULT", "the operation's result"},
        {"OP*.V*", "an operand of the operation"},
    };
    x.general_keywords = true;
    // With the example file the operand counts are 2, 1 and 2, which gives 3 + 2 + 3 = 8
    // variables. Holding the operands of OP1 and OP3 fixes four of them and leaves four to find:
    // the three results and OP2.V1, which follows OP1's result and so must not be held.
    x.held = {"OP1.V*", "OP3.V*"};
    x.example.components = {"BENZENE"};
    x.example.file =
        "MODEL TYPE = MATH\n"
        "TITLE = Feed totals\n"
        "OPERATION 1 = SUM\n"
        "NUMBER OF OPERATION 1 VARIABLES = 2\n"
        "OPERATION 1 DESCRIPTION = Total feed\n"
        "OPERATION 2 = LN\n"
        "OPERATION 2 VARIABLE 1 = RESULT 1\n"
        "OPERATION 3 = RATIO\n"
        "NUMBER OF OPERATION 3 VARIABLES = 2\n";
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
