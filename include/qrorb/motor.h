/* Electric motor with gearbox (MOTOR): ten variables, four equations, no configuration file and
   no sizes or positions routine. The host keeps the ten variables as one block:
     1 motor power (electric input)   2 motor speed        3 output speed (after the gearbox)
     4 gearbox ratio (out/in)          5 voltage            6 current
     7 power factor, percent           8 efficiency, pct   9 output (shaft) power
    10 torque at the motor shaft.
   The four conversion factors are the host's and are used as they come:
     SPEEDF   output speed x SPEEDF is in the unit of the motor speed;
     ELECF    motor power x ELECF is in the unit of 1.73e-5 x volts x amps x percent (kW);
     SHAFTF   output power x SHAFTF is in the unit of the motor power;
     TORQUEF  2 pi x motor speed x torque x TORQUEF is in the unit of the output power. */
#ifndef QRORB_MOTOR_H
#define QRORB_MOTOR_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

#define MOTOR_NVAR 10
#define MOTOR_NEQ 4

/* The four rows into F. MODEL, GEN_OPT, REC, MSGUNIT and IERR are not read. */
QRORB_API void KAV_MOTORRES(const char* model, const double* x, double* f, const double* speedf, const double* elecf,
                            const double* shaftf, const double* torquef, const qr_int* gen_opt, const void* rec,
                            const qr_int* msgunit, qr_int* ierr, qr_len model_len);

/* The Jacobian in the host's pattern order, by derivative passes within WORK (ADWS words); the
   residuals into F. GEN_OPT word 2 (counted from 0) decides the INFORMATION box. */
QRORB_API void KAV_MOTORJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                            double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                            const qr_int* joff, double* work, const qr_int* adws, const double* speedf,
                            const double* elecf, const double* shaftf, const double* torquef, const qr_int* gen_opt,
                            const void* rec, const qr_int* msgunit, qr_int* ierr, qr_len model_len);

/* The report on RPTUNIT; nothing when RPTFMT begins "NONE". UNIT_* are unit numbers of the
   registry; an unknown one counts an error in IERR. Arguments 10 and 12 are not read. */
QRORB_API void KAV_MOTORRPT(const char* model, const char* descr, const double* x, const char* rptfmt,
                            const qr_int* unit_motor_power, const qr_int* unit_output_power,
                            const qr_int* unit_motor_speed, const qr_int* unit_output_speed,
                            const qr_int* unit_torque, const void* unused10, const qr_int* rptunit,
                            const void* unused12, qr_int* ierr, qr_len model_len, qr_len descr_len,
                            qr_len rptfmt_len);

QRORB_END_DECLS

#endif
