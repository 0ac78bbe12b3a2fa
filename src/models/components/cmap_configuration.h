// The component mapper's configuration once its statements are in: what its reader checks and
// builds after the file (the thermodynamic check, the unit factors, the reorder and option rules,
// the component data, the slots as list positions with the default ones, the coverage of the
// inlet, the tables, the atom-presence texts and the sizes), and the checks of single statements
// (a NO RELATIVE FACTOR component, a mapping slot). Both of the model's doors run them: the
// reader of its file and a host's option words, with the reader's boxes and counted errors.
#pragma once

#include <string_view>

#include "models/common/config_reader.h"
#include "qrorb/export.h"

namespace qrorb::components::cmap {

// The host's arrays of a configuration (those of KAV_CMAPCFG): the statements fill the lists,
// the explicit slots, CMAP_OPT words 0 to 9 and 12, the relative-factor flags, the outlet phase,
// the free-water flag and the thermodynamic record; finish() completes the rest.
struct Configuration {
  qr_int ld = 0;         // capacity of each component list
  qr_int max_slots = 0;  // capacity of the slot arrays, the target and the source lists
  qr_int* thermo_opt = nullptr;
  qr_int* phase = nullptr;
  qr_int* nfw = nullptr;  // the free-water flag; the thermodynamic check makes it water's place
  qr_logical* thermchk = nullptr;
  qr_int *ncin = nullptr, *ncout = nullptr, *in_ids = nullptr, *out_ids = nullptr;
  double *mw_in = nullptr, *mw_out = nullptr, *sg_in = nullptr, *sg_out = nullptr, *tb_in = nullptr,
         *tb_out = nullptr, *atoms_in = nullptr, *atoms_out = nullptr, *atomic_weights = nullptr;
  const char* in_names = nullptr;  // the inlet's names, as the no-mapping box quotes them
  qr_len in_names_len = 0;
  char* out_names = nullptr;  // written: the outlet's abbreviations
  qr_len out_names_len = 0;
  qr_int *cmap_opt = nullptr, *gen_opt = nullptr;
  qr_int *in_rows = nullptr, *targets = nullptr, *split_start = nullptr;
  qr_int *out_rows = nullptr, *sources = nullptr, *split_var = nullptr, *relfac = nullptr;
  char* atoms = nullptr;
  qr_len atoms_len = 0;
  char* atoms_all = nullptr;
  qr_len atoms_all_len = 0;
  double *massfac = nullptr, *hflowfac = nullptr;
  qr_int *slot_in = nullptr, *slot_out = nullptr;  // explicit slots: database indices, then positions
  char *in_name = nullptr, *out_name = nullptr;    // work fields the slot boxes name a component in
  qr_len in_name_len = 0, out_name_len = 0;
  qr_int *nvar = nullptr, *neq = nullptr, *nnz = nullptr;
  const qr_int* extra = nullptr;  // handed through to the thermodynamic check and the conversions
};

// What the statements said that the arrays do not hold.
struct Statements {
  qr_int slots = 0;              // explicit slots so far
  bool lump_differences = true;  // CALC LUMP DIFF
  bool default_mapping = true;   // USE DEFAULT MAPPING
  qr_int first_dist = 0, last_dist = 0;  // the distributing components named (database indices)
};

// A component named as one without a relative factor (database index id, its name as given): its
// outlet position's flag becomes 0; a component the outlet list lacks is boxed and sets the counter
// to 1. Only while the counter is 0, as the reader looks the names up.
void no_relative_factor(streams::ConfigReader& r, const Configuration& c, std::string_view name, qr_int id);

// Appends the explicit slot (inlet index, outlet index); the mapping-slot box and false when the
// slot arrays are full.
bool add_slot(streams::ConfigReader& r, const Configuration& c, Statements& s, qr_int in_id, qr_int out_id);

// Everything after the statements (the file closed): the thermodynamic check and the factors, the
// reorder checks and the option rules, the component data; then, with no error counted, the slots
// as positions, the default slots, the coverage of the inlet, the tables, the atom-presence texts
// and the sizes.
// The reader r counts into err, the host's error counter.
void finish(streams::ConfigReader& r, const char* model, qr_len model_len, const Configuration& c,
            const Statements& s, qr_int msgunit, qr_int& err);

}  // namespace qrorb::components::cmap
