// KAV_THERMCHK: after a configuration file, component ranges from identifiers to positions in
// the model's list, defaults by phase code, and the check of a separate water phase.
#include <string>
#include <string_view>

#include "framework/box.h"
#include "qrorb/components.h"
#include "qrorb/thermo.h"
#include "qrorb_common/text_field.h"
#include "thermo/option_words.h"
#include "thermo/options.h"
#include "thermo/thermo_boxes.h"

namespace qrorb::thermo {
namespace {

namespace tx = qrorb::text;

struct WaterDefault {
  bool done = false;
  std::int64_t method = 0;
};
WaterDefault& water_default() {
  static WaterDefault w;
  return w;
}

// Position (from 1) of an identifier in the list, 0 when absent.
std::int64_t position_of(std::int64_t id, const std::int64_t* ids, std::int64_t n) {
  for (std::int64_t i = 1; i <= n; ++i)
    if (ids[i - 1] == id) return i;
  return 0;
}

// The component's name, written into the caller's name field as well.
std::string name_of(std::int64_t id, char* compname, std::int64_t compname_len) {
  char name[KAV_NAME_LEN];
  const qr_int one = 1;
  qr_int err = 0;
  KAV_COMPNAME(&one, &id, name, &err, sizeof name);
  const std::string_view shown = err == 0 ? std::string_view(name, sizeof name) : std::string_view();
  tx::assign(compname, compname_len, shown);
  return box::quoted(shown);
}

}  // namespace

void default_property_level(std::int64_t* opt, std::int64_t phase, std::int64_t free_water) {
  const bool equilibrium = phase == 0 || phase == -2 || phase == 3 || (phase == -1 && free_water > 0);
  if (word(opt, THERMO_OPT_LEVEL) < 0) word(opt, THERMO_OPT_LEVEL) = equilibrium ? 4 : 2;
  if (word(opt, THERMO_OPT_FUGACITY) < 0) word(opt, THERMO_OPT_FUGACITY) = equilibrium ? 1 : 0;
}

bool keeps_distributing_range(std::int64_t phase, std::int64_t free_water) {
  return phase == 0 || (phase == 3 && free_water <= 0);
}

void thermchk(std::string_view model, char* compname, std::int64_t compname_len, std::int64_t n,
              const std::int64_t* ids, std::int64_t* opt, std::int64_t phase, std::int64_t& free_water,
              std::int64_t first_dist, std::int64_t last_dist, std::int64_t& default_wk, std::int64_t unit,
              std::int64_t& ierr) {
  WaterDefault& wd = water_default();
  if (!wd.done) {
    // The water K-value keyword stores nothing, so the default is word 27 of the first record.
    wd.done = true;
    const std::int64_t saved = word(opt, THERMO_OPT_WATER_K_METHOD);
    std::string keyword = "WATER KVALUE METHOD", value = "HC SOLUBILITY";
    std::int64_t code = 0;
    thermop(model, 0, keyword.data(), static_cast<std::int64_t>(keyword.size()), code, value.data(),
            static_cast<std::int64_t>(value.size()), opt, ierr);
    wd.method = word(opt, THERMO_OPT_WATER_K_METHOD);
    word(opt, THERMO_OPT_WATER_K_METHOD) = saved;
  }

  // Composition-dependent range: identifiers become positions.
  struct End {
    int w;
    std::int64_t blank_value;
    const char* label;
  };
  const End ends[2] = {{THERMO_OPT_COMP_FIRST, 1, "  First composition dependent component "},
                       {THERMO_OPT_COMP_LAST, n, "  Last composition dependent component "}};
  for (const End& e : ends) {
    std::int64_t& w = word(opt, e.w);
    if (w <= 0) {
      w = e.blank_value;
      continue;
    }
    const std::int64_t pos = position_of(w, ids, n);
    if (pos == 0) {
      ierr += 1;
      config_error(unit, model, {e.label + name_of(w, compname, compname_len), "  is not a stream component."});
    } else {
      w = pos;
    }
  }

  // Distributing range: taken only when the whole list is composition dependent and the phase
  // code has a vapour-liquid equilibrium.
  const bool takes_range = word(opt, THERMO_OPT_COMP_FIRST) == 1 && word(opt, THERMO_OPT_COMP_LAST) == n &&
                           (phase == 0 || phase == 3);
  const End dists[2] = {{THERMO_OPT_DIST_FIRST, 1, "  First distributing component "},
                        {THERMO_OPT_DIST_LAST, n, "  Last distributing component "}};
  const std::int64_t given[2] = {first_dist, last_dist};
  for (int i = 0; i < 2; ++i) {
    std::int64_t& w = word(opt, dists[i].w);
    w = dists[i].blank_value;
    if (given[i] == 0 || !takes_range) continue;
    const std::int64_t pos = position_of(given[i], ids, n);
    if (pos == 0) {
      ierr += 1;
      config_error(unit, model,
                   {dists[i].label + name_of(given[i], compname, compname_len), "  is not a stream component."});
    } else {
      w = pos;
    }
  }

  default_property_level(opt, phase, free_water);

  if (free_water <= 0) return;
  if (n == 1) {
    ierr += 1;
    config_error(unit, model,
                 {"  A separate water phase has been specified but only", "  one component is present. ",
                  "  At least two components must be present to have", "  a separate water phase."});
  }
  KAV_WATERNDX(&n, ids, &free_water);
  std::int64_t& wk = word(opt, THERMO_OPT_WATER_K_METHOD);
  if (wk == wd.method || wk < 0) {
    wk = wd.method;
    default_wk = tx::kTrue;
  }
  if (free_water == 0) {
    ierr += 1;
    config_error(unit, model,
                 {"  A separate water phase has been specified but ",
                  "  water is not in the component list or has not ",
                  "  been defined correctly in the property file."});
  }
  if (phase != 0) {
    word(opt, THERMO_OPT_DIST_FIRST) = 1;
    word(opt, THERMO_OPT_DIST_LAST) = n;
    return;
  }
  if (free_water < word(opt, THERMO_OPT_DIST_FIRST)) {
    free_water = 0;
  } else if (free_water > word(opt, THERMO_OPT_DIST_LAST)) {
    ierr += 1;
    config_error(unit, model,
                 {"  A separate water phase has been specified but ", "  water is not a distributing component."});
  }
}

}  // namespace qrorb::thermo

extern "C" QRORB_API void KAV_THERMCHK(const char* model, char* compname, const qr_int* n, const qr_int* ids,
                                       qr_int* thermo_opt, const qr_int* phase_code, qr_int* free_water,
                                       const qr_int* first_dist, const qr_int* last_dist, qr_logical* default_wk,
                                       const qr_int*, const qr_int* message_unit, qr_int* ierr, qr_len model_len,
                                       qr_len compname_len) {
  qrorb::thermo::thermchk(qrorb::text::field(model, model_len), compname, compname_len, *n, ids, thermo_opt,
                          *phase_code, *free_water, *first_dist, *last_dist, *default_wk, *message_unit, *ierr);
}
