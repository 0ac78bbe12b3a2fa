// The calculator's configuration file through KAV_MATHCFG into arrays of small limits with guard
// words on both sides of every output, then, when the reading counted no error, its residuals,
// their twin, its pattern and its report, and the same file through the family's instance.
// Invariants: no sanitizer report; every guard intact; NINSTR <= MAXINSTR, NCONN <= MAXCONN;
// a clean reading writes no ERROR box, gives the same rows from RES and the twin (bit for bit,
// also the code) and exactly NNZ pattern entries without a count box; RES writes no row past
// NEQN and the report reads nothing past NVAR.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "kit/families.h"
#include "models/calculator/calculator_twins.h"
#include "qrorb/calculator.h"

namespace {

using qrorb::fuzz::Guarded;
using qrorb::fuzz::kMessageUnit;

constexpr qr_int kMaxOps = 6, kMaxVars = 4, kMaxConn = 4, kMaxInstr = 8, kNopt = 64;
constexpr qr_len kVar = 30, kRes = 30, kOp = 65, kTitle = 40, kFormat = 8;
constexpr double kGuardValue = -7.125e101;

// A text output with guard characters on both sides.
struct GuardedText {
  static constexpr std::size_t kGuard = 8;
  std::string s;
  explicit GuardedText(std::size_t n) : s(n + 2 * kGuard, '#') {}
  char* data() { return s.data() + kGuard; }
  bool intact() const { return s.find_first_not_of('#') >= kGuard && s.find_last_not_of('#') < s.size() - kGuard; }
};

struct Read {
  Guarded nops{1}, nopvar{kMaxOps}, optype{kMaxOps}, nconn{1}, conn{3 * kMaxConn}, instr{3 * kMaxInstr}, ninstr{1},
      gen{kNopt}, sizes{3}, ierr{1};
  GuardedText title{kTitle}, vardesc{kMaxOps * kMaxVars * kVar}, resdesc{kMaxOps * kRes}, opdesc{kMaxOps * kOp},
      repfmt{kFormat};

