// The stream header's instance. Configured from its file NAME.CFG through its reader when a folder
// is given, otherwise from option words.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// svhdr_reference.cpp, printed by qrorb-run's "reference SVHDR" and in docs/models/svhdr.md.
// The model has no position routine: the host lays the block out from the counts, each material
// stream in the order of a SELVA stream of the flange's layout (FLOW form: component flows, flow,
// enthalpy, pressure and, at an outlet, temperature; FRACTION form: flow, temperature, pressure,
// enthalpy, molar volume, fractions), inlets first, then the information streams and the last
// variable, which its single row fixes at 1.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "kit/component_words.h"
#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/reference.h"
#include "kit/stream_tables.h"
#include "models/streams/flng_internal.h"
#include "models/streams/svhdr_internal.h"
#include "models/streams/svhdr_streams.h"
#include "qrorb/stream_header.h"

namespace qrorb::kit {

const Reference& stream_header_reference();

namespace {

namespace fl = streams::flange;

constexpr Int kSvhdrNopt = 64;
constexpr qr_len kNameLen = 16;

// One side's tables as the reader fills them: counts, names and one column of component indices
// per material stream.
struct Side {
  Int nmat = 0, ninfo = 0;
  std::vector<Int> nc, comps;
  std::string mat_names, info_names, info_types;
  Side(Int maxstr, Int maxnc)
      : nc(static_cast<std::size_t>(maxstr), 0),
        comps(static_cast<std::size_t>(maxstr * maxnc), 0),
        mat_names(static_cast<std::size_t>(maxstr * kNameLen), ' '),
        info_names(mat_names),
        info_types(mat_names) {}
};

class StreamHeader : public Instance {
 public:
  StreamHeader(const Config& c, Int& errors)
      : Instance(c),
        maxstr_(DeclaredWords(c.options, stream_header_reference().words).integer("MAXSTR")),
        maxnc_(DeclaredWords(c.options, stream_header_reference().words).integer("LDC")),
        in_(maxstr_, maxnc_),
        out_(maxstr_, maxnc_) {
    if (!c.folder.empty())
      read(c, errors);
    else
      configure(c.options, errors);
    KAV_SVHDRNMZ(&in_.nmat, &out_.nmat, in_.nc.data(), in_.comps.data(), out_.nc.data(), out_.comps.data(),
                 &in_.ninfo, &out_.ninfo, &stype_, gen_.data(), &maxnc_, &sizes_.nvar, &sizes_.neq, &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }
  std::optional<Sizes> reader_sizes() const override { return reader_; }

  // The block holds a SELVA model's streams (SI units) and its information streams, whose unit is
  // that model's and stated nowhere here.
  std::vector<LabelUnit> own_units() override {
    std::vector<LabelUnit> u = selva_stream_units("IN*.", stype_ > 0), out = selva_stream_units("OUT*.", stype_ > 0);
    u.insert(u.end(), out.begin(), out.end());
    u.insert(u.end(), {{"INFO_*", kUnitNotKnown}, {"UNITY", kDimensionless}});
    return u;
  }

  std::vector<std::string> labels() override {
    std::vector<std::string> l;
    const bool flow = stype_ > 0;
    auto material = [&](const Side& s, const std::string& side, bool outlet) {
      for (Int i = 1; i <= s.nmat; ++i) {
        const Int n = s.nc[static_cast<std::size_t>(i - 1)];
        const std::string p = side + std::to_string(i) + ".";
        const fl::Layout y = fl::layout(flow ? 1 : -1, n, false, 0, 0, 0);
        const Int base = flow ? y.s_comp : y.s_flow;
        const std::size_t first = l.size();
        l.resize(first + static_cast<std::size_t>(n + (flow ? (outlet ? 4 : 3) : 5)));
        auto set = [&](Int pos, const std::string& text) {
          const std::size_t at = first + static_cast<std::size_t>(pos - base);
          if (pos > 0 && at < l.size()) l[at] = p + text;
        };
        set(y.s_flow, "FLOW"), set(y.s_temp, "T"), set(y.s_pres, "P"), set(y.s_enth, "H"), set(y.s_mvol, "V");
        for (Int k = 0; k < n; ++k)
          set(y.s_comp + k, "X(" + component_name(s.comps[static_cast<std::size_t>((i - 1) * maxnc_ + k)]) + ")");
      }
    };
    material(in_, "IN", false);
    material(out_, "OUT", true);
    for (Int i = 1; i <= in_.ninfo; ++i) l.push_back("INFO_IN" + std::to_string(i));
    for (Int i = 1; i <= out_.ninfo; ++i) l.push_back("INFO_OUT" + std::to_string(i));
    l.push_back("UNITY");
    l.resize(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    fill_unnamed(l);
    return l;
  }

  // The header's streams are SELVA streams (SI units, component flows in the FLOW form), none of
  // the ORB streams a kit::Stream describes; and its block conserves nothing: no streams and no
  // balances are declared.
  Balances balances() override { return {}; }

  // The header only reserves the block of its SELVA model's streams: the rows that tie them are
  // that model's, and its own single row reads the last variable alone.
  std::vector<FreeVariable> free_variables() override {
    std::vector<FreeVariable> out;
    for (Int p = 1; p < sizes_.nvar; ++p)
      out.push_back({p, "a stream variable the header reserves for its model's rows"});
    return out;
  }

  Int residuals(const double* x, double* f) override {
    KAV_SVHDRRES(nullptr, x, f, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                 nullptr, &sizes_.nvar);
    return 0;
  }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    streams::header::unity_row_twin(g_p, x, gx, ldx, sizes_.nvar, f, gf, ldf);
    return 0;
  }

  // JAC writes the single value of (row 1, variable NVAR); it goes to that entry of the host's
  // pattern, and any other entry the pattern holds is 0.
  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double*, Int) override {
    residuals(x, f);
    double value = 0.0;
    KAV_SVHDRJAC(nullptr, nullptr, nullptr, &value);
    const auto entries = p.entries();
    for (std::size_t k = 0; k < entries.size(); ++k)
      values[k] = entries[k] == std::pair<Int, Int>{1, sizes_.nvar} ? value : 0.0;
    return 0;
  }

