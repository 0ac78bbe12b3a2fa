#include "thermo/phase_request.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "qrorb/props.h"
#include "qrorb/runtime.h"
#include "qrorb/wkalloc.h"
#include "qrorb/wksmgr.h"
#include "thermo/user_property_call.h"

namespace qrorb::thermo {
namespace {

constexpr std::size_t kNameLen = 32;
constexpr std::size_t kMaxNames = 40;

// A request list of names as the property system takes them; cleared lists keep their storage.
class NameList {
 public:
  void clear() {
    text_.clear();
    count_ = 0;
  }
  void add(std::string_view name, std::string_view suffix = {}) {
    text_.append(name).append(suffix).append(kNameLen - name.size() - suffix.size(), ' ');
    ++count_;
  }
  std::int64_t count() const { return count_; }
  const char* data() const { return text_.data(); }

 private:
  std::string text_;
  std::int64_t count_ = 0;
};

// The seeds of a column's compositions, kept as a sparse list. Entry j of the column,
// x_j = |c_j| / total over the range (c_j the composition at packed position j), moves with c_j
// by sign(c_j) (delta_jk - x_k) / total; a value with mole-number derivatives dn_j therefore
// moves by sum_j (dn_j - mean) sign(c_j) dc_j / total with mean = sum_j x_j dn_j (the column sums
// to one, so the normalisation needs no other correction). The list holds each non-zero seed of
// the range as (j, direction, sign(c_j) seed / total): a chain costs the range plus the seeds,
// not the range times the width.
struct ColumnSeeds {
  struct Entry {
    std::size_t j;
    int dir;
    double coef;
  };
  std::vector<Entry> entries;
  std::size_t first = 0, last = 0;  // the range, packed positions from 0, last excluded
};

// The non-zero seeds of the request's temperature and pressure, as (direction, seed).
struct StateSeeds {
  std::vector<std::pair<int, double>> t, p;
};

// Buffers of the requests, kept across calls: a warmed-up request allocates nothing.
struct RequestBuffers {
  NameList names;
  std::string letters;  // phase letters, one blank-padded field each
  std::vector<double> x, results, cv_x, cv_result;
  std::vector<std::int64_t> positions;
  std::vector<ColumnSeeds> seeds;  // one per phase, never shrunk
  StateSeeds state;
};

RequestBuffers& request_buffers() {
  static RequestBuffers b;
  return b;
}

// One CALPRP call on the packed composition matrix x and the phase letters of `letters`;
// returns the error code.
std::int64_t calprp(double tk, double pa, const Packed& packed, const double* x, std::int64_t nphase,
                    const NameList& names, const std::string& letters, double* results, std::int64_t nresults,
                    std::vector<std::int64_t>& positions) {
  const qr_int four = 4, one = 1, nnames = names.count();
  positions.assign(static_cast<std::size_t>(std::max<std::int64_t>(1, nnames * nphase)), 0);
  qr_int ierr = 0;
  TFMAIN_CALPRP(&tk, &pa, x, &nphase, &packed.count, packed.ids, packed.desc, &four, &one, names.data(), &nnames,
                letters.data(), &nphase, results, &nresults, positions.data(), &ierr, static_cast<qr_len>(kNameLen),
                static_cast<qr_len>(kNameLen));
  return ierr;
}

// The packed composition matrix (count rows, one column per phase) and the phase letters.
void stage_column(const Packed& packed, std::size_t p, const std::vector<double>& x, char letter, RequestBuffers& b) {
  const auto n = static_cast<std::size_t>(packed.count);
  if (p == 0) b.letters.clear();
  b.x.resize(std::max<std::size_t>(1, n * (p + 1)), 0.0);
  for (std::size_t j = 0; j < n; ++j) b.x[p * n + j] = x[j];
  b.letters.append(1, letter).append(kNameLen - 1, ' ');
}

template <class S>
void stage_phases(const Packed& packed, std::span<const PhaseColumn<S>> phases, RequestBuffers& b) {
  b.x.assign(1, 0.0);
  b.letters.clear();
  for (std::size_t p = 0; p < phases.size(); ++p) stage_column(packed, p, phases[p].x, phases[p].letter, b);
}

// Clears the values of one phase, keeping the storage of its fugacity coefficients: each value
// is zeroed in place rather than rebuilt and copied.
template <class S>
void reset(PhaseValues<S>& v) {
  for (S* q : {&v.volume, &v.enthalpy, &v.entropy, &v.cp, &v.cv, &v.viscosity, &v.conductivity}) *q = 0.0;
}

// The reply buffer of the derivative requests: a slice of the host's work array, taken once and
// grown when a request needs more (a local buffer when the work array has no room).
class ReplySlice {
 public:
  double* get(std::int64_t n) {
    if (n > size_) {
      if (position_ != 0) WKA_DFREE(&position_);
      const qr_int want = std::max<std::int64_t>(n, size_ == 0 ? 200 : n);
      position_ = WKA_DMALLOC(&want);
      size_ = position_ != 0 ? want : 0;
    }
    if (position_ != 0) return &WKS_PLEX[position_ - 1].r;
    fallback_.assign(static_cast<std::size_t>(n), 0.0);
    return fallback_.data();
  }

