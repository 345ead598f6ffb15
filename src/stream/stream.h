// The abstract byte stream through which all level data is read and written:
// input files, standard output, and boards drawn into memory. Every operation
// records its outcome in `state()`/`lastError()` instead of throwing;
// `newLine` and the plain `writeLine` are built on `write` alone, so they
// work the same on files and on strings. The formatted output of the level
// format (putChar, putInt, putStr, ...) is in extras/formatted_output.h,
// which the tool does not link.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_api.h"
#include "stream/object.h"

namespace mirrorix::internal {

// The outcome of a stream operation, kept in `state()`. The numbers are
// those of the stream interface.
enum class StreamState : int32_t {
  succeeded = 0,
  noHandle = 1,  // not performed: the stream holds no handle
  failed = 2,    // the OS reported the error in `lastError()`
};

// Whether a stream closes the handle it is given (owned) or leaves it to its
// owner (borrowed, as standard output is).
enum class HandleOwnership : uint8_t { owned, borrowed };

class c_Stream : public c_Object {
 public:
  // `flags()` bit 0: the handle is not owned and is never closed by this stream.
  static constexpr uint8_t kNotOwned = 0x01;

  ~c_Stream() override;

  // Closes a held handle (owned or not) and forgets it; `state()` is untouched.
  virtual void close();
  // Gives the stream `handle`; an owned handle held before is closed first,
  // a borrowed one is replaced without closing. Given the invalid handle
  // value, the stream keeps what closing left (it never holds that value).
  virtual void attach(platform::FileHandle handle, HandleOwnership ownership);

  // CR LF, `count` times. The result is the byte count that the last
  // `write` issued returned, 0 when none was issued.
  uint32_t newLine(uint32_t count) {
    if (count == 1 && fitsWindow(2)) {
      takeIntoWindow("\r\n");
      return 2;
    }
    return newLineBeyondWindow(count);
  }

  virtual uint32_t read(void* buffer, uint32_t count) = 0;
  virtual uint32_t write(const void* buffer, uint32_t count) = 0;

  // The writes of the rewrite pass, a few per line. Each copies straight
  // into the window of its output buffer that a stream lends (see
  // lendWindow) when the bytes fit there, inline and without a call; else it
  // takes the stream's own path, as a stream that lends no window always
  // does.
  //
  // Writes all of `text`, however long, in as many writes as it takes.
  // Returns the number of bytes written.
  size_t write(std::string_view text) {
    if (fitsWindow(text.size())) {
      takeIntoWindow(text);
      return text.size();
    }
    return writeBeyondWindow(text);
  }
  // Writes `text` and CR LF; streams with a buffer copy both at once.
  void writeLine(std::string_view text) {
    if (fitsWindow(text.size() + 2)) {
      takeIntoWindow(text);
      takeIntoWindow("\r\n");
      return;
    }
    writeLineBeyondWindow(text);
  }
  // Room for `count` bytes straight in the stream's output buffer, to be
  // filled and then handed over with commit(count); null when the stream
  // cannot lend it now (then write as usual).
  char* reserve(size_t count) { return fitsWindow(count) ? windowNext_ : reserveBeyondWindow(count); }
  void commit(size_t count) {
    if (windowNext_ != nullptr) {
      windowNext_ += count;
      return;
    }
    commitOutsideWindow(count);
  }
  virtual bool isOpen() const = 0;
  // Reads the next line without its terminator; tabs expand to `tabWidth` stops.
  virtual bool readLine(std::string& line, uint32_t tabWidth) = 0;
  virtual bool isEof() = 0;
  // Commits the handle's data to the device; false without a handle.
  [[nodiscard]] virtual bool flush();

  // The outcome of the last operation that records one, and the OS error
  // code that belongs to StreamState::failed (else 0).
  StreamState state() const { return state_; }
  uint32_t lastError() const { return lastError_; }
  // The handle held, platform::kNoHandle when none.
  platform::FileHandle handle() const { return handle_; }
  uint8_t flags() const { return flags_; }
  bool ownsHandle() const { return (flags_ & kNotOwned) == 0; }

 protected:
  // The bytes from `next` to `end` of the stream's output buffer, which the
  // writes above fill inline, moving `next` on; `next` is then where the
  // stream's gathered output ends. Writes into the window always succeed
  // and record no outcome, so only a stream whose writes cannot fail lends
  // one. Both null (the start): no window.
  void lendWindow(char* next, char* end) {
    windowNext_ = next;
    windowEnd_ = end;
  }
  char* windowNext() const { return windowNext_; }

  // The paths of the writes above for bytes that do not fit the window.
  virtual void writeLineBeyondWindow(std::string_view text);
  virtual char* reserveBeyondWindow(size_t count);
  // Hands over what reserveBeyondWindow lent, for a stream without a window.
  virtual void commitOutsideWindow(size_t count);

  // Takes the platform layer's last error as `lastError()`, and `state()` from it.
  void recordOutcome();
  void setState(StreamState state) { state_ = state; }
  void setOutcome(StreamState state, uint32_t lastError) {
    state_ = state;
    lastError_ = lastError;
  }
  // Holds `handle` from now on, without closing the one held.
  void setHandle(platform::FileHandle handle, HandleOwnership ownership);
  // Holds no handle from now on, without closing the one held; `flags` stay.
  void forgetHandle() { handle_ = platform::kNoHandle; }
  // The non-virtual close that the destructor uses; records nothing.
  void closeHandleOnly();

 private:
  bool fitsWindow(size_t count) const { return count <= static_cast<size_t>(windowEnd_ - windowNext_); }
  void takeIntoWindow(std::string_view bytes) {
    // char_traits::copy: no copy at all for no bytes (a view may hold null).
    std::char_traits<char>::copy(windowNext_, bytes.data(), bytes.size());
    windowNext_ += bytes.size();
  }
  size_t writeBeyondWindow(std::string_view text);
  uint32_t newLineBeyondWindow(uint32_t count);

  char* windowNext_ = nullptr;
  char* windowEnd_ = nullptr;
  StreamState state_ = StreamState::succeeded;
  uint32_t lastError_ = 0;
  platform::FileHandle handle_ = platform::kNoHandle;
  uint8_t flags_ = 0;
};

}  // namespace mirrorix::internal
