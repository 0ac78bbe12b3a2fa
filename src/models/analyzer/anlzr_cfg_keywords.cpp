// The analyzer's own keywords: each statement's value forms and its boxes.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "framework/box.h"
#include "models/analyzer/anlzr_cfg.h"
#include "models/assay/assay_settings.h"
#include "models/rvp/rvp_air.h"
#include "qrorb/components.h"
#include "qrorb/framework.h"
#include "qrorb/kavlink.h"
#include "qrorb/props.h"
#include "qrorb/species_lookup.h"
#include "qrorb/units.h"

namespace qrorb::analyzer {

using streams::ConfigReader;
using streams::int_text;
using streams::Statement;

// Fills a fixed-length, blank-padded field that has no terminator: with len 8, "Wtpct" is stored
// followed by three blanks. Text longer than the field is cut at len, and a field of length below
// 1 is left untouched. Blanking comes first so that no tail of an earlier, longer value survives.
void Text::set(std::string_view v) const {
  if (len < 1) return;
  std::memset(p, ' ', static_cast<std::size_t>(len));
  std::memcpy(p, v.data(), std::min<std::size_t>(v.size(), static_cast<std::size_t>(len)));
}
// Entries lie end to end and count from 1, so with len 8 entry 3 starts at p + 16. The index is
// not checked here; the caller must keep it within the array.
void Text::set(Int i, std::string_view v) const { Text{p + (i - 1) * len, len}.set(v); }

namespace {

// Strips blanks but not tabs. A text of nothing but blanks comes back empty, which the callers
// read as "nothing was given".
std::string trim(std::string_view t) {
  const auto a = t.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return std::string(t.substr(a, t.find_last_not_of(' ') - a + 1));
}
std::string upper(std::string t) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char may hold for characters outside ASCII.
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}
// Lower case with the first character upper-cased, as labels and composition units are kept.
std::string capitalised(std::string t) {
  // Everything is lowered first and the first character raised afterwards, so "WTPCT" and "wtpct"
  // both become "Wtpct", the spelling that the word table in composition_units compares with.
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!t.empty()) t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
  return t;
}

std::string field_dot(const Statement& s) { return "  in field " + s.quoted() + "."; }
std::string field(const Statement& s) { return "  in field " + s.quoted(); }

// [message][L]; [F.]; advice.
std::vector<std::string> on_line(const std::string& message, const Statement& s, const std::string& advice) {
  return {message + s.line6(), field_dot(s), advice};
}
// message; "  on line "[L]; [F.]; advice.
std::vector<std::string> split_line(const std::string& message, const Statement& s, const std::string& advice) {
  return {message, "  on line " + s.line6(), field_dot(s), advice};
}

const std::string kYesNo = "  Valid options are YES or NO.";
const std::string kManualUnits = "  Check the KAV manual for valid units.";
const std::string kTempUnits = "  Valid units are F, R, C or K.";

// The parenthesised text of a statement, 16 characters, trimmed.
std::string paren(const Statement& s, Int& ierr) {
  // A position of 0 or less means the statement has no parentheses. The empty result lets each
  // caller apply its default, such as the reference unit or a numerator of 1.
  if (s.pfirst <= 0) return {};
  char t[16];
  std::memset(t, ' ', sizeof t);
  const Int item = 1;
  KAV_RDPAREN(s.text, &s.line, &s.pfirst, &s.plast, t, &item, &ierr, Statement::kTextLen, sizeof t);
  return trim(std::string_view(t, sizeof t));
}

// The registry's unit of a name and its class; false when the registry does not hold it.
bool registry_unit(const std::string& name, Int& unit, Int& cls) {
  // The look-up has its own status, so a name the registry lacks does not raise the reader's error
  // count by itself. The caller decides whether that is an error and writes the box, or tries
  // something else, as composition_units does.
  Int err = 0;
  KAV_EUCINDEX(name.data(), &unit, &err, static_cast<qr_len>(name.size()));
  if (err != 0) return false;
  KAV_EUCCLASS(&unit, &cls, &err);
  return err == 0;
}