 private:
  qr_int position_ = 0;
  std::int64_t size_ = 0;
  std::vector<double> fallback_;
};

ReplySlice& reply_slice() {
  static ReplySlice s;
  return s;
}

// Cv = Cp + T (dV/dT)^2 / (dV/dP) at constant composition.
double cv_from_slopes(double tk, double dhdt, double dvdt, double dvdp) {
  return dvdp != 0.0 ? dhdt + tk * (dvdt * dvdt) / dvdp : dhdt;
}

void report_error(std::int64_t code) {
  const std::string line = " Error return from CALPRP, KERR = " + std::to_string(code);
  qrorb_rt_write_line(6, line.data(), static_cast<qr_len>(line.size()));
}

// Which kinds of direction the seeds of a request touch.
struct Seeded {
  bool t = false, p = false, n = false;
};

// The non-zero seeds of a column's compositions (see ColumnSeeds). A range of one entry, or a
// column held at 1, never moves.
template <class S>
void gather_seeds(const PhaseColumn<S>& col, ColumnSeeds& out) {
  const ColumnSource<S>& s = col.source;
  out.entries.clear();
  out.first = s.first >= 1 ? static_cast<std::size_t>(s.first - 1) : 0;
  out.last = s.last >= s.first ? static_cast<std::size_t>(s.last) : out.first;
  if (s.total == 0.0 || s.comp == nullptr || out.last - out.first < 2) return;
  const int w = S::width();
  for (std::size_t j = out.first; j < out.last; ++j) {
    const S& c = s.comp[s.pos[j] - 1];
    const bool negative = c.v < 0.0;
    for (int i = 0; i < w; ++i)
      if (c.d[i] != 0.0) out.entries.push_back({j, i, (negative ? -c.d[i] : c.d[i]) / s.total});
  }
}

template <class W>
void gather_seeds(const ad::Basic<W>& tk, const ad::Basic<W>& pa, StateSeeds& out) {
  out.t.clear();
  out.p.clear();
  const int w = W::get();
  for (int i = 0; i < w; ++i) {
    if (tk.d[i] != 0.0) out.t.emplace_back(i, tk.d[i]);
    if (pa.d[i] != 0.0) out.p.emplace_back(i, pa.d[i]);
  }
}

// The value with its directional derivatives: dT, dP and dn_j parts from the property system's
// derivative names, the dn_j parts chained through the column's normalisation onto the seeds
// of the compositions.
struct Chain {
  const StateSeeds& state;
  const std::vector<double>& x;
  const ColumnSeeds& seeds;
  double tk, pa;  // the values of the state
  template <class S>
  void into(S& r, double v, double dt, double dp, const double* dn, std::size_t stride) const {
    r.v = v;
    r.zero();
    for (const auto& [i, seed] : state.t) r.d[i] = dt * seed;
    for (const auto& [i, seed] : state.p) r.d[i] += dp * seed;
    if (dn == nullptr || seeds.entries.empty()) return;
    double mean = 0.0;
    for (std::size_t j = seeds.first; j < seeds.last; ++j) mean += x[j] * dn[j * stride];
    for (const ColumnSeeds::Entry& e : seeds.entries) r.d[e.dir] += (dn[e.j * stride] - mean) * e.coef;
  }
};

// Position list reader: the values of name k of phase p start at results[start - 1].
struct Reply {
  const double* results;
  const std::vector<std::int64_t>& positions;
  std::int64_t nnames;
  std::int64_t nresults;
  const double* at(std::size_t p, std::int64_t k) const {
    if (k < 0) return nullptr;
    const std::int64_t s = positions[p * static_cast<std::size_t>(nnames) + static_cast<std::size_t>(k)];
    return s >= 1 && s <= nresults ? results + (s - 1) : nullptr;
  }
  double value(std::size_t p, std::int64_t k, std::size_t i = 0) const {
    const double* v = at(p, k);
    return v != nullptr ? v[i] : 0.0;
  }
};

}  // namespace

template <class W>
bool seeded(const ad::Basic<W>& x) {
  const int w = W::get();
  for (int i = 0; i < w; ++i)
    if (x.d[i] != 0.0) return true;
  return false;
}

double evaluate_tension(const double& tk, const double& pa, const Packed& packed, const PhaseColumn<double>& column) {
  RequestBuffers& buf = request_buffers();
  buf.names.clear();
  buf.names.add("SIGMAMX");
  buf.x.assign(1, 0.0);
  stage_column(packed, 0, column.x, 'L', buf);
  double result = 0.0;
  calprp(tk, pa, packed, buf.x.data(), 1, buf.names, buf.letters, &result, 1, buf.positions);
  return result;
}

namespace {

// Names of one value and its derivatives as the seeds need them; returns the index of the value.
struct Planned {
  std::int64_t value = -1, dt = -1, dp = -1, dn = -1;
};

Planned plan_cp(NameList& names, const Seeded& s, std::int64_t ncomp, std::int64_t& total) {
  Planned p;
  p.value = names.count();
  names.add("HMX.DT");
  total += 1;
  if (s.t) {
    p.dt = names.count();
    names.add("HMX.DT2");
    total += 1;
  }
  if (s.p) {
    p.dp = names.count();
    names.add("HMX.DPDT");
    total += 1;
  }
  if (s.n) {
    p.dn = names.count();
    names.add("HMX.DNDT");
    total += ncomp;
  }
  return p;
}

// The .DT, .DP and .DN names (as the seeds need them) of a value already in the list at `value`.
Planned plan_slopes(NameList& names, std::string_view base, std::int64_t value, const Seeded& s,
                    std::int64_t per_value, std::int64_t ncomp, std::int64_t& total) {
  Planned p;
  p.value = value;
  if (s.t) {
    p.dt = names.count();
    names.add(base, ".DT");
    total += per_value;
  }
  if (s.p) {
    p.dp = names.count();
    names.add(base, ".DP");
    total += per_value;
  }
  if (s.n) {
    p.dn = names.count();
    names.add(base, ".DN");
    total += per_value * ncomp;
  }
  return p;
}

// Value i of a planned name (of nvalues per value) with its derivatives; the mole-number
// derivatives stay in the reply.
void read_slope(const Reply& r, std::size_t ph, const Planned& pl, std::size_t i, std::size_t nvalues, Slope& q) {
  q.v = r.value(ph, pl.value, i);
  q.t = r.value(ph, pl.dt, i);
  q.p = r.value(ph, pl.dp, i);
  const double* dn = r.at(ph, pl.dn);
  q.n = dn != nullptr ? dn + i : nullptr;
  q.stride = nvalues;
}

Planned plan(NameList& names, std::string_view base, const Seeded& s, std::int64_t per_value, std::int64_t ncomp,
             std::int64_t& total) {
  const std::int64_t value = names.count();
  names.add(base);
  total += per_value;
  return plan_slopes(names, base, value, s, per_value, ncomp, total);
}

// Value i of a planned name (of nvalues per value) with its derivatives, into out.
template <class S>
void read_reply(const Reply& r, const Chain& c, std::size_t ph, const Planned& p, S& out, std::size_t i = 0,
                std::size_t nvalues = 1) {
  const double* dn = r.at(ph, p.dn);
  c.into(out, r.value(ph, p.value, i), r.value(ph, p.dt, i), r.value(ph, p.dp, i), dn != nullptr ? dn + i : nullptr,
         nvalues);
}

std::int64_t request_with_flags(double tk, double pa, const Packed& packed, std::int64_t nphase,
                                const NameList& names, const RequestBuffers& buf, double* results, std::int64_t nres,
                                std::vector<std::int64_t>& positions) {
  if (names.count() > static_cast<std::int64_t>(kMaxNames)) {
    for (const std::string& line : {std::string(" Requesting too many props in g_kav_athermo"),
                                    " Request: " + std::to_string(names.count()), std::string(" Max:     40")})
      qrorb_rt_write_line(6, line.data(), static_cast<qr_len>(line.size()));
  }
  TFMAIN_IGSAVE[1] = 2;
  const std::int64_t code = calprp(tk, pa, packed, buf.x.data(), nphase, names, buf.letters, results, nres,
                                   positions);
  TFMAIN_IGSAVE[1] = 0;
  if (code != 0) report_error(code);
  return code;
}

// Cv of one phase (value given) with its derivatives, from the property system's user property.
template <class S>
void cv_of(const Chain& c, const Packed& packed, char letter, double cv, S& out) {
  const auto n = static_cast<std::size_t>(packed.count);
  RequestBuffers& buf = request_buffers();
  std::vector<double>&x = buf.cv_x, &result = buf.cv_result;
  x.assign(std::max<std::size_t>(1, n), 0.0);
  result.assign(n + 3, 0.0);
  for (std::size_t j = 0; j < n; ++j) x[j] = c.x[j];
  user_cv(c.tk, c.pa, x.data(), packed.count, packed.ids, packed.desc, letter == 'V' ? 1 : 2, result.data());
  c.into(out, cv, result[1], result[2], result.data() + 3, 1);
}

// The names of a derivative request and where each value and slope sits among them. A call
// with the same seeded kinds, wants and component count as the one before reuses its plan.
struct DerivativePlan {
  Seeded s;
  Wants wants;
  std::int64_t nc = -1;
  NameList names;
  Planned vol, h, en, phi, cp, vol_slopes, mu, kt;
  std::int64_t per_phase = 0;

