// Starts mirrorix.exe through CreateProcessW with its outputs redirected to
// files. Windows has no /dev/full: StdoutTarget::devFull gives the child a
// pipe whose reading end is closed, so every write fails as on a full disk.
#include <cstdio>
#include <filesystem>

#include "platform/wide_text.h"
#include "support/corpus.h"
#include "support/process_runner.h"
#include "support/windows_child.h"

using namespace mirrorix::internal;

namespace testsupport {

std::wstring quoteArgument(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
  // Backslashes are literal except before a quote, where they double.
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(2 * backslashes, L'\\');
  quoted.push_back(L'"');
  return quoted;
}

HANDLE openInheritable(const std::string& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(platform::widen(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

int runMirrorixWithHandles(const std::vector<std::string>& args, const std::string& workingDir,
                           HANDLE input, HANDLE output, HANDLE error) {
  const std::wstring binary = std::filesystem::absolute(MIRRORIX_BINARY).wstring();
  std::wstring commandLine = quoteArgument(binary);
  for (const auto& arg : args) commandLine += L" " + quoteArgument(platform::widen(arg));

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = error;
  PROCESS_INFORMATION process{};
  const std::wstring folder = platform::widen(workingDir);
  // Under Wine on a loaded machine a start now and then fails for no fault
  // of the program (once on CI, among thousands of starts), so a failed
  // start is tried again after a pause, and every failure is reported with
  // its error code.
  constexpr int kStartAttempts = 5;
  for (int attempt = 1;; ++attempt) {
    if (CreateProcessW(binary.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
      break;
    }
    const DWORD error = GetLastError();
    std::fprintf(stderr, "mirrorix.exe did not start (attempt %d of %d): error %lu\n", attempt, kStartAttempts,
                 static_cast<unsigned long>(error));
    if (attempt == kStartAttempts) return -1;
    Sleep(static_cast<DWORD>(250 * attempt));
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

RunResult runMirrorix(const std::vector<std::string>& args, const std::string& workingDir,
                      StdoutTarget target, const std::string& stdoutPath) {
  const std::string outPath = temporaryPath(".out");
  const std::string errPath = temporaryPath(".err");
  HANDLE output = nullptr;
  switch (target) {
    case StdoutTarget::capture:
      output = openInheritable(outPath, GENERIC_WRITE, CREATE_ALWAYS);
      break;
    case StdoutTarget::devFull: {
      SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
      HANDLE reader = nullptr;
      if (CreatePipe(&reader, &output, &inherit, 0)) CloseHandle(reader);
      break;
    }
    case StdoutTarget::closed:
      break;
    case StdoutTarget::append:
      output = openInheritable(stdoutPath, FILE_APPEND_DATA | SYNCHRONIZE, OPEN_ALWAYS);
      break;
  }
  const HANDLE error = openInheritable(errPath, GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE input = openInheritable("NUL", GENERIC_READ, OPEN_EXISTING);

  RunResult result;
  result.status = runMirrorixWithHandles(args, workingDir, input, output, error);
  for (const HANDLE handle : {input, output, error}) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  collectOutputs(result, target, outPath, errPath);
  return result;
}

}  // namespace testsupport
