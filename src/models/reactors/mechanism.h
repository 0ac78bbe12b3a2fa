// The REACTION MECHANISM block of a configuration file: its statements read into reactant and
// product entries by reaction (with the combustion shorthand), then the mechanism indexed by
// component and checked. The arrays are the host's; nothing is stored beyond their limits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models/common/config_reader.h"
#include "qrorb/export.h"

namespace qrorb::reactors {

struct Mechanism {
  qr_int* nrxn;
  qr_int max_reactions, max_coef;
  qr_int *rbegin, *pbegin, *rcomp, *pcomp;
  double *rcoef, *pcoef;
  qr_int* key;
  double* keycoef;
  qr_int ncomp;
  const qr_int* cids;
};

// Reads the block that follows a REACTION MECHANISM statement up to its closing line. False when
// the file ended inside it or the errors passed 100: the reader then stops reading the file.
bool read_mechanism(streams::ConfigReader& r, const Mechanism& m, qr_int msgunit, qr_int& ierr);

// The index by component (RFIRST, RRXN, RPTR; PFIRST, PRXN, PPTR) of the stored entries.
void index_mechanism(const Mechanism& m, qr_int* rfirst, qr_int* rrxn, qr_int* rptr, qr_int* pfirst, qr_int* prxn,
                     qr_int* pptr);

// The balance and duplicate checks, the key-reactant checks and KEYCOEF (0 for a reaction whose
// key is not among its reactants).
void check_mechanism(streams::ConfigReader& r, const Mechanism& m, const char* model, qr_len model_len,
                     const qr_int* spare, qr_int msgunit, qr_int& ierr);

}  // namespace qrorb::reactors
