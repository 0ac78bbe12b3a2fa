// The component mapper's configuration after its statements, for the reader of its file and for a
// host's option words alike.
#include "models/components/cmap_configuration.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/box.h"
#include "models/components/cmap_atoms.h"
#include "models/components/cmap_internal.h"
#include "models/components/cmap_mapping.h"
#include "models/components/cmap_options.h"
#include "qrorb/components.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "units/cached_unit.h"

namespace qrorb::components::cmap {
namespace {

// A box whose own lines follow the reading line without an empty line between; it counts one.
void tight_box(streams::ConfigReader& r, std::vector<std::string> lines) {
  lines.insert(lines.begin(), "  Reading " + r.quoted_model() + " configuration file.");
  r.plain_box(lines);
}

// Shared by the two places that can run out of slots: an explicit slot in add_slot() and the
// default ones in finish().
void slot_box(streams::ConfigReader& r) {
  r.reading_box({"  Maximum mapping slots exceeded. Increase parameter", "  MAX_MAPSLOT in KAV_CMAP."});
}

}  // namespace

void no_relative_factor(streams::ConfigReader& r, const Configuration& c, std::string_view name, qr_int id) {
  if (r.errors() != 0) return;
  // The offset of the first match is also the index into relfac: with out_ids {5, 9, 12}, id 9
  // clears relfac[1].
  const qr_int* found = std::find(c.out_ids, c.out_ids + *c.ncout, id);
  if (found != c.out_ids + *c.ncout) {
    c.relfac[found - c.out_ids] = 0;
    return;
  }
  r.reading_box({"  Component " + box::quoted(name) + " specified in NO RELATIVE",
                 "  FACTOR COMPONENTS statement does not appear", "  in the OUTLET component list."});
  // The counter was 0: this box leaves it at 1.
}

bool add_slot(streams::ConfigReader& r, const Configuration& c, Statements& s, qr_int in_id, qr_int out_id) {
  // s.slots is both the count and the next free index. With a capacity of 60, the 60th call sees
  // 59 + 1 > 60 as false and fills index 59; the 61st writes nothing and returns false.
  if (s.slots + 1 > c.max_slots) {
    slot_box(r);
    return false;
  }
  c.slot_in[s.slots] = in_id;
  c.slot_out[s.slots] = out_id;
  ++s.slots;
  return true;
}

void finish(streams::ConfigReader& r, const char* model, qr_len model_len, const Configuration& c,
            const Statements& s, qr_int msgunit, qr_int& err) {
  // The thermodynamic check takes these by address and s is const, so it works on copies.
  qr_int first_dist = s.first_dist, last_dist = s.last_dist;
  // Has to precede the thermodynamic check, which is handed these names.
  KAV_COMPABBR(c.ncout, c.out_ids, c.out_names, &err, c.out_names_len);
  KAV_THERMCHK(model, c.out_names, c.ncout, c.out_ids, c.thermo_opt, c.phase, c.nfw, &first_dist, &last_dist,
               c.thermchk, c.extra, &msgunit, &err, model_len, c.out_names_len);
  // Static, so the four units are built on the first call and kept for later ones.
  static units::CachedUnit duty("MM BTU/H", true), mole("LBMOL/H", true), enthalpy("BTU/LBMOL", true),
      mass("LB/H", true);
  *c.hflowfac = 1.0, *c.massfac = 1.0;
  const qr_int duty_unit = duty.get(err), mole_unit = mole.get(err), enthalpy_unit = enthalpy.get(err),
               mass_unit = mass.get(err);
  *c.hflowfac = streams::factor({duty_unit, mole_unit, enthalpy_unit}, {0, 1, 1}, c.extra, msgunit, err);
  *c.massfac = streams::factor({mass_unit, mole_unit}, {0, 1}, c.extra, msgunit, err);
  bool default_mapping = s.default_mapping;
  // Reorder mode overrides the default-mapping statement. Its boxes do not return, so an unequal
  // count and a forbidden slot can both be reported before the error test below stops the work.
  if (c.cmap_opt[kMode] == kReorder) {
    default_mapping = true;
    if (*c.ncin != *c.ncout)
      r.reading_box({"  REORDER mode of model requires NCIN = NCOUT", "   NCIN = " + streams::int_text(*c.ncin, 3) +
                                                                          " NCOUT = " + streams::int_text(*c.ncout, 3) +
                                                                          "."});
    if (s.slots > 0)
      tight_box(r, {"  Executing in REORDER mapping mode does", "  NOT allow component mapping specifications."});
  }
  apply_option_rules(c.cmap_opt, s.lump_differences);
  component_data(*c.ncin, c.in_ids, c.mw_in, c.sg_in, c.tb_in, c.atoms_in, err);
  component_data(*c.ncout, c.out_ids, c.mw_out, c.sg_out, c.tb_out, c.atoms_out, err);
  KAV_GETATOM(c.atomic_weights);
  // Errors counted before finish() stop it here too, since err is the host's running counter. The
  // slots then still hold database indices, and no tables or sizes are made.
  if (err != 0) return;

  const Lists lists{*c.ncin, *c.ncout, c.in_ids, c.out_ids};
  Slots slots{c.slot_in, c.slot_out, s.slots, c.max_slots};
  const bool went_on = slots_to_positions(slots, lists, [&](bool inlet, qr_int id) {
    const qr_int one = 1;
    char* field = inlet ? c.in_name : c.out_name;
    const qr_len len = inlet ? c.in_name_len : c.out_name_len;
    // A separate counter, so that a failed name lookup does not add to the host's errors; the box
    // alone counts.
    qr_int abbr_err = 0;
    KAV_COMPABBR(&one, &id, field, &abbr_err, len);
    tight_box(r, {"  Component name " + box::quoted(std::string_view(field, static_cast<std::size_t>(len))),
                  "  in component mapping specification.",
                  inlet ? "  not found in INLET component list." : "  not found in OUTLET component list."});
    // Lets several missing components be reported in one run: at a count of 100 the conversion
    // goes on, at 101 it gives up.
    return err <= 100;
  });
  if (!went_on) return;
  // Runs after the explicit slots have become positions, and shares their capacity.
  if (default_mapping && *c.ncin >= 1 && !add_default_slots(slots, lists)) {
    slot_box(r);
    return;
  }
  for_each_unmapped_inlet(slots, *c.ncin, [&](qr_int i) {
    // Names lie end to end in fixed-width fields and i is 1-based: with a width of 32, inlet 3
    // starts at character 64.
    const std::string_view name(c.in_names + (i - 1) * c.in_names_len, static_cast<std::size_t>(c.in_names_len));
    tight_box(r, {"  Inlet component " + box::quoted(name), "  does not have an outlet component mapping."});
  });
  build_tables(slots, lists, {c.in_rows, c.targets, c.split_start}, {c.out_rows, c.sources, c.split_var},
               c.cmap_opt);
  // Reads the outlet rows and sources that build_tables() has just filled, so the two calls cannot
  // be swapped.
  build_atom_flags(lists, {c.out_rows, c.sources, c.split_var}, c.atoms_in, c.atoms_out, c.atoms, c.atoms_len,
                   c.atoms_all, c.atoms_all_len, c.cmap_opt);
  const qr_int one = 1, zero = 0;
  // The zeros after the atom texts stand for the distribution count, its codes and the knot count,
  // so these sizes cover the configuration alone; a host using those features has to size again.
  KAV_CMAPNMZ(c.thermo_opt, c.phase, c.nfw, &zero, &zero, &one, &zero, c.ncin, c.in_ids, c.ncout, c.out_ids, &c.ld,
              c.cmap_opt, c.gen_opt, c.in_rows, c.targets, c.split_start, c.out_rows, c.sources, c.split_var,
              &c.max_slots, c.atoms, c.atoms_all, &zero, &zero, &zero, c.nvar, c.neq, c.nnz, c.atoms_len,
              c.atoms_all_len);
}

}  // namespace qrorb::components::cmap
