// What the instances of the analyzer's slots share: the stream's components and composition
// from option words, the composition held as the instance's first variables (where the analyzer
// holds its stream's mole fractions), the property work arrays, and the twin's other active
// arrays zeroed for each call.
//
//   COMPONENTS=NPENTANE,NHEXANE   the stream's components (names or identifiers)
//   X=0.5,0.5                     their mole fractions (default: equal)
//   SPARSITY=0                    the sparsity-pattern code (GEN_OPT word 3); the slots with
//                                 fugacity rows take 0 or 3, or a code above 5 (taken as 3)
// Each slot's scalar words are read through the declarations of its reference (words()).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "kit/component_words.h"
#include "kit/declared_words.h"
#include "kit/instance.h"
#include "kit/reference.h"
#include "kit/thermo_defaults.h"
#include "qrorb/components.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {

class SlotInstance : public Instance {
 public:
  SlotInstance(const Config& c) : Instance(c) {
    const Options& o = c.options;
    ids_ = component_ids(o, "COMPONENTS");
    // Each component once: a repeat would give two composition variables of one label.
    for (std::size_t i = 0; i < ids_.size(); ++i)
      if (std::find(ids_.begin(), ids_.begin() + static_cast<std::ptrdiff_t>(i), ids_[i]) !=
          ids_.begin() + static_cast<std::ptrdiff_t>(i))
        throw OptionError("COMPONENTS: component " + std::to_string(i + 1) + " is given twice");
    nc_ = static_cast<Int>(ids_.size());
    x_ = o.has("X") ? o.reals("X") : std::vector<double>(ids_.size(), ids_.empty() ? 0.0 : 1.0 / nc_);
    if (x_.size() != ids_.size()) throw OptionError("X: one mole fraction per component");
    gen_.assign(64, 0);
    gen_[GEN_OPT_SPARSITY] = words().integer("SPARSITY");
    topt_ = internal_thermo_options(1, std::max<Int>(nc_, 1));
  }

  Sizes sizes() const override { return {nc_ + slot_.nvar, slot_.neq, slot_.nnz}; }
  std::vector<Int>* thermo_options() override { return &topt_; }
  bool has_pattern() const override { return true; }
  void start(std::vector<double>& x) override { std::copy(x_.begin(), x_.end(), x.begin()); }

 protected:
  // For the slots with fugacity rows (the Reid vapour pressure, the flash point): the codes 1, 2,
  // 4 and 5 leave derivatives those rows have out of their pattern, and a Jacobian on that pattern
  // takes the left-out derivatives into the entries it has. Such a slot takes the codes whose
  // pattern holds every derivative of its rows.
  void refuse_codes_leaving_derivatives_out() const {
    if (const Int code = gen_[GEN_OPT_SPARSITY]; code == 1 || code == 2 || code == 4 || code == 5)
      throw OptionError("SPARSITY: codes 1, 2, 4 and 5 leave derivatives of the rows out of the pattern (0 or 3)");
  }
  // The family's option words read through the declarations of its reference.
  DeclaredWords words() const { return DeclaredWords(config().options, find_reference(config().type)->words); }
  // The slot's first position, after the composition.
  Int slot_pos() const { return nc_ + 1; }
  // Labels of the composition: X(name).
  void composition_labels(std::vector<std::string>& l) const {
    for (Int i = 0; i < nc_; ++i) {
      std::string name(16, ' ');
      Int err = 0;
      KAV_COMPNAME(&one_, &ids_[static_cast<std::size_t>(i)], name.data(), &err, 16);
      name.erase(name.find_last_not_of(' ') + 1);
      l[static_cast<std::size_t>(i)] = "X(" + name + ")";
    }
  }
  // The entries a slot's pattern routine appends: as(rows, cols, nnz) with room to spare, so
  // that a count short of the entries shows as a difference, never as a write past the arrays.
  template <class As>
  Int collect(std::vector<std::pair<Int, Int>>& entries, As&& as) const {
    const auto cap = static_cast<std::size_t>(2 * std::max<Int>(slot_.nnz, 0) + 64);
    std::vector<Int> rows(cap), cols(cap);
    Int nnz = 0;
    as(rows.data(), cols.data(), nnz);
    entries.clear();
    for (std::size_t k = 0; k < static_cast<std::size_t>(std::min<Int>(nnz, static_cast<Int>(cap))); ++k)
      entries.emplace_back(rows[k], cols[k]);
    return 0;
  }
  // Property work arrays for lists of n components.
  void size_work(Int n) {
    const auto m = static_cast<std::size_t>(std::max<Int>(n, 1));
    res1_.assign(KAV_THERMO_RES_WORDS, 0.0), res2_ = res1_;
    phi1_.assign(m, 0.0), phi2_ = phi1_, kval_ = phi1_;
    dx_.assign(64, 0.0);
    nwork_ = n;
  }
  // The derivative arrays of the property work, zeroed for a call of width g_p.
  struct ZeroedWork {
    Int ld;
    std::vector<double> res1, res2, phi1, phi2, kval, xcomp;
  };
  ZeroedWork zeroed(Int g_p) const {
    const Int ld = std::max<Int>(g_p, 1);
    const auto m = static_cast<std::size_t>(std::max<Int>(nwork_, 1) * ld);
    const auto r = static_cast<std::size_t>(KAV_THERMO_RES_WORDS * ld);
    return {ld,
            std::vector<double>(r),
            std::vector<double>(r),
            std::vector<double>(m),
            std::vector<double>(m),
            std::vector<double>(m),
            {}};
  }
  Int work_lengths() const { return 2 * KAV_THERMO_RES_WORDS + 3 * std::max<Int>(nwork_, 1); }

  Sizes slot_;  // what the slot's NMZ adds
  Int nc_ = 0, nwork_ = 0;
  const Int one_ = 1;
  std::vector<Int> ids_, gen_, topt_;
  std::vector<double> x_, res1_, res2_, phi1_, phi2_, kval_, dx_;
};

}  // namespace qrorb::kit
