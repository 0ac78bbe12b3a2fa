// The property-set block's instance: one block of KAV_PROPSETNMZ, KAV_PROPSETAS, KAV_PROPSETRES
// and G_KAV_PROPSETRES on a stream whose composition, temperature, pressure and flow are the
// instance's first variables. Besides its own option words it takes
// COMPONENTS, X and SPARSITY (slot_instance.h).
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// propset_reference.cpp, printed by qrorb-run's "reference PROPSET" and in docs/models/propset.md.
// Labels: X(name), then T, P, FLOW, then the values: the property's name for a block without a
// set, else SET(1) .. SET(n). The block counts one evaluation per value (its five counts 1, 0,
// 0, 0, 0). There is no JAC of the block's own: the shared pass driver runs the twin.
#include <algorithm>
#include <cstring>
#include <string>

#include "kit/families.h"
#include "models/common/property_set_words.h"
#include "models/common/slot_instance.h"
#include "qrorb/propset.h"
#include "qrorb/user_props.h"
#include "qrorb/wksmgr.h"

namespace qrorb::kit {
namespace {

constexpr double kNotGivenInSizes = 1e35;  // what the sizes and pattern routines test for

class PropertySetBlock : public SlotInstance {
 public:
  PropertySetBlock(const Config& c, Int&) : SlotInstance(c) {
    const Options& o = c.options;
    set_ = o.text("SET", "");
    psname_ = padded(set_, 16, "SET");
    property_ = o.text("PROPERTY", "");
    if (set_.empty() && property_.empty()) throw OptionError("SET or PROPERTY: the block evaluates one of them");
    // A set's rows take their dependencies from PROPERTY's flags: without it the library counts the
    // blank name at every pattern and Jacobian, and the rows would depend on nothing.
    if (property_.empty())
      throw OptionError("PROPERTY: a set's rows take the dependencies of a property; name one with SET");
    prname_ = property_words(property_, "PROPERTY");
    require_known_property(property_, prname_, "PROPERTY");
    if (!set_.empty()) require_known_set(set_, psname_, "SET");
    const DeclaredWords w = words();
    given_t_ = w.has("TSET"), given_p_ = w.has("PSET");
    tset_ = w.real("TSET", kNotGivenInSizes), pset_ = w.real("PSET", kNotGivenInSizes);
    phase_ = w.integer("PHASE");
    // A property without a set is taken in this phase; the library counts any other code.
    if (set_.empty() && (phase_ < 1 || phase_ > 6)) throw OptionError("PHASE: 1 vapour, 2 to 6 liquid");
    basis_ = padded(o.text("BASIS", "MOLE"), 8, "BASIS");
    ptval_ = w.real("PTVAL");
    t0_ = w.real("T"), p0_ = w.real("P"), f0_ = w.real("FLOW");
    slot_.nvar = 3;  // T, P and FLOW; the block adds its values, rows and entries
    const Int nset = 1;
    KAV_PROPSETNMZ(&nset, kCounts, psname_.data(), prname_.data(), &tset_, &pset_, &nc_, ids_.data(), &slot_.nvar,
                   &slot_.neq, &slot_.nnz);
  }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(sizes().nvar));
    composition_labels(l);
    l[static_cast<std::size_t>(tpos() - 1)] = "T";
    l[static_cast<std::size_t>(ppos() - 1)] = "P";
    l[static_cast<std::size_t>(fpos() - 1)] = "FLOW";
    const Int n = sizes().nvar - vpos() + 1;
    for (Int k = 0; k < n; ++k)
      l[static_cast<std::size_t>(vpos() + k - 1)] = set_.empty() ? property_
                                                                 : set_ + "(" + std::to_string(k + 1) + ")";
    return l;
  }

  // T in K and P in Pa, the units of the property library; the flow is handed on as it stands.
  std::vector<LabelUnit> own_units() override {
    std::vector<LabelUnit> u = {{"X(*)", kDimensionless}, {"T", "K"}, {"P", "Pa"}, {"FLOW", kUnitNotKnown}};
    const Int n = sizes().nvar - vpos() + 1;
    const std::vector<std::string> values = set_.empty() ? std::vector<std::string>{user_property_unit(property_)}
                                                         : user_set_units(set_, n);
    for (Int k = 0; k < n && k < static_cast<Int>(values.size()); ++k)
      u.push_back({set_.empty() ? property_ : set_ + "(" + std::to_string(k + 1) + ")", values[static_cast<std::size_t>(k)]});
    return u;
  }

