// The component list of a property call without the components that take no part in it
// (solids, and the salts of an electrolyte chemistry), with the range bounds re-expressed.
#include "framework/host_view.h"
#include "qrorb/components.h"
#include "qrorb/optionsets.h"
#include "qrorb/props.h"

// Solids information of an electrolyte chemistry. The host's property system provides it when
// it has electrolyte chemistry; without it (a weak reference left unresolved) no list is removed.
extern "C" void FLSH_CHMINF(const qr_int* chemistry, qr_int* r2, qr_int* r3, qr_int* r4, qr_int* r5, qr_int* r6,
                            qr_int* r7, qr_int* r8, qr_int* r9, qr_int* r10, qr_int* r11, qr_int* r12)
    __attribute__((weak));

namespace {

constexpr qr_int kSolidType = 5;

struct PlexList {
  std::int64_t start = 0;
  std::int64_t length = 0;
  bool holds(qr_int id) const {
    if (start == 0 || length < 1) return false;
    const qr_int one = 1;
    return TFTOOL_KIVEC(&id, &WKS_PLEX[start - 1].i, &one, &length) != 0;
  }
};

}  // namespace

extern "C" QRORB_API void KAV_PACK_SOLIDS(const qr_int* desc, const qr_int* phase, const qr_int* n, const qr_int* ids,
                                          qr_int* npack, qr_int* packed, qr_int* pos, qr_int* dist_first,
                                          qr_int* dist_last, qr_int* comp_first, qr_int* comp_last) {
  const qr_int chemistry = desc[OPSET_DESC_CHEMISTRY];
  const qr_int salts_only = desc[OPSET_DESC_SALTS_ONLY];
  PlexList list_a, list_b;
  if (chemistry != 0 && FLSH_CHMINF != nullptr) {
    qr_int r[11] = {};
    FLSH_CHMINF(&chemistry, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7], &r[8], &r[9], &r[10]);
    // Counting the handle as argument 1: list B at arguments 5 (position) and 7 (length),
    // list A at arguments 8 and 10.
    list_b = {r[3], r[5]};
    list_a = {r[6], r[8]};
    if (!qrorb::hostview::in_plex(list_a.start) || !qrorb::hostview::in_plex(list_a.start + list_a.length - 1))
      list_a = {};
    if (!qrorb::hostview::in_plex(list_b.start) || !qrorb::hostview::in_plex(list_b.start + list_b.length - 1))
      list_b = {};
  }
  const std::int64_t count = *n;
  if (*phase == -4) {
    *npack = count;
    for (std::int64_t i = 1; i <= count; ++i) {
      packed[i - 1] = ids[i - 1];
      pos[i - 1] = i;
    }
    return;
  }
  const qr_int df = *dist_first, dl = *dist_last, cf = *comp_first, cl = *comp_last;
  *npack = 0;
  for (std::int64_t i = 1; i <= count; ++i) {
    const qr_int id = ids[i - 1];
    const bool solid = KAV_COMP_TYPE(&id) == kSolidType;
    bool removed;
    bool shifts;
    if (chemistry != 0 && salts_only == 1) {
      removed = list_b.holds(id) || solid || list_a.holds(id);
      shifts = removed;
    } else {
      removed = solid && !(chemistry != 0 && salts_only == 0 && list_a.holds(id));
      shifts = solid;
    }
    if (!removed) {
      *npack += 1;
      packed[*npack - 1] = id;
      pos[*npack - 1] = i;
    }
    if (shifts) {
      if (i < df) *dist_first -= 1;
      if (i <= dl) *dist_last -= 1;
      if (i < cf) *comp_first -= 1;
      if (i <= cl) *comp_last -= 1;
    }
  }
}
