#include "flash_command.h"

#include "flash_block_check.h"
#include "flash_block_solve.h"
#include "flash_start.h"
#include "kit/options.h"
#include "solve_steps.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "qrorb/flash.h"
#include "qrorb/flash_init.h"
#include "qrorb/host_solver.hpp"
#include "qrorb/kavlink.h"
#include "qrorb/components.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "statement_words.h"
#include "stream_state.h"

namespace qrorb::run {

using kit::parse_integer;
using kit::parse_real;

namespace {

// Units of the record's energy, entropy and molar-volume results (and of their specifications).
constexpr const char* kEnthalpyUnit = "kJ/kmol";
constexpr const char* kEntropyUnit = "kJ/kmol K";
constexpr const char* kVolumeUnit = "m3/kmol";
constexpr qr_int kTemperatureClass = 1, kPressureClass = 2;
constexpr qr_int kKvlUnit = 31;  // the K-value file's unit when the setting "KVL" is not given

struct Request {
  double flow = 0.0, t = 0.0, p = 0.0;
  std::string t_unit, p_unit, kfile;
  std::vector<std::string> names;
  std::vector<double> z;
  bool free_water = false;
  qr_int spec_type = -1, spec_free = 1;
  double spec_value = 0.0;
};

class Parser {
 public:
  explicit Parser(const Statement& st) : st_(st) {}

  Request parse() {
    Request r;
    bool have_flow = false, have_t = false, have_p = false, have_spec = false;
    i_ = 1;
    while (i_ < st_.words.size()) {
      const std::string key = upper(next("a keyword"));
      if (key == "FLOW") {
        flow_at_ = i_;
        r.flow = number("the flow");
        have_flow = true;
      } else if (key == "T") {
        t_at_ = i_;
        r.t = number("the temperature");
        r.t_unit = unit(kTemperatureClass, "temperature");
        have_t = true;
      } else if (key == "P") {
        p_at_ = i_;
        r.p = number("the pressure");
        r.p_unit = unit(kPressureClass, "pressure");
        have_p = true;
      } else if (key == "COMP") {
        while (i_ < st_.words.size() && !is_keyword(st_.words[i_])) {
          r.names.push_back(upper(next("a component")));
          r.z.push_back(number("a mole fraction"));
        }
      } else if (key == "FREEWATER") {
        r.free_water = true;
      } else if (key == "KFILE") {
        r.kfile = next("a K-value file name");
      } else if (key == "SPEC") {
        spec(r);
        have_spec = true;
      } else {
        fail(st_, "unknown flash keyword: " + key);
      }
    }
    if (!have_flow || !have_t || !have_p || !have_spec || r.names.empty())
      fail(st_, "expected: flash FLOW F T VALUE UNIT P VALUE UNIT COMP NAME Z ... [FREEWATER] [KFILE NAME] SPEC ...");
    StatedStream feed;
    feed.flow = r.flow, feed.t = r.t, feed.p = r.p;
    feed.flow_word = st_.words[flow_at_], feed.t_word = st_.words[t_at_], feed.p_word = st_.words[p_at_];
    feed.t_unit = r.t_unit, feed.p_unit = r.p_unit;
    feed.names = r.names, feed.z = r.z;
    check_stated_stream(st_, feed, FlowRule::above_zero);
    if (r.spec_type == 0 && !(r.spec_value >= 0.0 && r.spec_value <= 1.0))
      fail(st_, "the vapour fraction held must lie within 0 and 1: " + st_.words[spec_at_]);
    return r;
  }

