// The stream price model's instance. The model has no reader; the host passes counts, basis codes
// and component numbers, and keeps the two per-component tables in WKS_PLEX.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// streamprice_reference.cpp, printed by qrorb-run's "reference STREAMPRICE" and in docs/models/streamprice.md.
// The tables are laid out in WKS_PLEX with the host's allocator, and the instance points words
// 305 and 456 of WKS_IPOFF1 at them before each call (the host's tables for this instance).
// Variables are labelled COST<s>, FLOW<s>, PRICE<s>, Q<s>, R<s>, Y<s> and Z<s>_<i>, placed where
// the model's own layout puts them.
#include <algorithm>

#include "kit/declared_words.h"
#include "models/common/block_instance.h"
#include "models/economics/economics_twins.h"
#include "models/economics/streamprice_layout.h"
#include "qrorb/economics.h"
#include "qrorb/host_records.hpp"
#include "qrorb/wksmgr.h"

namespace qrorb::kit {

const Reference& streamprice_reference();

namespace {

class StreamPrice : public BlockInstance {
 public:
  explicit StreamPrice(const Config& c) : BlockInstance(c) {
    const Options& o = c.options;
    const DeclaredWords w(o, streamprice_reference().words);
    basis_ = w.has("BASIS") ? w.integers("BASIS") : std::vector<Int>{1};
    ns_ = static_cast<Int>(basis_.size());
    ncomp_ = w.has("NCOMP") ? w.integers("NCOMP") : std::vector<Int>(basis_.size(), 0);
    const auto rows = o.has("COMPS") ? o.integer_table("COMPS") : std::vector<std::vector<Int>>{};
    const Int nc = WKS_NCOMP[WKS_NCOMP_COMPONENTS];
    check_streams(rows, nc);
    Int width = 1;
    for (Int k : ncomp_) width = std::max(width, k);
    comps_.assign(static_cast<std::size_t>(ns_ * width), 0);
    for (Int s = 1; s <= static_cast<Int>(rows.size()); ++s) {
      const auto& row = rows[static_cast<std::size_t>(s - 1)];
      for (Int i = 1; i <= static_cast<Int>(row.size()) && i <= width; ++i)
        comps_[static_cast<std::size_t>((s - 1) + ns_ * (i - 1))] = row[static_cast<std::size_t>(i - 1)];
    }
    base1_ = lay_out(o, "TABLE1", nc, 1.0);
    base2_ = lay_out(o, "TABLE2", nc, 10.0);
    KAV_STREAMPRICENMZ(nullptr, &ns_, basis_.data(), &sizes_.nvar, &sizes_.neq, &sizes_.nnz, nullptr, ncomp_.data());
  }

  Sizes sizes() const override { return sizes_; }

  // A start for a host that gives no values: every variable 1, each composition's fractions 1/k
  // over its k components.
  void start(std::vector<double>& x) override {
    std::fill(x.begin(), x.end(), 1.0);
    economics::PriceLayout layout(ns_, basis_.data(), ncomp_.data());
    for (Int s = 1; s <= ns_; ++s) {
      const economics::PricedStream p = layout.next();
      for (Int i = 0; i < p.k && p.comp + i <= static_cast<Int>(x.size()); ++i)
        x[static_cast<std::size_t>(p.comp + i - 1)] = 1.0 / static_cast<double>(p.k);
    }
  }

  // Costs, flows and prices are in the user's flow and money units, which no option states; the
  // basis compositions are fractions.
  std::vector<LabelUnit> own_units() override { return {{"Z*", kDimensionless}, {"*", kUnitNotKnown}}; }

  std::vector<std::string> labels() override {
    Labels l(sizes_.nvar);
    economics::PriceLayout layout(ns_, basis_.data(), ncomp_.data());
    for (Int s = 1; s <= ns_; ++s) {
      const economics::PricedStream p = layout.next();
      const std::string k = std::to_string(s);
      l.set(p.cost, "COST" + k);
      l.set(p.flow, "FLOW" + k);
      l.set(p.price, "PRICE" + k);
      l.set(p.q, "Q" + k);
      l.set(p.r, "R" + k);
      l.set(p.y, "Y" + k);
      for (Int i = 1; i <= p.k; ++i) l.set(p.comp + i - 1, "Z" + k + "_" + std::to_string(i));
    }
    return l.done();
  }

