// The public rewrite: the rewrite pass between the api's byte streams.
#include "mirrorix/rewrite.h"

#include <new>

#include "api/byte_streams.h"
#include "api/checked_values.h"
#include "rewrite/rewrite_file.h"

namespace mirrorix {

using internal::BufferedOutput;
using internal::rewriteLevels;
using internal::rewriteText;
using internal::SourceInput;

std::string rewrite(std::string_view text, const Options& options) {
  internal::checkOptions(options);
  BufferedOutput output;
  // Room for the usual output at once, so that it is seldom copied to grow.
  output.expect(static_cast<size_t>(expectedOutputSize(text.size())));
  rewriteText(text, output, options);
  return output.take();
}

void rewrite(ByteSource& source, ByteSink& sink, const Options& options) {
  internal::checkOptions(options);  // before any byte reaches the sink
  SourceInput input(source, sink);
  BufferedOutput output(&sink);
  try {
    // A failing source keeps its failure to report itself (see ByteSource).
    static_cast<void>(rewriteLevels(input, output, options));
  } catch (const std::bad_alloc&) {
    // What was made so far stays made, as the command line writes it out
    // before its message.
    output.handOver();
    throw;
  }
  output.handOver();
}

}  // namespace mirrorix
