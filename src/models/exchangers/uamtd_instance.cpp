// The UA exchanger's instance, configured from its file <name>.CFG through its reader; one option
// word, what a host writes after reading.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// uamtd_reference.cpp, printed by qrorb-run's "reference UAMTD" and in docs/models/uamtd.md.
// The exchanger has no streams and keeps no balance (temperatures only). Labels: the
// temperatures, approaches, MTD, U, FT, area and duty, then the kettle-bundle block as KB.* from
// its own positions; or the radiant section's quantities.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/reference.h"
#include "models/exchangers/uamtd_internal.h"
#include "qrorb/amax.h"
#include "qrorb/option_words.h"
#include "qrorb/uamtd.h"

namespace qrorb::kit {

const Reference& uamtd_reference();

namespace {

constexpr Int kNopt = 100;
constexpr qr_len kDescrLen = 80, kFormatLen = 16;

const std::vector<std::string> kMtdLabels{"HOT_IN.T", "HOT_OUT.T", "COLD_IN.T", "COLD_OUT.T",
                                          "DT_LEFT",  "DT_RIGHT",  "MTD",       "U"};
const std::vector<std::string> kRadiantLabels{"BRIDGEWALL.T",  "BRIDGEWALL.DT", "FLUE_GAS.T",     "FLUE_GAS.K2",
                                              "FLUE_GAS.K4",   "PROCESS_IN.T",  "PROCESS_OUT.T",  "PROCESS_IN.W",
                                              "PROCESS_OUT.W", "PROCESS_AVG.T", "PROCESS_WAVG.T", "TUBE_SURFACE.T",
                                              "TUBE_FRONT.T",  "TUBE_FRONT.K2", "TUBE_FRONT.K4",  "TUBE_WALL_FACTOR"};
const std::vector<std::string> kRadiantTail{"MALDISTRIBUTION", "EXCHANGE_FACTOR", "COLD_PLANE_EFF",
                                            "COLD_PLANE_AREA", "CONVECTIVE_U",    "TUBE_AREA",
                                            "Q_RADIANT",       "Q_CONVECTIVE",    "Q_TOTAL"};

class Uamtd : public Instance {
 public:
  Uamtd(const Config& c, Int& errors) : Instance(c) {
    if (c.folder.empty()) throw OptionError("a UA exchanger is configured from its file: give its folder");
    const bool ft = DeclaredWords(c.options, uamtd_reference().words).flag("FT");
    descr_.assign(kDescrLen, ' ');
    rptfmt_.assign(kFormatLen, ' ');
    gen_.assign(kNopt, 0);
    const Int nopt = kNopt, unused = 0, msg = message_unit();
    KAV_UAMTDCFG(c.folder.data(), name().data(), descr_.data(), &flow_, &method_, rptfmt_.data(), &d_, &e_,
                 gen_.data(), &nopt, &max_area_, &source_, &area_method_, &orientation_, &n_, &reader_.nvar,
                 &reader_.neq, &reader_.nnz, &unused, &msg, &errors, static_cast<qr_len>(c.folder.size()),
                 static_cast<qr_len>(name().size()), kDescrLen, kFormatLen);
    if (errors != 0 && reader_.nvar < 0) reader_ = Sizes{};
    sizes_ = reader_;
    if (ft && reader_.nvar > 0) {
      // What the host adds when it writes word 29 after the reader.
      gen_[GEN_OPT_CLIPPED] = 1;
      const bool radiant = method_ == exchangers::uamtd::kRadiant;
      sizes_.nvar += radiant ? 1 : 2;
      sizes_.neq += radiant ? 0 : 1;
      sizes_.nnz += radiant ? 1 : 3;
    }
  }

  Sizes sizes() const override { return sizes_; }
  // With word 29 written after the reader, the reader's sizes are not the instance's.
  std::optional<Sizes> reader_sizes() const override {
    if (gen_[GEN_OPT_CLIPPED] == 1) return std::nullopt;
    return reader_;
  }

  // The model's internal units: duties MM Btu/h, U per ft2 and F, areas ft2; the radiant
  // section's K2 and K4 are (T in K / 100) squared and to the fourth.
  std::vector<LabelUnit> own_units() override {
    const std::string t = quantity_units().temp, d = kDimensionless, u = "Btu/h ft2 " + t;
    return {{"*.T", t},        {"DT_*", t},          {"MTD", t},          {"*.DT", t},
            {"U", u},          {"FT_U", u},          {"CONVECTIVE_U", u}, {"FT", d},
            {"AREA", "ft2"},   {"*_AREA", "ft2"},    {"KB.AT", "ft2"}, {"KB.AC", "ft2"}, {"KB.AU", "ft2"},    {"Q_*", "MM Btu/h"},
            {"*.K2", "(K/100)2"}, {"*.K4", "(K/100)4"}, {"*.W", d},        {"*_FACTOR", d},
            {"MALDISTRIBUTION", d}, {"COLD_PLANE_EFF", d}, {"KB.AERATION", d}, {"TUBE_WALL_OFFSET", t},
            // The bundles' levels and their biases are readings in percent, SPAN the length of
            // one percent ((LTOP - LBOT) x SPAN is the bundle's diameter or length D, in ft);
            // relative levels are fractions.
            {"KB.H*", d}, {"KB.L*", "%"}, {"KB.B*", "%"}, {"KB.SPAN", "ft/%"},
            {"KB.D", "ft"}};
  }

