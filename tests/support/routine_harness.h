// The routine harness: one parameterised suite that checks a routine with a derivative twin (a
// service routine, or a block without an instance of its own) from outside, through its entry
// points, at each of its states; model instances join the instance harness
// (support/instance_harness.h). A routine joins with a factory and a data file:
//
//   QRORB_ROUTINE_HARNESS(Toy, toy_model, "framework/toy.states");
//
// The states file holds one state a line, "label x_1 x_2 ... x_nvar"; blank lines and lines
// starting with '#' are skipped. For each state the suite checks:
//   sizes      NMZ gives nvar (the state's length), equations and nonzeros;
//   pattern    written into sentinel-filled arrays: exactly the promised count, nothing past it,
//              every entry inside equations x variables, no entry twice;
//   residuals  RES writes every row of a NaN-filled vector and nothing past it; no error counted;
//   jacobian   JAC against central differences with the coloured direction map, with one
//              direction per variable, and with a work space that forces several passes; every
//              nonzero of the differences inside the pattern; no error counted at a perturbed point;
//   twin       values bit-identical with RES, derivatives against differences, rows beyond g_p_
//              untouched, and more than 100 directions stopped with nothing written.
// A model without a pattern is taken as dense; one without JAC is driven by the shared pass
// protocol over its twin (as a JAC entry point of a few lines would be).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/host_fixture.h"
#include "support/jacobian_checker.h"

namespace qrorb::test {

struct RoutineModel {
  using Int = std::int64_t;
  std::string name;
  Int other_active = 0;  // total length of the twin's other active arrays (for the work space)
  // Relative step of the central differences; a model whose property calls carry rounding well
  // above the default step's reach takes a wider one.
  double difference_step = 1e-6;
  // Relative tolerance of the derivatives against central differences; a model whose property
  // slopes are themselves one-sided differences states a wider one.
  double rtol = 1e-6;
  // NMZ: variables, equations, nonzeros.
  std::function<void(Int& nvar, Int& neq, Int& nnz)> sizes;
  // The pattern as a coordinate list: (rows[k], cols[k]) for k < count, 1-based.
  std::function<void(Int* rows, Int* cols, Int& count)> pattern;
  // RES.
  std::function<void(const double* x, double* f, Int& errors)> residuals;
  // JAC on a pattern in the host's layout (optional).
  std::function<void(const double* x, double* f, double* values, const JacobianPattern& p, double* work, Int work_len,
                     Int& errors)>
      jacobian;
  // The twin of RES: g_p_, (x, g_x, ld), (f, g_f, ld), errors.
  std::function<void(Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf,
                     Int& errors)>
      twin;
};

struct RoutineCase {
  std::string label;
  std::function<RoutineModel()> model;
  std::vector<double> x;
};

// The host a harness model runs in, made afresh: the records reset, the option system started,
// the components loaded and read by start-up.
void start_harness_host(const std::vector<std::string>& components);

// The states of a model's data file (relative to tests/), each with the model's factory.
std::vector<RoutineCase> routine_cases(const std::function<RoutineModel()>& model, const std::string& states_file);

// How gtest prints a state: its label.
void PrintTo(const RoutineCase& c, std::ostream* os);

std::string routine_case_name(const ::testing::TestParamInfo<RoutineCase>& info);

class RoutineHarness : public HostFixture, public ::testing::WithParamInterface<RoutineCase> {};

}  // namespace qrorb::test

#define QRORB_ROUTINE_HARNESS(Name, factory, states_file)                                           \
  using ::qrorb::test::RoutineHarness;                                                              \
  INSTANTIATE_TEST_SUITE_P(Name, RoutineHarness,                                                    \
                           ::testing::ValuesIn(::qrorb::test::routine_cases(factory, states_file)), \
                           ::qrorb::test::routine_case_name)