 private:
  static bool is_keyword(const std::string& w) {
    const std::string k = upper(w);
    return k == "FLOW" || k == "T" || k == "P" || k == "COMP" || k == "FREEWATER" || k == "KFILE" || k == "SPEC";
  }
  const std::string& next(const char* what) {
    if (i_ >= st_.words.size()) fail(st_, std::string("missing ") + what);
    return st_.words[i_++];
  }
  double number(const char* what) {
    const std::string& w = next(what);
    try {
      return parse_real(w);
    } catch (const std::exception&) {
      fail(st_, std::string("not a number for ") + what + ": " + w);
    }
  }
  std::string unit(qr_int wanted, const char* what) {
    const std::string& name = next("a unit");
    qr_int u = 0, cls = 0, err = 0;
    KAV_EUCINDEX(name.data(), &u, &err, static_cast<qr_len>(name.size()));
    if (u > 0) KAV_EUCCLASS(&u, &cls, &err);
    if (u <= 0 || err != 0) fail(st_, "unknown unit: " + name);
    if (cls != wanted) fail(st_, "not a " + std::string(what) + " unit: " + name);
    return name;
  }
  void spec(Request& r) {
    const std::string kind = upper(next("a specification"));
    if (kind == "ISOTHERMAL") {
      r.spec_type = -1;
      return;
    }
    if (kind == "BUBBLE" || kind == "DEW") {
      r.spec_type = kind == "BUBBLE" ? -2 : -3;
      return;
    }
    if (kind == "VFRAC")
      r.spec_type = 0;
    else if (kind == "VOLUME")
      r.spec_type = 2;
    else if (kind == "ENTHALPY")
      r.spec_type = 3;
    else if (kind == "ENTROPY")
      r.spec_type = 5;
    else
      fail(st_, "unknown specification: " + kind);
    spec_at_ = i_;
    r.spec_value = number("the specified value");
    const std::string free = upper(next("T or P, the variable adjusted"));
    if (free != "T" && free != "P") fail(st_, "the variable adjusted is T or P, not " + free);
    r.spec_free = free == "T" ? 1 : 2;
  }

