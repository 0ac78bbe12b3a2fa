// What a model with a configuration file takes from here: the reader of its MODEL.CFG and the
// reader's boxes (the stream models, the analyzer, the calculator, the component models, the
// exchangers, humidity, measurement and the reactors). A model's reader is a keyword table plus
// its checks:
//
//   streams::ConfigReader r(model, model_len, msg_unit, ierr);
//   if (!r.open(cfg_path, path_len, 3)) return;         // box A when the file cannot be opened
//   streams::Statement s;
//   while (r.next(s)) {
//     if (s.is("MODE", "TYPE", "")) { ... continue; }     // the model's own keywords first
//     if (r.common(s, ...) || r.thermo(s, ...)) continue;  // then the common and thermo keywords
//     r.invalid_keyword(s);                                // box Q
//   }
//   r.close();                                             // box L when the close fails
//
// Boxes of the reader are ERROR boxes on the message unit, each counting one error; those that
// concern a statement begin with "  Reading "MODEL" configuration file." and an empty line.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "framework/saved_state.h"
#include "qrorb/export.h"
#include "qrorb/startup.h"

namespace qrorb::streams {

// One statement as the keyword reader returns it.
struct Statement {
  static constexpr int kMaxWords = 6;
  static constexpr qr_len kTextLen = 80;
  char words[kMaxWords * 4];
  char text[kTextLen];
  qr_int textlen = 0, vfirst = 0, vlast = 0, pfirst = 0, plast = 0, kfirst = 0, kend = 0, line = 0;

  // Keyword word i (1-based), four characters.
  std::string_view word(int i) const { return {words + 4 * (i - 1), 4}; }
  // Whether the first three words are these (blank-padded to four characters).
  bool is(std::string_view w1, std::string_view w2, std::string_view w3) const;
  // The value field as written, and left-trimmed and upper-cased.
  std::string value() const;
  std::string upper_value() const;
  // The statement text cut to its length, between double quotes (the [statement] of the boxes).
  std::string quoted() const;
  // The line number in six digits.
  std::string line6() const;
};

// The internal code of a unit the registry names (its definition look-up); errors add to ierr.
qr_int internal_unit(const char* name, qr_int& ierr);

// The conversion factor of a product of units: each unit with its mark (a positive mark puts the
// unit in the numerator, 0 or a negative one in the denominator), the extra words passed through;
// errors add to ierr.
double factor(std::initializer_list<qr_int> units, std::initializer_list<qr_int> marks, const qr_int* extra,
              qr_int msgunit, qr_int& ierr);

// The model's units: the internal unit of each class ("F", "PSIA", "LBMOL/H", "LB/H", "CFM",
// "FT3/LBMOL") and the classes of the first five.
struct ModelUnits {
  qr_int temp = 0, pres = 0, mole = 0, mass = 0, volume = 0, molar_volume = 0;
  qr_int temp_class = 0, pres_class = 0, mole_class = 0, mass_class = 0, volume_class = 0;
};

class ConfigReader {
 public:
  ConfigReader(const char* model, qr_len model_len, qr_int msg_unit, qr_int& ierr);
  ~ConfigReader();
  ConfigReader(const ConfigReader&) = delete;
  ConfigReader& operator=(const ConfigReader&) = delete;

  // Opens MODEL.<extension> in the folder on the unit of the setting "CFG"; box A and false on
  // failure.
  bool open(const char* folder, qr_len folder_len, int nwords, std::string_view extension = "CFG");
  // The next statement; false at the end of the file or once more than 100 errors are counted.
  bool next(Statement& s);
  // Closes the file; box L when that fails.
  void close();
  // Serves statements of a file another reader holds open on `unit`, from line `line` on: name
  // lists then read their continuation lines from there. The unit is not closed by this reader.
  void borrow(qr_int unit, qr_int line) {
    unit_ = unit;
    line_ = line;
  }
  // The line counter of the file (advanced by next() and by continuation lines of name lists).
  qr_int& line() { return line_; }

  // The common keywords (KAV_GENCFG) and the thermodynamic ones (KAV_THERMCFG); true when taken.
  bool common(const Statement& s, char* descr, qr_len descr_len, char* rptfmt, qr_len rptfmt_len, qr_int* gen_opt,
              const qr_int* extra);
  bool thermo(const Statement& s, qr_int* thermo_opt, qr_int& first_dist, qr_int& last_dist, char* kvlfile,
              qr_len kvlfile_len, const qr_int* extra);
  // Box Q: a keyword nobody takes.
  void invalid_keyword(const Statement& s);
  // The field an "in field" line quotes: the statement text, or for a reader whose boxes quote
  // values (after quote_values()) the statement's value as written; between double quotes.
  void quote_values() { values_ = true; }
  std::string field(const Statement& s) const;

  // A yes/no value, tested on its first character after left-trimming and upper-casing:
  // 1 for Y, 0 for N, -1 for anything else.
  static int yes_no(const Statement& s);
  // FREE WATER PHASE (nfw 1 or 0) and EXTENDED FLASH ALGORITHM (extflash -1 or 0): true when the
  // statement is one of them; a value other than YES or NO gets its box.
  bool flash_options(const Statement& s, qr_int* nfw, qr_logical* extflash);
  // MASS FLOW UNITS and VOLUME FLOW UNITS: true when the statement is one of them; a unit that
  // does not exist or is not of the class gets its box (the number found is stored either way).
  bool flow_units(const Statement& s, const ModelUnits& u, qr_int* massunit, qr_int* volunit);

