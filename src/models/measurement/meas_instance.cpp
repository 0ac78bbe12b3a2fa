// The measurement model's instance: its reader's file MODEL.CFG in the configuration's folder,
// and the pool of measurement slots it takes from.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// meas_reference.cpp, printed by qrorb-run's "reference MEAS" and in docs/models/meas.md.
// The per-measurement arrays and text tables hold C = P - U entries. Variables are labelled
// SOURCE (the selector, with several data sources), then per measurement j: M<j>.V<k> (source
// k's value), M<j>.CALC, M<j>.MODEL, M<j>.BIAS, M<j>.MULT, M<j>.WEIGHT, M<j>.ERROR.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/measurement_pool.h"
#include "kit/variable_units.h"
#include "models/measurement/meas_layout.h"
#include "models/measurement/measurement_twins.h"
#include "qrorb/measurement.h"

namespace qrorb::kit {

const Reference& meas_reference();

namespace {

constexpr qr_len kUnitLen = 16, kDescrLen = 40, kTagLen = 20, kTitleLen = 80, kFormatLen = 8;
constexpr Int kNopt = 64;

class Measurement : public Instance {
 public:
  Measurement(const Config& c, Int& errors) : Instance(c) {
    if (c.folder.empty()) throw OptionError("MEAS reads its configuration file: give its folder");
    const Options& o = c.options;
    MeasurementPool& shared = measurement_pool();
    // A pool of its own (POOL, at most 100000 slots, each allocated) with USED of them taken
    // (none by default), or the host's shared pool.
    const DeclaredWords w(o, meas_reference().words);
    const bool own = o.has("POOL");
    pool_ = own ? w.integer("POOL", shared.size) : shared.size;
    used_ = own ? w.integer("USED", 0) : shared.used;
    if (used_ > pool_) throw OptionError("option USED: at most POOL, " + std::to_string(pool_));
    const Int cap = std::max<Int>(pool_ - used_, 1);
    const auto n = static_cast<std::size_t>(cap);
    punit_.assign(n * kUnitLen, ' ');
    munit_ = punit_;
    descriptions_.assign(n * kDescrLen, ' ');
    tags_.assign(n * kTagLen, ' ');
    // As a host prepares them: unit numbers not looked up yet, the factors of no conversion.
    pidx_.assign(n, -999), midx_.assign(n, -999), we_.assign(n, 0);
    a_.assign(n, 1.0), b_.assign(n, 0.0);
    title_.assign(kTitleLen, ' ');
    rptfmt_.assign(kFormatLen, ' ');
    gen_.assign(kNopt, 0);
    const Int msg = message_unit(), nopt = kNopt, extra = 0;
    Sizes r;
    Int err = 0;
    KAV_MEASCFG(c.folder.data(), name().data(), title_.data(), &pool_, &used_, &nm_, &ns_, punit_.data(),
                munit_.data(), pidx_.data(), midx_.data(), a_.data(), b_.data(), descriptions_.data(), tags_.data(),
                &mp_, &pc_, we_.data(), rptfmt_.data(), gen_.data(), &nopt, &r.nvar, &r.neq, &r.nnz, &extra, &msg,
                &err, static_cast<qr_len>(c.folder.size()), static_cast<qr_len>(name().size()), kTitleLen, kUnitLen,
                kUnitLen, kDescrLen, kTagLen, kFormatLen);
    errors += err;
    if (err != 0) {
      nm_ = 0;  // nothing to lay out: the reader refused the file
      return;
    }
    if (!own) shared.used = used_;
    reader_ = r;
    KAV_MEASNMZ(&nm_, &ns_, &mp_, &pc_, we_.data(), &sizes_.nvar, &sizes_.neq, &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }
  std::optional<Sizes> reader_sizes() const override { return reader_; }

  // A start for a host that gives no values: data source 1, and every value, model value,
  // multiplier, weight and the rest at 1 (a multiplier away from 0, where the bias has no slope).
  void start(std::vector<double>& x) override { std::fill(x.begin(), x.end(), 1.0); }
  Int last_position() override {
    measurement::MeasCursor cursor(shape());
    for (Int j = 1; j <= nm_; ++j) cursor.next();
    return nm_ >= 1 ? cursor.last_position() : sizes_.nvar;
  }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    auto set = [&](Int pos, const std::string& text) {
      if (pos >= 1 && pos <= sizes_.nvar) l[static_cast<std::size_t>(pos - 1)] = text;
    };
    if (ns_ > 1) set(1, "SOURCE");
    measurement::MeasCursor cursor(shape());
    for (Int j = 1; j <= nm_; ++j) {
      const measurement::MeasBlock b = cursor.next();
      const std::string m = "M" + std::to_string(j) + ".";
      for (Int k = 1; k <= std::max<Int>(ns_, 0); ++k) set(b.first + k - 1, m + "V" + std::to_string(k));
      set(b.calc, m + "CALC"), set(b.model, m + "MODEL"), set(b.bias, m + "BIAS"), set(b.mult, m + "MULT");
      set(b.weight, m + "WEIGHT"), set(b.error, m + "ERROR");
    }
    fill_unnamed(l);
    return l;
  }