  bool intact() const {
    for (const Guarded* g : {&nops, &nopvar, &optype, &nconn, &conn, &instr, &ninstr, &gen, &sizes, &ierr})
      if (!g->intact()) return false;
    for (const GuardedText* t : {&title, &vardesc, &resdesc, &opdesc, &repfmt})
      if (!t->intact()) return false;
    return true;
  }
};

void read(Read& r, const std::string& folder, const std::string& stem) {
  const qr_int maxops = kMaxOps, maxvars = kMaxVars, maxconn = kMaxConn, maxinstr = kMaxInstr, raw = 0, nopt = kNopt,
               extra = 0;
  KAV_MATHCFG(folder.data(), stem.data(), r.title.data(), r.nops.data(), r.nopvar.data(), r.optype.data(),
              r.nconn.data(), r.conn.data(), r.vardesc.data(), r.resdesc.data(), r.opdesc.data(), r.instr.data(),
              r.ninstr.data(), &maxops, &maxvars, &maxconn, &maxinstr, &raw, r.repfmt.data(), r.gen.data(), &nopt,
              r.sizes.data(), r.sizes.data() + 1, r.sizes.data() + 2, &extra, &kMessageUnit, r.ierr.data(),
              static_cast<qr_len>(folder.size()), static_cast<qr_len>(stem.size()), kTitle, kVar, kRes, kOp, kFormat);
}

// RES, the twin with one direction, the pattern and the report of a clean reading.
void evaluate(Read& r, const std::string& stem) {
  const qr_int nvar = r.sizes.data()[0], neqn = r.sizes.data()[1], nnz = r.sizes.data()[2];
  FUZZ_CHECK(nvar >= 1 && neqn >= 1 && nnz == nvar + 2 * (neqn - *r.nops.data()));
  const auto n = static_cast<std::size_t>(nvar), m = static_cast<std::size_t>(neqn);
  std::vector<double> x(n + 1, kGuardValue), f(m + 1, kGuardValue);
  for (std::size_t i = 0; i < n; ++i) x[i] = 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1), 1.0);
  const qr_int ld = kMaxInstr;
  qr_int code = 0, tcode = 0;
  KAV_MATHRES(x.data(), f.data(), r.nops.data(), r.nopvar.data(), r.optype.data(), r.nconn.data(), r.conn.data(),
              r.instr.data(), r.ninstr.data(), &ld, nullptr, &code);
  FUZZ_CHECK(code >= 0 && code <= 4);  // a clean layout is never refused as outside X
  FUZZ_CHECK(f[m] == kGuardValue && x[n] == kGuardValue);
  const qr_int g_p = 1;
  std::vector<double> gx(n, 1.0), gf(m + 1, kGuardValue);
  std::vector<double> fw(m + 1, kGuardValue);
  G_KAV_MATHRES(&g_p, x.data(), gx.data(), &g_p, fw.data(), gf.data(), &g_p, r.nops.data(), r.nopvar.data(),
                r.optype.data(), r.nconn.data(), r.conn.data(), r.instr.data(), r.ninstr.data(), &ld, r.gen.data(),
                &tcode);
  FUZZ_CHECK(tcode == code);
  for (std::size_t i = 0; i <= m; ++i) {
    // Bit for bit, NaN rows included.
    FUZZ_CHECK(std::memcmp(&f[i], &fw[i], sizeof(double)) == 0);
    if (code == 0 && i < m) FUZZ_CHECK(f[i] != kGuardValue);
  }
  FUZZ_CHECK(gf[m] == kGuardValue);
  std::vector<qr_int> rows(static_cast<std::size_t>(nnz) + 1, -5), cols(rows.size(), -5);
  qr_int err = 0;
  KAV_MATHSPR(stem.data(), nullptr, &neqn, &nnz, rows.data(), cols.data(), r.nops.data(), r.nopvar.data(), nullptr,
              r.nconn.data(), r.conn.data(), nullptr, &kMessageUnit, &err, static_cast<qr_len>(stem.size()));
  FUZZ_CHECK(err == 0 && rows.back() == -5);
  for (std::size_t k = 0; k + 1 < rows.size(); ++k)
    FUZZ_CHECK(rows[k] >= 1 && rows[k] <= neqn && cols[k] >= 1 && cols[k] <= nvar);
  const qr_int maxops = kMaxOps, maxvars = kMaxVars;
  KAV_MATHRPT(stem.data(), r.title.data(), r.repfmt.data(), x.data(), r.nops.data(), r.nopvar.data(), r.optype.data(),
              r.nconn.data(), r.conn.data(), r.vardesc.data(), r.resdesc.data(), r.opdesc.data(), nullptr, nullptr,
              &maxops, &maxvars, nullptr, nullptr, &kMessageUnit, nullptr, static_cast<qr_len>(stem.size()), kTitle,
              kFormat);
  FUZZ_CHECK(x[n] == kGuardValue);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrorb::fuzz::quiet_host();
  qrorb::fuzz::stream_model_host();
  const qrorb::fuzz::InputFile input(data, size, "CFG", false);
  Read r;
  read(r, input.directory, input.stem);
  FUZZ_CHECK(r.intact());
  FUZZ_CHECK(*r.ninstr.data() >= 0 && *r.ninstr.data() <= kMaxInstr);
  FUZZ_CHECK(*r.nconn.data() >= 0 && *r.nconn.data() <= kMaxConn);
  FUZZ_CHECK(*r.nops.data() >= 1 && *r.nops.data() <= kMaxOps);
  if (*r.ierr.data() != 0) return 0;
  FUZZ_CHECK(qrorb::fuzz::error_boxes() == 0);
  evaluate(r, input.stem);
  FUZZ_CHECK(r.intact());
  // The family's instance of the same file: its sizes, labels and pattern agree.
  qrorb::kit::Int errors = 0;
  const auto m = qrorb::kit::make({"MATH", input.stem, input.directory,
                                   qrorb::kit::Options::parse({"MAXOPS=6", "MAXVARS=4", "MAXCONN=4", "MAXINSTR=8"})},
                                  errors);
  FUZZ_CHECK(errors == 0);
  FUZZ_CHECK(m->sizes().nvar == r.sizes.data()[0] && m->sizes().nnz == r.sizes.data()[2]);
  FUZZ_CHECK(static_cast<qr_int>(m->labels().size()) == r.sizes.data()[0]);
  return 0;
}
