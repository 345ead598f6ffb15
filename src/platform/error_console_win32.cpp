#include "platform/error_console.h"

#include <ostream>
#include <streambuf>
#include <string>

#include <windows.h>

#include "platform/wide_text.h"

namespace mirrorix::internal {

namespace platform {
namespace {

// Gathers text and hands it to the standard-error handle at each flush
// (std::endl flushes every message line). A file or pipe gets the UTF-8
// bytes through WriteFile, which translates nothing; a console gets UTF-16
// through WriteConsoleW, which shows every script whatever the code page.
class ErrorConsoleBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) pending_.push_back(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }

  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<size_t>(count));
    return count;
  }

  int sync() override {
    if (pending_.empty()) return 0;
    const bool written = writeOut(pending_);
    pending_.clear();
    return written ? 0 : -1;
  }

 private:
  static bool writeOut(const std::string& text) {
    const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
      const std::wstring wide = widen(text);
      DWORD shown = 0;
      return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &shown, nullptr) != 0;
    }
    size_t done = 0;
    while (done < text.size()) {
      DWORD put = 0;
      if (!WriteFile(handle, text.data() + done, static_cast<DWORD>(text.size() - done), &put, nullptr) ||
          put == 0) {
        return false;
      }
      done += put;
    }
    return true;
  }

  std::string pending_;
};

}  // namespace

std::ostream& errorConsole() {
  // Built on first use and never destroyed, so messages written while the
  // program exits still have a stream.
  static auto* buffer = new ErrorConsoleBuffer;
  static auto* stream = new std::ostream(buffer);
  return *stream;
}

}  // namespace platform

}  // namespace mirrorix::internal
