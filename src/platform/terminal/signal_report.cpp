/*
 * Reports, from inside a signal handler, which signal is ending the program and what became of the
 * text. WriteSignalReport sends the signal's name, or its number when KnownSignalName returns
 * null, then has WriteSnapshotCopy fill a path on the stack and says how that went. Everything
 * goes out through Send, with numbers formatted by hand in a local buffer.
 */
#include "platform/terminal/signal_report.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <string_view>

namespace scrivo {
namespace {

// The longest copy name: a folder, the base name and ".save.999".
constexpr std::size_t kPathBytes = kSnapshotPathBytes + kSnapshotNameBytes + 16;

void Send(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    // An interrupted call wrote nothing, so the same bytes are tried again; any other error, or a
    // write of 0, drops the rest of the text.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

void SendNumber(int fd, int value) {
  char digits[12];
  std::size_t at = sizeof digits;
  // Negating as unsigned keeps the smallest int well defined: -2147483648 gives 2147483648, whose
  // ten digits and sign fit the 12 bytes.
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    digits[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0 && at > 1);
  if (value < 0) digits[--at] = '-';
  Send(fd, std::string_view(digits + at, sizeof digits - at));
}

}  // namespace

const char* KnownSignalName(int signalNumber) {
  struct Named {
    int number;
    const char* name;
  };
  // A compile-time table, so a first call from a handler runs no guarded initialisation.
  static constexpr std::array kNames = {
      Named{SIGHUP, "SIGHUP"},   Named{SIGTERM, "SIGTERM"},     Named{SIGINT, "SIGINT"},
      Named{SIGQUIT, "SIGQUIT"}, Named{SIGUSR1, "SIGUSR1"},     Named{SIGUSR2, "SIGUSR2"},
      Named{SIGALRM, "SIGALRM"}, Named{SIGXFSZ, "SIGXFSZ"},     Named{SIGSEGV, "SIGSEGV"},
      Named{SIGBUS, "SIGBUS"},   Named{SIGFPE, "SIGFPE"},       Named{SIGILL, "SIGILL"},
      Named{SIGABRT, "SIGABRT"}, Named{SIGPIPE, "SIGPIPE"},     Named{SIGXCPU, "SIGXCPU"},
      Named{SIGVTALRM, "SIGVTALRM"}, Named{SIGPROF, "SIGPROF"}, Named{SIGIO, "SIGIO"},
      Named{SIGSYS, "SIGSYS"},   Named{SIGTRAP, "SIGTRAP"},
#ifdef SIGPWR
      Named{SIGPWR, "SIGPWR"},
#endif
#ifdef SIGSTKFLT
      Named{SIGSTKFLT, "SIGSTKFLT"},
#endif
  };
  for (const Named& named : kNames) {
    if (named.number == signalNumber) return named.name;
  }
  return nullptr;
}

void WriteSignalReport(int fd, int signalNumber, const SnapshotPage* page) {
  Send(fd, "scrivo: ended by signal ");
  if (const char* name = KnownSignalName(signalNumber)) {
    Send(fd, name);
  } else {
    Send(fd, "signal ");
    SendNumber(fd, signalNumber);
  }
  // The first line is complete before the copy starts, so it stands whatever becomes of the copy.
  Send(fd, "\n");
  if (page == nullptr || page->lineCount() == 0) return;
  char path[kPathBytes];
  if (WriteSnapshotCopy(*page, path, sizeof path)) {
    Send(fd, "scrivo: your text was saved in ");
    Send(fd, path);
    Send(fd, "\n");
  } else {
    Send(fd, "scrivo: your text could not be saved anywhere\n");
  }
}

}  // namespace scrivo