  Int residuals(const double* x, double* f) override {
    point_tables();
    Int err = 0;
    const Int msg = message_unit();
    KAV_STREAMPRICERES(model(), x, f, &ns_, basis_.data(), nullptr, gen_.data(), nullptr, &msg, &err, ncomp_.data(),
                       comps_.data(), model_len());
    return err;
  }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    point_tables();
    Int err = 0;
    const Int msg = message_unit();
    G_KAV_STREAMPRICERES(&g_p, model(), x, gx, &ldx, f, gf, &ldf, &ns_, basis_.data(), nullptr, gen_.data(), nullptr,
                         &msg, &err, ncomp_.data(), comps_.data(), model_len());
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    point_tables();
    const Int msg = message_unit();
    Int err = 0;
    KAV_STREAMPRICEJAC(model(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                       &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, nullptr, &ns_, basis_.data(), nullptr,
                       gen_.data(), nullptr, &msg, &err, ncomp_.data(), comps_.data(), model_len());
    return err;
  }

 private:
  // The configuration's errors beyond each word's own values (codes 1 to 4, counts from 0): one
  // count and one row of components per stream; a stream has at most one composition variable per
  // loaded component (the count sizes a table); and the tables hold one value per loaded component,
  // so a composition variable of a table's basis (2 or 4) with a number outside them (or none
  // given, 0) would read another owner's words.
  void check_streams(const std::vector<std::vector<Int>>& rows, Int nc) const {
    if (ncomp_.size() != basis_.size()) throw OptionError("option NCOMP: one count per stream of BASIS");
    for (Int k : ncomp_)
      if (k > nc) throw OptionError("option NCOMP: counts from 0 to " + std::to_string(nc) + ", the components loaded");
    if (!rows.empty() && static_cast<Int>(rows.size()) != ns_)
      throw OptionError("option COMPS: one row per stream of BASIS");
    for (Int s = 1; s <= ns_; ++s) {
      const Int b = basis_[static_cast<std::size_t>(s - 1)];
      if (b != 2 && b != 4) continue;
      const Int k = ncomp_[static_cast<std::size_t>(s - 1)];
      for (Int i = 1; i <= k; ++i) {
        const auto& row = rows.empty() ? std::vector<Int>{} : rows[static_cast<std::size_t>(s - 1)];
        const Int id = i <= static_cast<Int>(row.size()) ? row[static_cast<std::size_t>(i - 1)] : 0;
        if (id < 1 || id > nc)
          throw OptionError("option COMPS: stream " + std::to_string(s) + " needs " + std::to_string(k) +
                            " component numbers from 1 to " + std::to_string(nc) + ", the components loaded");
      }
    }
  }

  // The table's values at WKS_PLEX words base + 1 .. base + nc; returns the base.
  static Int lay_out(const Options& o, const std::string& word, Int nc, double step) {
    std::vector<double> v;
    if (o.has(word)) {
      v = o.reals(word);
      if (static_cast<Int>(v.size()) != nc)
        throw OptionError("option " + word + ": one value for each of the " + std::to_string(nc) + " components");
    } else {
      for (Int c = 1; c <= nc; ++c) v.push_back(step * static_cast<double>(c));
    }
    const Int first = host::plex_reserve(std::max<Int>(nc, 1));
    if (first == 0) throw OptionError("the host has no room for the stream price tables");
    for (Int c = 1; c <= nc; ++c) WKS_PLEX[first + c - 2].r = v[static_cast<std::size_t>(c - 1)];
    return first - 1;
  }

  void point_tables() const {
    WKS_IPOFF1[STREAMPRICE_TABLE1_WORD] = base1_;
    WKS_IPOFF1[STREAMPRICE_TABLE2_WORD] = base2_;
  }

  Int ns_ = 1, base1_ = 0, base2_ = 0;
  std::vector<Int> basis_, ncomp_, comps_;
  Sizes sizes_;
};

}  // namespace

std::unique_ptr<Instance> make_streamprice(const Config& c, Int&) { return std::make_unique<StreamPrice>(c); }

}  // namespace qrorb::kit
