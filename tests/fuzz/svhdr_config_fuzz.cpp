// The stream header's configuration file (and its INLET and OUTLET statements) through its
// instance: reader, sizes, labels of its block and its row (model_chain.h), with tables of three
// streams a side and four components a stream.
#include "model_chain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrorb::fuzz::model_chain("SVHDR", data, size, {"MAXSTR=3", "LDC=4"});
  return 0;
}
