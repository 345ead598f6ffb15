// The one exception type of the public interface. Bad options and inputs
// that cannot be read throw it; memory failures throw std::bad_alloc.
// Level text itself is never an error: what Mirrorix does not recognise, it
// copies unchanged.
#pragma once

#include <stdexcept>
#include <string>

#include "mirrorix/export.h"

namespace mirrorix {

class MIRRORIX_API Error : public std::runtime_error {
 public:
  // `message` is the text the command line prints after "Fatal Error: ",
  // such as "invalid parameter: -x".
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace mirrorix