 private:
  void read(const Config& c, Int& errors) {
    std::string descr(80, ' '), rptfmt(8, ' '), cnames(32 * static_cast<std::size_t>(maxnc_), ' ');
    std::vector<Int> comps(static_cast<std::size_t>(maxnc_), 0);
    const Int nopt = kSvhdrNopt, extra = 0, unused = 0, msg = message_unit();
    Int nc = 0;
    Sizes r;
    KAV_SVHDRCFG(c.folder.data(), name().data(), descr.data(), &maxstr_, &unused, &in_.nmat, &out_.nmat, &in_.ninfo,
                 &out_.ninfo, in_.mat_names.data(), out_.mat_names.data(), in_.info_names.data(),
                 out_.info_names.data(), in_.info_types.data(), out_.info_types.data(), cnames.data(), &nc,
                 comps.data(), &maxnc_, in_.nc.data(), in_.comps.data(), out_.nc.data(), out_.comps.data(), &stype_,
                 rptfmt.data(), gen_.data(), &nopt, &r.nvar, &r.neq, &r.nnz, &extra, &msg, &errors,
                 static_cast<qr_len>(c.folder.size()), static_cast<qr_len>(name().size()), 80, kNameLen, kNameLen,
                 kNameLen, kNameLen, kNameLen, kNameLen, 32, 8);
    reader_ = r;
  }

  // The words fill the tables the reader fills, then run the reader's checks: a component given
  // twice in a stream's list, a stream without components and a header without streams count their
  // errors with its boxes.
  void configure(const Options& o, Int& errors) {
    const DeclaredWords w(o, stream_header_reference().words);
    // Each material stream's list as the reader resolves it (loaded components within LDC), and no
    // more streams than the tables hold: nothing is cut without a word. A component given twice is
    // the reader's check of a list it reads (below).
    auto side = [&](Side& s, const std::string& word) {
      if (!o.has(word)) return;
      const auto rows = component_rows(o, word);
      if (static_cast<Int>(rows.size()) > maxstr_)
        throw OptionError("option " + word + ": " + std::to_string(rows.size()) +
                          " material streams, and MAXSTR gives the tables room for " + std::to_string(maxstr_));
      s.nmat = static_cast<Int>(rows.size());
      for (Int i = 0; i < s.nmat; ++i) {
        const auto& row = rows[static_cast<std::size_t>(i)];
        refuse_list_beyond_room(word, row, maxnc_);
        s.nc[static_cast<std::size_t>(i)] = static_cast<Int>(row.size());
        std::copy(row.begin(), row.end(), s.comps.begin() + i * maxnc_);
      }
    };
    side(in_, "IN");
    side(out_, "OUT");
    // The information streams' names and kinds are held in tables of MAXSTR entries, as the reader
    // holds them.
    auto info = [&](Side& s, const std::string& word) {
      s.ninfo = w.integer(word);
      if (s.ninfo > maxstr_)
        throw OptionError("option " + word + ": " + std::to_string(s.ninfo) +
                          " information streams, and MAXSTR gives the tables room for " + std::to_string(maxstr_));
    };
    info(in_, "INFOIN");
    info(out_, "INFOOUT");
    stype_ = w.integer("STYPE");
    // Options have no list for the header as a whole: every stream states its own.
    const std::vector<Int> no_list(static_cast<std::size_t>(maxnc_), 0);
    const std::string& model = name();
    streams::ConfigReader r(model.data(), static_cast<qr_len>(model.size()), message_unit(), errors);
    // Each list's repeats as the reader boxes them in the lists it reads, inlets first, while no
    // error is counted.
    for (const Side* s : {&in_, &out_})
      for (Int i = 0; i < s->nmat; ++i) {
        const auto first = s->comps.begin() + i * maxnc_;
        const std::vector<Int> row(first, first + s->nc[static_cast<std::size_t>(i)]);
        if (errors == 0) r.repeats(component_name_fields(row).data(), 32, static_cast<Int>(row.size()), row.data());
      }
    namespace hd = streams::header;
    hd::check_streams(r, hd::SideTables{&in_.nmat, &in_.ninfo, in_.nc.data(), in_.comps.data()},
                      hd::SideTables{&out_.nmat, &out_.ninfo, out_.nc.data(), out_.comps.data()}, 0, no_list.data(),
                      maxstr_, maxnc_);
  }

  Int maxstr_, maxnc_, stype_ = 1;
  Side in_, out_;
  std::vector<Int> gen_ = std::vector<Int>(kSvhdrNopt, 0);
  Sizes sizes_;
  std::optional<Sizes> reader_;
};

}  // namespace

std::unique_ptr<Instance> make_stream_header(const Config& c, Int& errors) {
  return std::make_unique<StreamHeader>(c, errors);
}

}  // namespace qrorb::kit
