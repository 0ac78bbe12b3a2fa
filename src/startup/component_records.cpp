// The exported records of the component database: zero at load, texts blank.
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "framework/saved_state.h"
#include "qrorb/components.h"

namespace {

template <class T, std::size_t N>
constexpr void blank(T (&field)[N]) {
  for (auto& c : field) c = ' ';
}

constexpr kav_cmpname blank_component_list() {
  kav_cmpname r{};
  for (int i = 0; i < KAV_MAXCOMP_SLOTS; ++i) {
    blank(r.name[i]);
    blank(r.abbr[i]);
    blank(r.spare[i]);
  }
  return r;
}

constexpr kav_pcldef blank_library() {
  kav_pcldef r{};
  blank(r.directory);
  blank(r.file);
  blank(r.extension);
  return r;
}

}  // namespace

extern "C" {
QRORB_API constinit kav_cmpname KAV_CMPNAME = blank_component_list();
QRORB_API qr_int KAV_IDPROP[KAV_IDPROP_WORDS];
QRORB_API double KAV_CRITPROP[9][KAV_MAXCOMP_SLOTS];
QRORB_API double KAV_LIQDENS[10][KAV_MAXCOMP_SLOTS];
QRORB_API double KAV_HTCOMB[2][KAV_MAXCOMP_SLOTS];
QRORB_API kav_hdata KAV_HDATA;
QRORB_API double KAV_CHONS[KAV_CHONS_COLUMNS][KAV_MAXCOMP_SLOTS];
QRORB_API double KAV_ATOMIC[KAV_ATOMIC_WORDS];
QRORB_API qr_int KAV_PROPDEF[KAV_PROPDEF_WORDS];
QRORB_API constinit kav_pcldef KAV_PCLDEF = blank_library();
QRORB_API kav_pseumeth KAV_PSEUMETH;
}

namespace {

template <class T>
void zero(T& record) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memset(&record, 0, sizeof record);  // every word 0 (0.0 for a real)
}

// A reset puts every record back to its form at load.
const qrorb::saved::OnReset g_records_reset([] {
  // The count 0 and every name blank, as blank_component_list() makes them; assigned from it, the
  // 36 kB of names cost GCC's optimiser half a minute to compile.
  KAV_CMPNAME.ncomp = 0;
  std::memset(KAV_CMPNAME.name, ' ', sizeof KAV_CMPNAME.name);
  std::memset(KAV_CMPNAME.abbr, ' ', sizeof KAV_CMPNAME.abbr);
  std::memset(KAV_CMPNAME.spare, ' ', sizeof KAV_CMPNAME.spare);
  KAV_PCLDEF = blank_library();
  zero(KAV_IDPROP);
  zero(KAV_CRITPROP);
  zero(KAV_LIQDENS);
  zero(KAV_HTCOMB);
  zero(KAV_HDATA);
  zero(KAV_CHONS);
  zero(KAV_ATOMIC);
  zero(KAV_PROPDEF);
  zero(KAV_PSEUMETH);
});

}  // namespace
