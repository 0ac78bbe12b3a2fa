// The slots of one stage of two components and two sections in the normal form without work
// values, in the documented order: the tests lay a stage out by hand from this one list.
#pragma once

// clang-format off
#define CCOMP_TEST_STAGE_SLOTS \
  kPb, \
  kPg, \
  kRho, \
  kPl, \
  kPle, \
  kOl, \
  kMl, \
  kQ, \
  kQs, \
  kSm, \
  kHp, \
  kHe, \
  kOh, \
  kMh, \
  kEta, \
  kEtae, \
  kOe, \
  kMe, \
  kTr, \
  kCr, \
  kFin, \
  kTin, \
  kPin, \
  kHin, \
  kVin, \
  kX1, \
  kX2, \
  kMw, \
  kT1, \
  kP1, \
  kH1, \
  kDh1, \
  kDh2, \
  kDh, \
  kZ0, \
  kZ1, \
  kZ2, \
  kZt0, \
  kZt1, \
  kZt2, \
  kZtm1, \
  kZtm2, \
  kHp1, \
  kHp2, \
  kM, \
  kFout, \
  kTout, \
  kPout, \
  kHout, \
  kVout, \
  kY1, \
  kY2
// clang-format on
