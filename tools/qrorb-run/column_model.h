// A distillation column as the command-line host lays it out: the records of the "column"
// statements through the set-up, its sizes, pattern and default specification string, a start
// state from the case's profiles, and its residual, Jacobian and property-pass calls.
#pragma once

#include <string>
#include <vector>

#include "qrorb/export.h"
#include "qrorb/host_solver.hpp"
#include "qrorb/thermo.h"

namespace qrorb::run {

struct ColumnFeed {
  qr_int tray = 0, flash = -1;
  double flow = 0, t = 0, p = 0;
  std::vector<double> z;
};
struct ColumnDraw {
  qr_int tray = 0;
  double flow = 0;
};
struct ColumnPumparound {
  qr_int draw_tray = 0, draw_phase = -1, return_tray = 0, return_phase = -1;
};
struct ColumnProfile {
  qr_int tray = 0;
  double v = 0, l = 0, t = 0, p = 0;
  std::vector<double> x;
};

// What the "column" statements described.
struct ColumnCase {
  qr_int ntray = 0, phase = 0;
  std::vector<ColumnFeed> feeds;
  std::vector<ColumnDraw> vdraws, ldraws;
  std::vector<ColumnPumparound> pas;
  std::vector<qr_int> coolers, heaters, pressures;
  std::vector<qr_int> eff[3];
  std::vector<ColumnProfile> profiles;
};

// The column's pattern in row order with the host's coloured direction map, and the width of the
// fewest Jacobian passes of at most 100 directions each.
struct ColumnRowPattern {
  std::vector<qr_int> starts, rows, cols, map;  // starts: NEQ + 1 entries from 1
  qr_int ndir = 0, width = 0;
};

class ColumnModel {
 public:
  // Lays the column out for nc components (internal English units: F, PSIA, Btu/lbmol, lbmol/h)
  // and fills the start state from the profiles. Throws std::runtime_error for a description
  // that cannot make a column.
  ColumnModel(const ColumnCase& cc, qr_int nc);
  ColumnModel(const ColumnModel&) = delete;
  ColumnModel& operator=(const ColumnModel&) = delete;

  // KAV_COLRES at x into f.
  void residuals(const double* x, double* f, qr_int& ierr);
  // KAV_COLJACA at x: residuals into f, the pattern's values (rows from starts, variables cols)
  // into values over the direction map.
  void jacobian(const double* x, double* f, double* values, const qr_int* starts, const qr_int* cols, qr_int ndir,
                const qr_int* map, double* work, qr_int work_len, qr_int& ierr);
  // KAV_COLFUG on x: the tray positions, and with stores the property variables refreshed.
  void property_pass(std::vector<double>& x, bool stores, qr_int& ierr);
  // The work space one Jacobian pass of width w needs.
  qr_int work_need(qr_int w) const { return w * (nvar + neq + 2 * KAV_THERMO_RES_WORDS + 3 * nc); }

  ColumnRowPattern row_pattern() const;
  // The feeds of x from their given temperature and pressure: a flashed feed's enthalpy, molar
  // volume and flash block from its flash block solved at that temperature and pressure (started
  // by the initialisation flash), another feed's enthalpy and molar volume from a call in its own
  // phase. Returns the errors the library counted.
  qr_int start_feeds(std::vector<double>& x);

  // Every tray of x from the first flashed feed's flash (as start_feeds left it in x): its
  // temperature and both phases' compositions on each tray, the tray pressures kept, the flows by
  // constant molar overflow from the held top vapour and reflux, the draws and the feeds' phases;
  // the reflux block and the draws at tray 1's and their trays' new state with their mass flows.
  // Without a flashed feed x is left as it is. Refresh the property variables afterwards.
  void start_from_feed_flash(std::vector<double>& x) const;

  // A label for every row, for the solver's messages: each plain equilibrium tray's rows by tray
  // and equation ("tray 12 component balance 3"); the rows before the trays (feeds, reflux block,
  // draws, pressure points, pumparounds), and every row of a column with efficiency lists or a
  // free-water draw, by number within their part.
  std::vector<std::string> row_labels() const;

  // The state at tray n interpolated linearly between the nearest profiles.
  ColumnProfile profile_at(qr_int n) const;

  ColumnCase cc;
  qr_int nc = 0, nvar = 0, neq = 0, nnz = 0, perr = 0, free_vars = 0;
  qr_int start_errors = 0;  // errors the property passes of the start counted
  qr_int nfeed0 = 0, nfeed = 0, nvdraw = 0, nldraw = 0, nwdraw = 0, npa = 0, nss = 0, nvpa = 0;
  qr_int ncool = 0, nheat = 0, npres = 0;
  qr_int neff[3] = {};
  // Block lengths: a feed's own block, the reflux block (0 without one), a draw, a tray.
  qr_int fo = 0, top = 0, drawsz = 0, tray_block = 0, wtray = 0, effsz = 0;
  qr_int p0 = 0;  // the first pressure-point variable
  qr_int sf = 0;  // variables of the feed blocks
  std::vector<qr_int> col_feed, vdraw, ldraw, wdraw, col_pa, col_ss, feed_heads, vheads, lheads, whead, pa_heads,
      ss_heads, gen_opt, coolers, heaters, opt, ids, effs[3];
  std::vector<qr_int> irow, icol;  // the pattern (1-based rows and variables)
  std::string spec;                // "N" held, "B" left to the equations
  std::vector<double> x;           // the start state
  std::vector<qr_int> vpos, lpos;  // each tray's vapour and liquid molar-flow positions
  std::string model = "COLUMN";

  // Position of variable k (1-based) in x.
  double& X(qr_int k) { return x[static_cast<std::size_t>(k - 1)]; }
  // The first cooling and heating duty variables.
  qr_int cooler_duty() const { return p0 + 2 * npres - 1; }
  qr_int heater_duty() const { return cooler_duty() + ncool; }
  // The reflux block's molar flow (0 without a reflux block).
  qr_int reflux() const { return top > 0 ? sf + 2 : 0; }

 private:
  std::vector<double> r1_, r2_, phi1_, phi2_, kv_;
  double dslot_ = 0, one_ = 1.0, dummy_ = 0;
  qr_logical fw_ = 0, no_ = 0;
  qr_int zero_ = 0, unit_ = 6;
};

// The column as the host's Newton solver sees it: its residuals, its Jacobian by derivative
// passes over the pattern p (which must outlive the system), and the variables its default
// specification string marks held.
host::NewtonSystem newton_system(ColumnModel& cm, const ColumnRowPattern& p);

}  // namespace qrorb::run
