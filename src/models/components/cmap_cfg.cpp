// The component mapper's configuration reader: its keyword table over the shared reader (the file
// MODEL.cfg) and the mapping statements turned into slots; what follows the statements (the
// checks, the option rules, the component data, the tables and the sizes) is the configuration's
// own (cmap_configuration.h), which a host's option words run too.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "framework/box.h"
#include "models/common/config_reader.h"
#include "models/components/cmap_configuration.h"
#include "models/components/cmap_internal.h"
#include "qrorb/cmap.h"
#include "qrorb/components.h"
#include "qrorb/framework.h"
#include "qrorb/kavlink.h"
#include "qrorb/startup.h"

using namespace qrorb;
using namespace qrorb::streams;
namespace cm = qrorb::components::cmap;

namespace {

// A text field of the host's: `count` names of `len` characters.
struct Names {
  char* text;
  qr_len len;
  // Positions are 1-based, and the view keeps the field's padding: with len 8, name 2 starts at
  // character 8 and is 8 characters long.
  std::string_view at(qr_int i) const { return {text + (i - 1) * len, static_cast<std::size_t>(len)}; }
};

std::string upper(std::string_view v) {
  std::string s(v);
  // The cast matters: toupper on a negative char is undefined.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Strips blanks only, so tabs and NULs stay; an all-blank text gives an empty string.
std::string trimmed(std::string_view v) {
  const auto first = v.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(v.substr(first, v.find_last_not_of(' ') - first + 1));
}

// The component a mapping statement names: after "COMP" and the blank that ends that word, from
// the first letters of the third keyword word up to the "=".
std::string mapped_name(const Statement& s) {
  // The stored length is clamped to the buffer, so a bad length cannot take the view outside the
  // statement's text.
  const std::string text = upper(std::string_view(s.text, static_cast<std::size_t>(std::clamp<qr_int>(
                                                                  s.textlen, 0, Statement::kTextLen))));
  const std::string key = trimmed(s.word(3));
  const auto comp = text.find("COMP");
  if (comp == std::string::npos || key.empty()) return {};
  const auto blank = text.find(' ', comp);
  if (blank == std::string::npos) return {};
  // Searching from the blank behind the COMP word keeps the key from matching inside that word. In
  // "INLET COMPONENT CO = CO2" the key CO also occurs at the start of COMPONENT; from the blank at
  // 15 it is found at 16, and the text up to the "=" at 19 trims to "CO".
  const auto start = text.find(key, blank);
  if (start == std::string::npos) return {};
  const auto eq = text.find('=', start);
  if (eq == std::string::npos) return {};
  return trimmed(text.substr(start, eq - start));
}

// Looks a component up by name and returns its index, which counts only when status comes back 0.
// The name goes with its length, so a padded field can be passed as it stands.
qr_int load(std::string_view name, qr_int& status) {
  qr_int index = 0;
  status = 0;
  KAV_COMPLOAD(name.data(), &index, &status, static_cast<qr_len>(name.size()));
  return index;
}

// Fills a fixed-length host field: a short text is padded with blanks and a long one is cut at
// len, with no terminator written.
void put(char* field, qr_len len, std::string_view text) {
  std::memset(field, ' ', static_cast<std::size_t>(len));
  std::memcpy(field, text.data(), std::min<std::size_t>(text.size(), static_cast<std::size_t>(len)));
}

}  // namespace

// Sets defaults, reads the file statement by statement into the host's arrays and st, then hands
// both to finish. A file that does not open, or a mapping list that outgrows the slots, returns
// before finish; a list that cannot be read only ends the reading, and finish still runs.
extern "C" QRORB_API void KAV_CMAPCFG(
    const char* cfgdir, const char* model, char* title, const qr_int* ld_in, const qr_int* max_mapslot,
    const qr_int* nopt, const qr_int* ntopt, qr_int* thermo_opt, qr_int* phase, qr_int* nfw, qr_logical* thermchk,
    qr_logical* extflash, char* kvlfile, qr_int* ncin, qr_int* ncout, qr_int* in_ids, qr_int* out_ids, double* mw_in,
    double* mw_out, double* sg_in, double* sg_out, double* tb_in, double* tb_out, double* atoms_in, double* atoms_out,
    double* atomic_weights, char* in_names, char* out_names, qr_int* cmap_opt, qr_int* gen_opt, qr_int* in_rows,
    qr_int* targets, qr_int* split_start, qr_int* out_rows, qr_int* sources, qr_int* split_var, qr_int* relfac,
    char* atoms, char* atoms_all, double* massfac, double* hflowfac, char* namelist, qr_int* slot_in,
    qr_int* slot_out, char* in_name, char* out_name, char* rptfmt, qr_int* nvar, qr_int* neq, qr_int* nnz,
    const qr_int* extra, const qr_int* msgunit, qr_int* ierr, qr_len cfgdir_len, qr_len model_len, qr_len title_len,
    qr_len kvlfile_len, qr_len in_names_len, qr_len out_names_len, qr_len atoms_len, qr_len atoms_all_len,
    qr_len namelist_len, qr_len in_name_len, qr_len out_name_len, qr_len rptfmt_len) {
  // A reference to the host's counter: each addition below is seen by the host at once, on the
  // early returns too.
  qr_int& err = *ierr;
  // Negative sizes become 0, so the fills and list limits that use them cover nothing.
  const qr_int ld = std::max<qr_int>(*ld_in, 0), slots_max = std::max<qr_int>(*max_mapslot, 0);
  err = 0;
  *ncin = *ncout = 0;
  // Starts at word 1; word 0 is not touched by this loop.
  for (int w = 1; w < CMAP_OPT_WORDS; ++w) cmap_opt[w] = 0;
  // The code the MAPPING MODE statement gives for "GE", so a file without that statement runs in
  // that mode.
  cmap_opt[cm::kMode] = 2;
  cm::Statements st;
  KAV_GENINIT(title, rptfmt, gen_opt, nopt, title_len, rptfmt_len);
  std::fill(relfac, relfac + ld, 1);
  // Row starts are 1-based, so the first list begins at entry 1.
  in_rows[0] = out_rows[0] = 1;
  // The title and the report format are set after KAV_GENINIT, which receives both, so these
  // values are the ones that stand until the file gives others.
  std::memset(title, ' ', static_cast<std::size_t>(title_len));
  put(rptfmt, rptfmt_len, "FULL");
  std::fill(thermo_opt, thermo_opt + std::max<qr_int>(*ntopt, 0), -1);
  std::memset(kvlfile, ' ', static_cast<std::size_t>(kvlfile_len));
  *thermchk = 0, *phase = 0, *nfw = 0, *extflash = -1;
  // Kept between calls so that KAV_ORBINIT runs on the first one only. It has to follow the reset
  // of err, or an error it counts would be lost.
  static bool started = false;
  if (!started) {
    KAV_ORBINIT(&err);
    started = true;
  }
  // Holds pointers to the host's arrays and owns none of them, so what is written through it lands
  // in the host's storage.
  cm::Configuration cf;
  cf.ld = ld, cf.max_slots = slots_max;
  cf.thermo_opt = thermo_opt, cf.phase = phase, cf.nfw = nfw, cf.thermchk = thermchk;
  cf.ncin = ncin, cf.ncout = ncout, cf.in_ids = in_ids, cf.out_ids = out_ids;
  cf.mw_in = mw_in, cf.mw_out = mw_out, cf.sg_in = sg_in, cf.sg_out = sg_out, cf.tb_in = tb_in, cf.tb_out = tb_out;
  cf.atoms_in = atoms_in, cf.atoms_out = atoms_out, cf.atomic_weights = atomic_weights;
  cf.in_names = in_names, cf.in_names_len = in_names_len, cf.out_names = out_names, cf.out_names_len = out_names_len;
  cf.cmap_opt = cmap_opt, cf.gen_opt = gen_opt;
  cf.in_rows = in_rows, cf.targets = targets, cf.split_start = split_start;
  cf.out_rows = out_rows, cf.sources = sources, cf.split_var = split_var, cf.relfac = relfac;
  cf.atoms = atoms, cf.atoms_len = atoms_len, cf.atoms_all = atoms_all, cf.atoms_all_len = atoms_all_len;
  cf.massfac = massfac, cf.hflowfac = hflowfac;
  cf.slot_in = slot_in, cf.slot_out = slot_out;
  cf.in_name = in_name, cf.in_name_len = in_name_len, cf.out_name = out_name, cf.out_name_len = out_name_len;
  cf.nvar = nvar, cf.neq = neq, cf.nnz = nnz, cf.extra = extra;

  ConfigReader r(model, model_len, *msgunit, err);
  if (!r.open(cfgdir, cfgdir_len, 4, "cfg")) return;
  const std::string reading = "  Reading " + r.quoted_model() + " configuration file.";
  // A box after the reading line, with or without an empty line between; the caller counts.
  auto write_box = [&](bool gap, std::vector<std::string> lines) {
    // Both insertions go to the front, so the gap is put in first and ends up second: reading
    // line, empty line, message.
    if (gap) lines.insert(lines.begin(), "");
    lines.insert(lines.begin(), reading);
    box::framed(*msgunit, box::kError, lines);
  };
  // Writes only; the caller adds the status of the failed lookup to err.
  auto invalid_name_box = [&](std::string_view name) {
    write_box(true, {"  Invalid component name " + box::quoted(name) + " specified.",
                     "  Check the KAV property file for valid components ", "  and correct spellings."});
  };
  const Names inn{in_names, in_names_len}, outn{out_names, out_names_len}, listn{namelist, namelist_len};
  bool stop = false;

  Statement s;
  // Counts the reader's flag as well as writing the box, unlike the two boxes above. Its callers
  // then break, which leaves the rest of the file unread.
  auto list_read_box = [&](qr_int flag, const char* which) {
    err += flag;
    write_box(true, {"  Error during reading of the", std::string("  ") + which, "  near line " + s.line6()});
  };
  // Reads whichever statement is current, since s is captured by reference; an answer other than
  // yes gives 0.
  auto yes = [&] { return ConfigReader::yes_no(s) == 1 ? 1 : 0; };
  // The flag is tested first, so no further statement is read once it is set.
  while (!stop && r.next(s)) {
    if (s.is("MODE", "TYPE", "")) {
      const std::string v = s.upper_value();
      // Four letters decide, so a longer word beginning with CMAP passes. A mismatch writes its
      // box and the reading goes on.
      if (v.substr(0, std::min<std::size_t>(4, v.size())) != "CMAP")
        r.reading_box({"  The model type is specified as " + box::quoted(v) + " ", "  but a CMAP model was called."});
    } else if (s.is("INLE", "STRE", "COMP") || s.is("OUTL", "STRE", "COMP")) {
      const bool inlet = s.word(1) == "INLE";
      const Names& n = inlet ? inn : outn;
      qr_int flag = 0;
      const qr_int count = r.read_names(s, n.text, n.len, ld, flag);
      (inlet ? *ncin : *ncout) = count;
      if (flag > 0) {
        list_read_box(flag, inlet ? "INLET STREAM COMPONENTS statement." : "OUTLET STREAM COMPONENTS statement.");
        break;
      }
      r.resolve_names(n.text, n.len, count, inlet ? in_ids : out_ids, 2);
    } else if (s.is("MAPP", "MODE", "")) {
      const std::string v = s.upper_value().substr(0, 40);
      const std::string two = v.substr(0, std::min<std::size_t>(2, v.size()));
      // Two letters are enough: "LOW TO HIGH" gives 3 and "HIGH TO LOW" gives 4. An unknown word
      // gives 0 and leaves the mode as it was.
      const qr_int code = two == "RE" ? 1 : two == "GE" ? 2 : two == "LO" ? 3 : two == "HI" ? 4 : 0;
      if (code == 0)
        r.reading_box({"  Invalid MAPPING MODE option on line " + s.line6(), "  in field " + s.quoted() + ".",
                       "  Valid options: REORDER, LOW TO HIGH, HIGH TO LOW."});
      else
        cmap_opt[cm::kMode] = code;
    } else if (s.is("CALC", "OUTL", "RELA") &&
               (s.word(4) == "WFRA" || s.word(4) == "MFRA" || s.word(4) == "VFRA")) {
      cmap_opt[s.word(4) == "WFRA" ? cm::kRelW : s.word(4) == "MFRA" ? cm::kRelM : cm::kRelV] = yes();
    } else if (s.is("CALC", "OUTL", "SG  ") || s.is("CALC", "OUTL", "MW  ") || s.is("CALC", "OUTL", "ATOM") ||
               s.is("CALC", "OUTL", "VABP")) {
      const std::string_view w = s.word(3);
      cmap_opt[w == "SG  " ? cm::kSG : w == "MW  " ? cm::kMW : w == "ATOM" ? cm::kAtom : cm::kVABP] = yes();
      // Set by the statement being there, whether its answer is yes or no; the MABP statement
      // below sets its own word alone.
      cmap_opt[cm::kDiff] = 1;
    } else if (s.is("CALC", "OUTL", "MABP")) {
      cmap_opt[cm::kMABP] = yes();
    } else if (s.is("CALC", "LUMP", "DIFF")) {
      st.lump_differences = yes() == 1;
    } else if (s.is("UPDA", "AT  ", "INFO") && s.word(4) == "    ") {
      cmap_opt[12] = yes();
    } else if (s.is("NO  ", "RELA", "FACT") && s.word(4) == "COMP") {
      // The count is 0 until an outlet list has been read, which is how a statement placed too
      // early is noticed.
      if (*ncout == 0) {
        r.reading_box({"  The NO RELATIVE FACTORS COMPONENT statement must",
                       "  appear after the OUTLET STREAM COMPONENT statement."});
        break;
      }
      qr_int flag = 0;
      const qr_int count = r.read_names(s, outn.text, outn.len, ld, flag);
      if (flag > 0) {
        list_read_box(flag, "NO RELATIVE FACTORS COMPONENTS statement.");
        break;
      }
      for (qr_int i = 1; i <= count && !stop; ++i) {
        qr_int status = 0;
        const qr_int id = load(outn.at(i), status);
        if (status != 0) {
          err += status;
          // Past 100 errors the reading stops without a box for this name; up to there each bad
          // name gets its box and the next one is tried.
          if (err > 100)
            stop = true;
          else
            invalid_name_box(outn.at(i));
          continue;
        }
        cm::no_relative_factor(r, cf, outn.at(i), id);
      }
    } else if ((s.word(1) == "OUTL" || s.word(1) == "INLE") && s.word(2) == "COMP") {
      // OUTLET COMPONENT name = list, INLET COMPONENT name = list.
      const bool outlet = s.word(1) == "OUTL";
      char* named_field = outlet ? out_name : in_name;
      const qr_len named_len = outlet ? out_name_len : in_name_len;
      const std::string named = mapped_name(s);
      // The name goes into the host's field first because the lookup below reads it from there at
      // full padded length; one that could not be extracted is looked up as blanks.
      put(named_field, named_len, named);
      qr_int status = 0;
      const qr_int named_id = load(std::string_view(named_field, static_cast<std::size_t>(named_len)), status);
      auto spec_box = [&](std::string_view name) {
        write_box(false, {"  Invalid component name " + box::quoted(name), "  in component mapping specification."});
      };
      // A bad name here does not end the statement: the list is still read, so its own bad names
      // are reported in the same run.
      if (status != 0) {
        err += status;
        spec_box(named);
      }
      qr_int flag = 0;
      // The names go into the host's namelist buffer, which each mapping statement overwrites; at
      // most slots_max are asked for.
      const qr_int count = r.read_names(s, listn.text, listn.len, slots_max, flag);
      if (flag > 0) {
        err += flag;
        write_box(true, {"  Error during reading of an", "  INLET or OUTLET COMPONENT XXXX statement.",
                         "  near line " + s.line6()});
        break;
      }
      for (qr_int i = 1; i <= count; ++i) {
        // Tested before the lookup and for each name, because slots add up over all mapping
        // statements: with slots_max 3 and 3 slots held, the next name gives 4 > 3.
        if (st.slots + 1 > slots_max) {
          cm::add_slot(r, cf, st, 0, 0);  // the mapping-slot box
          // Leaves without finish, so the reader has to be closed here.
          r.close();
          return;
        }
        const qr_int id = load(listn.at(i), status);
        if (status != 0) {
          err += status;
          spec_box(listn.at(i));
          // Once set, the flag ends this list on the next line and the outer loop at its own test.
          if (outlet && err > 100) stop = true;
          if (stop) break;
          continue;
        }
        // The inlet id goes first in either form. OUTLET COMPONENT A = B, C adds the pairs (B, A)
        // and (C, A); INLET COMPONENT A = B, C adds (A, B) and (A, C).
        cm::add_slot(r, cf, st, outlet ? id : named_id, outlet ? named_id : id);
      }
    } else if (s.is("USE ", "DEFA", "MAPP")) {
      const std::string v = s.upper_value().substr(0, 20);
      // The first letter decides; an empty or other value keeps the setting held so far.
      if (!v.empty() && v[0] == 'Y')
        st.default_mapping = true;
      else if (!v.empty() && v[0] == 'N')
        st.default_mapping = false;
      else
        r.reading_box({"  Invalid USE DEFAULT MAPPING option on line " + s.line6(), "  in field " + s.quoted() + ".",
                       "  Valid options: YES, NO"});
    } else if (s.is("OUTL", "PHAS", "")) {
      const std::string v = s.value();
      qr_int code = 0, perr = 0;
      // Decoded into a local, so a phase that is not recognised leaves the host's value as it was.
      KAV_GETPHASE(v.data(), &code, &perr, static_cast<qr_len>(v.size()));
      if (perr != 0)
        r.reading_box({"  Invalid OUTLET PHASE specification on line " + s.line6(), "  in field " + s.quoted() + ".",
                       "  Check the KAV manual for valid options."});
      else
        *phase = code;
    } else if (r.flash_options(s, nfw, extflash)) {
    } else if (!r.common(s, title, title_len, rptfmt, rptfmt_len, gen_opt, extra) &&
               !r.thermo(s, thermo_opt, st.first_dist, st.last_dist, kvlfile, kvlfile_len, extra)) {
      // Reached only when no branch above has taken the statement: the mapper's own keywords come
      // first, then the flash options, the common ones and the thermodynamic ones, each tried only
      // if those before it declined.
      r.invalid_keyword(s);
    }
  }
  // The file is closed before finish, which still takes the reader as an argument, so r has to
  // live until the end.
  r.close();
  // Runs after a list error or a stop too, with err already holding what was counted; slots and
  // settings gathered up to that point are in st.
  cm::finish(r, model, model_len, cf, st, *msgunit, err);
}
