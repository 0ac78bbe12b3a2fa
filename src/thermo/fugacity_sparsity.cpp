// Sparsity of fugacity and activity-coefficient rows, decided from the model's options and the
// methods of its property option set rather than from a property evaluation.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "framework/host_view.h"
#include "qrorb/components.h"
#include "qrorb/optionsets.h"
#include "qrorb/props.h"
#include "qrorb/sparsity.h"
#include "qrorb/thermo.h"
#include "qrorb/wksmgr.h"
#include "thermo/option_words.h"

namespace qrorb::thermo {
namespace {

constexpr std::int64_t kConstant = 1, kCompIndependent = 2, kFull = 3, kRegressed = 4, kWaterSolubility = 5;
constexpr std::int64_t kVapour = 1, kLiquid = -1;

// Method flags of the last option set seen; they live as long as the library.
struct MethodFlags {
  std::array<std::int64_t, 6> desc{};
  std::int64_t bk10 = 0, gmid = 0, esig = 0, wsl0 = 0, pl0m = 0;
  std::int64_t fw_esig = 0, fw_esst = 0;
  std::int64_t fw_asked = 0;  // free-water option set the two flags were asked of
};
MethodFlags& flags() {
  static MethodFlags f;
  return f;
}

// 1 when the option set uses the method (name, qualifier) for the property (name, qualifier).
std::int64_t uses(const std::int64_t* desc, const char* method, const char* mqual, const char* prop,
                  const char* pqual) {
  char route[16], model[16];
  std::memset(route, ' ', sizeof route);
  std::memset(model, ' ', sizeof model);
  std::memcpy(route, method, std::strlen(method));
  std::memcpy(route + 8, mqual, std::strlen(mqual));
  std::memcpy(model, prop, std::strlen(prop));
  std::memcpy(model + 8, pqual, std::strlen(pqual));
  const qr_int one = 1;
  qr_int result = 0;
  TFTOOL_FINMDL(desc, route, &one, model, &result, sizeof route, sizeof model);
  return result == 1 ? 1 : 0;
}

// Whether the host marks the option set's flags as known (its work-array word at loc + 8).
bool flags_known(const std::int64_t* desc) { return hostview::record_int(hostview::locate_int(desc[0]), 9) != 0; }

// The free-water option set of a descriptor, as the property call uses it for water alone.
void free_water_set(const std::int64_t* d, std::int64_t* fw) {
  std::copy(d, d + 6, fw);
  fw[0] = d[4];
  fw[2] = 0;
  fw[3] = 1;
  fw[5] = 3;
}

// Fetches the descriptor D of the record's option set into d and refreshes the method flags.
void refresh(const std::int64_t* opt, std::int64_t k, std::int64_t* d) {
  MethodFlags& f = flags();
  const qr_int set = word(opt, THERMO_OPT_OPTION_SET);
  ORB_GET_VIREX(&set, d);
  if (d[0] != f.desc[0]) {
    if (!flags_known(d)) {
      f.bk10 = uses(d, "BK10", "", "PHIL", "MX");
      f.gmid = uses(d, "GMID", "L", "PHIL", "MX");
      f.esig = uses(d, "ESIG", "", "PHIV", "MX");
      f.wsl0 = uses(d, "WSL0", "02", "PHIL", "MX");
      f.pl0m = uses(d, "PL0M", "XBN", "PHIL", "MX");
    }
    std::copy(d, d + 6, f.desc.begin());
  }
  // The free-water flags belong to the free-water option set they were asked of: asked for the
  // water component whenever that set is not the one last asked.
  if (k == word(opt, THERMO_OPT_WATER_COMP) && d[4] != f.fw_asked) {
    std::int64_t fw[6];
    free_water_set(d, fw);
    f.fw_esig = uses(fw, "ESIG", "", "PHIV", "MX");
    f.fw_esst = uses(fw, "ESST", "EAM", "PHIV", "MX");
    f.fw_asked = d[4];
  }
}

struct Ranges {
  std::int64_t a, b, c, d;
};

Ranges ranges_of(const std::int64_t* opt, std::int64_t n) {
  Ranges r{};
  r.a = word(opt, THERMO_OPT_COMP_FIRST);
  if (r.a <= 0 || r.a > n) r.a = 1;
  r.b = word(opt, THERMO_OPT_COMP_LAST);
  if (r.b <= 0) r.b = n;
  r.b = std::min(r.b, n);
  if (r.a > r.b) r = {1, n, 0, 0};
  r.c = word(opt, THERMO_OPT_DIST_FIRST);
  if (r.c <= 0) r.c = 1;
  r.c = std::min(r.c, n);
  r.d = word(opt, THERMO_OPT_DIST_LAST);
  if (r.d <= 0) r.d = n;
  r.d = std::min(r.d, n);
  if (r.c > r.d || r.a != 1 || r.b != n) {
    r.c = 1;
    r.d = n;
  }
  return r;
}

}  // namespace

std::int64_t fugtype(std::int64_t spc, std::int64_t n, std::int64_t k, const std::int64_t* opt, std::int64_t side) {
  const Ranges r = ranges_of(opt, n);
  std::int64_t d[6] = {};
  refresh(opt, k, d);
  const MethodFlags& f = flags();
  const bool water = k == word(opt, THERMO_OPT_WATER_COMP);
  switch (spc) {
    case kConstant: return 1;
    case kCompIndependent: return 3;
    case kFull: return n + 3;
    case kRegressed: return side == kVapour ? 1 : 3;
    case kWaterSolubility: return water && side != kVapour ? n - r.c + 4 : 3;
    default:
      if (spc > kWaterSolubility) return n + 3;
  }
  std::int64_t kind;
  if (side == kVapour) {
    kind = f.esig == 1 ? 1 : 4;
    if (water && d[5] == 0 && (f.fw_esig == 1 || f.fw_esst == 1)) kind = 1;
  } else if (side == kLiquid) {
    if (f.bk10 == 1 || f.gmid == 1 || f.pl0m == 1) {
      kind = 3;
      if (water && f.wsl0 == 0 && d[5] < 3) kind = n + 3;
    } else {
      kind = 4;
    }
  } else {
    kind = 4;
  }
  if (k >= 1 && k <= n) {
    if (k < r.c || k > r.d) {
      kind = 1;
    } else if (kind == 4) {
      if (k < r.a || k > r.b)
        kind = 3;
      else
        kind = side == kLiquid ? n - r.c + 4 : r.d + 3;
    }
  }
  return kind;
}

namespace {

// Composition columns of a row of kind above 3: the kind is its number of nonzeros, so the
// vapour and second-liquid sides take components 1 to kind - 3 and the liquid side the last
// kind - 3 components. Deriving them from the kind keeps the emitted pairs and the counts equal.
std::pair<std::int64_t, std::int64_t> comp_columns(std::int64_t n, std::int64_t side, std::int64_t kind) {
  const std::int64_t m = kind - 3;
  return side == kLiquid ? std::make_pair(n - m + 1, n) : std::make_pair(std::int64_t{1}, m);
}

struct Emitter {
  std::int64_t tcol, pcol, xbase;
  std::int64_t& row;
  std::int64_t& nnz;
  std::int64_t* rows;
  std::int64_t* cols;
  void pair(std::int64_t col) {
    const qr_int zero = 0;
    KAV_NEXT_NZ(&zero, &zero, &zero, &zero, &row, &nnz, rows, cols, &col);
  }
  // One row: own column, then temperature and pressure for kind 3 or more, then compositions.
  void emit(std::int64_t n, std::int64_t side, std::int64_t k, std::int64_t kind, std::int64_t own_base) {
    row += 1;
    pair(own_base + k - 1);
    if (kind < 3) return;
    pair(tcol);
    pair(pcol);
    if (kind <= 3) return;
    const auto [first, last] = comp_columns(n, side, kind);
    for (std::int64_t j = first; j <= last; ++j) pair(xbase + j - 1);
  }
};

// Nonzeros of a row of the given kind.
std::int64_t row_count(std::int64_t kind) { return kind >= 3 ? kind : (kind == 1 ? 1 : 0); }

// Kind of a plain row by component type: solids and the like have one pair.
std::int64_t plain_kind(std::int64_t spc, std::int64_t n, std::int64_t k, const std::int64_t* opt, std::int64_t side,
                        std::int64_t id) {
  const std::int64_t type = KAV_COMP_TYPE(&id);
  if (type < 2) return fugtype(spc, n, k, opt, side);
  if (type == 3) return side == kVapour ? 1 : fugtype(spc, n, k, opt, side);
  return 1;
}

std::int64_t electrolyte_kind(std::int64_t spc, std::int64_t n, std::int64_t k, const std::int64_t* opt,
                              std::int64_t side, std::int64_t cls) {
  return cls == 1 || cls == -1 ? fugtype(spc, n, k, opt, side) : 1;
}

// Runs f with word 14 set to n, putting the word back afterwards.
template <class F>
void with_full_distribution(std::int64_t* opt, std::int64_t n, bool set, F&& f) {
  const std::int64_t saved = word(opt, THERMO_OPT_DIST_LAST);
  if (set) word(opt, THERMO_OPT_DIST_LAST) = n;
  f();
  word(opt, THERMO_OPT_DIST_LAST) = saved;
}

}  // namespace

}  // namespace qrorb::thermo

