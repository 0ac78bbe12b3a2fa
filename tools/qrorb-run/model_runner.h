// The model statements of qrorb-run: instances of any model family of the kit, configured from
// their configuration files or option words, filled, checked, shared and solved together.
//
//   model TYPE NAME [FOLDER dir] [WORD=value ...]
//                         an instance of the family TYPE, from dir/NAME.CFG when the model has a
//                         reader (a relative folder is taken from the case's folder), with the
//                         option words given (kit/options.h: one value, a list "1,2", a table
//                         "1,2;3,4"); it becomes the current instance
//   model use NAME        makes an earlier instance the current one
//   model inlet J ...     inlet J (stream "INJ") of the current instance,
//   model outlet [J] ...  its outlet ("OUT", or "OUTJ"),
//   model stream NAME ... any stream by its name ("HOT.IN" ...): FLOW F T T P P COMP NAME Z ...
//                         [PHASE CODE], the molar enthalpy and volume from the property call at
//                         that state (default code: the stream's own phase, else 1); a stream of
//                         mixed phase (code 0, or one the model flashes) from an isothermal flash
//                         at that state, its phases' values weighted by their shares
//   model value LABEL V   one variable by its label
//   model close LABEL     sets the variable so that the row in which it weighs most vanishes
//   model run             sizes, the labelled layout, the pattern (the model's own, or probed at two
//                         perturbed states) beside NNZ, the residuals, the Jacobian against central
//                         differences with the host's column colouring, then the report, headed
//                         as at the start values until a solve has covered the instance
//   connect A.S B.T       stream S of instance A and stream T of instance B are one stream: each of
//                         B's variables becomes the same unknown as A's (B takes A's values)
//   share A.LABEL B.LABEL one variable of B is the same unknown as one of A
#pragma once

#include <string>
#include <vector>

#include "commands.h"
#include "kit/flowsheet.h"

namespace qrorb::run {

// The folder relative folders of a case are taken from.
void set_case_folder(const std::string& folder);

int model_command(Session& session, const Statement& st);
// What a statement that needs an instance says when there is none: that none was configured, or
// that the last model statement's configuration counted errors.
std::string no_model_text(const Session& session);
int connect_command(Session& session, const Statement& st);
int share_command(Session& session, const Statement& st);

// The pattern of an instance as the host finds it (its own pattern routine, else probed at two
// states perturbed away from x) with the host's column colouring; errors counted are added.
kit::Pattern host_pattern(kit::Instance& model, const std::vector<double>& x, kit::Int& errors);

}  // namespace qrorb::run
