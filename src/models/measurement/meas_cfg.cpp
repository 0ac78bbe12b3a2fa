// The measurement model's configuration reader (KAV_MEASCFG): the statements of MODEL.CFG into the
// instance's arrays, in one pass, or two when the instance has several data sources (the text
// tables' layout needs the final number of measurements), then the checks, units, default texts
// and sizes.
//
// The instance takes its slots from a pool several instances share: P in all, U used by earlier
// instances. U grows once, after the first pass, by the slots the instance uses: one per
// measurement and data source, as its text tables hold them (NM x NS entries). So a repeated,
// negative or missing NUMBER OF MEASUREMENTS, or several data sources, never let two instances
// that take consecutive slices of the pool share a slot.
#include <algorithm>
#include <cstring>
#include <string>

#include "framework/box.h"
#include "framework/saved_state.h"
#include "models/common/config_reader.h"
#include "models/measurement/meas_cfg.h"
#include "qrorb/framework.h"
#include "qrorb/kavlink.h"
#include "qrorb/measurement.h"
#include "qrorb/props.h"
#include "qrorb/runtime.h"

namespace qrorb::measurement {

void TextTable::set(qr_int i, std::string_view text) const {
  char* e = data + (i - 1) * len;
  std::memset(e, ' ', static_cast<std::size_t>(len));
  std::memcpy(e, text.data(), std::min<std::size_t>(text.size(), static_cast<std::size_t>(len)));
}

namespace {

using streams::ConfigReader;
using streams::int_text;
using streams::Statement;

// The first-call defaults, written on the routine's first call and whenever the host has cleared
// its flag (the third flag of TFRUN_REINIT).
void first_call_defaults(const MeasConfig& c) {
  static saved::Saved<bool> done;
  if (done.ready() && (TFRUN_REINIT[TFRUN_REINIT_MEASCFG] & 1) != 0) return;
  for (qr_int j = 1; j <= c.capacity; ++j) {
    c.punit.set(j, "");
    c.munit.set(j, "");
    c.descriptions.set(j, "");
    c.tagnames.set(j, "");
    c.pidx[j - 1] = c.midx[j - 1] = -999;
    c.a[j - 1] = 1.0;
    c.b[j - 1] = 0.0;
    c.we[j - 1] = 0;
  }
  TFRUN_REINIT[TFRUN_REINIT_MEASCFG] = -1;
  done.set_ready();
}

// Text values are kept without leading blanks.
std::string ltrimmed(const Statement& s) {
  const std::string v = s.value();
  const auto first = v.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : v.substr(first);
}

// The option value padded to at least four characters.
std::string option4(const Statement& s) {
  std::string v = s.upper_value();
  if (v.size() < 4) v.resize(4, ' ');
  return v;
}

// Index `item` of the statement's parenthesis list: a blank index counts as 1.
qr_int index_of(const Statement& s, qr_int item, qr_int& ierr) {
  char field[32];
  KAV_RDPAREN(s.text, &s.line, &s.pfirst, &s.plast, field, &item, &ierr, Statement::kTextLen, sizeof field);
  if (std::string_view(field, sizeof field).find_first_not_of(' ') == std::string_view::npos) return 1;
  return KAV_ATOI(field, sizeof field);
}

// An integer or real value of a statement.
qr_int int_value(const Statement& s) {
  const std::string v = s.value();
  return KAV_ATOI(v.data(), static_cast<qr_len>(v.size()));
}
double real_value(const Statement& s) {
  const std::string v = s.value();
  return KAV_ATOD(v.data(), static_cast<qr_len>(v.size()));
}

struct Reader {
  ConfigReader& r;
  MeasConfig& c;
  qr_int* ierr;
  qr_int* mp;
  qr_int* pc;
  qr_int used;  // U at entry
  qr_int pass = 1;
  bool refused = false;  // the last NUMBER OF MEASUREMENTS was refused by the pool

  std::string field(const Statement& s) const { return r.field(s); }

  void index_box(const Statement& s, const char* what, qr_int i, const char* max_label, qr_int max) {
    r.reading_box({std::string("  Invalid ") + what + " (" + int_text(i, 3) + ") on line " + s.line6(),
                   "  in field " + field(s) + ".", "", std::string("  Maximum ") + max_label + int_text(max, 3)});
  }
  void option_box(const Statement& s, const char* option, bool spaced) {
    std::vector<std::string> lines = {std::string("  Invalid ") + option + " option on line " + s.line6(),
                                      "  in field " + field(s) + "."};
    if (spaced) lines.emplace_back();
    lines.emplace_back("  Valid options are YES or NO.");
    r.reading_box(lines);
  }

