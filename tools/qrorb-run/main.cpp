// qrorb-run: the command-line host. Runs a case file through the library's entry points, as a
// host solver would, and prints what the library answers.
//
//   qrorb-run CASE
//
// Statements of a case (see tools/examples/):
//   set int|real|text NAME VALUE     a host setting ("ERR", "ITER", "MDL", "DDX" ...)
//   components NAME ...              the flowsheet's components, from the databank
//   convert VALUE FROM TO            a value converted between two units of measure
//   start                            library start-up (settings, initialisation file, components)
//   compload NAME                    a component name resolved to its index
//   streammw FLOW ...                molecular weight of a stream from its component flows
//   thermo CODE T P X... Y...        phase properties, fugacity coefficients and K-values of a state
//                                    (phase code, F, PSIA, first- and second-record compositions)
//   flash FLOW F T VALUE UNIT P VALUE UNIT COMP NAME Z ... [FREEWATER] [KFILE NAME] SPEC S
//                                    a stream flashed to its starting state, then its flash
//                                    block at that state: sizes, slot positions, residual norm
//                                    and its Jacobian (twin and hand-coded) against differences;
//                                    T and P in any unit of the
//                                    registry, S one of ISOTHERMAL, BUBBLE, DEW (temperature at P)
//                                    or VFRAC, VOLUME (m3/kmol), ENTHALPY (kJ/kmol), ENTROPY
//                                    (kJ/kmol K) followed by its value and T or P, the one adjusted
//   solve FIX NAME ... [BOUND NAME LOW HIGH] ... [TOL VALUE] [ITER COUNT]
//                                    the flash block of the last flash statement (from the state
//                                    it solved) or the model instances of the model and
//                                    column statements (from the case's values) solved by the host's
//                                    Newton solver, the variables after FIX (labels "NAME.LABEL"
//                                    of a model instance, one or several, or positions)
//                                    held besides those each instance's own specification holds:
//                                    each iteration, the solved state or each model's report, and
//                                    its balances checked from fresh property calls
//   model TYPE NAME FOLDER dir ...  a model instance configured, filled and checked; the model
//                                    statements are described in model_runner.h
//   pool MEAS SIZE                   the host's pool of measurement slots that the measurement
//                                    instances after it take their slots from, none used yet
//   column trays|feed|vdraw|ldraw|pumparound|coolers|heaters|pressures|effa|effb|effc|profile ...
//   column evaluate                  a distillation column described tray by tray, then made a
//                                    COLUMN instance, checked at its profiles' state and solved
//                                    like the model instances (see column_command.h)
// A number is a whole word: integers within the 64-bit range, reals finite and within range. A
// statement the host cannot understand ends the run with a message naming its line (status 2).
// Messages of the library go to standard output unless a setting binds their unit elsewhere.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>

#include "case_file.h"
#include "commands.h"
#include "model_runner.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qrorb-run CASE\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "qrorb-run: cannot open " << argv[1] << "\n";
    return 2;
  }
  try {
    const auto statements = qrorb::run::read_case(in);
    qrorb::run::Session session;
    qrorb::run::set_case_folder(std::filesystem::path(argv[1]).parent_path().string());
    int errors = 0;
    for (const auto& st : statements) errors += qrorb::run::execute(session, st);
    std::cout << "errors counted: " << errors << "\n";
    return errors == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "qrorb-run: " << argv[1] << ": " << e.what() << "\n";
    return 2;
  }
}
