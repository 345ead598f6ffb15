// The rewrite of one level file, in one forward pass: the level reader
// classifies each line as it is read, and every line goes to the output as
// soon as its fate is decided. A level's board comes out in place of its
// rows, each solution in place of its first line (continuation lines are
// absorbed), and every other line unchanged (tabs expanded, CR LF line ends).
// Memory holds only the lines still open: the rows of the board being read,
// the solution being read, and, after a board that ends in floor rows, the
// lines that follow it until a line decides whether those rows belong to the
// board (such lines hold floor characters only; runs of equal lines are
// kept once with a count).
#pragma once

#include "app/options.h"

class c_Stream;
class c_TextStream;

// Rewrites all of `input` onto `output`. A read error ends the input early
// and sets `input.readFailed()`.
void rewriteFile(c_TextStream& input, c_Stream& output, const Options& options);
