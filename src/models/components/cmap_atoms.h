// The component mapper's atom-presence texts: for each outlet component "*" in characters 1 to 5
// for each of C, H, O, N, S present in it or in an inlet component mapped into it, and in
// character 6 the character whose code is their number; the union text likewise over all outlets.
#pragma once

#include "models/components/cmap_mapping.h"

namespace qrorb::components::cmap {

// Atom counts are five reals per component in list order. Does nothing unless CMAP_OPT word 6 is
// positive; then word 6 becomes the number of "*" over all outlet texts. Texts shorter than six
// characters take what fits.
void build_atom_flags(const Lists& lists, const ByOutlet& by_outlet, const double* in_atoms, const double* out_atoms,
                      char* texts, qr_len text_len, char* union_text, qr_len union_len, qr_int* cmap_opt);

}  // namespace qrorb::components::cmap