  Int pattern(std::vector<std::pair<Int, Int>>& entries) override {
    Int pserr = 0;
    collect(entries, [&](Int* rows, Int* cols, Int& nnz) {
      Int vpos = this->vpos(), row = 0;
      const Int unused = 0, active = 1, t = tpos(), p = ppos(), x = 1, f = fpos();
      KAV_PROPSETAS(&unused, &nc_, ids_.data(), &t, &p, &x, &f, &active, psname_.data(), prname_.data(), &tset_,
                    &pset_, &vpos, &row, &nnz, cols, rows, &unused, &unused, &pserr);
    });
    return pserr;
  }

  Int residuals(const double* x, double* f) override {
    Int pserr = 0, nval = 0;
    const Int irow = 1;
    const double tset = residual_tset(), pset = residual_pset();
    KAV_PROPSETRES(f, &irow, x + vpos() - 1, x + tpos() - 1, x + ppos() - 1, &nc_, ids_.data(), x, psname_.data(),
                   prname_.data(), basis_.data(), &tset, &pset, &phase_, nullptr, nullptr, nullptr, nullptr, nullptr,
                   &ptval_, x + fpos() - 1, topt_.data(), &nval, nullptr, nullptr, nullptr, &pserr);
    return pserr;
  }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    Int pserr = 0, nval = 0;
    const Int irow = 1, unused = 0;
    const double tset = residual_tset(), pset = residual_pset();
    auto seeds = [&](Int pos) { return gx + (pos - 1) * ldx; };
    // The composition is the instance's first variables: its seeds are theirs.
    G_KAV_PROPSETRES(&g_p, f, gf, &ldf, &irow, x + vpos() - 1, seeds(vpos()), &ldx, x + tpos() - 1, seeds(tpos()),
                     &unused, x + ppos() - 1, seeds(ppos()), &unused, &nc_, ids_.data(), x, gx, &ldx, psname_.data(),
                     prname_.data(), basis_.data(), &tset, &pset, &phase_, nullptr, nullptr, nullptr, nullptr,
                     nullptr, &ptval_, x + fpos() - 1, seeds(fpos()), &unused, topt_.data(), &nval, nullptr, nullptr,
                     nullptr, &pserr);
    return pserr;
  }

  // The stream quantities no row reads: those the property does not depend on (the library's
  // dependency words, as the pattern reads them), the temperature and pressure where the block
  // gives its own, and all of them when the block has no value.
  std::vector<FreeVariable> free_variables() override {
    Int tdep = 0, pdep = 0, xdep = 0, fdep = 0, err = 0;
    std::string name = prname_;
    TFU_CALUP1(name.data(), &tdep, &pdep, &xdep, &fdep, &err);
    const bool rows = sizes().neq > 0;
    std::vector<FreeVariable> out;
    auto unread = [&](Int pos, bool read, const std::string& why) {
      if (!rows)
        out.push_back({pos, "the block has no value here: it has no row"});
      else if (!read)
        out.push_back({pos, why});
    };
    for (Int i = 1; i <= nc_; ++i) unread(i, (xdep & 1) != 0, "the property does not depend on the composition");
    unread(tpos(), (tdep & 1) != 0 && !given_t_,
           given_t_ ? "the block evaluates at its own temperature (TSET)"
                    : "the property does not depend on temperature");
    unread(ppos(), (pdep & 1) != 0 && !given_p_,
           given_p_ ? "the block evaluates at its own pressure (PSET)" : "the property does not depend on pressure");
    unread(fpos(), (fdep & 1) != 0, "the property does not depend on the stream's flow");
    return out;
  }

  void start(std::vector<double>& x) override {
    SlotInstance::start(x);
    x[static_cast<std::size_t>(tpos() - 1)] = t0_;
    x[static_cast<std::size_t>(ppos() - 1)] = p0_;
    x[static_cast<std::size_t>(fpos() - 1)] = f0_;
  }

 private:
  static constexpr Int kCounts[5] = {1, 0, 0, 0, 0};
  Int tpos() const { return slot_pos(); }
  Int ppos() const { return slot_pos() + 1; }
  Int fpos() const { return slot_pos() + 2; }
  Int vpos() const { return slot_pos() + 3; }
  // The residual routine tests for the host's own not-given value.
  double residual_tset() const { return given_t_ ? tset_ : WKS_RGLOB[0]; }
  double residual_pset() const { return given_p_ ? pset_ : WKS_RGLOB[0]; }

  std::string set_, property_, psname_, prname_, basis_;
  bool given_t_ = false, given_p_ = false;
  double tset_ = 0, pset_ = 0, ptval_ = 0, t0_ = 0, p0_ = 0, f0_ = 0;
  Int phase_ = 2;
};

}  // namespace

std::unique_ptr<Instance> make_propset(const Config& c, Int& errors) {
  return std::make_unique<PropertySetBlock>(c, errors);
}

}  // namespace qrorb::kit