  std::vector<std::string> labels() override {
    const bool ft = gen_[GEN_OPT_CLIPPED] == 1;
    std::vector<std::string> l;
    if (method_ == exchangers::uamtd::kRadiant) {
      l = kRadiantLabels;
      if (ft) l.push_back("TUBE_WALL_OFFSET");
      l.insert(l.end(), kRadiantTail.begin(), kRadiantTail.end());
    } else {
      l = kMtdLabels;
      if (ft) l.insert(l.end(), {"FT", "FT_U"});
      l.insert(l.end(), {"AREA", "Q_DUTY"});
      if (exchangers::uamtd::has_block(args()) && exchangers::amax::valid_count(n_)) block_labels(l, ft);
    }
    l.resize(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    fill_unnamed(l);
    return l;
  }

  // A rating a host starts from: a kettle reboiler's temperatures (F), U and areas, its bundles'
  // levels half way up each bundle; or a fired heater's radiant section. Each dependent value is
  // near what its row gives, so that a solve holding the inputs starts on the right branch.
  void start(std::vector<double>& x) override {
    const std::map<std::string, double> values = {
        {"HOT_IN.T", 350.0},      {"HOT_OUT.T", 330.0},       {"COLD_IN.T", 250.0},      {"COLD_OUT.T", 290.0},
        {"DT_LEFT", 60.0},        {"DT_RIGHT", 80.0},         {"MTD", 70.0},             {"U", 120.0},
        {"FT", 1.0},              {"FT_U", 120.0},            {"AREA", 500.0},           {"Q_DUTY", 4.2},
        {"KB.AT", 1000.0},        {"KB.AC", 500.0},           {"KB.AU", 500.0},          {"KB.AERATION", 1.1},
        {"KB.D", 3.2},            {"KB.LTOP", 90.0},          {"KB.LBOT", 10.0},         {"KB.SPAN", 0.04},
        {"BRIDGEWALL.T", 1600.0}, {"BRIDGEWALL.DT", -50.0},   {"FLUE_GAS.T", 1550.0},    {"FLUE_GAS.K2", 120.0},
        {"FLUE_GAS.K4", 15000.0}, {"PROCESS_IN.T", 600.0},    {"PROCESS_OUT.T", 750.0},  {"PROCESS_IN.W", 1.0},
        {"PROCESS_OUT.W", 1.0},   {"PROCESS_AVG.T", 675.0},   {"PROCESS_WAVG.T", 675.0}, {"TUBE_SURFACE.T", 700.0},
        {"TUBE_FRONT.T", 750.0},  {"TUBE_FRONT.K2", 45.0},    {"TUBE_FRONT.K4", 2000.0}, {"TUBE_WALL_FACTOR", 1.05},
        {"TUBE_WALL_OFFSET", 0.0}, {"MALDISTRIBUTION", 1.1},  {"EXCHANGE_FACTOR", 0.6},  {"COLD_PLANE_EFF", 0.95},
        {"COLD_PLANE_AREA", 2000.0}, {"CONVECTIVE_U", 2.0},   {"TUBE_AREA", 3000.0},     {"Q_RADIANT", 20.0},
        {"Q_CONVECTIVE", 5.0},    {"Q_TOTAL", 25.0}};
    const std::vector<std::string> l = labels();
    // Bundle k's level 5 percent below the one before, from 60: a relative level of about a half.
    auto level = [](const std::string& digits) { return 65.0 - 5.0 * std::stod(digits); };
    for (std::size_t i = 0; i < l.size() && i < x.size(); ++i) {
      const std::string& a = l[i];
      if (const auto v = values.find(a); v != values.end())
        x[i] = v->second;
      else if (a.rfind("KB.L", 0) == 0)
        x[i] = level(a.substr(4));
      else if (a.rfind("KB.H", 0) == 0)
        x[i] = 0.5;
      else if (a.rfind("KB.B", 0) == 0 && a.size() == 6)
        x[i] = level(a.substr(4, 1)) - level(a.substr(5, 1));
    }
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    const Int unused = 0, msg = message_unit();
    KAV_UAMTDRES(name().data(), x, f, &flow_, &method_, &max_area_, &area_method_, &source_, &orientation_, &n_, &d_,
                 &e_, gen_.data(), &unused, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    Int err = 0;
    const Int unused = 0, msg = message_unit();
    G_KAV_UAMTDRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, &flow_, &method_, &max_area_, &area_method_,
                   &source_, &orientation_, &n_, &d_, &e_, gen_.data(), &unused, &msg, &err,
                   static_cast<qr_len>(name().size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    Int err = 0;
    const Int unused = 0, msg = message_unit();
    KAV_UAMTDJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                 &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &flow_, &method_, &max_area_, &area_method_,
                 &source_, &orientation_, &n_, &d_, &e_, gen_.data(), &unused, &msg, &err,
                 static_cast<qr_len>(name().size()));
    return err;
  }

  Int report(const double* x, Int unit) override {
    Int err = 0;
    const Int unused = 0;
    KAV_UAMTDRPT(name().data(), descr_.data(), x, &method_, rptfmt_.data(), &max_area_, &orientation_, &n_,
                 gen_.data(), &unused, &unit, &unused, &err, static_cast<qr_len>(name().size()), kDescrLen,
                 kFormatLen);
    return err;
  }

  // Heat flows from the hot side to the cold one: at each end the hot stream is the warmer (a
  // cold outlet above the hot inlet is a temperature cross no exchanger reaches), so both terminal
  // differences, the mean difference and the duty are not negative. The mean's cube-root form
  // meets its row with a negative terminal difference as well. On the countercurrent mean FT
  // corrects for the arrangement and lies within 0 to 1, as the two-side exchanger's does: no
  // arrangement beats counterflow. On the cocurrent mean, the least of any arrangement, a factor
  // above 1 is one some arrangement reaches (a negative one makes the duty so). The radiant
  // section has no such differences.
  std::vector<Limit> limits() override {
    std::vector<Limit> out = Instance::limits();
    if (method_ == exchangers::uamtd::kRadiant) return out;
    const Int k = gen_[GEN_OPT_CLIPPED] == 1 ? 1 : 0;
    for (Int pos : {Int{5}, Int{6}})
      out.push_back(
          {pos, 0.0, HUGE_VAL, "the hot side is the warmer at each end: a terminal difference is not negative"});
    out.push_back({7, 0.0, HUGE_VAL, "the hot side is the warmer on average: the mean difference is not negative"});
    if (k == 1 && flow_ != exchangers::uamtd::kCocurrent)
      out.push_back({9, 0.0, 1.0, "a correction factor of the countercurrent mean lies between 0 and 1"});
    out.push_back(
        {10 + 2 * k, 0.0, HUGE_VAL, "heat flows from the hot side to the cold side: the duty is not negative"});
    return out;
  }

 private:
  exchangers::uamtd::Args args() const {
    return exchangers::uamtd::args_of(&flow_, &method_, &max_area_, &area_method_, &source_, &orientation_, &n_, &d_,
                                      &e_, gen_.data());
  }

  // The kettle-bundle block's labels at the positions its own routine gives.
  void block_labels(std::vector<std::string>& l, bool ft) const {
    const Int s = exchangers::uamtd::block_start(ft), unused = 0;
    Int p[12] = {};
    KAV_AMAXIDX(&s, &n_, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8], &p[9], &p[10], &p[11],
                &unused);
    l.resize(static_cast<std::size_t>(std::max<Int>(p[11], 0)));
    const auto at = [&](Int pos, std::string label) { l[static_cast<std::size_t>(pos - 1)] = "KB." + label; };
    const char* scalars[] = {"AT", "AC", "AU", "AERATION", "D", "LTOP", "LBOT", "SPAN"};
    for (int k = 0; k < 8; ++k) at(p[k], scalars[k]);
    Int pair = 0;
    for (Int i = 1; i <= n_; ++i) {
      at(p[8] + i - 1, "L" + std::to_string(i));
      at(p[9] + i - 1, "H" + std::to_string(i));
      for (Int j = i + 1; j <= n_; ++j) at(p[10] + pair++, "B" + std::to_string(i) + std::to_string(j));
    }
  }

  std::string descr_, rptfmt_;
  std::vector<Int> gen_;
  Int flow_ = 1, method_ = 1, max_area_ = 0, source_ = 1, area_method_ = 1, orientation_ = 1, n_ = 1;
  double d_ = 0.0, e_ = 0.0;
  Sizes reader_{-1, -1, -1}, sizes_{};
};

}  // namespace

std::unique_ptr<Instance> make_uamtd(const Config& c, Int& errors) { return std::make_unique<Uamtd>(c, errors); }

}  // namespace qrorb::kit
