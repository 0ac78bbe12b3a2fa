#include "framework/inquiries.h"

#include "framework/host_view.h"

#include <cstring>

#include "qrorb/inquiries.h"
#include "qrorb/wksmgr.h"
#include "qrorb_common/text_field.h"

extern "C" {
QRORB_API qr_int CHEMISTRY_IDX[18];
}

namespace qrorb::inquiry {

namespace {

// Word p of WKS_PLEX; a position outside the array reads as 0 rather than past its ends.
std::int64_t word(Int p) { return hostview::plex_int(p); }

// The first four characters of a name word (stored in its first four bytes).
std::string four_chars(Int p) {
  const std::int64_t w = word(p);
  char c[8];
  std::memcpy(c, &w, sizeof c);
  return std::string(c, 4);
}

std::int64_t word_of(const char (&text)[9]) {
  std::int64_t w;
  std::memcpy(&w, text, sizeof w);
  return w;
}

}  // namespace

bool is_phase_code(Int phase) {
  switch (phase) {
    case 1: case -1: case 0: case -2: case 3: case -4: case -3: return true;
    default: return false;
  }
}
bool is_vapor(Int phase) { return phase == 1 || phase == 0 || phase == -2 || phase == 3; }
bool is_liquid(Int phase) { return phase == -1 || phase == 0 || phase == -2 || phase == 3; }

bool is_flash(Int phase, Int water, Int chem) {
  switch (phase) {
    case 1: return chem != 0;
    case -1: return water > 0 || chem != 0;
    case -4:
    case -3: return false;
    default: return true;  // 0, -2, 3 and every unlisted code
  }
}

bool is_true_chemistry(Int phase, Int chem) { return is_liquid(phase) && chem != 0; }

Int nphase(Int phase, Int water) {
  switch (phase) {
    case 1: return 1;
    case -1: return water > 0 ? 2 : 1;
    case 0: return water > 0 ? 3 : 2;
    case -2: return 2;
    case 3: return 3;
    case -4: return 1;
    default: return 0;  // -3 and every unlisted code
  }
}

void fill_chemistry_idx(Int b, Int nc) {
  Int* idx = CHEMISTRY_IDX;
  const Int p = word(b), nr = word(b + 1), ns = word(b + 5);
  idx[0] = nr;
  idx[1] = word(b + 2);
  idx[2] = word(b + 3);
  idx[3] = word(b + 4);
  idx[4] = ns;
  idx[5] = b + 6;
  idx[6] = idx[5] + nc;
  idx[7] = idx[6] + ns;
  idx[8] = idx[7] + ns;
  idx[9] = idx[8] + ns;
  idx[10] = idx[9] + nr;
  idx[11] = idx[10] + nr;
  idx[12] = idx[11] + nr;
  idx[13] = idx[12] + nr;
  idx[14] = p;
  idx[15] = p + nc * nr;
  idx[16] = p + 2 * nc * nr;
  idx[17] = idx[16] + nr;
}

Int nphase_with_salts(Int phase, Int water, Int chem, Int chem_pos) {
  const Int n = nphase(phase, water);
  if (chem <= 0) return n;
  fill_chemistry_idx(chem_pos, 1);
  return n + word(chem_pos + 5);
}

bool has_solids(Int chem, Int chem_pos) {
  if (chem == 0) return false;
  fill_chemistry_idx(chem_pos, 1);
  return word(chem_pos + 5) > 0;
}

Int substream_count(Int s) { return s == 0 ? 1 : word(s); }
Int substream_index(Int s, Int k) { return s == 0 ? k : word(s + k); }

std::string substream_name(Int s, Int k) {
  if (s == 0) return "MIXED   ";
  const Int nss = word(s);
  return four_chars(s + nss + 2 * k - 1) + four_chars(s + nss + 2 * k);
}

void substream_id(Int s, Int k, std::int64_t id[2]) {
  if (s == 0) {
    id[0] = word_of("MIXE    ");
    id[1] = word_of("D       ");
    return;
  }
  const Int nss = word(s);
  id[0] = word(s + nss + 2 * k - 1);
  id[1] = word(s + nss + 2 * k);
}

Int stream_length(Int nsubs, const Int* ncomps, Int base, Int extra) {
  Int len = base;
  for (Int k = 0; k < nsubs; ++k)
    if (ncomps[k] > 0) len += ncomps[k] + extra + 5;
  return len;
}

}  // namespace qrorb::inquiry

namespace q = qrorb::inquiry;
using qrorb::text::logical;

extern "C" {

QRORB_API qr_logical KAV_ISFLASH(const qr_int* phase, const qr_int* water, const qr_int* chem) {
  return logical(q::is_flash(*phase, *water, *chem));
}
QRORB_API qr_logical KAV_ISTRUE(const qr_int* phase, const qr_int* chem) {
  return logical(q::is_true_chemistry(*phase, *chem));
}
QRORB_API qr_logical KAV_ISLIQUID(const qr_int* phase) { return logical(q::is_liquid(*phase)); }
QRORB_API qr_logical KAV_ISVAPOR(const qr_int* phase) { return logical(q::is_vapor(*phase)); }
QRORB_API qr_int KAV_NPHASE(const qr_int* phase, const qr_int* water) { return q::nphase(*phase, *water); }
QRORB_API qr_int KAV_NPHASE1(const qr_int* phase, const qr_int* water, const qr_int* chem, const qr_int* chem_pos) {
  return q::nphase_with_salts(*phase, *water, *chem, *chem_pos);
}
QRORB_API qr_logical KAV_ISSOLID(const qr_int* chem, const qr_int* chem_pos) {
  return logical(q::has_solids(*chem, *chem_pos));
}
QRORB_API void KAV_INQ_CHEMISTRY(const qr_int* chem_pos, const qr_int* ncomp) {
  q::fill_chemistry_idx(*chem_pos, *ncomp);
}
QRORB_API void KAV_INQ_NSUBS(const qr_int* class_pos, qr_int* nsubs) { *nsubs = q::substream_count(*class_pos); }
QRORB_API void KAV_INQ_SSNAME(const qr_int* class_pos, const qr_int* k, char* name, qr_len name_len) {
  qrorb::text::assign(name, name_len, qrorb::text::rtrim(q::substream_name(*class_pos, *k)));
}
QRORB_API void KAV_INQ_SSID(const qr_int* class_pos, const qr_int* k, int64_t* id) {
  q::substream_id(*class_pos, *k, id);
}
QRORB_API void KAV_INQ_SSIDX(const qr_int* class_pos, const qr_int* k, qr_int* index) {
  *index = q::substream_index(*class_pos, *k);
}
QRORB_API void KAV_INQ_LSTREAM(const qr_int* nsubs, const qr_int* ncomps, const qr_int* base, const qr_int* extra,
                               qr_int* length) {
  *length = q::stream_length(*nsubs, ncomps, *base, *extra);
}

}  // extern "C"
