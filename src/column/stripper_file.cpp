// The configuration file of one side stripper: the stripper as a column model of its own.
#include <string>
#include <vector>

#include "column/records.h"
#include "column/side_file.h"
#include "framework/box.h"
#include "framework/fixed_format.h"
#include "qrorb/column.h"
#include "qrorb/framework.h"
#include "qrorb/kavlink.h"
#include "qrorb/option_words.h"
#include "qrorb/runtime.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "qrorb_common/text_field.h"

namespace qrorb::column {
namespace {

// Builds the text of a keyword configuration file for one side stripper and writes it to disk.
// KAV_SSCFGEN gathers its arguments into a StripperFile, checks the names and any file already
// there, and has lines() produce the whole text in memory. Only when every line fits the statement
// width is the file opened, rewound and written. Refusals and failures to open or close are shown
// in a box on the caller's unit and add one to the caller's ierr, which the unit, sparsity and
// option lookups made by lines() also receive.
constexpr std::size_t kStemLength = 7;
constexpr Int kTextLength = 70;

std::string i3(Int v) { return fmt::int_field(v, 3); }

// The pointers are borrowed from the caller's arguments, so an instance must not outlive the call
// that filled it. names is one packed block of nc fields, name_len characters each, with no
// separators.
struct StripperFile {
  std::string column, stripper;
  Int nc = 0;
  const char* names = nullptr;
  Int name_len = 0;
  Int* thermo_opt = nullptr;
  bool bottom_up = false;
  Int mass_unit = 0, vvol_unit = 0, lvol_unit = 0;
  const Int* ss = nullptr;  // the stripper's record
  Int feed_dp = 0;
  const Int* gen_opt = nullptr;
  bool enth_norm = false;
  Int* ierr = nullptr;