  bool same(const Seeded& s2, const Wants& w2, std::int64_t nc2) const {
    return nc == nc2 && s.t == s2.t && s.p == s2.p && s.n == s2.n && wants.enthalpy == w2.enthalpy &&
           wants.entropy == w2.entropy && wants.fugacity == w2.fugacity && wants.heat_capacity == w2.heat_capacity &&
           wants.viscosity == w2.viscosity && wants.conductivity == w2.conductivity;
  }
  void build(const Seeded& s2, const Wants& w2, std::int64_t nc2) {
    s = s2, wants = w2, nc = nc2;
    names.clear();
    per_phase = 0;
    vol = plan(names, "VMX", s, 1, nc, per_phase);
    h = wants.enthalpy ? plan(names, "HMX", s, 1, nc, per_phase) : Planned{};
    en = wants.entropy ? plan(names, "SMX", s, 1, nc, per_phase) : Planned{};
    phi = wants.fugacity ? plan(names, "PHIMX", s, nc, nc, per_phase) : Planned{};
    cp = wants.heat_capacity ? plan_cp(names, s, nc, per_phase) : Planned{};
    vol_slopes = Planned{};
    if (wants.heat_capacity) {
      vol_slopes.dt = names.count();
      names.add("VMX.DT");
      vol_slopes.dp = names.count();
      names.add("VMX.DP");
      per_phase += 2;
    }
    mu = wants.viscosity ? plan(names, "MUMX", s, 1, nc, per_phase) : Planned{};
    kt = wants.conductivity ? plan(names, "KMX", s, 1, nc, per_phase) : Planned{};
  }
};

const DerivativePlan& derivative_plan(const Seeded& s, const Wants& wants, std::int64_t nc) {
  static DerivativePlan kept;
  if (!kept.same(s, wants, nc)) kept.build(s, wants, nc);
  return kept;
}

}  // namespace

template <class W>
void evaluate_phases(const ad::Basic<W>& tk, const ad::Basic<W>& pa, const Packed& packed,
                     std::span<const PhaseColumn<ad::Basic<W>>> phases, const Wants& wants,
                     std::vector<PhaseValues<ad::Basic<W>>>& out) {
  RequestBuffers& buf = request_buffers();
  gather_seeds(tk, pa, buf.state);
  Seeded s;
  s.t = !buf.state.t.empty();
  s.p = !buf.state.p.empty();
  if (buf.seeds.size() < phases.size()) buf.seeds.resize(phases.size());
  for (std::size_t p = 0; p < phases.size(); ++p) {
    gather_seeds(phases[p], buf.seeds[p]);
    s.n = s.n || !buf.seeds[p].entries.empty();
  }
  const std::int64_t nc = packed.count;
  const DerivativePlan& plan = derivative_plan(s, wants, nc);
  const NameList& names = plan.names;
  const std::int64_t per_phase = plan.per_phase;
  const Planned &vol = plan.vol, &h = plan.h, &en = plan.en, &phi = plan.phi, &cp = plan.cp,
                &vol_slopes = plan.vol_slopes, &mu = plan.mu, &kt = plan.kt;
  // Cv's value comes from the slopes of the request, as in the value form; its derivatives need
  // the property system's Cv pass, run only when something is seeded.
  const bool cv_pass = s.t || s.p || s.n;
  const auto nphase = static_cast<std::int64_t>(phases.size());
  const std::int64_t nres = std::max<std::int64_t>(1, per_phase * nphase);
  double* results = reply_slice().get(nres);
  stage_phases(packed, phases, buf);
  request_with_flags(tk.v, pa.v, packed, nphase, names, buf, results, nres, buf.positions);

  const Reply reply{results, buf.positions, names.count(), nres};
  out.resize(phases.size());
  for (std::size_t p = 0; p < phases.size(); ++p) {
    const Chain chain{buf.state, phases[p].x, buf.seeds[p], tk.v, pa.v};
    PhaseValues<ad::Basic<W>>& v = out[p];
    reset(v);
    read_reply(reply, chain, p, vol, v.volume);
    if (wants.enthalpy) read_reply(reply, chain, p, h, v.enthalpy);
    if (wants.entropy) read_reply(reply, chain, p, en, v.entropy);
    if (wants.fugacity) {
      v.phi.resize(static_cast<std::size_t>(nc));
      for (std::size_t i = 0; i < v.phi.size(); ++i)
        read_reply(reply, chain, p, phi, v.phi[i], i, static_cast<std::size_t>(nc));
    }
    if (wants.heat_capacity) {
      read_reply(reply, chain, p, cp, v.cp);
      const double cv = cv_from_slopes(tk.v, v.cp.v, reply.value(p, vol_slopes.dt), reply.value(p, vol_slopes.dp));
      if (cv_pass)
        cv_of(chain, packed, phases[p].letter, cv, v.cv);
      else
        v.cv = cv;
    }
    if (wants.viscosity) read_reply(reply, chain, p, mu, v.viscosity);
    if (wants.conductivity) read_reply(reply, chain, p, kt, v.conductivity);
  }
}

template <class W>
ad::Basic<W> evaluate_tension(const ad::Basic<W>& tk, const ad::Basic<W>& pa, const Packed& packed,
                              const PhaseColumn<ad::Basic<W>>& column) {
  RequestBuffers& buf = request_buffers();
  if (buf.seeds.empty()) buf.seeds.resize(1);
  ColumnSeeds& seeds = buf.seeds[0];
  gather_seeds(column, seeds);
  gather_seeds(tk, pa, buf.state);
  Seeded s;
  s.t = !buf.state.t.empty();
  s.p = !buf.state.p.empty();
  s.n = !seeds.entries.empty();
  NameList& names = buf.names;
  names.clear();
  std::int64_t total = 0;
  const Planned sig = plan(names, "SIGMAMX", s, 1, packed.count, total);
  double* results = reply_slice().get(total);
  buf.x.assign(1, 0.0);
  stage_column(packed, 0, column.x, 'L', buf);
  request_with_flags(tk.v, pa.v, packed, 1, names, buf, results, total, buf.positions);
  const Reply reply{results, buf.positions, names.count(), total};
  ad::Basic<W> out;
  read_reply(reply, Chain{buf.state, column.x, seeds, tk.v, pa.v}, 0, sig, out);
  return out;
}

void evaluate_phases(const double& tk, const double& pa, const Packed& packed,
                     std::span<const PhaseColumn<double>> phases, const Wants& wants,
                     std::vector<PhaseValues<double>>& out, std::vector<PhaseSlopes>* slopes) {
  RequestBuffers& buf = request_buffers();
  NameList& names = buf.names;
  names.clear();
  const std::int64_t nc = packed.count;
  std::int64_t per_phase = 0;
  auto add = [&](std::string_view name, std::int64_t count) {
    names.add(name);
    per_phase += count;
    return names.count() - 1;
  };
  const std::int64_t vol = add("VMX", 1);
  const std::int64_t h = wants.enthalpy ? add("HMX", 1) : -1;
  const std::int64_t en = wants.entropy ? add("SMX", 1) : -1;
  const std::int64_t phi = wants.fugacity ? add("PHIMX", nc) : -1;
  std::int64_t heat = -1;
  if (wants.heat_capacity) {
    heat = add("HMX.DT", 1);
    add("VMX.DT", 1);
    add("VMX.DP", 1);
  }
  const std::int64_t mu = wants.viscosity ? add("MUMX", 1) : -1;
  const std::int64_t kt = wants.conductivity ? add("KMX", 1) : -1;
  // The derivative names of the slopes, after the values: they leave the values as they are.
  const Seeded all{true, true, true};
  Planned vol_d, h_d, phi_d;
  if (slopes != nullptr) {
    vol_d = plan_slopes(names, "VMX", vol, all, 1, nc, per_phase);
    if (wants.enthalpy) h_d = plan_slopes(names, "HMX", h, all, 1, nc, per_phase);
    if (wants.fugacity) phi_d = plan_slopes(names, "PHIMX", phi, all, nc, nc, per_phase);
  }
  const auto nphase = static_cast<std::int64_t>(phases.size());
  const std::int64_t nres = std::max<std::int64_t>(1, per_phase * nphase);
  std::vector<double>& results = buf.results;
  results.assign(static_cast<std::size_t>(nres), 0.0);
  stage_phases(packed, phases, buf);
  calprp(tk, pa, packed, buf.x.data(), nphase, names, buf.letters, results.data(), nres, buf.positions);

  const Reply reply{results.data(), buf.positions, names.count(), nres};
  out.resize(phases.size());
  for (std::size_t p = 0; p < phases.size(); ++p) {
    PhaseValues<double>& v = out[p];
    reset(v);
    v.volume = reply.value(p, vol);
    if (wants.enthalpy) v.enthalpy = reply.value(p, h);
    if (wants.entropy) v.entropy = reply.value(p, en);
    if (wants.fugacity) {
      v.phi.assign(static_cast<std::size_t>(nc), 0.0);
      const double* f = reply.at(p, phi);
      for (std::size_t j = 0; f != nullptr && j < v.phi.size(); ++j) v.phi[j] = f[j];
    }
    if (wants.heat_capacity) {
      const double dhdt = reply.value(p, heat), dvdt = reply.value(p, heat + 1), dvdp = reply.value(p, heat + 2);
      v.cp = dhdt;
      v.cv = cv_from_slopes(tk, dhdt, dvdt, dvdp);
    }
    if (wants.viscosity) v.viscosity = reply.value(p, mu);
    if (wants.conductivity) v.conductivity = reply.value(p, kt);
  }
  if (slopes == nullptr) return;
  const auto n = static_cast<std::size_t>(std::max<std::int64_t>(nc, 0));
  slopes->resize(phases.size());
  for (std::size_t p = 0; p < phases.size(); ++p) {
    PhaseSlopes& o = (*slopes)[p];
    read_slope(reply, p, vol_d, 0, 1, o.volume);
    if (wants.enthalpy) read_slope(reply, p, h_d, 0, 1, o.enthalpy);
    o.phi.resize(wants.fugacity ? n : 0);
    for (std::size_t i = 0; i < o.phi.size(); ++i) read_slope(reply, p, phi_d, i, n, o.phi[i]);
  }
}

#define QRORB_PHASE_REQUEST_TWIN(S)                                                                         \
  template bool seeded(const S&);                                                                                \
  template void evaluate_phases(const S&, const S&, const Packed&, std::span<const PhaseColumn<S>>, const Wants&, \
                                std::vector<PhaseValues<S>>&);                                                   \
  template S evaluate_tension(const S&, const S&, const Packed&, const PhaseColumn<S>&);
QRORB_FOR_EACH_WALK_TYPE(QRORB_PHASE_REQUEST_TWIN)
#undef QRORB_PHASE_REQUEST_TWIN

}  // namespace qrorb::thermo