namespace th = qrorb::thermo;

extern "C" {

QRORB_API void KAV_FUGTYPE(const qr_int* spc, const qr_int* n, const qr_int* k, const qr_int* thermo_opt,
                           const qr_int* side, qr_int* kind) {
  *kind = th::fugtype(*spc, *n, *k, thermo_opt, *side);
}

QRORB_API void KAV_FUGAS(const qr_int* spc, const qr_int* n, const qr_int* ids, const qr_int* thermo_opt,
                         const qr_int* side, const qr_int* tcol, const qr_int* pcol, const qr_int* xbase,
                         const qr_int* fbase, qr_int* row, qr_int* nnz, qr_int* rows, qr_int* cols) {
  th::Emitter e{*tcol, *pcol, *xbase, *row, *nnz, rows, cols};
  for (qr_int k = 1; k <= *n; ++k)
    e.emit(*n, *side, k, th::plain_kind(*spc, *n, k, thermo_opt, *side, ids[k - 1]), *fbase);
}

QRORB_API void KAV_FUGAS1(const qr_int* spc, const qr_int* n, const qr_int* ids, const qr_int* k,
                          const qr_int* thermo_opt, const qr_int* side, const qr_int* tcol, const qr_int* pcol,
                          const qr_int* xbase, const qr_int* fbase, qr_int* row, qr_int* nnz, qr_int* rows,
                          qr_int* cols) {
  th::Emitter e{*tcol, *pcol, *xbase, *row, *nnz, rows, cols};
  e.emit(*n, *side, *k, th::plain_kind(*spc, *n, *k, thermo_opt, *side, ids[*k - 1]), *fbase);
}

QRORB_API void KAV_FUGNZ(const qr_int* spc, const qr_int* n, const qr_int* ids, const qr_int* thermo_opt,
                         const qr_int* phase_code, qr_int* count) {
  const qr_int p = *phase_code;
  auto add = [&](qr_int k, qr_int side) { *count += th::row_count(th::fugtype(*spc, *n, k, thermo_opt, side)); };
  for (qr_int k = 1; k <= *n; ++k) {
    const qr_int type = KAV_COMP_TYPE(&ids[k - 1]);
    if (type < 2 || type == 3) {
      if (p >= 0) {
        if (type < 2)
          add(k, th::kVapour);
        else
          *count += 1;
      }
      if (p <= 0) add(k, th::kLiquid);
      if (p == -2) add(k, -2);
    } else {
      *count += (p == 0 || p == -2) ? 2 : 1;
    }
  }
}

QRORB_API void KAV_FUGAS_E(const qr_int* spc, const qr_int* n, const qr_int* classes, const qr_int* thermo_opt,
                           const qr_int* side, const qr_int* tcol, const qr_int* pcol, const qr_int* xbase,
                           const qr_int* fbase, qr_int* row, qr_int* nnz, qr_int* rows, qr_int* cols) {
  th::Emitter e{*tcol, *pcol, *xbase, *row, *nnz, rows, cols};
  for (qr_int k = 1; k <= *n; ++k)
    e.emit(*n, *side, k, th::electrolyte_kind(*spc, *n, k, thermo_opt, *side, classes[k - 1]), *fbase);
}

QRORB_API void KAV_FUGNZ_E(const qr_int* spc, const qr_int* n, const qr_int* classes, const qr_int* thermo_opt,
                           const qr_int* side, qr_int* count) {
  for (qr_int k = 1; k <= *n; ++k)
    *count += th::row_count(th::electrolyte_kind(*spc, *n, k, thermo_opt, *side, classes[k - 1]));
}

QRORB_API void KAV_ACTAS_E(const qr_int* spc, const qr_int* n, const qr_int* classes, qr_int* thermo_opt,
                           const qr_int* tcol, const qr_int* pcol, const qr_int* xbase, const qr_int* abase,
                           qr_int* row, qr_int* nnz, qr_int* rows, qr_int* cols) {
  th::with_full_distribution(thermo_opt, *n, true, [&] {
    th::Emitter e{*tcol, *pcol, *xbase, *row, *nnz, rows, cols};
    for (qr_int k = 1; k <= *n; ++k) {
      const qr_int c = classes[k - 1];
      const qr_int kind = (c == 1 || c == -1 || c == 3) ? th::fugtype(*spc, *n, k, thermo_opt, th::kLiquid) : 1;
      e.emit(*n, th::kLiquid, k, kind, *abase);
    }
  });
}

QRORB_API void KAV_ACTNZ_E(const qr_int* spc, const qr_int* n, const qr_int* classes, qr_int* thermo_opt,
                           qr_int* count) {
  th::with_full_distribution(thermo_opt, *n, *n > 0, [&] {
    for (qr_int k = 1; k <= *n; ++k) {
      const qr_int c = classes[k - 1];
      const qr_int kind = (c == 1 || c == -1 || c == 3) ? th::fugtype(*spc, *n, k, thermo_opt, th::kLiquid) : 1;
      *count += th::row_count(kind);
    }
  });
}

}  // extern "C"
