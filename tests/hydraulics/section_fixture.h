// What the hydraulics and humidity tests share: an instance of a harness configuration at its
// first state, solved by the host's Newton method with labels held, its variables by label, and
// the databank's molecular weights and the unit conversions the oracles need.
#pragma once

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"
#include "support/held_solve.h"
#include "support/instance_harness.h"

namespace qrorb::test::section {

// Solves the instance from x with the labels given held ("P*": every label beginning P); the
// instance comes back in m.
inline std::vector<double> solve(std::unique_ptr<kit::Instance>& m, std::vector<double> x,
                                 const std::vector<std::string>& held, bool& converged) {
  kit::Flowsheet sheet;
  kit::Member& member = sheet.add(std::move(m));
  member.x = x;
  converged = solve_held(sheet, member, held).outcome == host::NewtonOutcome::converged;
  m = std::move(member.instance);
  return member.x;
}

// Molecular weight of a databank component by identifier (data/components.csv, column 4).
inline double databank_mw(const std::string& id) {
  std::ifstream in(std::string(QRORB_SOURCE_DIR) + "/data/components.csv");
  for (std::string line; std::getline(in, line);) {
    std::stringstream ss(line);
    std::vector<std::string> cells;
    for (std::string c; std::getline(ss, c, ',');) cells.push_back(c);
    if (cells.size() > 3 && cells[0] == id) return std::stod(cells[3]);
  }
  return 0.0;
}

inline double kelvin(double f) { return (f + 459.67) / 1.8; }
inline constexpr double kPaPerPsi = 6894.757293168361;
// m3/mol into ft3/lbmol.
inline constexpr double kFt3LbmolPerM3Mol = 35.31466672148859 * 453.59237;

}  // namespace qrorb::test::section