  // A per-measurement index within the capacity, else its box; false when not stored.
  bool measurement_index(const Statement& s, qr_int i, const char* what) {
    if (i >= 1 && i <= c.capacity) return true;
    index_box(s, what, i, "index allowed: ", c.capacity);
    return false;
  }

  void number_of_measurements(const Statement& s) {
    c.nm = int_value(s);
    // The slots this count would take; a negative count takes none and is refused like an empty pool.
    qr_int total = 0;
    const bool overflow = __builtin_add_overflow(used, c.nm, &total);
    if (overflow || c.nm < 0 || total <= 0 || total > c.pool) {
      refused = true;
      r.reading_box({"  Too many measurements (" + int_text(overflow ? c.pool + 1 : total, 6) + ") in model/plant",
                     "  on line " + s.line6(), "  in field " + field(s) + ".", "",
                     "  Maximum measurements allowed: " + int_text(c.pool, 6)});
    } else {
      refused = false;
    }
  }

  void text_entry(const Statement& s, bool description) {
    const qr_int i = index_of(s, 1, *ierr), k = index_of(s, 2, *ierr);
    const char* what = description ? "description index" : "tagname index";
    const qr_int limit = pass == 1 ? c.capacity : c.nm;
    if (i < 1 || i > limit) {
      index_box(s, what, i, "measurements allowed: ", c.capacity);
      return;
    }
    // The first pass keeps source 1 only; the others wait for the final count.
    if (pass == 1 && k > 1) return;
    if (k < 1 || k > c.ns) {
      if (description)
        r.reading_box({"  Invalid description data source index (" + int_text(k, 3) + ") ", "  on line " + s.line6(),
                       "  in field " + field(s) + ".", "", "  Maximum data sources allowed: " + int_text(c.ns, 3)});
      else
        r.reading_box({"  Invalid tagname data source index (" + int_text(k, 3) + ") on line " + s.line6(),
                       "  in field " + field(s) + ".", "", "  Maximum data sources allowed: " + int_text(c.ns, 3)});
      return;
    }
    // A source table that would pass the pool (its overflow already counted) is not written.
    if (i + (k - 1) * c.nm > c.capacity) return;
    (description ? c.descriptions : c.tagnames).set(i + (k - 1) * c.nm, ltrimmed(s));
    qr_int& mi = description ? c.max_descr : c.max_tag;
    qr_int& mk = description ? c.max_descr_source : c.max_tag_source;
    mi = std::max(mi, i);
    mk = std::max(mk, k);
  }

  // The attributes are read past and kept nowhere, however many: a list continued on further lines
  // is no statement of its own. The file's end inside it counts its halt (the reader's box).
  void link(const Statement& s) { r.pass_over_names(s); }

  // True when the statement was one of the reader's own.
  bool own(const Statement& s) {
    if (s.is("DESC", "", "")) return text_entry(s, true), true;
    if (s.is("TAGN", "", "")) return text_entry(s, false), true;
    if (s.is("LINK", "ATTR", "")) return link(s), true;
    if (s.is("MEAS", "PARA", "")) return true;
    if (pass == 2) return true;  // every other statement was taken in the first pass
    if (s.is("MODE", "TYPE", "")) {
      if (s.upper_value().substr(0, 4) != "MEAS")
        r.reading_box(
            {"  The model type is specified as " + field(s) + " ", "  but a MEASUREMENT model was called."});
      return true;
    }
    if (s.is("SUPP", "MESS", "")) {
      const int yn = ConfigReader::yes_no(s);
      if (yn < 0)
        option_box(s, "SUPPRESS MESSAGES", false);
      else
        c.suppress = yn == 1;
      return true;
    }
    if (s.is("NUMB", "OF", "MEAS") || s.is("NUMB", "MEAS", "")) return number_of_measurements(s), true;
    if (s.is("NUMB", "OF", "DATA") && s.word(4) == "SOUR") {
      c.ns = int_value(s);
      return true;
    }
    if (s.is("MULT", "PARA", "")) {
      const std::string v = option4(s).substr(0, 4);
      if (v == "YES ")
        *mp = 1;
      else if (v == "NO  ")
        *mp = 0;
      else
        option_box(s, "MULTIPLIER PARAMETER", true);
      return true;
    }
    if (s.is("PLAN", "CALC", "VALU")) {
      const int yn = ConfigReader::yes_no(s);
      if (yn < 0)
        option_box(s, "PLANT CALCULATED VALUE", true);
      else
        *pc = yn;
      return true;
    }
    const bool plant = s.is("PLAN", "UNIT", ""), model = s.is("MODE", "UNIT", "");
    if (plant || model) {
      const qr_int i = index_of(s, 1, *ierr);
      if (!measurement_index(s, i, plant ? "plant unit index" : "model unit index")) return true;
      (plant ? c.punit : c.munit).set(i, ltrimmed(s));
      qr_int& m = plant ? c.max_punit : c.max_munit;
      m = std::max(m, i);
      return true;
    }
    if (s.is("WEIG", "ERRO", "")) {
      const qr_int i = index_of(s, 1, *ierr);
      if (!measurement_index(s, i, "weighted error index")) return true;
      const char first = option4(s)[0];
      c.we[i - 1] = first == 'Y' || first == 'L' ? 1 : first == 'S' ? 2 : 0;
      c.max_we = std::max(c.max_we, i);
      return true;
    }
    const bool fa = s.is("CONV", "FACT", "A"), fb = s.is("CONV", "FACT", "B");
    if (fa || fb) {
      const qr_int i = index_of(s, 1, *ierr);
      if (!measurement_index(s, i, "conversion factor index")) return true;
      (fa ? c.a : c.b)[i - 1] = real_value(s);
      c.pidx[i - 1] = c.midx[i - 1] = 0;
      qr_int& m = fa ? c.max_a : c.max_b;
      m = std::max(m, i);
      return true;
    }
    return false;
  }
};

}  // namespace
}  // namespace qrorb::measurement