  // Takes a 1-based index: with name_len 8, component 3 starts at offset 16. A missing table, an
  // index outside 1..nc or a blank name yields a single blank, so callers can always append the
  // result.
  std::string component(Int i) const {
    if (names == nullptr || name_len <= 0 || i < 1 || i > nc) return " ";
    std::string s(text::rtrim(std::string_view(names + (i - 1) * name_len, static_cast<std::size_t>(name_len))));
    return s.empty() ? std::string(" ") : s;
  }
  // The code parameter is a local copy, so the lookup gets an address without touching the stored
  // unit. All 16 characters are returned, padding included.
  std::string unit_name(Int code) const {
    char name[16];
    text::assign(name, 16, "");
    KAV_EUCUNIT(&code, name, ierr, 16);
    return std::string(name, 16);
  }
  std::vector<std::string> lines() const;
};

std::vector<std::string> StripperFile::lines() const {
  const Int nt = ss[ss::kTrays - 1], eff = ss[ss::kEffCode - 1], mode = ss[ss::kMode - 1];
  // a is the number of the top tray and b that of the bottom one. With 12 trays, top-down
  // numbering gives a = 1 and b = 12, bottom-up gives a = 12 and b = 1. Everything below is
  // written in terms of a and b, so it holds for both sequences.
  const Int a = bottom_up ? nt : 1, b = bottom_up ? 1 : nt;
  // The second entry is the file's ownership mark. It must stay in second place and match the
  // string KAV_SSCFGEN builds, or a later run will refuse to replace its own file.
  std::vector<std::string> l = {"!",
                                "! Side Stripper " + box::quoted(stripper) + " of main column " + box::quoted(column),
                                "!   [ORB] Generated CFG file",
                                "!",
                                "Title = 'Sidestripper " + stripper + " of main column " + column + "'",
                                "Model Type = distillation",
                                "!"};
  if (nc == 1) {
    l.push_back("Stream Components = " + component(1));
  } else {
    // Every name but the last is quoted and followed by a comma that continues the list. Three
    // components A, B and C give 'A', then 'B', then a bare C on three lines.
    l.push_back("Stream Components = '" + component(1) + "',");
    for (Int i = 2; i < nc; ++i) l.push_back(std::string(20, ' ') + "'" + component(i) + "',");
    if (nc > 1) l.push_back(std::string(20, ' ') + component(nc));
  }
  l.emplace_back("!");
  l.push_back("Number of Trays = " + i3(nt));
  l.emplace_back("!");
  if (bottom_up) {
    l.emplace_back("Tray Sequence = bottom-up");
    l.emplace_back("!");
  }
  const std::string liquid_feed = "  Tray " + i3(a) + " Feed Phase = liquid  ! main col draw";
  const std::string heater = "Heater Trays = " + i3(b) + " ! Reboiler";
  // Modes 0 and 2 have both the liquid draw from the main column and stripping steam, and mode 2
  // adds a reboiler. Mode 1 has the reboiler without steam, so only the liquid feed is listed. Any
  // other mode writes no feed or heater lines.
  if (mode == 0 || mode == 2) {
    l.push_back("Feed Trays = 1," + i3(nt));
    l.push_back(liquid_feed);
    l.push_back("  Tray " + i3(b) + " Feed Phase = vapor   ! stripping steam feed");
    l.emplace_back("!");
    if (mode == 2) {
      l.push_back(heater);
      l.emplace_back("!");
    }
  } else if (mode == 1) {
    l.push_back("Feed Trays = " + i3(a));
    l.push_back(liquid_feed);
    l.emplace_back("!");
    l.push_back(heater);
    l.emplace_back("!");
  }
  l.push_back("Vapor Draw Tray  = " + i3(a) + " ! main col return");
  l.push_back("Liquid Draw Tray = " + i3(b) + " ! stripper product");
  l.emplace_back("!");
  // The efficiency range leaves out the bottom tray b and is written in ascending order. With 12
  // trays it is 1 to 11 top-down and 2 to 12 bottom-up.
  const Int first = b < a ? b + 1 : a, last = b < a ? a : b - 1;
  if (eff == 2 || eff == 3) {
    l.push_back("Murphree Tray Efficiencies = " + i3(first) + "," + i3(last));
    l.emplace_back("!");
  }
  // Code 3 satisfies this test and the one before it, so it writes both efficiency lines.
  if (eff == 1 || eff == 3) {
    l.push_back("Vapor Thermal Efficiencies = " + i3(first) + "," + i3(last));
    l.emplace_back("!");
  }
  struct RangeLine {
    int word;
    Int default_value;
    const char* label;
  };
  // Each word is a 1-based position in thermo_opt, paired with the value that means the full
  // component range.
  const RangeLine ranges[] = {{11, 1, "First Composition Dependent Component = "},
                              {12, nc, "Last Composition Dependent Component  = "},
                              {13, 1, "First Distributing Component = "},
                              {14, nc, "Last Distributing Component  = "}};
  for (const RangeLine& r : ranges) {
    const Int v = thermo_opt[r.word - 1];
    // A default needs no line, and a value outside 1..nc has no component name to print.
    if (v == r.default_value || v < 1 || v > nc) continue;
    l.emplace_back("!");
    l.push_back(r.label + component(v));
  }
  l.emplace_back("!");
  l.push_back(feed_dp == 0 ? "Feed DP Calc = No" : "Feed DP Calc = Yes");
  l.emplace_back("!");
  char spars[kTextLength];
  const Int io = 1;
  Int code = gen_opt[GEN_OPT_SPARSITY];
  KAV_GETSPARS(&io, spars, &code, ierr, kTextLength);
  l.push_back("Sparsity pattern = " + std::string(text::rtrim(std::string_view(spars, kTextLength))));
  l.emplace_back("!");
  l.push_back(gen_opt[GEN_OPT_ANALYTICAL] == 0 ? "Analytical Derivatives = No" : "Analytical Derivatives = Yes");
  if (enth_norm) {
    l.emplace_back("!");
    l.emplace_back("Normalized Component Enthalpies = Yes");
  }
  l.emplace_back("!");
  l.push_back("Mass flow units = " + unit_name(mass_unit));
  // The vapor unit alone decides whether both volume unit lines appear.
  if (vvol_unit > 0) {
    l.push_back("Vapor volume flow units = " + unit_name(vvol_unit));
    l.push_back("Liquid volume flow units = " + unit_name(lvol_unit));
  }
  l.emplace_back("!");
  for (Int option = 15; option <= 27; ++option) {
    // A negative word marks an option that gets no line.
    if (thermo_opt[option - 1] < 0) continue;
    char label[kTextLength], value[kTextLength];
    text::assign(label, kTextLength, "");
    text::assign(value, kTextLength, "");
    // The lookup takes a non-const pointer, so it is given a copy and the loop counter cannot be
    // changed by it.
    Int c = option;
    KAV_THERMOP(column.data(), &io, label, &c, value, thermo_opt, ierr, static_cast<qr_len>(column.size()),
                kTextLength, kTextLength);
    const std::string_view lt = text::rtrim(std::string_view(label, kTextLength));
    if (lt.empty()) continue;
    l.push_back(std::string(lt) + " = " + std::string(text::rtrim(std::string_view(value, kTextLength))));
  }
  return l;
}

// Whether an existing file is this stripper's generated file: its second line names the
// stripper and the column.
bool own_file(Int unit, const std::string& dir, const std::string& stem, const std::string& second_line) {
  if (open_file(unit, dir, stem, "CFG", "STATUS=OLD,READONLY") != 0) return false;
  char record[256];
  bool mine = false;
  // The second read overwrites the first, leaving line two in the buffer. A file with fewer than
  // two records is therefore not recognised as the stripper's own.
  if (qrorb_rt_read_record(unit, record, sizeof record) == 0 &&
      qrorb_rt_read_record(unit, record, sizeof record) == 0)
    mine = text::rtrim(std::string_view(record, sizeof record)) == second_line;
  // The caller opens the same unit for writing next, so it is released whether or not the line
  // matched.
  close_file(unit);
  return mine;
}

}  // namespace
}  // namespace qrorb::column

