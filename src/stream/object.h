// The root class of the stream and level class families: a virtual
// destructor, so that any object can be released through a base pointer.
#pragma once

namespace mirrorix::internal {

class c_Object {
 public:
  virtual ~c_Object() = default;
};

}  // namespace mirrorix::internal
