// What the instances of the stream models share: the host's stream tables (component counts and
// identifiers per substream and stream, column by column), the property work space of their
// residual and Jacobian calls, the component names of labels, and the labels of the
// flash-with-entrainment block's variables.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/instance.h"
#include "kit/options.h"

namespace qrorb::flashent {
struct Config;
}

namespace qrorb::kit {

// NCOMP (rows NSS + 1, one column per stream) and IDS (LDC identifiers per substream, NSS + 1
// substreams per stream) as a host lays them out for a model.
struct StreamTables {
  Int nss = 1, ldc = 0, columns = 0;
  std::vector<Int> ncomp, ids;

  StreamTables() = default;
  StreamTables(Int nss, Int ldc, Int columns);
  Int& count(Int k, Int j) { return ncomp[static_cast<std::size_t>((j - 1) * (nss + 1) + (k - 1))]; }
  Int count(Int k, Int j) const { return ncomp[static_cast<std::size_t>((j - 1) * (nss + 1) + (k - 1))]; }
  Int* list(Int k, Int j) { return &ids[static_cast<std::size_t>((j - 1) * (nss + 1) * ldc + (k - 1) * ldc)]; }
  const Int* list(Int k, Int j) const {
    return &ids[static_cast<std::size_t>((j - 1) * (nss + 1) * ldc + (k - 1) * ldc)];
  }
  // Sets substream k of stream j to the identifiers given.
  void set(Int k, Int j, const std::vector<Int>& ids);
  std::vector<Int> of(Int k, Int j) const;
};

// The stream-class record of substreams by name and type ({"MIXED", 1}, {"CISOLID", 2}) laid out
// in the host's records; 0 for the plain class of one "MIXED" substream.
Int stream_class(const std::vector<std::string>& substreams);

// Marks each stream whose substream the class at ssrec (nss substreams) names other than "MIXED"
// (Stream::single_phase_substream), as the rows read the class; a stream numbered beyond the
// class's substreams (a solid block's) is left as it is.
void mark_single_phase_substreams(std::vector<Stream>& streams, Int ssrec, Int nss);

// The phase (Stream::phase) substream k of the class at ssrec takes in a stream of that phase: the
// stream's own for the class's "MIXED" substream, wherever the class names it (a class may name a
// solid first); `other` for any other substream, which its rows and a host call at -4 whatever it
// says.
Int phase_of_substream(Int ssrec, Int k, Int phase, Int other);

// The derivative arrays of that work space for a twin's pass: ld values per element.
struct PropertyDerivatives {
  std::vector<double> rec[3], phi[3], kval, chem;
};

// The records, fugacity coefficients and K values of a stream model's property calls, the
// derivative slot and the chemistry scratch.
struct PropertyWork {
  std::vector<double> rec[3], phi[3], kval, dslot, chem;
  void size_work(Int lthres, Int ldc, Int lchem);
  PropertyDerivatives derivatives(Int ld) const;
};

// A PropertyWork's arrays in the order the stream models' residual routines take them, and with
// the derivative arrays d (PropertyDerivatives, ld words a value) after each one their twins take
// with derivatives. For use inside a member of a class deriving from PropertyWork.
#define QRORB_PROPERTY_WORK                                                                              \
  rec[0].data(), rec[1].data(), rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), \
      dslot.data(), chem.data()
#define QRORB_PROPERTY_TWIN_WORK(d, ld)                                                                           \
  rec[0].data(), (d).rec[0].data(), &(ld), rec[1].data(), (d).rec[1].data(), &(ld), rec[2].data(),                \
      (d).rec[2].data(), &(ld), phi[0].data(), (d).phi[0].data(), &(ld), phi[1].data(), (d).phi[1].data(), &(ld), \
      phi[2].data(), (d).phi[2].data(), &(ld), kval.data(), (d).kval.data(), &(ld), dslot.data(), chem.data(),    \
      (d).chem.data(), &(ld)

// A unit's number in the registry by its name (0 when the registry has none such).
Int unit_index(const std::string& name);
// The unit the option word names: its number in the registry; a name the registry does not know
// is refused by the word (OptionError).
Int named_unit(const Options& o, const std::string& word, const std::string& fallback);

// A blank-padded text field set to text, cut to the field's length.
void put_text(std::string& field, const std::string& text);

// A component's name, without trailing blanks.
std::string component_name(Int id);

// Labels position pos (1-based) with text unless it has a label already.
void set_label(std::vector<std::string>& labels, Int pos, const std::string& text);

// The labels of a stream's variables, prefix "IN1." etc.: FLOW, T, P, H, V and X(<component>)
// (X(<component>#<place in the list>) for a component the list gives again).
void label_stream(std::vector<std::string>& labels, const Stream& s);
// The same with a prefix of the model's own ("IN.MIXED." ...).
void label_stream(std::vector<std::string>& labels, const Stream& s, const std::string& prefix);

// The labels of the flash-with-entrainment block that `place` (the instance's positions routine)
// places last: its phase slots ("FLASH.VTEMP", "FLASH.LCOMP(2)" ...), fractions, slacks and
// entrainment fractions, each on a variable the block placed under that name (at most nc values
// of a vector). A case writes only the words of FLASHENT_IDX it owns, so the record is cleared
// before `place` runs: the other words would still name the variables of whichever instance
// placed a block before.
//
// A block of several substreams lays out phase-slot blocks for substreams 2 .. n besides (inside
// its slots, or after the flash block's variables in the standard formulation): with `further`
// they are named too, "FLASH.V/2.T", "FLASH.L/2.X(<component>)" ..., from the block's
// configuration as its positions routine reads it (flashent::configure on the arguments that
// placed it) and each substream's component identifiers (lists[k - 1] for substream k).
struct FurtherSubstreams {
  const flashent::Config* config = nullptr;
  const std::vector<std::vector<Int>>* lists = nullptr;
};
void label_flash_block(std::vector<std::string>& labels, Int nc, const std::function<void()>& place,
                       const FurtherSubstreams& further = {});

}  // namespace qrorb::kit
