/*
 * Keeps the model families in one macro list and makes instances from it. The list is expanded
 * twice, once into factory declarations and once into table rows, so a family is added by one line
 * and the two cannot disagree. A request goes from make() through find_family() to the row's
 * factory, and the option words are judged only after the factory has run, since its reading
 * decides which are left over. The caller's error count is shared along that path and decides
 * whether the words are judged at all.
 */
#include "kit/families.h"

#include <algorithm>
#include <cctype>

namespace qrorb::kit {

// One line per model family: type, factory, fuzz harness, example case, why one is missing.
#define QRORB_FAMILIES(X)                                                  \
  X("MIXER", make_mixer, "mixer_config_fuzz", "mixer", "")                 \
  X("SPLIT", make_split, "split_config_fuzz", "splitter", "")              \
  X("DUPL", make_dupl, "", "duplicator", "no configuration reader")        \
  X("CLCHNG", make_clchng, "", "class_change", "no configuration reader")  \
  X("STRM", make_strm, "strm_config_fuzz", "stream", "")                   \
  X("FLNG", make_flange, "flange_config_fuzz", "flange", "")               \
  X("SVHDR", make_stream_header, "svhdr_config_fuzz", "stream_header", "") \
  X("MATH", make_calculator, "math_config_fuzz", "calculator", "")         \
  X("COLUMN", make_column, "column_words_fuzz", "column_words", "")        \
  X("TRADP", make_tradp, "", "hydraulics", "")                             \
  X("PACDP", make_pacdp, "", "hydraulics", "")                             \
  X("HUMID", make_humidity, "humid_config_fuzz", "hydraulics", "")         \
  X("VALVE", make_valve, "valve_options_fuzz", "valve_liquid", "")         \
  X("TURB", make_turbine, "turbine_options_fuzz", "turbine", "")           \
  X("FLASHENT", make_flashent, "", "flash_entrainment", "")                \
  X("MOTOR", make_motor, "", "motor", "")                                  \
  X("PUMP", make_pump, "pump_config_fuzz", "pump", "")                     \
  X("HTXCH", make_htxch, "htxch_options_fuzz", "htxch", "")                \
  X("UAMTD", make_uamtd, "uamtd_config_fuzz", "uamtd", "")                 \
  X("MHEATX", make_mheatx, "mheatx_options_fuzz", "mheatx", "")            \
  X("MEAS", make_meas, "meas_config_fuzz", "economics", "")                \
  X("MSRC", make_msrc, "", "economics", "")                                \
  X("LGM", make_lgm, "", "economics", "")                                  \
  X("TIER", make_tier, "", "economics", "")                                \
  X("GLOBALPARAM", make_globalparam, "", "economics", "")                  \
  X("UTILITY", make_utility, "", "economics", "")                          \
  X("STREAMPRICE", make_streamprice, "", "economics", "")                  \
  X("RVP", make_rvp, "", "slots", "")                                      \
  X("FLSHPT", make_flash_point, "", "slots", "")                           \
  X("ASSAY", make_assay, "", "slots", "")                                  \
  X("PROPSET", make_propset, "", "propset", "")                            \
  X("ANLZR", make_anlzr, "anlzr_config_fuzz", "analyzer", "")              \
  X("XNT", make_xnt, "xnt_config_fuzz", "xnt", "")                         \
  X("REQUIL", make_requil, "requil_words_fuzz", "requil", "")              \
  X("CCOMP", make_ccomp, "ccomp_config_fuzz", "ccomp", "")                 \
  X("CSPLT", make_csplt, "csplt_config_fuzz", "csplt", "")                 \
  X("CMAP", make_cmap, "cmap_config_fuzz", "cmap", "")                     \
  X("COMPR", make_compr, "compr_config_fuzz", "compr", "")

// Expanded inside qrorb::kit, so each factory must be defined in that namespace with exactly this
// signature; a mismatch compiles here and shows only at link time.
#define QRORB_DECLARE(type, factory, fuzz, example, why) std::unique_ptr<Instance> factory(const Config&, Int&);
QRORB_FAMILIES(QRORB_DECLARE)
#undef QRORB_DECLARE

const std::vector<Family>& families() {
// The values follow the field order of Family. The last three are all plain strings, so swapping
// two of them would still compile.
#define QRORB_ENTRY(type, factory, fuzz, example, why) Family{type, &factory, fuzz, example, why},
  // Built on the first call and constant afterwards, so the pointers find_family() hands out stay
  // valid and no other static's initialisation order matters.
  static const std::vector<Family> table = {QRORB_FAMILIES(QRORB_ENTRY)};
#undef QRORB_ENTRY
  return table;
}

namespace {

// The separator goes in front of a name once there is text before it: "A" and "B" give "A, B", and
// an empty list gives an empty string.
std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

// Only the asked name is raised to upper case, so "mixer" finds "MIXER", while a row written in
// lower case could never be found.
const Family* find_family(const std::string& type) {
  std::string t = type;
  // toupper is undefined for negative values other than EOF, which a plain char may hold, hence
  // the cast to unsigned char first.
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto& f = families();
  const auto it = std::find_if(f.begin(), f.end(), [&](const Family& e) { return t == e.type; });
  return it == f.end() ? nullptr : &*it;
}

std::unique_ptr<Instance> make(const Config& config, Int& errors) {
  const Family* f = find_family(config.type);
  if (f == nullptr) {
    std::vector<std::string> types;
    for (const Family& e : families()) types.push_back(e.type);
    throw OptionError("unknown model type: " + config.type + " (the types: " + joined(types) + ")");
  }
  // A configuration that counted errors (its boxes printed) is judged by those: the words its
  // failed file left unread or unsized say nothing about the words the model takes.
  std::unique_ptr<Instance> instance;
  // The caller's count may already be above 0: entering and leaving with 2 means this
  // configuration added none, which a test against 0 would miss.
  const Int before = errors;
  try {
    instance = f->make(config, errors);
  } catch (const OptionError&) {
    // With no error counted the exception is the only report, so it is passed on; otherwise it is
    // dropped and the raised count speaks for the null result.
    if (errors == before) throw;
    return nullptr;
  }
  if (errors != before) return instance;
  const auto unused = config.options.unused();
  if (!unused.empty()) {
    // The words the model looked for name the choices; a model that looks for none takes none.
    std::vector<std::string> taken;
    // Names still unused are left out, so the message cannot list one word as both refused and
    // read.
    for (const auto& n : config.options.asked())
      if (std::find(unused.begin(), unused.end(), n) == unused.end()) taken.push_back(n);
    throw OptionError("option words " + config.type + " does not take: " + joined(unused) +
                      (taken.empty() ? " (it takes no option words)" : " (it reads: " + joined(taken) + ")"));
  }
  return instance;
}

}  // namespace qrorb::kit
