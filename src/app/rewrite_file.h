// The two-pass rewrite of one level file. The parsing pass reads each level
// and remembers on which lines its board and solutions stand; the copying
// pass reads the lines again, putting the emitted board in place of the
// board rows and the rewritten solution in place of each solution line.
// Every other line comes out unchanged (tabs expanded, CR LF line ends).
// The copying pass trails the parsing pass level by level, so only the
// levels between the two are held in memory.
#pragma once

#include "app/options.h"

class c_Stream;
class c_TextStream;

void rewriteFile(c_TextStream& input, c_Stream& output, const Options& options);
