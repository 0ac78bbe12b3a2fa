// The column's option words read: each scalar word through its declaration in the column's
// reference (kit/declared_words.h: its default and the check of its value), the lists and tables
// row by row. What the words lay out is checked where the library checks every column, on the
// records the set-up builds from them (column/layout_check.h); this file names the word a refusal
// of those records concerns.
#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <vector>

#include "column/column_instance.h"
#include "kit/component_words.h"
#include "kit/declared_words.h"
#include "kit/thermo_defaults.h"
#include "qrorb/components.h"

namespace qrorb::kit {
namespace {

[[noreturn]] void refuse_word(const std::string& why) { throw OptionError(why); }

// A table entry that must be a whole number (its range checked before it is converted).
Int whole(double v, const std::string& word, std::size_t row) {
  return whole_number(v, word + ", row " + std::to_string(row + 1));
}

// The rows of a table word, each of `width` entries, absent as none.
std::vector<std::vector<double>> rows_of(const Options& o, const std::string& word, std::size_t width,
                                         const std::string& what) {
  if (!o.has(word)) return {};
  const auto t = o.table(word);
  for (std::size_t r = 0; r < t.size(); ++r)
    if (t[r].size() != width)
      refuse_word("option " + word + ", row " + std::to_string(r + 1) + ": " + what + " (" + std::to_string(width) +
                  " values)");
  return t;
}

std::vector<Int> list_of(const Options& o, const std::string& word) {
  return o.has(word) ? o.integers(word) : std::vector<Int>{};
}

// LIST's components (every loaded one by default), each once.
std::vector<Int> listed_components(const Options& o) {
  std::vector<Int> ids;
  if (o.has("LIST")) {
    ids = component_ids(o, "LIST");
  } else {
    for (Int i = 1; i <= KAV_CMPNAME.ncomp; ++i) ids.push_back(i);
  }
  refuse_repeated_components("LIST", ids);
  if (ids.empty()) refuse_word("option LIST: the column needs components");
  return ids;
}

// The start profile's rows on the column's trays, each tray once: the start interpolates between
// them.
void check_profile(const ColumnWords& w) {
  for (std::size_t r = 0; r < w.profiles.size(); ++r) {
    const Int t = w.profiles[r].tray;
    const std::string row = "option PROFILE, row " + std::to_string(r + 1) + ": tray " + std::to_string(t);
    if (t < 1 || t > w.ntray) refuse_word(row + " lies outside the column's trays 1 to " + std::to_string(w.ntray));
    for (std::size_t k = 0; k < r; ++k)
      if (w.profiles[k].tray == t) refuse_word(row + " is given a row before");
  }
}

}  // namespace

ColumnWords read_column_words(const Options& o) {
  const DeclaredWords dw(o, column_reference().words);
  ColumnWords w;
  if (!dw.has("TRAYS")) refuse_word("option TRAYS: the column needs its number of trays");
  w.ntray = dw.integer("TRAYS", 0);
  w.phase = dw.integer("PHASE");
  w.ids = listed_components(o);
  const std::size_t nc = w.ids.size();
  const auto feeds = rows_of(o, "FEEDS", nc + 5, "a feed's tray, flash code, flow, T, P and mole fractions");
  for (std::size_t r = 0; r < feeds.size(); ++r) {
    const auto& v = feeds[r];
    const Int code = whole(v[1], "FEEDS", r);
    // A feed enters as a vapour, as a liquid or flashed at the trays' code; the pumparounds'
    // codes are the library's to check.
    if (code != w.phase && code != 1 && code != -1)
      refuse_word("option FEEDS, row " + std::to_string(r + 1) + ": flash code " + std::to_string(code) +
                  " is none of -1, 1 and the trays' " + std::to_string(w.phase));
    w.feeds.push_back({whole(v[0], "FEEDS", r), code, v[2], v[3], v[4], std::vector<double>(v.begin() + 5, v.end())});
  }
  for (const char* word : {"VDRAWS", "LDRAWS"}) {
    const auto t = rows_of(o, word, 2, "a draw's tray and flow");
    for (std::size_t r = 0; r < t.size(); ++r)
      (word[0] == 'V' ? w.vdraws : w.ldraws).push_back({whole(t[r][0], word, r), t[r][1]});
  }
  w.wdraws = list_of(o, "WDRAWS");
  const auto pas = rows_of(o, "PUMPAROUNDS", 4, "a pumparound's draw tray, draw phase, return tray and return phase");
  for (std::size_t r = 0; r < pas.size(); ++r)
    w.pas.push_back({whole(pas[r][0], "PUMPAROUNDS", r), whole(pas[r][1], "PUMPAROUNDS", r),
                     whole(pas[r][2], "PUMPAROUNDS", r), whole(pas[r][3], "PUMPAROUNDS", r)});
  w.coolers = list_of(o, "COOLERS");
  w.heaters = list_of(o, "HEATERS");
  w.pressures = list_of(o, "PRESSURES");
  const char* lists[3] = {"EFFA", "EFFB", "EFFC"};
  for (int k = 0; k < 3; ++k) {
    w.eff[k] = list_of(o, lists[k]);
    // The walks over the trays read a list's first entry as tray 1's state (on when positive):
    // a list whose first range starts below tray 1 is off there, which a 0 first says.
    if (!w.eff[k].empty() && w.eff[k].front() > 1) w.eff[k].insert(w.eff[k].begin(), 0);
  }
  const auto prof = rows_of(o, "PROFILE", nc + 5, "a tray, vapour and liquid flows, T, P and mole fractions");
  if (prof.empty()) refuse_word("option PROFILE: the column needs a start profile");
  for (std::size_t r = 0; r < prof.size(); ++r) {
    const auto& v = prof[r];
    w.profiles.push_back(
        {whole(v[0], "PROFILE", r), v[1], v[2], v[3], v[4], std::vector<double>(v.begin() + 5, v.end())});
  }
  check_profile(w);
  w.feed_start = dw.flag("FEEDSTART");
  w.enth_ref = dw.flag("ENTHREF");
  w.feed_dp = dw.flag("FEEDDP") ? 1 : 0;
  w.draw_xvar = dw.flag("DRAWXVAR") ? 1 : 0;
  // Every code below 0 means what 0 does (actual): the layout sees 0.
  w.sparsity = std::max<Int>(0, dw.integer("SPARSITY"));
  std::tie(w.dist_first, w.dist_last) = distributing_range(o, static_cast<Int>(nc));
  return w;
}

std::string column_refusal_text(const column::Refusal& r, const ColumnWords& w) {
  using column::Concern;
  auto rows = [](std::size_t n) { return static_cast<Int>(n); };
  std::string word;
  std::string at;  // the row or entry of the word, where the words give it one to one
  auto row = [&](const char* name, Int k, std::size_t given) {
    // Records past the words' own are the set-up's, for the pumparounds' draws and returns.
    word = k <= rows(given) ? name : "PUMPAROUNDS";
    if (k >= 1 && k <= rows(given)) at = ", row " + std::to_string(k);
  };
  auto entry = [&](const char* name) {
    word = name;
    if (r.index >= 1) at = ", entry " + std::to_string(r.index);
  };
  switch (r.concern) {
    case Concern::feed: row("FEEDS", r.index, w.feeds.size()); break;
    case Concern::vdraw: row("VDRAWS", r.index, w.vdraws.size()); break;
    case Concern::ldraw: row("LDRAWS", r.index, w.ldraws.size()); break;
    case Concern::pumparound: row("PUMPAROUNDS", r.index, w.pas.size()); break;
    case Concern::wdraw: word = "WDRAWS"; break;
    case Concern::pressure: entry("PRESSURES"); break;
    case Concern::duty: entry("COOLERS"); break;
    case Concern::list1: entry("HEATERS"); break;
    // The words' efficiency lists may have a 0 put first: no entry number.
    case Concern::eff_a: word = "EFFA"; break;
    case Concern::eff_b: word = "EFFB"; break;
    case Concern::eff_c: word = "EFFC"; break;
    case Concern::column: break;
  }
  std::string text;
  for (const std::string& line : r.why) {
    const auto a = line.find_first_not_of(' ');
    if (a != std::string::npos)
      text += (text.empty() ? "" : " ") + line.substr(a, line.find_last_not_of(' ') - a + 1);
  }
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return (word.empty() ? std::string("the column: ") : "option " + word + at + ": ") + text;
}

}  // namespace qrorb::kit
