// Mirrorix as a library: everything of the public interface in one include.
//
//   #include <mirrorix/mirrorix.h>
//   const mirrorix::Options options = mirrorix::parseArguments({"-5", "-rle", "-sol"});
//   const std::string out = mirrorix::rewrite(text, options);
//
// What the headers under mirrorix/ declare is the promise between versions:
// a minor version adds to it and keeps what is there (names, behaviour, the
// bytes written); only a major version may change it. Nothing else of the
// source tree is promised.
#pragma once

#include "mirrorix/board.h"
#include "mirrorix/command_line.h"
#include "mirrorix/error.h"
#include "mirrorix/export.h"
#include "mirrorix/identity.h"
#include "mirrorix/levels.h"
#include "mirrorix/moves.h"
#include "mirrorix/options.h"
#include "mirrorix/rewrite.h"
#include "mirrorix/symmetry.h"
#include "mirrorix/version.h"