  // Box D's advice line, where the user is sent for valid components: "  Check the KAV property
  // file for valid components " unless the reader gives its own wording here.
  void component_advice(std::string_view line) { component_advice_ = line; }

  // The word that names the room of names() lists in the box of a list beyond it: "LDC" unless
  // the reader gives its own (the analyzer's and the component splitter's NCMAX).
  void list_room_word(std::string_view word) { room_word_ = word; }

  // A list of component names: read into names (capacity elements of name_len characters),
  // each resolved to its component index (box D for a name that does not resolve), then every
  // index given twice reported (box K). Returns the count; indices go into ids[0 .. count - 1].
  // The two list positions of the duplicate box are written `index_width` digits wide. A list
  // of more names than `capacity` keeps the first `capacity` and gets the room box, one error.
  qr_int names(const Statement& s, char* names, qr_len name_len, qr_int capacity, qr_int* ids, int index_width = 4);
  // Its two halves: the list read (the bridge's error flag added to `flag`, not counted) and the
  // resolution of `count` names with the boxes of bad and repeated names.
  qr_int read_names(const Statement& s, char* names, qr_len name_len, qr_int capacity, qr_int& flag);
  void resolve_names(const char* names, qr_len name_len, qr_int count, qr_int* ids, int index_width = 4);
  // Box K for every first position of a list whose component stands again later in it.
  void repeats(const char* names, qr_len name_len, qr_int count, const qr_int* ids, int index_width = 4);
  // The names of a statement dropped whole, read and kept nowhere, so that a list continued on
  // further lines is not taken for statements of its own; the list reader's status (positive
  // when there were names), not counted.
  qr_int pass_over_names(const Statement& s);
  // A list of integers or reals from the statement's value on, over its continuation lines (the
  // field readers KAV_READINT and KAV_READDBLE): at most `capacity` values, their count returned;
  // the readers' errors are added to `status`, not counted. The last line read is left in the
  // statement's text, its used length in textlen.
  qr_int read_ints(Statement& s, qr_int* values, qr_int capacity, qr_int& status);
  qr_int read_reals(Statement& s, double* values, qr_int capacity, qr_int& status);

  // An ERROR box that begins with the reading frame, counting one error.
  void reading_box(const std::vector<std::string>& lines);
  // An ERROR box of the lines alone, counting one error.
  void plain_box(const std::vector<std::string>& lines);

  // [model]: the model name cut to its length, in double quotes.
  std::string quoted_model() const;
  qr_int errors() const { return *ierr_; }
  qr_int unit() const { return unit_; }
  qr_int name_length() const { return name_len_; }

 private:
  const char* model_;
  qr_len model_len_;
  qr_int name_len_;
  qr_int msg_;
  qr_int* ierr_;
  qr_int unit_ = 0;
  qr_int nwords_ = 3;
  qr_int line_ = 0;
  bool open_ = false;
  bool values_ = false;
  std::string component_advice_ = "  Check the KAV property file for valid components ";
  std::string room_word_ = "LDC";

  // The room box of names(): the list on the statement's line has more names than `capacity`.
  void list_room_box(const Statement& s, qr_int capacity);

  // The end of the file inside a continued list: the list reader writes the END-OF-FILE box,
  // "Processing halted.", and adds one to its own status, which the model reader reports its own
  // way (a box of its own counted once, or nothing). The halt is counted here, once, for every
  // model reader: a list read through the halves above with a positive status is noted, and when
  // the file then ends (next() or close()) without a record read since, the file's last record
  // tells whether the list was still open there.
  enum class ListKind { kNames, kIntegers, kReals };
  struct UncountedList {
    bool noted = false;
    qr_int line = 0;            // the line counter after the list
    qr_int statement_line = 0;  // the statement's own line
    ListKind kind = ListKind::kNames;
  } list_;
  void note_list(const Statement& s, qr_int status, ListKind kind);
  // Counts the halt when the noted list was still open at the file's last record; the file is
  // at its end before and after.
  void count_halt();
  // Before the file is closed: the halt of a noted list that ran into the file's end.
  void settle_list();
};

// A reader's first-call work: the library's start-up, then find(units, ierr) looks up what the
// reader keeps (unit codes, classes). With an error counted nothing is kept and false comes back,
// so the next call tries again; otherwise the kept values are copied into `out`.
template <class Units, class Find>
bool first_call(saved::Saved<Units>& kept, qr_int& ierr, Find&& find, Units& out) {
  if (kept.ready()) {
    out = kept.value();
    return true;
  }
  KAV_ORBINIT(&ierr);
  Units u{};
  find(u, ierr);
  if (ierr != 0) return false;
  kept.value() = u;
  kept.set_ready();
  out = u;
  return true;
}

// A reader's first call (first_call) that finds the model's units; each reader keeps its own.
bool model_units(saved::Saved<ModelUnits>& kept, qr_int& ierr, ModelUnits& out);

// An integer right-aligned in w columns (the [n] and [line] fields of the boxes).
std::string int_text(qr_int v, int w);

}  // namespace qrorb::streams
