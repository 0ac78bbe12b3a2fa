// Global parameters: an instance of n variables and nothing else.
#include "qrorb/economics.h"

extern "C" QRORB_API void KAV_GLOBALPARAMNMZ(const qr_int* n, qr_int* nvar, qr_int* neq, qr_int* nnz) {
  *nvar = *n;
  *neq = 0;
  *nnz = 0;
}
