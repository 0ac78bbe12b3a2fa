// The plant connection file of a complex column: the main column and its side strippers as
// models of a plant, and the streams that join them.
#include <string>
#include <vector>

#include "column/records.h"
#include "column/side_file.h"
#include "framework/box.h"
#include "framework/fixed_format.h"
#include "qrorb/column.h"
#include "qrorb/kavlink.h"
#include "qrorb/runtime.h"
#include "qrorb_common/text_field.h"

namespace qrorb::column {
namespace {

constexpr std::size_t kMaxColumnName = 20;
constexpr Int kMaxStrippers = 100000;  // a list longer than this is taken as broken

// The stem: a name of up to 6 characters gets "P" appended; a longer one has its seventh
// character replaced ("T" for "P" or "p", else "P").
std::string plant_stem(std::string_view name) {
  std::string s(name);
  if (s.size() <= 6) return s + "P";
  s[6] = (s[6] == 'P' || s[6] == 'p') ? 'T' : 'P';
  return s;
}

std::string dashes(std::size_t n, char c = '-') { return std::string(n, c); }

// A stripper's name as the file shows it: its first 7 characters, at least one. The names are
// fields of `len` characters, the name index counting from 1.
std::string short_name(const char* names, Int len, Int index) {
  std::string_view n;
  if (names != nullptr && len > 0 && index >= 1) n = {names + (index - 1) * len, static_cast<std::size_t>(len)};
  std::string s(text::rtrim(n).substr(0, 7));
  return s.empty() ? std::string(" ") : s;
}

struct Plant {
  std::string column, directory;
  const char* names = nullptr;
  Int name_len = 0;
  Records ss;
  Int return_head = 0, draw_head = 0;

  // Strippers along one order, until a record of draw tray 0.
  std::vector<Int> order(Int head, int next) const {
    std::vector<Int> out;
    for (Int r = head; ss.get(r, ss::kDrawTray) != 0 && static_cast<Int>(out.size()) < kMaxStrippers;
         r = ss.get(r, next))
      out.push_back(r);
    return out;
  }
  std::string name(Int r) const { return short_name(names, name_len, ss.get(r, ss::kName)); }

  std::vector<std::string> lines() const;
};

std::string connection(std::string_view from, Int from_stream, std::string_view to, Int to_stream) {
  return Line()
      .put(5, from)
      .put(16, fmt::int_field(from_stream, 3))
      .put(24, "==>")
      .put(30, to)
      .put(41, fmt::int_field(to_stream, 3))
      .str();
}

std::vector<std::string> Plant::lines() const {
  const std::vector<Int> by_return = order(return_head, ss::kNextReturn), by_draw = order(draw_head, ss::kNextDraw);
  const std::string stars(79, '*');
  const std::string edge = Line().put(1, "*").put(79, "*").str();
  std::vector<std::string> l = {
      stars,
      edge,
      Line().put(1, "*").put(12, "Plant Connection File for Complex Column " + column).put(79, "*").str(),
      edge,
      stars,
      "",
      dashes(22, '=') + " Plant Definition " + dashes(40, '='),
      "",
      Line().put(1, "C").put(6, "Model").put(24, "Directory Specification").str(),
      Line().put(1, "-").put(5, dashes(7)).put(24, dashes(39)).str(),
      "!",
      "! Main Column ",
      "!",
      Line().put(5, column).put(24, directory).str(),
      "!",
      "! Sidestripper models",
      "!"};
  for (Int r : by_return) l.push_back(Line().put(5, name(r)).put(24, directory).str());
  for (const char* s : {"!", "END PLANT DEFINITION", ""}) l.emplace_back(s);
  l.push_back(dashes(23, '=') + " Connection Definition " + dashes(34, '='));
  l.emplace_back("");
  l.push_back(
      Line().put(1, "C").put(6, "Model").put(15, "Stream").put(24, "==>").put(31, "Model").put(40, "Stream").str());
  l.push_back(Line().put(1, "-").put(5, dashes(7)).put(15, dashes(6)).put(30, dashes(7)).put(40, dashes(6)).str());
  for (const char* s : {"!", "! Draw streams FROM main column TO strippers", "!"}) l.emplace_back(s);
  for (Int r : by_return) l.push_back(connection(column, ss.get(r, ss::kDrawStream), name(r), 1));
  for (const char* s : {"!", "! Returns FROM strippers TO main column", "!"}) l.emplace_back(s);
  for (Int r : by_draw)
    l.push_back(connection(name(r), ss.get(r, ss::kMode) == 1 ? 2 : 3, column, ss.get(r, ss::kReturnStream)));
  l.emplace_back("!");
  l.emplace_back("! Set sidestripper overhead pressure equal to main tower tray pressure");
  l.emplace_back("!");
  for (Int r : by_draw)
    l.push_back(connection(column, ss.get(r, ss::kPressureStream), name(r), ss.get(r, ss::kMode) == 1 ? 4 : 5));
  l.emplace_back("!");
  l.emplace_back("END CONNECTION DEFINITION");
  return l;
}

}  // namespace
}  // namespace qrorb::column

namespace col = qrorb::column;

extern "C" {

QRORB_API void KAV_CMPLXPBD(const char* directory, const char* column, const qr_int* ss_heads, const qr_int* col_ss,
                            const char* ss_names, const qr_int* unit, const qr_int* unit2, qr_int* ierr,
                            qr_len directory_len, qr_len column_len, qr_len ss_names_len) {
  namespace text = qrorb::text;
  const std::string_view dir_field = text::field(directory, directory_len);
  const std::string name(text::rtrim(text::field(column, column_len)));
  const std::string stem = col::plant_stem(name);
  auto both = [&](std::string_view action) {
    col::side_file_box(*unit, name, action, stem, "plant connection file.");
    col::side_file_box(*unit2, name, action, stem, "plant connection file.");
    ++*ierr;
  };
  col::Plant plant{name,
                   std::string(text::rtrim(dir_field)),
                   ss_names,
                   static_cast<col::Int>(ss_names_len),
                   col::open_records(col_ss, col::ss::kWords),
                   ss_heads[0],
                   ss_heads[1]};
  if (plant.directory.empty()) plant.directory = " ";
  // The stem and every name written must be plain: no path, and nothing that changes the file.
  bool safe = name.size() <= col::kMaxColumnName && col::safe_name(name);
  for (col::Int r : plant.order(plant.return_head, col::ss::kNextReturn))
    safe = safe && col::safe_name(plant.name(r));
  if (!safe) {
    both("Creating");
    return;
  }
  const std::string dir(dir_field);
  if (col::file_exists(dir, stem, "PBD")) {
    const std::string notice = (stem + ".PBD file already exists.").substr(0, 40);
    qrorb::box::line(*unit, " " + notice);
    char answer[40];
    KAV_CHARANS(answer, 40, "Should we overwrite the file (Y/N)? ", "Y", 36, 1);
    if (answer[0] == 'N') return;
  }
  const qr_int lun = KAV_INT("LUN4", 4);
  if (col::open_file(lun, dir, stem, "PBD", "STATUS=UNKNOWN") != 0) {
    both("Creating");
    return;
  }
  qrorb_rt_rewind(lun);
  col::write_lines(lun, plant.lines());
  if (col::close_file(lun) != 0) both("Closing");
}

}  // extern "C"