// YES/NO with a unit in parentheses: flag := 1 or 0; with YES the unit (blank: the reference).
void yes_no_unit(ConfigReader& r, const Statement& s, const RefUnits& u, RefUnits::Name ref, Int* flag, Int* unit,
                 const std::vector<std::string>& option_box, const std::vector<std::string>& units_box, Int& ierr) {
  // The answer has three states: 1 for YES, 0 for NO and negative for anything else. In the last
  // case the box is written and both flag and unit keep their earlier values.
  const int yn = ConfigReader::yes_no(s);
  if (yn < 0) {
    r.reading_box(option_box);
    return;
  }
  *flag = yn;
  // NO ends here, so the unit stays as it was and any text in parentheses is not looked at.
  if (yn == 0) return;
  const std::string text = paren(s, ierr);
  if (text.empty()) {
    *unit = u.unit[ref];
    return;
  }
  // Being in the registry is not enough: the unit's class must also match the reference unit's
  // class. A pressure unit given for a density is known to the registry but still gets the units
  // box.
  Int cls = 0;
  if (!registry_unit(upper(text), *unit, cls) || cls != u.cls[ref]) r.reading_box(units_box);
}

// A list of cut points: read, truncated to whole numbers, duplicates and range checked.
void cut_points(CfgArgs& a, ConfigReader& r, const Statement& s, double* list, Int* count, const std::string& assay) {
  // The list is read through a copy, so the boxes below still quote the line and field of the
  // statement as it was passed in.
  Int status = 0;
  Statement t = s;
  *count = r.read_reals(t, list, a.ncutmax, status);
  // Either sign of overflow is enough for the box: a status from the reader or a count above the
  // capacity. Processing then goes on with the count clamped, so the points that were kept are
  // still checked.
  if (status != 0 || *count > a.ncutmax)
    r.reading_box({"  Too many CUTPOINTS on line " + s.line6(), field(s),
                   "  The maximum number of cutpoints is " + int_text(a.ncutmax, 3) + ".", "",
                   "  Resize and compile ANLZR."});
  *count = std::clamp<Int>(*count, 0, a.ncutmax);
  // The count has been clamped to 0..ncutmax by now. This keeps the scan inside the list and stops
  // a negative count from turning into a huge size in the cast.
  const assay::CutPointFindings found = assay::read_cut_points(list, static_cast<std::size_t>(*count));
  for (std::size_t k = 0; k < found.repeated.size(); ++k)
    r.reading_box({"  The same assay cutpoints is specified more than once ", "  on line " + s.line6(), field(s)});
  // One box is written per finding, so two points out of range give two boxes with the same text;
  // the offending value itself is not shown.
  for (std::size_t k = 0; k < found.outside.size(); ++k)
    r.reading_box({" The " + assay + " CUTPOINT is out of range on line " + s.line6(), " in field " + s.quoted() + ".",
                   " Valid range is between 0 and 100."});
}

// The box of a component look-up that failed, unless the error limit is passed.
void invalid_component(ConfigReader& r, std::string_view name) {
  r.reading_box({"  Invalid component name " + box::quoted(name) + " specified.",
                 "  Check the KAV property file for valid components ", "  and correct spellings."});
}

// KAV_COMPLOAD of one name: its index, or 0 after the status has been counted and (below the
// limit) the box written. False once the error limit is passed.
bool look_up(ConfigReader& r, const char* name, qr_len len, std::string_view shown, Int& index, Int& ierr) {
  // The caller's index is zeroed before the load and again after a failure, so a failed name
  // always leaves 0, which group_positions later treats as not in the stream.
  Int status = 0;
  index = 0;
  KAV_COMPLOAD(name, &index, &status, len);
  if (status == 0) return true;
  index = 0;
  ierr += status - 1;  // the box counts the last one
  // The test adds the error about to be counted. With a status of 1 and ierr at 99 the sum is 100
  // and the box is written; with ierr at 100 the sum is 101, so the error is counted here without
  // a box and false tells the caller to stop.
  if (ierr + 1 > 100) {
    ++ierr;
    return false;
  }
  invalid_component(r, shown);
  return true;
}

