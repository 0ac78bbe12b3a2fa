// The flash-with-entrainment block as its sizes, positions, residual driver and derivative twin
// see it: the normalised configuration of one call, the formulation it selects, and where the
// phase-slot and outlet quantities of each substream lie.
#pragma once

#include <cstdint>
#include <string_view>

#include "flashent/elc_setup.h"
#include "flashent/layout.h"

namespace qrorb::flashent {

// Entrainment modes after normalisation: below 0 whole phase, 0 none, 1 one fraction for the
// first substream, 2 one fraction per substream. Salts (s) are 0 or 1 (or below 0).
struct Modes {
  qr_int l = 0, w = 0, s = 0, vl = 0, wl = 0, d = 0;
};

// Which formulation writes the phase-equilibrium rows.
enum class Form { standard, clipped, complementarity, electrolyte };

// One configuration of the block, as every entry point reads it.
struct Config {
  qr_int nss = 1;
  const qr_int* ncomp = nullptr;
  qr_int nc = 0;
  qr_int phase = 0;
  qr_int nfw = 0;  // free water: an index in 1..NC, else 0
  qr_int chem = 0;
  Flow flow;
  Modes modes;
  Form form = Form::standard;
  qr_int feff = 0;           // efficiency option of the standard and clipped cases
  ElcSetup elc;              // electrolyte formulation: chemistry record and options
  bool chem_record = false;  // the electrolyte formulation found its chemistry record
  qr_int refused = 0;        // requests refused, each with its box when a unit was given
};

// Whether the block clips its phase fractions at their ends (the standard and clipped forms, whose
// rows take a fraction's excursion past an end in its summation row alone; the electrolyte form,
// whose rows take a fraction's share max(f, 0) and its slack max(-f, 0)): a host's structure
// probed with the fractions on one side of a clip lacks the other side's entries
// (kit/clipped_structure.h).
inline bool clips_fractions(const Config& c) {
  return c.form == Form::standard || c.form == Form::clipped || c.form == Form::electrolyte;
}

// Component count of substream l (1-based); 0 when absent or not positive.
inline qr_int count_of(const Config& c, qr_int l) {
  return c.ncomp != nullptr && l >= 1 && l <= c.nss && c.ncomp[l - 1] > 0 ? c.ncomp[l - 1] : 0;
}

// Reads the arguments shared by all entry points. `unit` >= 0 writes a box for each refused
// request (a mode out of range, a water mode without a W slot, an electrolyte request without
// its chemistry record); a refused request then acts as none. With the chemistry flag set the
// electrolyte formulation reads the chemistry record at WKS_PLEX position chem_pos; its phase
// cases have no free-water phase.
Config configure(qr_int nss, const qr_int* ncomp, qr_int phase, qr_int nfw, qr_int chem, const qr_int* gen_opt,
                 qr_int mass, qr_int volume, const qr_int* raw_modes, qr_int unit, qr_int chem_pos = 0);

// True when the chosen formulation has a case for the phase code (the electrolyte formulation's
// whether or not its chemistry record could be read).
bool has_case(const Config& c);

// True when the electrolyte formulation took its chemistry record: the one check of the record
// that sizes, positions, the residual driver and inlet mixing share. A refused record (none, one
// out of the work array's reach, one with inconsistent counts) has had its box: the block then
// reads nothing of it and adds nothing for the stream.
inline bool chemistry_taken(const Config& c) { return c.form == Form::electrolyte && c.chem_record; }

// True when the chosen formulation lays out phase slots: a case, and with chemistry a record it
// took; without them the block adds nothing.
bool has_slots(const Config& c);

// Whether the block flashes a stream (the counts of its substreams at ncomp): KAV_ISFLASH asks
// for a flash at its phase code, free water and chemistry flag, and the formulation GEN_OPT
// selects has a case for that code. A stream it does not flash (a phase code 2 or 4 under the
// clipped or complementarity formulation, say) is one phase to its host, whose property call
// gives its enthalpy and molar-volume rows: the block would write none. The chemistry record is
// not asked here: a record the block cannot read is a refusal of its own, boxed and counted
// where the block is called.
bool flashes(qr_int phase, qr_int nfw, qr_int chem, const qr_int* gen_opt, const qr_int* ncomp);

// True when a W slot exists: free water or phase code 3. The complementarity formulation's
// two-liquid case lays out none, free water or not: its free-water words hold its last position.
inline bool has_w_slot(const Config& c) {
  if (c.form == Form::complementarity && c.phase == -2) return false;
  return c.nfw > 0 || c.phase == 3;
}

// Whether the W slot holds free water alone (one mole fraction, the free-water component's):
// with a free-water index, except at phase code 3, where the W slot is the water-rich liquid of
// every component whatever the index.
inline bool single_water(const Config& c) { return c.nfw > 0 && c.phase != 3; }

// Outlet flags.
bool out_v(const Config& c);
bool out_l(const Config& c);
bool out_w(const Config& c);

// Block length of substream l in a stream block with f flows; o(l), the offset of its block.
qr_int block_length(const Config& c, qr_int l);
qr_int offset_of(const Config& c, qr_int l);
// The W slot's and free-water outlet's offset of substream l.
qr_int water_offset(const Config& c, qr_int l);

// Places the block after position p (last used) and returns the last position used.
qr_int place(const Config& c, qr_int p);

// How many positions the last placement gave the variable(s) of a name KAV_FLASHENT_VIDX knows,
// from the position it answers: 0 where the name's word aliases a neighbour or was not written
// (its position then names no variable of its own), 1 for a scalar, the count of a vector.
qr_int own_positions(std::string_view name);
// The electrolyte block's words the look-up has no name for (the activity coefficients of the
// V and W slots, the salt slacks and molar volumes, the reaction block), by their names: the
// position the last placement recorded for `name` (0 for a name not among them) and how many
// positions of its own it gave them.
qr_int record_only_position(std::string_view name);
qr_int record_only_positions(std::string_view name);
// Starts a placement: no word owns a position until a case places it.
void forget_own_positions();

// Position of item `item` (FLASHENT_IDX_MASS ... FLASHENT_IDX_COMP) of a phase slot's block of
// substream l, as the last place() laid it out.
qr_int slot_position(const Config& c, int slot, int item, qr_int l);

// Receiving slot of the further substreams (FLASHENT_IDX_VSLOT, _LSLOT, _WSLOT): one the stream
// has wherever it has phase slots.
int receiving_slot(const Config& c, const qr_int* thermo_opt, qr_int water_flag);

// The distributing range of the standard case: THERMO_OPT words 13 and 14 within 1..NC.
Range standard_range(const qr_int* thermo_opt, qr_int nc);

// Whether a phase slot has blocks for substreams 2..n.
bool slot_present(const Config& c, int slot);

}  // namespace qrorb::flashent