using namespace qrorb;

extern "C" QRORB_API void KAV_MEASCFG(const char* dir, const char* model, char* title, const qr_int* pool,
                                      qr_int* used, qr_int* nm, qr_int* ns, char* punit, char* munit, qr_int* pidx,
                                      qr_int* midx, double* a, double* b, char* descriptions, char* tagnames,
                                      qr_int* mp, qr_int* pc, qr_int* we, char* rptfmt, qr_int* gen_opt,
                                      const qr_int* nopt, qr_int* nvar, qr_int* neq, qr_int* nnz, const void* extra,
                                      const qr_int* msgunit, qr_int* ierr, qr_len dir_len, qr_len model_len,
                                      qr_len title_len, qr_len punit_len, qr_len munit_len, qr_len descr_len,
                                      qr_len tag_len, qr_len rptfmt_len) {
  using namespace qrorb::measurement;
  *ierr = 0;
  *mp = 1, *pc = 0;
  MeasConfig c{
      *pool, 0,  1, 1, {punit, punit_len}, {munit, munit_len}, {descriptions, descr_len}, {tagnames, tag_len}, pidx,
      midx,  we, a, b};
  // The capacity at entry; a pool already overfull has none.
  if (__builtin_sub_overflow(*pool, *used, &c.capacity)) c.capacity = 0;
  KAV_GENINIT(title, rptfmt, gen_opt, nopt, title_len, rptfmt_len);
  first_call_defaults(c);

  const qr_int unit = *msgunit;
  ConfigReader r(model, model_len, unit, *ierr);
  auto finish = [&] {
    *nm = c.nm;
    *ns = c.ns;
  };
  if (!r.open(dir, dir_len, 4)) return finish();
  Reader rd{r, c, ierr, mp, pc, *used};
  const qr_int* extra_words = static_cast<const qr_int*>(extra);
  Statement s;
  while (r.next(s)) {
    if (rd.own(s)) continue;
    if (!r.common(s, title, title_len, rptfmt, rptfmt_len, gen_opt, extra_words)) r.invalid_keyword(s);
  }
  qr_int slots = 0;
  const bool product_overflows = __builtin_mul_overflow(c.nm, c.ns, &slots);
  // Every measurement needs a slot per source (a count the pool refused has its box already).
  const bool too_many = c.ns < 1 || (c.nm >= 1 && !rd.refused && (product_overflows || slots > c.capacity));
  // The instance's slots, once, by the final counts (counts the pool refused take none).
  if (!too_many && c.nm >= 1 && c.nm <= c.capacity) *used += slots;
  if (too_many) {
    r.reading_box({"  Too many measurements and data sources specified.",
                   "            Number of measurements: " + int_text(c.nm, 6),
                   "            Number of data sources: " + int_text(c.ns, 6),
                   "    Maximum measurements available: " + int_text(c.capacity, 6),
                   "        Maximum measurements total: " + int_text(c.pool, 6), "",
                   "  Measurements required = measurements * data sources", "",
                   "  Run KAVSIZE to increase the maximum measurements."});
  } else if (c.ns > 1) {
    // The second pass: the text tables of every source, now that the count is known.
    qrorb_rt_rewind(r.unit());
    r.line() = 0;
    rd.pass = 2;
    while (r.next(s)) rd.own(s);
  }
  r.close();
  finish();
  if (*ierr != 0) return;
  cross_checks(r, c);
  resolve_units(r, c, unit);
  default_texts(c);
  KAV_MEASNMZ(nm, ns, mp, pc, we, nvar, neq, nnz);
}