// The air step: nitrogen and oxygen from the stream's list where it holds them, argon (and the
// others when it does not) from the database by name.
void air_components(CfgArgs& a, ConfigReader& r) {
  // Checked before anything is written, because the loop below stores into airids by index with no
  // check of its own.
  if (a.nair < 3) {
    r.reading_box({"  Reid Vapor Pressure needs room for the three air components;",
                   "  only " + int_text(a.nair, 3) + " were given."});
    return;
  }
  TFRUN_REINIT[1] |= 1;
  const auto& air = rvp::kAir;
  // The count is clamped to the capacity of the ids array before it is used as the length of the
  // search.
  const Int nc = std::clamp<Int>(*a.nc, 0, a.ncmax);
  for (int i = 0; i < rvp::kAirComponents; ++i) {
    Int k = 0;
    // The position found counts from 1, so 0 means absent. It also stays 0 for the third
    // component, which is never searched for, and when the stream list is empty; all of these go
    // to the database look-up by name.
    if (i < 2) KAV_SPCIDX(&nc, a.ids, air[i].species, &k, 2);
    if (k > 0) {
      a.airids[i] = a.ids[k - 1];
    } else if (!look_up(r, air[i].name, static_cast<qr_len>(std::strlen(air[i].name)), air[i].shown, a.airids[i],
                        *a.ierr)) {
      // Reached only when the error limit is passed; the remaining air entries are then left
      // unfilled. A failure below the limit does not come here: its id is 0 and the loop goes on.
      return;
    }
    a.airfrac[i] = air[i].fraction;
  }
}

// The label of a SUM or RATIO: from `from` to the parenthesis or the equals sign.
std::string label(const Statement& s, std::size_t from) {
  // The recorded length is clamped to the size of the text array, so a bad length cannot make the
  // copy read beyond it.
  const std::string text(s.text, static_cast<std::size_t>(std::clamp<Int>(s.textlen, 0, Statement::kTextLen)));
  if (from >= text.size()) return {};
  // The value find returns for "not found" is the largest size, so the minimum picks whichever of
  // the two characters comes first, and the label runs to the end when both are absent. For "SUM
  // LIGHT ENDS = C1" and from = 3 the result is "Light ends".
  const std::size_t end = std::min(text.find('(', from), text.find('=', from));
  return capitalised(trim(text.substr(from, end == std::string::npos ? std::string::npos : end - from)));
}

// A component group (SUM or RATIO): its names after `off` entries of the flat list, at most
// `room`; false when there are more (the caller's box).
bool group_names(CfgArgs& a, ConfigReader& r, const Statement& s, Int* list, Int off, Int room, Int& count) {
  Int status = 0;
  // Two limits apply: the names are read into cnames, which holds ncmax entries, and their ids go
  // into what is left of the flat list. With ncmax 50, room 20 and 18 entries used, 2 more names
  // fit. The outer maximum turns an overdrawn list into 0.
  const Int capacity = std::max<Int>(0, std::min(a.ncmax, room - off));
  count = r.read_names(s, a.cnames.p, a.cnames.len, capacity, status);
  // With no room left the list is read all the same, so that its continuation lines are not
  // taken for statements.
  if (capacity < 1) status = r.pass_over_names(s);
  // A positive status means more names than would fit. It is the one case that returns false,
  // since the caller's box speaks of too many components.
  if (status > 0) return false;
  // Each name becomes a component id in the flat list, starting at off. They are ids and not yet
  // positions, whatever the list is called; group_positions converts them in place later. Passing
  // the error limit ends the loop but still returns true, so that the caller does not blame the
  // list length.
  for (Int i = 1; i <= count; ++i)
    if (!look_up(r, a.cnames.p + (i - 1) * a.cnames.len, a.cnames.len, a.cnames.at(i), list[off + i - 1], *a.ierr))
      return true;
  return true;
}

