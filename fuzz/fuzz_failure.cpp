/*
 * Prints the failed property's description to stderr, then aborts the process.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz_input.h"

void fuzzFailure(const std::string& what) {
  // The leading newline keeps the message off any partly written line.
  std::fprintf(stderr, "\n*** property failed: %s\n", what.c_str());
  std::abort();
}
