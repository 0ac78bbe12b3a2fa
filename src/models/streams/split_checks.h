// The stream splitter's configuration checks, written once for both of its doors: its
// configuration file (KAV_SPLITCFG) and a host's option words (the instance). Each door reads what
// it is given into the record below, with the boxes of a statement or word that cannot be taken;
// then complete() checks the record and completes it as the reader ends: the component list, the
// outlet count, the single outlet's split fractions, the units and their factors, the outlets'
// default specifications and the sizes.
#pragma once

#include "models/common/config_reader.h"
#include "qrorb/export.h"

namespace qrorb::streams::split {

// The splitter's configuration as its reader leaves it after the statement loop.
struct Record {
  qr_int* nout = nullptr;
  qr_int* ncomp = nullptr;  // the component count, then the solid count
  qr_int* massunit = nullptr;
  qr_int* volunit = nullptr;
  double* massfac = nullptr;
  double* volfac = nullptr;
  qr_int* gen_opt = nullptr;
  qr_int* split_opt = nullptr;
  qr_int* speccode = nullptr;  // the outlets' arrays, SPLIT_MAXOUT entries each
  qr_int* specord = nullptr;
  qr_int* speckey = nullptr;
  qr_int* specgrp = nullptr;
  qr_int* nvar = nullptr;
  qr_int* neq = nullptr;
  qr_int* nnz = nullptr;
  const void* spare = nullptr;
};

// The units the splitter's configuration resolves once (the library's start-up first); false,
// with the errors counted, when that fails.
bool configuration_units(qr_int& ierr, ModelUnits& u);

// The checks and completion after reading, each error a box on the reader's unit counted in its
// error counter `err`.
void complete(ConfigReader& r, const ModelUnits& u, const Record& c, qr_int msgunit, qr_int& err);

}  // namespace qrorb::streams::split