// The component lists of all summations share one flat array, with the length of each in sumnc.
// The count is raised first, so n is the 1-based number of this statement and its entries in the
// per-statement arrays sit at n - 1.
void sum_statement(CfgArgs& a, ConfigReader& r, const Statement& s) {
  Int& n = *a.nsum;
  ++n;
  if (n > a.nsummax) {
    n = a.nsummax + 1;  // every statement beyond the maximum is dropped; the count stays one above
    r.reading_box({"  Too many component SUMs specified on line " + s.line6(), field_dot(s),
                   "  The maximum number of summations is " + int_text(a.nsummax, 6) + ".",
                   "  This can be increased in ANLZR."});
    r.pass_over_names(s);  // its list, continued or not, is no statement
    return;
  }
  // The first word starts at the 1-based kfirst; subtracting 1 makes it an offset and adding 3
  // steps over "SUM". The maximum keeps the offset from going negative when kfirst is 0.
  a.sumlbl.set(n, label(s, static_cast<std::size_t>(std::max<Int>(s.kfirst, 1) - 1 + 3)));
  // This list starts after those of the earlier statements: if they hold 3 and 2 components, the
  // third starts at offset 5.
  Int off = 0;
  for (Int j = 0; j < n - 1; ++j) off += a.sumnc[j];
  if (!group_names(a, r, s, a.sumpos, off, a.nsumcmax, a.sumnc[n - 1])) {
    r.reading_box({"  Too many components specified in all the summation", "  statements together.",
                   "  The maximum number of components is " + int_text(a.nsumcmax, 6) + ".",
                   "  This can be increased in ANLZR."});
    return;
  }
  // Names that failed the look-up all have id 0, so two different unknown names would look like a
  // repeat. The comparison is therefore made only when no error has been counted so far.
  if (*a.ierr != 0) return;
  const Int count = a.sumnc[n - 1];
  // Each component is compared with the later ones and stops at its first match. A component given
  // three times is reported as 1 and 2, then 2 and 3, but not as 1 and 3.
  for (Int i = 1; i < count; ++i)
    for (Int j = i + 1; j <= count; ++j)
      if (a.sumpos[off + j - 1] == a.sumpos[off + i - 1]) {
        r.reading_box({"  Component " + box::quoted(a.cnames.at(i)) + " specified more than once ",
                       "  as components " + int_text(i, 2) + " and " + int_text(j, 2) + "."});
        break;
      }
}

// Follows the same scheme as sum_statement, with its own flat list and counts, and adds the number
// of components in the numerator, taken from the parentheses.
void ratio_statement(CfgArgs& a, ConfigReader& r, const Statement& s) {
  Int& n = *a.nratio;
  ++n;
  if (n > a.nratmax) {
    n = a.nratmax + 1;
    r.reading_box({"  Too many component RATIOs specified on line " + s.line6(), field_dot(s),
                   "  The maximum number of ratios is " + int_text(a.nratmax, 6) + ".",
                   "  This can be increased in ANLZR."});
    r.pass_over_names(s);  // its list, continued or not, is no statement
    return;
  }
  const std::string text(s.text, static_cast<std::size_t>(std::clamp<Int>(s.textlen, 0, Statement::kTextLen)));
  const std::size_t start = static_cast<std::size_t>(std::max<Int>(s.kfirst, 1) - 1);
  // Here the label starts at the first blank after the keyword instead of at a fixed offset, so
  // the keyword's length does not matter. With no blank the offset becomes the text size and the
  // label is empty.
  a.ratlbl.set(n, label(s, std::min(text.find(' ', start), text.size())));
  if (s.pfirst > 0) {
    const std::string count = paren(s, *a.ierr);
    const Int num = KAV_ATOI(count.data(), static_cast<qr_len>(count.size()));
    // Numbers below 2 become 1, so "(0)" gives one component in the numerator and "(3)" gives
    // three. Without parentheses it is 1 as well.
    a.ratnum[n - 1] = num < 2 ? 1 : num;
  } else {
    a.ratnum[n - 1] = 1;
  }
  Int off = 0;
  for (Int j = 0; j < n - 1; ++j) off += a.ratnc[j];
  if (!group_names(a, r, s, a.ratpos, off, a.nratcmax, a.ratnc[n - 1])) {
    r.reading_box({"  Too many components specified in all the ratio", "  statements together.",
                   "  The maximum number of components is " + int_text(a.nratcmax, 6) + ".",
                   "  This can be increased in ANLZR."});
    return;
  }
  // At least one component must remain for the denominator: 2 of 3 passes, 3 of 3 gets the box,
  // and so does a ratio of a single component with the default numerator of 1.
  if (a.ratnum[n - 1] >= a.ratnc[n - 1])
    r.reading_box({" " + int_text(a.ratnum[n - 1], 3) + " components specified in the ratio numerator",
                   "  but the ratio has only " + int_text(a.ratnc[n - 1], 3) + " components."});
}

