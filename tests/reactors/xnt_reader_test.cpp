// The extent-of-reaction reader: the mechanism block's documented statements, the combustion
// shorthand, limits and checks, the reader's keywords and its boxes word for word.
#include <gtest/gtest.h>

#include "reactors/xnt_reader_fixture.h"

namespace qrorb::test {
namespace {

// Components of the host (identifiers 1..8): METHANE, O2, N2, CO2, WATER, CO, H2, NH3.
const std::string kHead = "MODEL TYPE = XNT\nSTREAM COMPONENTS = METHANE, O2, N2, CO2, WATER, CO, H2, NH3\n";
std::string mechanism(const std::string& statements) {
  return kHead + "REACTION MECHANISM\n" + statements + "REACTION MECHANISM\n";
}

TEST_F(XntReader, DocumentedReactions) {
  // Positions: A = METHANE 1, B = O2 2, C = CO2 4, D = WATER 5.
  const XntRead r = read(mechanism("METHANE : METHANE + 2 * O2 => CO2\n2 * METHANE + 0.5 * O2 => 3 * CO2 + WATER\n"));
  EXPECT_EQ(r.nrxn, 2);
  EXPECT_EQ(r.rbegin[0], 1);
  EXPECT_EQ(r.rbegin[1], 3);
  EXPECT_EQ(r.rbegin[2], 5);
  EXPECT_EQ(r.pbegin[1], 2);
  EXPECT_EQ(r.pbegin[2], 4);
  EXPECT_EQ((std::vector<qr_int>{r.rcomp[0], r.rcomp[1], r.rcomp[2], r.rcomp[3]}), (std::vector<qr_int>{1, 2, 1, 2}));
  EXPECT_EQ((std::vector<double>{r.rcoef[0], r.rcoef[1], r.rcoef[2], r.rcoef[3]}),
            (std::vector<double>{1.0, 2.0, 2.0, 0.5}));
  EXPECT_EQ((std::vector<qr_int>{r.pcomp[0], r.pcomp[1], r.pcomp[2]}), (std::vector<qr_int>{4, 4, 5}));
  EXPECT_EQ((std::vector<double>{r.pcoef[0], r.pcoef[1], r.pcoef[2]}), (std::vector<double>{1.0, 3.0, 1.0}));
  EXPECT_EQ(r.key[0], 1);
  EXPECT_EQ(r.keycoef[0], 1.0);
  // The second reaction has no key: KEY was cleared when the block began, so the two boxes
  // follow; its KEYCOEF is 0.
  EXPECT_EQ(r.key[1], 0);
  EXPECT_EQ(r.keycoef[1], 0.0);
  // Index by component: METHANE's reactant occurrences are entries 1 (reaction 1) and 3 (2).
  EXPECT_EQ(r.rfirst[0], 1);
  EXPECT_EQ(r.rfirst[1], 3);
  EXPECT_EQ(r.rrxn[0], 1);
  EXPECT_EQ(r.rptr[1], 3);
  EXPECT_EQ(r.pfirst[3], 1);  // CO2 (position 4): products 1 and 2
  EXPECT_EQ(r.pfirst[4], 3);
  // Reaction 1 is unbalanced in H, O and weight, reaction 2 in C, H, O and weight; reaction 2
  // has no key (two boxes).
  EXPECT_EQ(r.ierr, 9) << r.messages;
}

TEST_F(XntReader, CombustionShorthand) {
  // Methane: O2 2, CO2 1, WATER 2; CO (no hydrogen): no water; NH3: nitrogen and water, no CO2.
  // The host's identifiers are O2, CO2, WATER and N2: the full names resolve through the
  // special-component slots, without errors.
  const XntRead r = read(mechanism("METHANE : COMBUSTION\nCO : COMBUSTION\nNH3 : COMB\n"));
  EXPECT_EQ(r.ierr, 0) << r.messages;
  EXPECT_EQ(r.nrxn, 3);
  const std::vector<qr_int> rcomp(r.rcomp.begin(), r.rcomp.begin() + 6), pcomp(r.pcomp.begin(), r.pcomp.begin() + 6);
  const std::vector<double> rcoef(r.rcoef.begin(), r.rcoef.begin() + 6), pcoef(r.pcoef.begin(), r.pcoef.begin() + 6);
  EXPECT_EQ(rcomp, (std::vector<qr_int>{1, 2, 6, 2, 8, 2}));
  EXPECT_EQ(rcoef, (std::vector<double>{1.0, 2.0, 1.0, 0.5, 1.0, 0.75}));
  EXPECT_EQ(pcomp, (std::vector<qr_int>{4, 5, 4, 5, 3, -3}));
  EXPECT_EQ(pcoef, (std::vector<double>{1.0, 2.0, 1.0, 1.5, 0.5, 1.0}));
  EXPECT_EQ(r.pbegin[3], 6);
  EXPECT_EQ(r.keycoef[2], 1.0);
}

TEST_F(XntReader, CombustionRefusals) {
  // Without a key the combustion stores nothing (the key check reports it); CO2 needs no
  // oxygen: the positive-coefficient box.
  const XntRead r = read(mechanism("H2 + COMBUSTION\nCO2 : COMBUSTION\n"));
  EXPECT_EQ(r.rbegin[1], 2);  // H2 alone
  EXPECT_EQ(r.pbegin[1], 1);
  EXPECT_NE(r.messages.find(
                box({"  For  reaction      2a positive stoichiometric", "  reaction coefficient must be entered."})),
            std::string::npos)
      << r.messages;
  EXPECT_NE(r.messages.find("A key reactant was not specified for reaction     1"), std::string::npos);
}

TEST_F(XntReader, LimitsAreCountedNotStored) {
  // Capacities: 2 reactions, 3 entries a side. Three reactions of two reactants and one product.
  const XntRead r = read(mechanism("H2 : H2 + O2 => WATER\nCO : CO + O2 => CO2\nMETHANE : METHANE + O2 => WATER\n"),
                         2, 3);
  EXPECT_EQ(r.nrxn, 2);
  EXPECT_EQ(r.rbegin.size(), 3u);  // nothing written past the arrays (the fixture's guards)
  EXPECT_NE(r.messages.find(
                box({"  The number of reactant coefficients:     6", "  exceeds the maximum allowed:     3",
                     "  Action: Resize MAX_RXN_COEF in KAVSIZ."})),
            std::string::npos)
      << r.messages;
  EXPECT_NE(r.messages.find(box({"  The number of reactions:     3", "  exceeds the maximum allowed:     2",
                                 "  Action: Resize MAX_REACTIONS in KAVSIZ."})),
            std::string::npos);
  EXPECT_EQ(r.messages.find("product coefficients"), std::string::npos);
}

TEST_F(XntReader, StatementBoxes) {
  struct Case {
    std::string block;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"H2 : H2 : O2 => WATER\n",
       {"  The mechanism for reaction number     1", "  is entered incorrectly.  The mechanism has too",
        "  many \":\"s."}},
      {"H2 : H2 + O2 => WATER => WATER\n",
       {"  The mechanism for reaction number     1", "  is entered incorrectly.  The mechanism has too",
        "  many \"=>\"s."}},
      {"H2 : H2 + O2 : WATER => WATER\n",
       {"  The mechanism for reaction number     1", "  is entered incorrectly.  A \":\" is out of place."}},
      {"H2 : 0 * H2 + O2 => WATER\n",
       {"  For  reaction      1a positive stoichiometric", "  reaction coefficient must be entered."}},
      {"H2 : H2 + O2\n", {"  For  reaction      1 an incomplete reaction", "  mechanism has been entered."}},
      {"H2 : H2 + CO => WATER\n",
       {"  For  reaction      1 reaction ", "  component 'CO' has been specified that",
        "  has not been specified as a stream component."}},
      {"H2 : H2 + XYZZY => WATER\n",
       {"  Invalid component name \"XYZZY\" specified.", "  Check the KAV property file for valid components ",
        "  and correct spellings."}},
      {"CO2 : H2 => WATER\n",
       {"  The key reactant specified for reaction     1", "  is not a reactant for the specified reaction.",
        "  The key reactant must be a reactant for the", "  specified reaction."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.block);
    // CO is a component of the host, not of this stream.
    const XntRead r = read("STREAM COMPONENTS = METHANE, O2, N2, CO2, WATER, H2\nREACTION MECHANISM\n" + c.block +
                           "REACTION MECHANISM\n");
    EXPECT_NE(r.messages.find(box(c.lines)), std::string::npos) << c.block << r.messages;
  }
}

TEST_F(XntReader, BlockBoundaries) {
  // An empty block.
  XntRead r = read(kHead + "REACTION MECHANISM\nREACTION MECHANISM\n");
  EXPECT_EQ(r.nrxn, 0);
  EXPECT_EQ(r.messages, box({"  The beginning of a reaction mechanism is indicated",
                             "  on line     4 however, NO REACTION MECHANISM ", "  is found."}));
  EXPECT_EQ(r.ierr, 1);
  // A keyword before the closing line ends the block and is lost; the closing line then starts
  // a new, empty block.
  r = read(
      kHead +
      "REACTION MECHANISM\nH2 : H2 + O2 => WATER\nOUTLET PHASE = LIQUID\nREACTION MECHANISM\nREACTION MECHANISM\n");
  EXPECT_NE(r.messages.find("  The end of the reaction mechanism can not be found."), std::string::npos);
  EXPECT_NE(r.messages.find("NO REACTION MECHANISM"), std::string::npos);
  EXPECT_EQ(r.phase, 0);
  // The file ending inside the block: the statement reader's box, one error, reading stops.
  host::set_text("MDL", "RX1");
  r = read(kHead + "REACTION MECHANISM\nH2 : H2 + O2 =>\n");
  EXPECT_NE(r.messages.find("       Unexpected END-OF-FILE found after line      5\n"), std::string::npos)
      << r.messages;
  EXPECT_GE(r.ierr, 1);
}

TEST_F(XntReader, Keywords) {
  XntRead r = read(kHead + "ENTHALPY BALANCE = gains\nFREE WATER PHASE = Nope\nEXTENDED FLASH ALGORITHM = no\n");
  EXPECT_EQ(r.ierr, 0) << r.messages;
  EXPECT_EQ(r.lossgain, 1);
  EXPECT_EQ(r.nfw, 0);
  EXPECT_EQ(r.extflash, 0);
  EXPECT_EQ(r.volflow, 0);
  EXPECT_EQ(r.fvol, 0.0);
  EXPECT_EQ(r.nrxn, -7);  // no mechanism: the host's count stands
  EXPECT_GT(r.massunit, 0);
  r = read(kHead + "MODEL TYPE = mixer\nENTHALPY BALANCE = both\n");
  EXPECT_EQ(r.ierr, 2);
  EXPECT_EQ(r.messages,
            box({"  The model type is specified as \"MIXER\" ", "  but an EXTENT OF REACTION model was called."}) +
                box({"  An incorrect option is specified \"BOTH\" ", "  Valid options are LOSS or GAIN."}));
  r = read("MODEL TYPE = EXTENT OF REACTION\nSTREAM COMPONENTS = H2\nENTALPY BALANCE = LOSS\n");
  EXPECT_EQ(r.messages, box({"  Invalid keywords identified on line      3", "  in field \"ENTALPY BALANCE = LOSS\"",
                             "  Check the KAV manual for valid keywords."}));
}

TEST_F(XntReader, ComponentListContinuedAfterATrailingComma) {
  // The list goes on over a comment line and an indented line; the mechanism after it reads the
  // components by their positions in the whole list.
  const XntRead r = read(
      "MODEL TYPE = XNT\nSTREAM COMPONENTS = METHANE, O2,\n! the products\n   CO2,WATER\n"
      "REACTION MECHANISM\nMETHANE : COMBUSTION\nREACTION MECHANISM\n");
  EXPECT_EQ(r.ierr, 0) << r.messages;
  EXPECT_EQ(r.ncomp, 4);
  EXPECT_EQ((std::vector<qr_int>{r.pcomp[0], r.pcomp[1]}), (std::vector<qr_int>{3, 4}));
}

TEST_F(XntReader, StreamWithoutComponents) {
  const XntRead r = read("MODEL TYPE = XNT\n");
  EXPECT_EQ(r.ierr, 1);
  EXPECT_EQ(r.messages, box({"  The Components for the outlet stream  ", "  have not been specified."}));
}

TEST_F(XntReader, MissingFileGivesNoSizes) {
  const XntRead r = read(kHead, 4, 8, 9, "ABSENT", false);
  EXPECT_EQ(r.ierr, 1);
  EXPECT_EQ(r.nvar, 0);
  EXPECT_EQ(r.messages,
            "\n     +---------------------- ERROR ---------------------+\n\n"
            "       Opening \"ABSENT\" configuration file.\n\n"
            "     +--------------------------------------------------+\n");
}

TEST_F(XntReader, ReadingStopsAfterAHundredErrors) {
  std::string text = kHead;
  for (int k = 0; k < 120; ++k) text += "NOT A KEYWORD = 1\n";
  const XntRead r = read(text);
  EXPECT_EQ(r.ierr, 101);
  EXPECT_GT(r.nvar, 0);  // the sizes still come back
}

}  // namespace
}  // namespace qrorb::test
