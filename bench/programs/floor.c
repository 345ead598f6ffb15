/* The floor of every speed figure: the simplest program that copies a file
   line by line with CR LF line ends. It maps the file, finds each LF with
   memchr, and writes the line (without a CR before the LF) and CR LF through
   a static 64 KiB buffer. Deliberately no cleverer than that: the
   instructions-per-byte table gives each option set as a multiple of it. */
#include <fcntl.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

static char out[65536];
static size_t used;

static void put(const char* bytes, size_t size) {
  while (size > 0) {
    size_t room = sizeof out - used, n = size < room ? size : room;
    memcpy(out + used, bytes, n);
    used += n, bytes += n, size -= n;
    if (used == sizeof out) write(1, out, used), used = 0;
  }
}

int main(int argc, char** argv) {
  struct stat info;
  int file = argc > 1 ? open(argv[1], O_RDONLY) : -1;
  if (file < 0 || fstat(file, &info) != 0) return 1;
  const char* text = info.st_size ? mmap(0, info.st_size, PROT_READ, MAP_PRIVATE, file, 0) : "";
  const char *line = text, *end = text + info.st_size;
  while (line < end) {
    const char* lf = memchr(line, '\n', end - line);
    const char* stop = lf ? lf : end;
    put(line, stop - line - (stop > line && stop[-1] == '\r'));
    put("\r\n", 2);
    line = stop + 1;
  }
  write(1, out, used);
  return 0;
}