void composition_units(CfgArgs& a, ConfigReader& r, const Statement& s, const RefUnits& u) {
  std::string text = capitalised(trim(s.value()));
  a.cuntxt.set(text);
  Int unit = 0, cls = 0;
  if (!registry_unit(text, unit, cls)) {
    // The fraction and percent words are tried when the registry does not know the text. Their
    // codes are 1 to 6 and 10; 7 to 9 are kept for the flow units below.
    static const std::pair<const char*, Int> kWords[] = {{"Mfrac", 1}, {"Molpct", 2}, {"Wfrac", 3},  {"Wtpct", 4},
                                                         {"Vfrac", 5}, {"Volpct", 6}, {"Svfrac", 10}};
    for (const auto& [word, code] : kWords)
      if (text == word) {
        *a.cunit = code;
        return;
      }
  } else {
    char shown[32];
    Int err = 0;
    std::memset(shown, ' ', sizeof shown);
    KAV_EUCUNIT(&unit, shown, &err, sizeof shown);
    // The registry's own spelling replaces what the user typed. For codes 7 to 9 unit_factors
    // looks this text up again to find the conversion factor, so it must stay a name the registry
    // accepts.
    a.cuntxt.set(trim(std::string_view(shown, sizeof shown)));
    // The unit's class picks the code: 7 for mole, 8 for mass and 9 for volume flow. The same
    // codes tell unit_factors which flow basis to convert from.
    const Int code = cls == u.cls[RefUnits::kMoleFlow]     ? 7
                     : cls == u.cls[RefUnits::kMassFlow]   ? 8
                     : cls == u.cls[RefUnits::kVolumeFlow] ? 9
                                                           : 0;
    // A registered unit of another class, say a temperature, has code 0 and falls through to the
    // box, as does a word missing from the table. In both cases cunit keeps its earlier value.
    if (code != 0) {
      *a.cunit = code;
      return;
    }
  }
  r.reading_box({"  Invalid COMPOSITION UNITS specified on line " + s.line6(), field_dot(s), "",
                 "  Valid units are WTPCT, WFRAC, VOLPCT, VFRAC,", "                  MOLPCT and MFRAC, or",
                 "                  MOLE, MASS or VOLUME FLOW units"});
}

void tolerance(CfgArgs& a, ConfigReader& r, const Statement& s, const RefUnits& u) {
  const std::string text = upper(paren(s, *a.ierr));
  if (!text.empty()) {
    Int unit = 0, cls = 0;
    if (!registry_unit(text, unit, cls) || cls != u.cls[RefUnits::kTemperature])
      r.reading_box(on_line("  Invalid temperature units on line ", s, kManualUnits));
  }
  // A tolerance is a temperature difference, so K and C are scaled by 1.8 without the offset of
  // 32: 2 C becomes 3.6. A value in F or R, or with no unit, is stored as given. The choice rests
  // on the first letter of the unit.
  const std::string v = s.value();
  const double value = KAV_ATOD(v.data(), static_cast<qr_len>(v.size()));
  *a.bptol = (!text.empty() && (text[0] == 'K' || text[0] == 'C')) ? value * 1.8 : value;
}

}  // namespace

