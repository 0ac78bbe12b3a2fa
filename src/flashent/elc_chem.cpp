// Counts, positions, residual rows and twin of the electrolyte chemistry block.
#include "flashent/elc_chem.h"

#include <type_traits>

namespace qrorb::flashent {

namespace {

// Nonzeros of the salt reaction's flow row beyond the salt flows: the slot flows it sums.
qr_int slot_flows(qr_int casecode) {
  if (casecode == kCaseL) return 1;
  return casecode == kCaseVLW ? 3 : 2;
}

}  // namespace

void KAV_FLASHENT_ELC_CHEM_NMZ(qr_int nc, const ElcChem& ch, qr_int casecode, qr_int slk, Totals& t) {
  const qr_int ns = ch.nsrxn;
  const qr_int n = 2 * ch.neq + ch.nfull + (slk == 1 ? 8 : 6) * ns + nc;
  t.vars += n;
  t.eqs += n;
  for (qr_int r = 1; r <= ch.neq; ++r) {
    qr_int m = 0;
    for (qr_int j = 1; j <= nc; ++j) m += ch.nu(nc, j, r) != 0.0 ? 1 : 0;
    t.nnz += 3 + 2 * m;
  }
  t.nnz += ch.nfull;
  const qr_int c = slot_flows(casecode) + 2 + (slk == 1 ? 5 : 0);
  for (qr_int i = 1; i <= ns; ++i) {
    const qr_int r = ch.neq + ch.nfull + i, k = ch.rkey(r);
    qr_int m = 0;
    for (qr_int j = 1; j <= nc; ++j) m += j != k && ch.nu(nc, j, r) != 0.0 ? 1 : 0;
    t.nnz += 4 + 2 * m + ns + c + 6;
  }
  for (qr_int j = 1; j <= nc; ++j) {
    qr_int n_j = 0;
    for (qr_int r = 1; r <= ch.nrxn; ++r) n_j += ch.nu(nc, j, r) != 0.0 ? 1 : 0;
    t.nnz += 1 + n_j;
  }
}

void KAV_FLASHENT_ELC_CHEM_IDX(qr_int& p, qr_int nc, const ElcChem& ch, qr_int slk) {
  const qr_int n = p, s = ch.nsrxn;
  qr_int e = n;
  if (s <= 0) {
    for (int w = kSFRACX; w <= kSMVOL; ++w) idx_word(w) = n;
  } else if (slk != 0) {
    for (int w = kSFRACX; w <= kSMVOL; ++w) idx_word(w) = n + (w - kSFRACX) * s + 1, own(w, s);
    e = n + 6 * s;
  } else {
    idx_word(kSFRACX) = idx_word(kSFRAC) = n + 1;
    idx_word(kSLACKS) = idx_word(kSMOLE) = n + s + 1;
    idx_word(kSENTH) = n + 2 * s + 1;
    idx_word(kSMVOL) = n + 3 * s + 1;
    // SFRACX and SLACKS share the blocks of SFRAC and SMOLE, the words the rows read.
    for (int w : {kSFRAC, kSMOLE, kSENTH, kSMVOL}) own(w, s);
    e = n + 4 * s;
  }
  idx_word(kRLOGK) = e + 1;
  idx_word(kREXTN) = idx_word(kRLOGK) + ch.neq + (s > 0 ? s : 0);
  idx_word(kRGENC) = idx_word(kREXTN) + ch.nrxn;
  p = idx_word(kRGENC) + nc - 1;
  own(kRLOGK, ch.neq + (s > 0 ? s : 0)), own(kREXTN, ch.nrxn), own(kRGENC, nc);
}

void KAV_FLASHENT_ELC_CHEM_RES(const ElcResArgs& a, qr_int casecode, const double* x, double* f, const ElcProps& p) {
  const ElcPlainIo io{x, f, &p};
  Rows<ElcPlainIo> out{io, *a.row};
  chem_rows(out, Vars<ElcPlainIo>{io}, a, casecode);
}

void G_KAV_FLASHENT_ELC_CHEM_RES(qr_int g_p, const ElcResArgs& a, qr_int casecode, Active x, ActiveOut f,
                                 const ElcTwinProps& p) {
  run_twin(g_p, x, f, p, [&](const auto& io) {
    using Io = std::decay_t<decltype(io)>;
    Rows<Io> out{io, *a.row};
    chem_rows(out, Vars<Io>{io}, a, casecode);
  });
}

}  // namespace qrorb::flashent
