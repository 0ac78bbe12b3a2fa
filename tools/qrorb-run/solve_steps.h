// What every "solve" statement shares: its FIX, BOUND, TOL, ITER and MODELS words (described in
// docs/case-files.md), the solver run with each iteration printed, and the texts of norms.
#pragma once

#include <string>
#include <vector>

#include "case_file.h"
#include "qrorb/host_solver.hpp"
#include "statement_words.h"

namespace qrorb::run::solving {

using run::fail;
using run::upper;

// The statement's FIX, BOUND, TOL and ITER words into the system and the options: the fixed
// flags are set afresh from the FIX words (labels of the system or positions).
void read_settings(const Statement& st, host::NewtonSystem& s, host::NewtonOptions& o);

// Solves from x, printing each iteration; on failure the statement fails with the solver's
// message, naming the variables that had no start value (unset: they started at 0), and x holds
// its start values again.
host::NewtonResult solve_printed(const Statement& st, const host::NewtonSystem& s, host::NewtonOptions& o,
                                 std::vector<double>& x, const std::vector<std::string>& unset = {});

// A scaled norm as printed: three digits, or its decade below 1e-8.
std::string norm_text(double v);
// The words that start a part of a solve statement: FIX, BOUND, TOL, ITER and MODELS.
bool is_keyword(const std::string& word);

}  // namespace qrorb::run::solving