// Takes one statement through a chain of keyword tests in which the first match wins. True means
// the keyword belongs to the analyzer, even if its value was wrong and a box was written; false
// means no test matched.
bool analyzer_keyword(CfgArgs& a, ConfigReader& r, const Statement& s, const RefUnits& u) {
  Int& ierr = *a.ierr;
  const std::string v = s.upper_value();
  // Values are compared by prefix in upper case, so "LIN", "LINEAR" and "linear" are all taken. A
  // value shorter than the prefix does not match.
  auto starts = [&](const char* p) { return v.compare(0, std::strlen(p), p) == 0; };
  auto yn_unit = [&](RefUnits::Name ref, Int* flag, Int* unit, const std::vector<std::string>& option,
                     const std::vector<std::string>& units) {
    yes_no_unit(r, s, u, ref, flag, unit, option, units, ierr);
  };
  auto assay = [&](const char* name, Int* flag, Int* unit) {
    const std::string n = name;
    yn_unit(RefUnits::kTemperature, flag, unit, on_line("  Invalid " + n + " ASSAY option on line ", s, kYesNo),
            on_line("  Invalid " + n + " ASSAY temperature units on line ", s, kTempUnits));
  };
  // Keywords are compared on four characters, padded with blanks when shorter. This is why "SUM "
  // and "TBP " carry a blank and why D2887 and D1160 appear below as "D288" and "D116".
  const std::string_view w1 = s.word(1);

  if (w1 == "SUM ") {
    sum_statement(a, r, s);
  } else if (w1 == "RATI") {
    ratio_statement(a, r, s);
  } else if (s.is("MODE", "TYPE", "")) {
    if (!starts("ANAL"))
      r.reading_box({"  The model type is specified as " + s.quoted() + " ", "  but a ANALYZER model was called."});
  } else if (s.is("COMP", "UNIT", "")) {
    composition_units(a, r, s, u);
  } else if (s.is("MASS", "FLOW", "UNIT") || s.is("VOLU", "FLOW", "UNIT")) {
    // One branch serves both flow units, and the first word selects the target and the class it
    // must have. Without such a statement a unit below 1 is replaced by the reference unit in
    // check_and_size.
    const bool mass = w1 == "MASS";
    Int cls = 0;
    Int* unit = mass ? a.mfunit : a.vfunit;
    if (!registry_unit(trim(s.value()), *unit, cls) ||
        cls != u.cls[mass ? RefUnits::kMassFlow : RefUnits::kVolumeFlow])
      r.reading_box(on_line(mass ? "  Invalid MASS FLOW UNITS specified on line "
                                 : "  Invalid VOLUME FLOW UNITS specified on line ",
                            s, kManualUnits));
  } else if (s.is("PHAS", "", "")) {
    const std::string value = s.value();
    Int perr = 0;
    KAV_GETPHASE(value.data(), a.phase, &perr, static_cast<qr_len>(value.size()));
    if (perr != 0)
      r.reading_box(
          on_line("  Invalid OUTLET PHASE specification on line ", s, "  Check the KAV manual for valid options."));
  } else if (s.is("FREE", "WATE", "PHAS") || s.is("EXTE", "FLAS", "ALGO")) {
    r.flash_options(s, a.iwat, a.extflash);
  } else if (s.is("TBP ", "ASSA", "")) {
    assay("TBP", &a.tbpflag[0], a.tbptunit);
  } else if (s.is("ASSA", "METH", "")) {
    if (starts("LIN")) *a.assaymeth = 1;
    if (starts("EXP")) *a.assaymeth = 2;
    if (starts("WEI")) *a.assaymeth = 3;
  } else if (s.is("ASSA", "INTE", "ORDE")) {
    // The three words stand for orders 1 to 3; other text is read as a number, which is how orders
    // above 3 are given. The number is stored first and then checked by order_taken.
    if (starts("LIN")) {
      *a.intorder = 1;
    } else if (starts("QUA")) {
      *a.intorder = 2;
    } else if (starts("CUB")) {
      *a.intorder = 3;
    } else {
      *a.intorder = KAV_ATOI(v.data(), static_cast<qr_len>(v.size()));
      if (!assay::order_taken(*a.intorder))
        r.reading_box({"  Invalid ASSAY INTERPOLATION ORDER option specified ", "  on line " + s.line6(), field(s),
                       "", "  Valid options are LINEAR, QUADRATIC, CUBIC or", "  an {Integer:1..5}."});
    }
  } else if (s.is("ASSA", "INTE", "WIND")) {
    *a.intwindow = KAV_ATOD(v.data(), static_cast<qr_len>(v.size()));
  } else if (s.is("TBP ", "CUTP", "")) {
    cut_points(a, r, s, a.tbpcut, a.ntbpcut, "TBP");
  } else if (s.is("ASSA", "BOIL", "POIN") && s.word(4) == "TOLE") {
    tolerance(a, r, s, u);
  } else if (s.is("ASSA", "INIT", "POIN") && s.word(4) == "DEFI") {
    a.assayptdef[0] = KAV_ATOD(v.data(), static_cast<qr_len>(v.size()));
    if (!assay::initial_point_taken(a.assayptdef[0]))
      r.reading_box(
          split_line("  Invalid value for ASSAY INITIAL POINT DEFINITION ", s, "  Valid range is 0.05 - 5.0."));
  } else if (s.is("ASSA", "FINA", "POIN") && s.word(4) == "DEFI") {
    a.assayptdef[1] = KAV_ATOD(v.data(), static_cast<qr_len>(v.size()));
    if (!assay::final_point_taken(a.assayptdef[1]))
      r.reading_box(
          split_line("  Invalid value for ASSAY FINAL POINT DEFINITION ", s, "  Valid range is 95.0 - 99.95."));
  } else if (s.is("ASTM", "D288", "ASSA")) {
    assay("ASTM D2887", &a.d2887flag[0], a.d2887tunit);
  } else if (s.is("ASTM", "D288", "CUTP")) {
    cut_points(a, r, s, a.d2887cut, a.nd2887cut, "ASTM D2887");
  } else if (s.is("D86 ", "ASSA", "METH")) {
    if (starts("API92"))
      *a.d86meth = 2;
    else if (starts("STAN") || starts("NORM"))
      *a.d86meth = 1;
    else
      r.reading_box(
          on_line("  Invalid D86 ASSAY METHOD option on line ", s, "  Valid options are API92, NORMAL OR STANDARD."));
  } else if (s.is("ASTM", "D86 ", "CRAC")) {
    const int yn = ConfigReader::yes_no(s);
    if (yn < 0)
      r.reading_box(on_line("  Invalid ASTM D86 CRACKING option on line ", s, kYesNo));
    else
      *a.d86crack = yn;
  } else if (s.is("ASTM", "D86 ", "CUTP")) {
    cut_points(a, r, s, a.d86cut, a.nd86cut, "ASTM D86");
  } else if (s.is("ASTM", "D86 ", "ASSA")) {
    assay("ASTM D86", &a.d86flag[0], a.d86tunit);
  } else if (s.is("ASTM", "D116", "ASSA")) {
    assay("ASTM D1160", &a.d1160flag[0], a.d1160tunit);
  } else if (s.is("ASTM", "D116", "CUTP")) {
    cut_points(a, r, s, a.d1160cut, a.nd1160cut, "ASTM D1160");
  } else if (s.is("SPEC", "GRAV", "")) {
    // Text that does not begin with Y switches the flag off, and no box is written. The API
    // gravity below works the same way.
    a.sgflag[0] = starts("Y") ? 1 : 0;
  } else if (s.is("API ", "GRAV", "")) {
    a.apiflag[0] = starts("Y") ? 1 : 0;
  } else if (s.is("DENS", "", "")) {
    yn_unit(RefUnits::kDensity, &a.denflag[0], a.denunit,
            on_line("  Invalid DENSITY option specified on line ", s, kYesNo),
            on_line("  Invalid DENSITY units specified on line ", s, kManualUnits));
  } else if (s.is("HEAT", "VALU", "")) {
    yn_unit(RefUnits::kHeatingValue, &a.hhvflag[0], a.hvunit,
            on_line("  Invalid HEATING VALUE option specified on line ", s, kYesNo),
            on_line("  Invalid HEATING VALUE units specified on line ", s, kManualUnits));
    // One statement governs both heating value flags, which also share one unit. The copy is made
    // after the call so that it picks up the new answer; after an invalid option both hold the
    // earlier value of hhvflag.
    a.lhvflag[0] = a.hhvflag[0];
  } else if (s.is("VAPO", "VISC", "") || s.is("LIQU", "VISC", "")) {
    const bool vap = w1 == "VAPO";
    // Slot 1 is vapour and slot 2 is liquid. phase_conflicts reads the same slots when it checks
    // the request against the phase, and transport_options turns on the matching thermodynamic
    // option if a slot is set.
    const int slot = vap ? 1 : 2;
    yn_unit(RefUnits::kViscosity, &a.visflag[slot], &a.visunit[slot],
            on_line(vap ? "  Invalid VAPOR VISCOSITY option specified on line "
                        : "  Invalid LIQUID VISCOSITY option specified on line ",
                    s, kYesNo),
            on_line("  Invalid VISCOSITY units specified on line ", s, kManualUnits));
  } else if (s.is("LIQU", "SURF", "TENS")) {
    yn_unit(RefUnits::kSurfaceTension, &a.stflag[2], &a.stunit[2],
            split_line("  Invalid LIQUID SURFACE TENSION option specified ", s, kYesNo),
            on_line("  Invalid SURFACE TENSION units specified on line ", s, kManualUnits));
  } else if (s.is("VAPO", "THER", "COND") || s.is("LIQU", "THER", "COND")) {
    const bool vap = w1 == "VAPO";
    const int slot = vap ? 1 : 2;
    yn_unit(RefUnits::kConductivity, &a.tcflag[slot], &a.tcunit[slot],
            split_line(vap ? "  Invalid VAPOR THERMAL CONDUCTIVITY option specified "
                           : "  Invalid LIQUID THERMAL CONDUCTIVITY option specified ",
                       s, kYesNo),
            on_line("  Invalid THERMAL CONDUCTIVITY units specified on line ", s, kManualUnits));
  } else if (s.is("VOLA", "", "")) {
    const int yn = ConfigReader::yes_no(s);
    if (yn == 1) {
      a.volaflag[0] = 1;
      // The parentheses hold a basis and not a registry unit, so yes_no_unit cannot be used here.
      // Blank or VOLPCT gives 1 and WTPCT gives 2; other text gets the box and leaves the basis as
      // it was, with the flag already on.
      const std::string basis = upper(paren(s, ierr));
      if (basis.empty() || basis == "VOLPCT")
        *a.volbasis = 1;
      else if (basis == "WTPCT")
        *a.volbasis = 2;
      else
        r.reading_box(
            on_line("  Invalid VOLATILITY units specified on line ", s, "  Valid units are WTPCT or VOLPCT."));
    } else if (yn == 0) {
      a.volaflag[0] = 0;
    } else {
      r.reading_box(on_line("  Invalid VOLATILITY option specified on line ", s, kYesNo));
    }
  } else if (s.is("REID", "VAPO", "PRES")) {
    // The flag must be set before the test below, which runs the air step on a YES. check_and_size
    // later merges the air ids found there with the stream's components.
    yn_unit(RefUnits::kPressure, &a.rvpflag[0], a.rvpunit,
            on_line("  Invalid Reid Vapor Pressure option on line ", s, kYesNo),
            on_line("  Invalid Reid Vapor Pressure units on line ", s, kManualUnits));
    // The air components are looked up on every YES, so every instance gets its own.
    if (!starts("N") && a.rvpflag[0] == 1) air_components(a, r);
  } else if (s.is("FLAS", "POIN", "")) {
    // The flag holds the method itself: 0 is off, 1 is D93, which a plain YES also selects, and 2
    // is D56 or TAG. With 0, flash_point_classes returns without touching the component classes.
    if (starts("Y"))
      a.fpmeth[0] = 1;
    else if (starts("N"))
      a.fpmeth[0] = 0;
    else if (starts("D56") || starts("TAG"))
      a.fpmeth[0] = 2;
    else if (starts("D93") || starts("PEN"))
      a.fpmeth[0] = 1;
    else
      r.reading_box(on_line("  Invalid Flash Point option on line ", s,
                            "  Valid options are PENNSKY-MARTENS, D93, TAG, or D56"));
  } else if (s.is("STRE", "COMP", "")) {
    *a.nc = r.names(s, a.cnames.p, a.cnames.len, a.ncmax, a.ids, 2);
  } else {
    return false;
  }
  return true;
}

}  // namespace qrorb::analyzer
