// Tests of the handle keeping of c_Stream. The formatted output, which the
// tool does not use, is tested with it in extras (formatted_output_test.cpp).
#include "stream/stream.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "stream/file_stream.h"
#include "extras/string_stream.h"

using namespace mirrorix::internal;

namespace {

// fcntl with F_GETFD returns -1 for a descriptor that is not open, so this reports whether the
// stream closed a pipe end.
bool descriptorIsOpen(int fd) { return fcntl(fd, F_GETFD) >= 0; }

}  // namespace

TEST(StreamHandle, AttachAndDestroyRespectOwnership) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // The POSIX layer's handle is the descriptor plus one (as handleOf in native_files_posix.cpp
  // shows), so these are the layer's handles of the two pipe ends.
  const platform::FileHandle readEnd = static_cast<platform::FileHandle>(ends[0]) + 1;
  const platform::FileHandle writeEnd = static_cast<platform::FileHandle>(ends[1]) + 1;
  {
    c_FileStream stream;
    stream.attach(readEnd, HandleOwnership::borrowed);
    EXPECT_EQ(stream.handle(), readEnd);
    EXPECT_EQ(stream.flags(), c_Stream::kNotOwned);
    stream.attach(platform::kInvalidHandle, HandleOwnership::owned);
    EXPECT_EQ(stream.handle(), readEnd) << "not owned and invalid: nothing changes";
    stream.attach(writeEnd, HandleOwnership::owned);
    EXPECT_TRUE(descriptorIsOpen(ends[0])) << "a handle that is not owned is replaced, not closed";
    EXPECT_EQ(stream.flags(), 0);
    // The owned write end is closed here, so later checks concern only ends[0].
    stream.attach(platform::kInvalidHandle, HandleOwnership::owned);
    EXPECT_EQ(stream.handle(), platform::kNoHandle);
    EXPECT_FALSE(descriptorIsOpen(ends[1])) << "an owned handle is closed";
    // The read end is attached as borrowed just before the scope ends, so the destructor meets a
    // handle it must not close.
    stream.attach(readEnd, HandleOwnership::borrowed);
  }
  EXPECT_TRUE(descriptorIsOpen(ends[0])) << "destroying a stream leaves a handle it does not own";
  {
    c_FileStream stream;
    // The same read end is now owned, so destruction closes it.
    stream.attach(readEnd, HandleOwnership::owned);
  }
  EXPECT_FALSE(descriptorIsOpen(ends[0])) << "destroying a stream closes its own handle";
}

// A string stream whose outcome a test can set.
class OutcomeStringStream : public c_StringStream {
 public:
  using c_Stream::setState;
};

TEST(StreamHandle, FlushWithoutHandle) {
  OutcomeStringStream text;
  text.setState(static_cast<StreamState>(7));
  EXPECT_FALSE(text.flush());
  EXPECT_EQ(text.state(), static_cast<StreamState>(7)) << "flush without a handle leaves state alone";
  c_FileStream file;
  // A default file stream has no handle either, so its flush fails the same way.
  EXPECT_FALSE(file.flush());
}
