// Named property requests on a phase holding ions or salts. Ions and salts stay out of the
// Peng-Robinson cubic: the cubic is evaluated on the ion-free composition x' (the other
// components renormalised), each ion adds its ideal dilute terms (H = dHf + Cp (T - T0),
// V = its partial molar volume at infinite dilution) and each salt its solid terms
// (H = dHf + Cp (T - T0), V = MW / density), mixed by mole fraction. In a liquid, water's
// fugacity coefficient is multiplied by a_w x'_w / x_w from the activity model, so that the
// lowering of its vapour pressure follows that model.
//
// The ions and salts are non-volatile: in a phase where a component of the cubic is present
// their fugacity coefficients are 0, with every slope 0, so that they carry no fugacity into
// another phase (a K-value of 0) and a brine's call reports no error.
//
// Viscosity, conductivity and surface tension are those of the cubic's components at x'.
// Quantities the model does not define for such a phase are returned as NaN (the caller reports
// them as not computed): the entropy, and, when every mole number present is an ion's or a
// salt's, everything but the volume and enthalpy.
#pragma once

#include <cstddef>
#include <vector>

#include "props/request.h"
#include "qrorb/export.h"

namespace qrorb::props {

// Activity terms of n components (ln gamma on the mole-fraction scale, see qrorb/electrolyte.h)
// at T (K) and the fractions x; counts non-finite terms in errors; returns the osmotic coefficient.
double activity_terms(double t, const double* x, std::size_t n, const qr_int* ids, double* out, qr_int& errors);

// True when a component of the mixture is an ion or a salt of the electrolyte model.
bool holds_electrolytes(const Mixture& mix);

// As evaluate_names (request.h), for a mixture that holds ions or salts; ids are the host's
// identifiers of the mixture's components.
void evaluate_electrolyte_names(const Mixture& mix, const qr_int* ids, double t, double p,
                                const std::vector<double>& n, Root which, const std::vector<NameSpec>& names,
                                std::vector<std::vector<double>>& values, EvalFlags& flags);

}  // namespace qrorb::props
