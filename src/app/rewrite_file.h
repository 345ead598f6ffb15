// The two-pass rewrite of one level file. The first pass parses every level
// and remembers on which lines its board and solutions stand; the second
// copies the file line by line, putting the emitted board in place of the
// board rows and the rewritten solution in place of each solution line.
// Every other line comes out unchanged (tabs expanded, CR LF line ends).
#pragma once

#include "app/options.h"

class c_Stream;
class c_TextStream;

void rewriteFile(c_TextStream& input, c_Stream& output, const Options& options);