  // With several data sources the selector picks the source whose value the rows read: it enters
  // no row itself.
  std::vector<FreeVariable> free_variables() override {
    if (ns_ <= 1 || sizes_.nvar < 1) return {};
    return {{1, "the data-source selector: it picks the source the rows read, no row reads it"}};
  }

  // The rows' dependencies as the layout states them: the main row and the weighted-error row
  // read every source's value, since the selector can pick any of them. A structure probed at one
  // state would hold only the source picked there, and the Jacobian would lose the entries of the
  // source picked once the selector is moved.
  bool has_pattern() const override { return true; }
  Int pattern(std::vector<std::pair<Int, Int>>& entries) override {
    entries.clear();
    measurement::MeasCursor cursor(shape());
    for (Int j = 1; j <= nm_; ++j) {
      const measurement::MeasBlock b = cursor.next();
      const auto sources = [&](Int row) {
        for (Int k = 1; k <= ns_; ++k) entries.emplace_back(row, b.first + k - 1);
      };
      sources(b.main_row);
      for (Int v : {b.model, b.bias, b.mult})
        if (v > 0) entries.emplace_back(b.main_row, v);
      if (b.calc_row > 0)
        for (Int v : {b.calc, b.model}) entries.emplace_back(b.calc_row, v);
      if (b.error_row > 0) {
        sources(b.error_row);
        for (Int v : {b.model, b.weight, b.error}) entries.emplace_back(b.error_row, v);
      }
    }
    return 0;
  }

  // Source values, plant calculated value and bias in the measurement's plant units, the model
  // value in its model units (as the report names them); the weight and weighted error in what
  // the user's weight makes them.
  std::vector<LabelUnit> own_units() override {
    auto unit = [](const std::string& table, Int j) {
      std::string text = table.substr(static_cast<std::size_t>(j) * kUnitLen, kUnitLen);
      text.erase(text.find_last_not_of(' ') + 1);
      if (text.empty()) return kUnitNotKnown;
      const std::string shown = unit_display(text);
      return shown.empty() ? text : shown;
    };
    std::vector<LabelUnit> u = {{"SOURCE", kDimensionless}};
    for (Int j = 0; j < nm_; ++j) {
      const std::string m = "M" + std::to_string(j + 1) + ".", plant = unit(punit_, j);
      for (const auto& [what, shown] :
           {std::pair<const char*, std::string>{"V*", plant}, {"CALC", plant}, {"BIAS", plant}, {"MODEL", unit(munit_, j)},
            {"MULT", kDimensionless}, {"WEIGHT", kUnitNotKnown}, {"ERROR", kUnitNotKnown}})
        u.push_back({m + what, shown});
    }
    return u;
  }

  Int residuals(const double* x, double* f) override {
    const Int msg = message_unit();
    Int err = 0;
    KAV_MEASRES(name().data(), x, f, &nm_, &ns_, &mp_, &pc_, we_.data(), pidx_.data(), midx_.data(), a_.data(),
                b_.data(), gen_.data(), nullptr, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int msg = message_unit();
    Int err = 0;
    G_KAV_MEASRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, &nm_, &ns_, &mp_, &pc_, we_.data(), pidx_.data(),
                  midx_.data(), a_.data(), b_.data(), gen_.data(), nullptr, &msg, &err,
                  static_cast<qr_len>(name().size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Int msg = message_unit();
    Int err = 0;
    KAV_MEASJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &nm_, &ns_, &mp_, &pc_, we_.data(),
                pidx_.data(), midx_.data(), a_.data(), b_.data(), gen_.data(), nullptr, &msg, &err,
                static_cast<qr_len>(name().size()));
    return err;
  }

  Int report(const double* x, Int unit) override {
    KAV_MEASRPT(name().data(), title_.data(), x, &nm_, &ns_, descriptions_.data(), tags_.data(), punit_.data(),
                munit_.data(), &mp_, &pc_, we_.data(), rptfmt_.data(), nullptr, &unit, nullptr, nullptr,
                static_cast<qr_len>(name().size()), kTitleLen, kDescrLen, kTagLen, kUnitLen, kUnitLen);
    return 0;
  }

 private:
  measurement::MeasShape shape() const { return {nm_, ns_, mp_, pc_, we_.data()}; }

  Int pool_ = 0, used_ = 0, nm_ = 0, ns_ = 1, mp_ = 1, pc_ = 0;
  std::string punit_, munit_, descriptions_, tags_, title_, rptfmt_;
  std::vector<Int> pidx_, midx_, we_, gen_;
  std::vector<double> a_, b_;
  Sizes sizes_;
  std::optional<Sizes> reader_;
};

}  // namespace

std::unique_ptr<Instance> make_meas(const Config& c, Int& errors) { return std::make_unique<Measurement>(c, errors); }

}  // namespace qrorb::kit