  const Statement& st_;
  std::size_t i_ = 1;
  std::size_t flow_at_ = 0, t_at_ = 0, p_at_ = 0, spec_at_ = 0;  // the words of the values as written
};

// One option of the record through the keyword entry, as a model's configuration reader stores it.
void store(std::vector<qr_int>& opt, const std::string& keyword, const std::string& value, qr_int& ierr) {
  std::string k = keyword, v = value;
  const qr_int io = 0;
  qr_int code = 0;
  KAV_THERMOP("FLASH", &io, k.data(), &code, v.data(), opt.data(), &ierr, 5, static_cast<qr_len>(k.size()),
              static_cast<qr_len>(v.size()));
}

// K-values of a state: each component's liquid over vapour fugacity term (0 where the vapour's is 0).
std::vector<double> k_values(const FlashState& s) {
  std::vector<double> k(s.ids.size());
  for (std::size_t i = 0; i < k.size(); ++i) k[i] = s.vfugc[i] != 0.0 ? s.lfugc[i] / s.vfugc[i] : 0.0;
  return k;
}

// Specifications met by a phase split of the feed (bubble and dew points, a vapour fraction),
// which the trivial solution K = 1 meets anywhere.
bool splits(qr_int spec_type) { return spec_type == -2 || spec_type == -3 || spec_type == 0; }

// The feed's only component (its index in the list), or -1 when it holds more than one.
int only_component(const Request& r) {
  int only = -1;
  for (std::size_t i = 0; i < r.z.size(); ++i) {
    if (r.z[i] <= 0.0) continue;
    if (only >= 0) return -1;
    only = static_cast<int>(i);
  }
  return only;
}

// Why a bubble point, dew point or split meets only the trivial solution `found` (how the
// block came to it): a pure component at or above its critical pressure; none found at the
// pressure from the statement's T nor from Wilson's estimate; else the stream may have none, or
// the start lies too far from it.
std::string trivial_text(const Request& r, const std::vector<qr_int>& ids, const FlashStart& start,
                         const std::string& found) {
  char at[96];
  if (r.spec_type < 0 || r.spec_free == 1)
    std::snprintf(at, sizeof at, "P %.6g %s", r.p, r.p_unit.c_str());
  else
    std::snprintf(at, sizeof at, "T %.6g %s", r.t, r.t_unit.c_str());
  const std::string what = r.spec_type == -2 ? "bubble point" : r.spec_type == -3 ? "dew point" : "split";
  const std::string head = found + " the trivial solution, K = 1 for every component (one phase in both slots), "
                           "which is no " + what;
  const int only = only_component(r);
  if (only >= 0 && (r.spec_type < 0 || r.spec_free == 1)) {
    const double pc = converted(KAV_CRITPROP[3][static_cast<std::size_t>(ids[static_cast<std::size_t>(only)] - 1)],
                                "PSIA", r.p_unit);
    if (r.p >= pc) {
      char cause[200];
      std::snprintf(cause, sizeof cause, "; at %s, at or above %s's critical pressure (%.6g %s), it has one phase at "
                    "every temperature", at, r.names[static_cast<std::size_t>(only)].c_str(), pc, r.p_unit.c_str());
      return head + cause;
    }
  }
  if (start.searched && !start.found)
    return head + "; at " + at + " none is found from the statement's T or from Wilson's estimate: the stream has "
           "none there (above its critical region)";
  return head + "; at " + at + " the stream may have none (above its critical region), or the start lies too far from it";
}
}  // namespace

int flash(Session& session, const Statement& st) {
  const Request r = Parser(st).parse();
  const std::size_t n = r.names.size();
  std::vector<qr_int> ids(n);
  for (std::size_t i = 0; i < n; ++i) {
    qr_int id = 0;
    for (std::size_t j = 0; j < session.components.size(); ++j)
      if (upper(session.components[j]) == r.names[i]) id = static_cast<qr_int>(j + 1);
    if (id == 0) fail(st, "unknown component: " + r.names[i]);
    ids[i] = id;
  }
  const qr_int nc = static_cast<qr_int>(n), unit = 6, phase = 0;

  // The option record, built as a model builds it from its configuration file.
  qr_int ierr = 0;
  std::vector<qr_int> opt(KAV_THERMO_OPT_WORDS, 0);
  store(opt, "INIT", std::to_string(KAV_THERMO_OPT_WORDS), ierr);
  store(opt, "TEMPERATURE UNITS", r.t_unit, ierr);
  store(opt, "PRESSURE UNITS", r.p_unit, ierr);
  store(opt, "ENTHALPY UNITS", kEnthalpyUnit, ierr);
  store(opt, "ENTROPY UNITS", kEntropyUnit, ierr);
  store(opt, "MOLAR VOLUME UNITS", kVolumeUnit, ierr);
  std::string compname(32, ' ');
  qr_int water = r.free_water ? 1 : 0, first = 0, last = 0;
  qr_logical default_wk = 0;
  KAV_THERMCHK("FLASH", compname.data(), &nc, ids.data(), opt.data(), &phase, &water, &first, &last, &default_wk,
               nullptr, &unit, &ierr, 5, static_cast<qr_len>(compname.size()));

  // The initialisation flash writes every slot of the block: its estimate.
  FlashState base;
  base.opt = opt, base.ids = ids, base.names = r.names, base.t_unit = r.t_unit, base.p_unit = r.p_unit;
  FlashRequest want;
  want.flow = r.flow, want.t = r.t, want.p = r.p, want.z = r.z, want.water = water;
  want.spec_type = r.spec_type, want.spec_free = r.spec_free, want.spec_value = r.spec_value;
  std::printf("flash of %zu components, %.6g kmol/h\n", n, r.flow);
  const FlashStart start = flash_start(base, want);
  std::printf("%s", start.note.c_str());
  std::fflush(stdout);  // the initialisation's boxes belong under the heading
  // The initialisation's count stands only when the block is not solved from its estimate: a
  // warning of an initialisation that stopped short is answered by the solve below.
  qr_int init_errors = 0;
  const FlashState est = flash_estimate(base, start.request, init_errors);
  const std::vector<double> k = k_values(est);
  if (init_errors != 0)
    std::printf("%s", start.request.t == want.t
                          ? "  (the initial values the box above names are the statement's T and P, from which the\n"
                            "  initialisation started: the estimate below is where it stopped, and the block is solved from it)\n"
                          : "  (the initial values the box above names are the start above and the statement's P, from which\n"
                            "  the initialisation started: the estimate below is where it stopped, and the block is solved from it)\n");
  std::printf("  initialisation estimate:\n");
  std::printf("  phase split:  VFRAC %.6f  WFRAC %.6f  MVAPF %.6f\n", est.vfrac, water > 0 ? est.wfrac : 0.0,
              water > 0 ? est.mvapf : 1.0);
  std::printf("%s", phase_split_notes(est).c_str());
  std::printf("  state:        T %.4f %s  P %.6g %s\n", est.feed_temp, r.t_unit.c_str(), est.feed_pres,
              r.p_unit.c_str());
  std::printf("  flows kmol/h: %s  free water %.6g\n", flows_text(est).c_str(), water > 0 ? est.wmole : 0.0);
  std::printf("  %-22s", "component");
  for (const auto& name : r.names) std::printf(" %13s", name.c_str());
  std::printf("\n");
  print_row("feed", r.z);
  print_row("liquid", est.lcomp);
  print_row("vapour", est.vcomp);
  print_row("K", k);
  std::printf("  closures:     %s\n", closures_text(est).c_str());
  std::printf("  enthalpy %s:   vapour %.6g  liquid %.6g  feed %.6g", kEnthalpyUnit, est.venth, est.lenth,
              est.feed_enth);
  if (water > 0) std::printf("  water %.6g", est.wenth);
  std::printf("\n  volume %s:     vapour %.6g  liquid %.6g  feed %.6g", kVolumeUnit, est.vmvol, est.lmvol,
              est.feed_mvol);
  if (water > 0) std::printf("  water %.6g", est.wmvol);
  std::printf("\n");
  if (water > 0)
    std::printf("  free water:   component %lld  vapour pressure %.6g %s\n", static_cast<long long>(water), est.wvp,
                r.p_unit.c_str());

  // The flash block of this stream: sizes and slot positions.
  const qr_int spcode = 0, enth_on = 1, prop2_on = 1, murphree = 0, fw_vle = 0;
  qr_int nvar = 0, neq = 0, nnz = 0;
  KAV_FLASHNMZ(&spcode, opt.data(), &phase, &water, &murphree, &fw_vle, &nc, ids.data(), &enth_on, &prop2_on, &nvar,
               &neq, &nnz);
  std::printf("  block sizes:  variables %lld  equations %lld  nonzeros %lld  (the flash block alone)\n",
              static_cast<long long>(nvar), static_cast<long long>(neq), static_cast<long long>(nnz));
  qr_int pos = 0, none = 0;
  qr_int s[37] = {};
  KAV_FLASHIDX1(&pos, &nc, &water, &murphree, &none, &none, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7],
                &s[8], &s[9], &s[10], &s[11], &s[12], &s[13], &s[14], &s[15], &s[16], &s[17], &s[18], &s[19], &s[20],
                &s[21], &s[22], &s[23], &s[24], &s[25], &s[26], &s[27], &s[28], &s[29], &s[30], &s[31], &s[32]);
  static const char* const kSlots[33] = {"VFRAC", "FEFF",  "VMASS", "VVOLU", "VMOLE", "VTEMP", "VPRES",
                                         "VENTH", "VMVOL", "VCOMP", "VSUM",  "VFUGC", "LMASS", "LVOLU",
                                         "LMOLE", "LTEMP", "LPRES", "LENTH", "LMVOL", "LCOMP", "LSUM",
                                         "LFUGC", "WMASS", "WVOLU", "WMOLE", "WTEMP", "WPRES", "WENTH",
                                         "WMVOL", "WCOMP", "WFRAC", "WVP",   "MVAPF"};
  // The slots this block has: no mass or volume flows, FEFF with an efficiency, water when modelled.
  std::printf("  block slots:  last position %lld\n   ", static_cast<long long>(pos));
  int shown = 0;
  for (int i = 0; i < 33; ++i) {
    const bool absent = (i == 1 && murphree != 1) || i == 2 || i == 3 || i == 12 || i == 13 || i == 22 || i == 23 ||
                        (i >= 24 && water <= 0);
    if (absent) continue;
    if (shown > 0 && shown % 8 == 0) std::printf("\n   ");
    std::printf(" %s %lld", kSlots[i], static_cast<long long>(s[i]));
    ++shown;
  }
  std::printf("\n");

