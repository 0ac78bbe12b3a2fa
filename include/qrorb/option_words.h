/* The words of the two option records every model instance carries, by name: the general options
   GEN_OPT and the thermodynamic options THERMO_OPT. One name per word; where two readers give one
   word two uses, the word's comment says so.

   GEN_OPT: integer words counted from 0. GEN_OPT_X is the word number and the array index:
   gen_opt[GEN_OPT_X]. KAV_GENINIT writes words 0 to GEN_OPT_RESET_WORDS - 1 whatever the record's
   length; the words from 33 on are set by the host. Words GEN_OPT_EPS_MIN, GEN_OPT_EPS_PHASE,
   GEN_OPT_EPS_SALT, GEN_OPT_EPS_PROPSET, GEN_OPT_TEMP_TOL, GEN_OPT_PMIN_SMOOTHING, GEN_OPT_LOG_FLOOR
   and GEN_OPT_EPS_ZONE hold a real in the 64 bits of the integer word (read with KAV_INT2REAL, never
   converted).

   THERMO_OPT: KAV_THERMO_OPT_WORDS integer words counted from 1. THERMO_OPT_X is the word number,
   so word THERMO_OPT_X sits at thermo_opt[THERMO_OPT_X - 1]. -1 marks an option not given. */
#ifndef QRORB_OPTION_WORDS_H
#define QRORB_OPTION_WORDS_H

/* ---- GEN_OPT (counted from 0) */
#define GEN_OPT_BUILD_LEVEL 0  /* model build level: 0 ALL ... 5 REBUILD */
#define GEN_OPT_BUILD_TRACE 1  /* model build trace: 0 NONE ... 6 STATNZ */
#define GEN_OPT_TRACE_LEVEL 2  /* 0 none to 10 full; above 0 allows the Jacobian information box */
#define GEN_OPT_SPARSITY 3     /* sparsity-pattern code (3 "Full": every component distributes) */
#define GEN_OPT_ANALYTICAL 4   /* analytical derivatives: 1 yes, 0 no */
#define GEN_OPT_SORTED 5       /* sorted nonzeros: 1 yes, 0 no */
#define GEN_OPT_FLASH_EFF 6    /* flash efficiency: 0 none, 1 Murphree, 2 vapour */
#define GEN_OPT_INIT_THERMO 7  /* initialise thermodynamic properties: 1 yes, 0 no */
#define GEN_OPT_STD_VOLUME 9   /* include standard volume: 1 yes, 0 no */
#define GEN_OPT_INLET_HEAT 10  /* number of inlet heat streams */
#define GEN_OPT_OUTLET_HEAT 11 /* number of outlet heat streams, 0 or 1 */
#define GEN_OPT_INLET_WORK 12  /* number of inlet work streams */
#define GEN_OPT_OUTLET_WORK 13 /* number of outlet work streams, 0 or 1 */
/* Entrainment modes of the flash-with-entrainment block; hosts hand them over in the order
   14, 15, 18, 16, 17, 19. */
#define GEN_OPT_LIQ_IN_VAP 14  /* liquid in vapour */
#define GEN_OPT_WAT_IN_VAP 15  /* water in vapour */
#define GEN_OPT_VAP_IN_LIQ 16  /* vapour in liquid */
#define GEN_OPT_WAT_IN_LIQ 17  /* water in liquid */
#define GEN_OPT_SALT_IN_VAP 18 /* salts in vapour */
#define GEN_OPT_SALT_DEST 19   /* salt destination */
/* The inlet-mixing block. */
#define GEN_OPT_MIX_ON 20          /* the block is present when non-zero */
#define GEN_OPT_MIX_PHASE 21       /* phase code of the mixed stream */
#define GEN_OPT_MIX_FREE_WATER 22  /* its free-water index */
#define GEN_OPT_MIX_CHEM 23        /* its chemistry flag */
#define GEN_OPT_MIX_CHEM_RECORD 24 /* its chemistry record */
#define GEN_OPT_MIX_SWITCH1 25     /* the two flash switches of the mixed stream (1: on) */
#define GEN_OPT_MIX_SWITCH2 26
#define GEN_OPT_MIX_INLETS 27     /* number of inlets */
#define GEN_OPT_FREE_WATER_VLE 28 /* free-water equilibrium: 0 ideal, 1 corrected */
/* Non-zero: the clipped-fraction formulation of the flash-with-entrainment block. The stream mixer
   reads the same word, at 1, as its extended path (heat-stream variables, a smoothed minimum of the
   inlet pressures and an overall pressure drop), and the pump as its form (0 short; 1 full, its
   efficiencies as fractions in the power rows; other values full, in percent). */
