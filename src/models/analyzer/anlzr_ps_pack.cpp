// Packing of the analyzer's stream for its user property sets, and the library's evaluation.
#include "models/analyzer/anlzr_ps_pack.h"

#include <algorithm>
#include <vector>

#include "framework/general_options.h"
#include "models/common/substreams.h"
#include "qrorb/anlzr.h"
#include "qrorb/guarded.h"
#include "qrorb/hub.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/optionsets.h"
#include "qrorb/user_props.h"
#include "qrorb/user_props_packed.h"
#include "qrorb/wksmgr.h"

namespace qrorb::anlzr {
namespace {

// X at the position of an ANLZR_IDX word (plus offset); a word the layout left at 0 (a variable
// the stream's formulation does not have) reads as 0.
double var(const PsState& s, int word, Int offset = 0) {
  return ANLZR_IDX[word] >= 1 ? s.x[ANLZR_IDX[word] + offset - 1] : 0.0;
}

double dmin(double a, double b, double e) { return KAV_DMIN(&a, &b, &e); }
double dmax(double a, double b, double e) { return KAV_DMAX(&a, &b, &e); }

// x held inside [0, 1], smoothly where sm > 0. Without smoothing the bounds are exact: the
// smooth form's rounding would leave 1 less a vapour fraction just past 1 an ulp above 0, a first
// liquid whose share of a liquid with free water in it is 1 at no free water and 0 a step above.
double clamp01(double x, double sm) {
  if (sm == 0.0) return std::min(std::max(x, 0.0), 1.0);
  return dmax(dmin(x, 1.0, sm), 0.0, sm);
}

// Divides the first n entries by their sum when the sum exceeds the smallest positive sum.
void normalise(std::vector<double>& v, Int n) {
  double sum = 0;
  for (Int i = 0; i < n; ++i) sum += v[static_cast<std::size_t>(i)];
  if (sum > WKS_RGLOB[1])
    for (Int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] /= sum;
}

// The component list: substream 1's components, or with chemistry its molecular (class 1, -1,
// 3) then its class-4 components; MAP from a position in substream 1 to one in CL (0: left out).
void component_list(const PsState& s, Packing& p, std::vector<Int>& map) {
  const Int n = s.nc[0];
  map.assign(static_cast<std::size_t>(s.ncmax), 0);
  p.cl.assign(static_cast<std::size_t>(s.ncmax), 0);
  if (s.chem == 0) {
    for (Int c = 1; c <= n; ++c) map[c - 1] = c, p.cl[c - 1] = s.ids[c - 1];
    p.n1 = n;
    p.n2 = 0;
    return;
  }
  KAV_INQ_CHEMISTRY(&s.chemrec, s.nc);
  auto code = [&](Int c) { return WKS_PLEX[CHEMISTRY_IDX[5] + c - 2].i; };
  Int next = 0;
  for (Int c = 1; c <= n; ++c)
    if (const Int t = code(c); t == 1 || t == -1 || t == 3) map[c - 1] = ++next, p.cl[next - 1] = s.ids[c - 1];
  p.n1 = next;
  for (Int c = 1; c <= n; ++c)
    if (code(c) == 4) map[c - 1] = ++next, p.cl[next - 1] = s.ids[c - 1];
  p.n2 = next - p.n1;
}

// Where the vapour (YC), first-liquid (GC) and second-liquid (EC) compositions come from.
struct Sources {
  int y = ANLZR_IDX_FL_COMP, g = ANLZR_IDX_FL_COMP, e = -1;
};

Sources phase_split(const PsState& s, Packing& p, double sm1) {
  const Int ph = s.phase;
  const bool w = s.iwat > 0, ch = s.chem != 0, plus10 = s.topt[THERMO_OPT_SOLUBILITY_PLUS10 - 1] != 0;
  p.empty_liquid = false;
  auto set = [&](double vf, double lf, double ol, Int pscase) {
    p.vf = vf, p.lf = lf, p.ol = ol, p.sf = 0.0, p.pscase = pscase;
  };
  auto clamped = [&](int word) { return clamp01(var(s, word), sm1); };
  // A share of the liquid with nothing in it is all first liquid.
  auto share = [&p](double part, double whole) {
    p.empty_liquid = whole == 0.0;
    return p.empty_liquid ? 1.0 : part / whole;
  };
  if (ph == 1 && !ch) return set(1, 0, 1, 1), Sources{};
  if (ph == -1 && !w && !ch) return set(0, 1, 1, 1), Sources{};
  if (ph == -4) return set(0, 0, 1, 1), p.sf = 1.0, Sources{};
  if (ph == -1 && w) return set(0, 1, clamped(ANLZR_IDX_VFRACX), 11), Sources{ANLZR_IDX_LCOMP, ANLZR_IDX_LCOMP};
  if (ph == 1) return set(1, 0, 1, 1), Sources{ANLZR_IDX_VCOMP, ANLZR_IDX_VCOMP};
  if (ph == -1) return set(0, 1, 1, 1), Sources{ANLZR_IDX_LCOMP, ANLZR_IDX_LCOMP};
  if (ph == -2) {
    set(0, 1, clamped(ANLZR_IDX_VFRACX), plus10 ? 21 : 3);
    return {ANLZR_IDX_VCOMP, ANLZR_IDX_VCOMP, ANLZR_IDX_LCOMP};
  }
  const double v = clamped(ANLZR_IDX_VFRACX);
  if (ph == 3) {
    const double a = clamped(ANLZR_IDX_LFRAC), b = clamped(ANLZR_IDX_WFRAC);
    set(v, 1 - v, share(a, b + a), plus10 ? 22 : 3);
    return {ANLZR_IDX_VCOMP, ANLZR_IDX_LCOMP, ANLZR_IDX_WCOMP};
  }
  if (w) {
    const double wf = clamped(ANLZR_IDX_WFRAC), l1 = clamp01(1 - v - wf, sm1);
    set(1 - l1 - wf, l1 + wf, share(l1, l1 + wf), 12);
  } else {
    set(v, 1 - v, 1, 2);
  }
  return {ANLZR_IDX_VCOMP, ANLZR_IDX_LCOMP};
}

void compositions(const PsState& s, Packing& p, const std::vector<Int>& map, const Sources& src, double sm2) {
  const Int n = s.nc[0], k = p.n1 + p.n2;
  const bool w = s.iwat > 0, liquids = s.phase == -2 || s.phase == 3;
  for (Int c = 1; c <= n; ++c) {
    const Int m = map[c - 1];
    if (m == 0) continue;
    p.zc[m - 1] = var(s, ANLZR_IDX_FL_COMP, c - 1);
    p.yc[m - 1] = m <= p.n1 ? var(s, src.y, c - 1) : 0.0;
    p.gc[m - 1] = m <= p.n1 ? var(s, src.g, c - 1) : 0.0;
  }
  normalise(p.zc, k);
  normalise(p.yc, p.n1);
  normalise(p.gc, p.n1);
  if (w) {
    if (s.iwat <= s.ncmax) p.ec[s.iwat - 1] = 1.0;
  } else if (liquids) {
    for (Int c = 1; c <= n; ++c)
      if (const Int m = map[c - 1]; m != 0 && m <= p.n1) p.ec[m - 1] = var(s, src.e, c - 1);
    normalise(p.ec, p.n1);
  }
  for (Int i = 0; i < k; ++i) p.hc[i] = w || liquids ? p.ol * p.gc[i] + (1 - p.ol) * p.ec[i] : p.gc[i];

  if (s.phase == -4) {
    for (Int i = 0; i < n; ++i) p.sc[i] = p.zc[i];
    return;
  }
  if (s.chem == 0) return;
  KAV_INQ_CHEMISTRY(&s.chemrec, s.nc);
  const Int ns = CHEMISTRY_IDX[4];
  double u = 0;
  for (Int j = 1; j <= ns; ++j) {
    const Int c = WKS_PLEX[CHEMISTRY_IDX[6] + j - 2].i;
    const Int m = c >= 1 && c <= n ? map[c - 1] : 0;
    if (m == 0) continue;  // a salt outside the list has no entry to write
    p.sc[m - 1] = dmax(var(s, ANLZR_IDX_SMOLE, j - 1), 0.0, sm2);
    u += p.sc[m - 1];
  }
  if (u != 0.0)
    for (double& v : p.sc) v /= u;
  if (var(s, ANLZR_IDX_FL_F) == 0.0) return;
  const double vm = var(s, ANLZR_IDX_VMOLE), lm = var(s, ANLZR_IDX_LMOLE);
  const double t = s.phase == 3    ? vm + lm + var(s, ANLZR_IDX_WMOLE)
                   : s.phase == -1 ? lm
                   : s.phase == 1  ? vm
                                   : vm + lm;  // -2 and the vapour-liquid codes
  const double d = dmax(t, 0.0, sm2), r = d == 0.0 ? 0.0 : u / d;
  p.vf /= 1 + r;
  p.lf /= 1 + r;
  p.sf = r / (1 + r);
}

// The flows of every substream into the block of the stream's phase that carries its identifier.
void phase_flows(const PsState& s, Packing& p) {
  const Int h = s.sdesc[1], block = s.ncmax + 9;
  p.lph.assign(static_cast<std::size_t>(p.nph), 0);
  p.ipt.assign(static_cast<std::size_t>(p.nph), 0);
  for (Int j = 1; j <= p.nph; ++j) {
    p.lph[j - 1] = HUB_LPHASE(&h, &j) + 1;
    p.ipt[j - 1] = HUB_IPTYPE(&h, &j);
  }
  p.phases.assign(static_cast<std::size_t>(p.nph * block), 0.0);
  for (Int k = 1; k <= s.nss; ++k) {
    std::int64_t id[2], pid[2];
    KAV_INQ_SSID(&s.ssclass, &k, id);
    Int found = 0;
    for (Int j = 1; j <= p.nph; ++j) {
      HUB_PID(&h, &j, pid);
      if (pid[0] == id[0] && pid[1] == id[1]) found = j;
    }
    if (found == 0) continue;
    const Int zero = 0;
    KAV_ANLZRIDX1(&k, s.gopt, &s.cunit, &s.nss, &zero, s.nc);
    const Int l = p.lph[found - 1];
    if (l < 1 || l - 1 + block > p.nph * block) continue;  // a block outside the array
    const double fk = var(s, ANLZR_IDX_CUR_F);
    for (Int c = 1; c <= s.nc[k - 1]; ++c) {
      const Int id_c = s.ids[(k - 1) * s.ncmax + c - 1];
      if (id_c >= 1 && id_c <= s.ncmax) p.phases[l - 2 + id_c] = var(s, ANLZR_IDX_CUR_COMP, c - 1) * fk;
    }
    p.phases[l - 1 + s.ncmax] = fk;
    p.phases[l + s.ncmax] = var(s, ANLZR_IDX_AN_T);
    p.phases[l + 1 + s.ncmax] = var(s, ANLZR_IDX_AN_P);
  }
}

}  // namespace

void pack(const PsState& s, Packing& p) {
  const Int h = s.sdesc[1];
  p.nph = HUB_NPHASE(&h);
  const double sm1 = framework::gen_opt_real(s.gopt, GEN_OPT_EPS_PHASE);
  const double sm2 = framework::gen_opt_real(s.gopt, GEN_OPT_EPS_PROPSET);
  const auto width = static_cast<std::size_t>(s.ncmax);
  for (auto* v : {&p.zc, &p.hc, &p.gc, &p.ec, &p.yc, &p.sc}) v->assign(width, 0.0);
  if (!models::mixed_substream(s.ssclass, 1)) {
    p.vf = p.lf = 0.0;
    p.ol = p.sf = 1.0;
    p.empty_liquid = false;
    p.pscase = 1;
    p.n1 = p.n2 = 0;
    p.cl.assign(width, 0);
  } else {
    static std::vector<Int> map;
    component_list(s, p, map);
    const Sources src = phase_split(s, p, sm1);
    compositions(s, p, map, src, sm2);
  }
  phase_flows(s, p);
}

bool ps_values(const PsState& s, double* vals, const PsRequests& req) {
  static Packing p;
  static std::vector<double> scratch;
  pack(s, p);
  Int r1 = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0;
  TFU_TFUNPT(&s.nps, s.setlist, &r1, &r2, &r3, &r4, &r5);
  Int desc[6] = {};
  ORB_GET_VIREX(&s.topt[THERMO_OPT_OPTION_SET - 1], desc);
  // Arrays the library is not asked to fill still get room of their size.
  const Int n = std::max<Int>(s.psnpt, 1);
  scratch.assign(static_cast<std::size_t>(n * (2 + std::max<Int>(s.ncmax, 1))), 0.0);
  double* dt = req.t ? req.dt : scratch.data();
  double* dp = req.p ? req.dp : scratch.data() + n;
  double* dz = req.z ? req.dz : scratch.data() + 2 * n;
  const Int three = 3, zero = 0, minus1 = -1, one = 1, big = 99999999, nbig = -99999999, four = 4;
  const double eps = 1e-8, unit = 1.0;
  const Int qt = req.t ? -1 : 0, qp = req.p ? -1 : 0, qz = req.z ? -1 : 0;
  Int spare = 0;
  const double t = var(s, ANLZR_IDX_AN_T), pr = var(s, ANLZR_IDX_AN_P);
  TFU_UPACKD(&three, &s.nps, s.setlist, &r4, &r5, &r2, &r3, &zero, &minus1, &s.psnpt, &t, &pr, &p.vf, &p.lf, &p.ol,
             &p.sf, p.phases.data(), &s.sdesc[1], &p.nph, p.lph.data(), p.ipt.data(), desc, &one, &p.pscase, &one,
             &big, &eps, &four, &four, &p.n1, &p.n2, p.cl.data(), p.zc.data(), p.hc.data(), p.gc.data(), p.ec.data(),
             p.yc.data(), p.sc.data(), &unit, &one, vals, &spare, &zero, &nbig, &qt, &qp, &qz, dt, dp, dz, &s.psnpt,
             &s.ncmax);
  TFU_UPACKSORT(&s.nps, s.setlist, vals);
  return p.empty_liquid;
}

}  // namespace qrorb::anlzr
