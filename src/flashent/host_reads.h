// What the block's rows read, in one configuration, of the entrainment fractions it places and of
// the host's solid substream: a host that keeps the others in its layout names them free.
#pragma once

#include "flashent/outlet_terms.h"

namespace qrorb::flashent {

// Whether an outlet's rows read the fraction that entrainment word `word` (kEntLV, kEntWV, kEntSV,
// kEntVL, kEntWL) places for substream l. A fraction is left unread where the outlet rows act on
// no such entrainment (a phase carried whole elsewhere, outlet_modes()), where its phase has no
// slot in the case, where no salts exist to entrain, or for a substream without components.
bool fraction_read(const OutletShape& s, int word, qr_int l);

// What the rows read of the host's solid substream (s.nsol components, identifiers in column
// n + 1 of s.ids): its solid fraction (the fluid share of the clipped cases with a vapour and of
// the electrolyte cases with a liquid), its molar flow, enthalpy and molar volume (those
// electrolyte cases' product rows, or the outlet of the salt destination, -1 the liquid and -2
// the free water, when it exists), and the mole fraction of its component j (that outlet, where
// the component is a solid component of the first substream, unless it is the free-water outlet
// of a free-water index, whose first substream holds the water alone).
struct SolidReads {
  bool fraction = false, flows = false;
};
SolidReads solid_reads(const OutletShape& s);
bool solid_component_read(const OutletShape& s, qr_int j);

// Whether the phase rows read the feed's fraction of component i (from 1) of the first substream:
// not where the clipped cases with a vapour (the ones that scale the feed to its fluid) hold a
// component the solid takes out of both fluid phases; a host's solid block reads it there.
bool feed_fraction_read(const OutletShape& s, qr_int i);
// Whether the solid takes every component of the first substream in those cases: the phase rows
// then hold no equilibrium, and nothing reads the flash efficiency.
bool solid_takes_every_component(const OutletShape& s);

// Whether the block is the clipped form with a vapour (any case but liquid beside free water): the
// form whose fluid phases hold every component the solid names out of them.
bool clipped_vapour(const Config& c);

}  // namespace qrorb::flashent