#define GEN_OPT_CLIPPED 29
/* Non-zero: the complementarity formulation of the flash-with-entrainment block (tested before
   GEN_OPT_CLIPPED). */
#define GEN_OPT_COMPLEMENTARITY 31
#define GEN_OPT_KEY_COMP 32    /* signed component of the two-liquid and three-phase cases */
#define GEN_OPT_RESET_WORDS 33 /* words 0 to 32 are written by the reset */
#define GEN_OPT_EQ_FORM 34     /* electrolyte equilibrium rows: 2 logarithmic, else product form */
#define GEN_OPT_EPS_MIN 35     /* real: smoothing of the minimum of the phase cases */
#define GEN_OPT_EPS_PHASE 37   /* real: smoothing of their phase maxima */
#define GEN_OPT_EPS_SALT 39    /* real: smoothing of the electrolyte salt maxima */
/* Real: smoothing of the analyzer property sets' salt and flow maxima; the exchanger side's
   resistance law reads it as the smoothing of its flow magnitudes. */
#define GEN_OPT_EPS_PROPSET 41
/* Real: the multistream exchanger's temperature tolerance (smoothing of its grid extremes and
   minimum approach, the total of its profiles' monotone steps); its first stream's word. */
#define GEN_OPT_TEMP_TOL 43
/* Real: smoothing of the minimum of the inlet pressures, in the stream mixer and in the
   inlet-mixing block alike. */
#define GEN_OPT_PMIN_SMOOTHING 45
#define GEN_OPT_LOG_FLOOR 47      /* real: composition floor of the electrolyte logarithmic rows */
/* Real: smoothing of the exchangers' zone rows (their maxima and minima) and of the multistream
   exchanger's clipping and smaller-total duty. */
#define GEN_OPT_EPS_ZONE 49
#define GEN_OPT_EQUAL_PRESSURE 51 /* stream mixer, at 1: every inlet after its drop at inlet 1's pressure */
#define GEN_OPT_WORK_SIGN 58      /* compressor, at 1: the work streams count with the opposite sign */

/* ---- THERMO_OPT (counted from 1) */
#define THERMO_OPT_SOURCE 1    /* property source: 0 or 2 derivative twins, else differences */
#define THERMO_OPT_LEVEL 2     /* property level: 1 Z, V; 2 +H; 3 +S; 4 +K; 5 +S, K */
#define THERMO_OPT_TEMP_UNIT 3 /* words 3 to 10: units of the results */
#define THERMO_OPT_PRES_UNIT 4
#define THERMO_OPT_ENTH_UNIT 5
#define THERMO_OPT_ENTR_UNIT 6
#define THERMO_OPT_VOL_UNIT 7
#define THERMO_OPT_VISC_UNIT 8
#define THERMO_OPT_COND_UNIT 9
#define THERMO_OPT_TENS_UNIT 10
#define THERMO_OPT_COMP_FIRST 11 /* composition-dependent range, first and last component */
#define THERMO_OPT_COMP_LAST 12
#define THERMO_OPT_DIST_FIRST 13 /* distributing range, first and last component */
#define THERMO_OPT_DIST_LAST 14
#define THERMO_OPT_LIQ_FUG_METHOD 23  /* liquid fugacity method */
#define THERMO_OPT_VAP_FUG_METHOD 24  /* vapour fugacity method */
#define THERMO_OPT_ACTIVITY_METHOD 25 /* liquid activity method */
#define THERMO_OPT_WATER_PROP 26      /* 0 or -1: water alone uses the free-water option set */
#define THERMO_OPT_WATER_K_METHOD 27  /* water K-value method (3: water dissolves in the liquid) */
#define THERMO_OPT_FUGACITY 29        /* fugacity coefficients asked: 1 yes, 0 no */
#define THERMO_OPT_HEAT_CAP 31        /* heat capacities asked: 1 yes, 0 no */
#define THERMO_OPT_VISCOSITY 56       /* transport properties asked: 1 yes, 0 no */
#define THERMO_OPT_CONDUCTIVITY 57
#define THERMO_OPT_TENSION 58
#define THERMO_OPT_OPTION_SET 61        /* property option set */
#define THERMO_OPT_WATER_COMP 62        /* the water component of the water-solubility adjustments */
#define THERMO_OPT_SOLUBILITY3 63       /* 1: option-set descriptor word 6 becomes 3 */
#define THERMO_OPT_SOLUBILITY_PLUS10 64 /* 1: 10 more in descriptor word 6 */

#endif