  // The block's rows and Jacobian at the estimate; a later "solve" statement starts from the
  // state solved below, or from the estimate when that solve fails.
  ierr += check_flash_block(est);
  session.flash_block = est;
  session.flash_block_solved = false;

  // The block solved from the estimate with what the statement specified held: the answer.
  FlashState answer = est;
  {
    const BlockModel m(est);
    std::vector<double> x = m.point();
    const Held held = held_by(m, start.held, x);
    const host::NewtonResult solved = solve_held(m, held.fixed, x);
    std::printf("  solved from the estimate, holding %s:\n", held.what.c_str());
    const FlashState found = solved_state(m, x);
    if (solved.outcome == host::NewtonOutcome::converged && one_phase(found) && splits(r.spec_type)) {
      // Every VFRAC meets the trivial solution: the temperature or pressure found is no point
      // of the phase boundary the statement asked for.
      std::printf("    not solved: %s\n", trivial_text(r, ids, start, "its rows are met only by").c_str());
      ierr += 1 + init_errors;
    } else if (solved.outcome == host::NewtonOutcome::converged) {
      std::printf("    converged in %d iterations, scaled norm %s\n", solved.iterations,
                  solving::norm_text(solved.norm).c_str());
      answer = found;
      session.flash_block = answer;
      session.flash_block_solved = true;
      std::fflush(stdout);
      ierr += report_solved_block(answer);
    } else if (one_phase(est) && splits(r.spec_type)) {
      // From the trivial solution, where any VFRAC meets the rows, the Jacobian is singular: the
      // cause is that no split was found, which the solver's words do not say.
      std::printf("    not solved: %s\n",
                  trivial_text(r, ids, start, "its Jacobian is singular at the initialisation's estimate,").c_str());
      ierr += 1 + init_errors;
    } else {
      std::printf("    not solved: %s\n", solved.message.c_str());
      ierr += 1 + init_errors;
    }
  }

  if (!r.kfile.empty()) {
    const std::vector<double> kf = k_values(answer);
    double t = answer.feed_temp, p = answer.feed_pres;
    qr_int kvl = KAV_INT("KVL", 3);
    if (kvl <= 0) kvl = kKvlUnit;
    std::size_t len = 16;
    for (const auto& name : r.names) len = std::max(len, name.size());
    std::string names;
    for (const auto& name : r.names) names += name + std::string(len - name.size(), ' ');
    const std::string model = "FLASH", dir = " ";
    KAV_KVLWRITE(model.data(), dir.data(), r.kfile.data(), &nc, &t, &p, kf.data(), answer.lcomp.data(),
                 answer.vcomp.data(), names.data(), r.t_unit.data(), r.p_unit.data(), &kvl, nullptr, &unit, &ierr, 5,
                 1, static_cast<qr_len>(r.kfile.size()), static_cast<qr_len>(len),
                 static_cast<qr_len>(r.t_unit.size()), static_cast<qr_len>(r.p_unit.size()));
  }
  std::printf("  errors counted: %lld\n", static_cast<long long>(ierr));
  return static_cast<int>(ierr);
}

}  // namespace qrorb::run
