// The exported records of the component database. Zero (blank after the first reset) at load.
#include "qrorb/components.h"

extern "C" {
QRORB_API kav_cmpname KAV_CMPNAME;
QRORB_API qr_int KAV_IDPROP[KAV_IDPROP_WORDS];
QRORB_API double KAV_CRITPROP[9][KAV_MAXCOMP_SLOTS];
QRORB_API double KAV_LIQDENS[10][KAV_MAXCOMP_SLOTS];
QRORB_API double KAV_HTCOMB[2][KAV_MAXCOMP_SLOTS];
QRORB_API kav_hdata KAV_HDATA;
QRORB_API double KAV_CHONS[KAV_CHONS_COLUMNS][KAV_MAXCOMP_SLOTS];
QRORB_API double KAV_ATOMIC[KAV_ATOMIC_WORDS];
QRORB_API qr_int KAV_PROPDEF[KAV_PROPDEF_WORDS];
QRORB_API kav_pcldef KAV_PCLDEF;
QRORB_API kav_pseumeth KAV_PSEUMETH;
}
