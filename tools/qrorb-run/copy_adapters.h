// Adapters of the two stream models that have no configuration file, the stream duplicator
// (DUPL) and the stream-class change (CLCHNG): the host fills their option words and stream
// tables, which qrorb-run takes from the file NAME.OPT in the instance's folder, one statement a
// line ("#" starts a comment):
//
//   DUPL:    components NAME ...      the stream's components (one substream, "MIXED")
//            outlets N                number of outlets
//            mode M                   2: outlets scaled by one factor; otherwise plain copies
//            flowonly F               non-zero: the short form
//            volume V                 1: volume flows on
//            massfac A, volfac B      the flow factors
//   CLCHNG:  inlet SUBSTREAM NAME ... one substream of the inlet class and its components
//            outlet SUBSTREAM NAME ...one substream of the outlet class and its components
//            phase CODE               phase code of the outlet's "MIXED" substream
//            flowonly F, sign S       the short form's option words
//
// A file the host cannot read ends the run with a message naming it.
#pragma once

#include <memory>
#include <string>

#include "model_adapters.h"

namespace qrorb::run {

std::unique_ptr<ModelInstance> make_duplicator(const std::string& name, const std::string& folder, Int& errors);
std::unique_ptr<ModelInstance> make_class_change(const std::string& name, const std::string& folder, Int& errors);

}  // namespace qrorb::run