namespace col = qrorb::column;

extern "C" {

QRORB_API void KAV_SSCFGEN(const char* directory, const char* column, const char* stripper, const qr_int* nc,
                           const char* comp_names, qr_int* thermo_opt, const qr_int* /*unused7*/,
                           const qr_int* bottom_up, const qr_int* /*unused9*/, const qr_int* mass_unit,
                           const qr_int* vvol_unit, const qr_int* lvol_unit, const qr_int* col_ss,
                           const qr_int* feed_dp, const qr_int* gen_opt, const qr_logical* enth_norm,
                           const qr_int* /*unused17*/, const qr_int* unit, qr_int* ierr, qr_len directory_len,
                           qr_len column_len, qr_len stripper_len, qr_len comp_names_len) {
  namespace text = qrorb::text;
  col::StripperFile f;
  f.column = std::string(text::rtrim(text::field(column, column_len)));
  f.stripper = std::string(text::rtrim(text::field(stripper, stripper_len)));
  f.nc = *nc;
  f.names = comp_names;
  f.name_len = comp_names_len;
  f.thermo_opt = thermo_opt;
  f.bottom_up = *bottom_up == 1;
  f.mass_unit = *mass_unit;
  f.vvol_unit = *vvol_unit;
  f.lvol_unit = *lvol_unit;
  f.ss = col_ss;
  f.feed_dp = *feed_dp;
  f.gen_opt = gen_opt;
  f.enth_norm = text::is_true(*enth_norm);
  f.ierr = ierr;
  // Names that agree in their first seven characters share a file name: STRIPPER1 and STRIPPER2
  // both give STRIPPE. The ownership check keeps the second from overwriting the first.
  const std::string stem = f.stripper.substr(0, col::kStemLength);
  const std::string dir(text::field(directory, directory_len));
  // Adds to ierr rather than setting it, so a count already there is kept.
  auto boxed = [&](std::string_view action, std::string_view name, const std::vector<std::string>& why = {}) {
    col::side_file_box(*unit, f.column, action, name, "configuration file.", why);
    ++*ierr;
  };
  const qr_int lun = KAV_INT("CFG", 3);
  const std::string second = "! Side Stripper " + qrorb::box::quoted(f.stripper) + " of main column " +
                             qrorb::box::quoted(f.column);
  // A name that would put the file elsewhere or change what the file says is refused, and so is
  // a file that another stripper or a user wrote.
  if (!col::safe_name(f.stripper) || !col::safe_name(f.column) ||
      (col::file_exists(dir, stem, "CFG") && !col::own_file(lun, dir, stem, second))) {
    boxed("Creating", stem);
    return;
  }
  // A line the keyword reader would take back cut (or this routine not recognise as its own):
  // the names are refused rather than written.
  const std::vector<std::string> lines = f.lines();
  for (const std::string& l : lines) {
    if (l.size() <= col::kStatementColumns) continue;
    boxed("Creating", stem,
          {"  A line would be longer than the " + std::to_string(col::kStatementColumns) + " columns",
           "  a statement is read in: the names are too long."});
    return;
  }
  if (col::open_file(lun, dir, stem, "CFG", "STATUS=UNKNOWN") != 0) {
    boxed("Creating", stem);
    return;
  }
  // An existing file may have been opened, so writing has to start at its first record.
  qrorb_rt_rewind(lun);
  qrorb::box::line(*unit, " Generating CFG file for SS - " + qrorb::box::quoted(f.stripper) + " ... ");
  col::write_lines(lun, lines);
  if (col::close_file(lun) != 0) boxed("Closing", f.stripper);
}

}  // extern "C"
