#pragma once
// The printer LPT1. When SCRIVO_LPT1 names a file or device, everything printed is appended
// to it; otherwise each print job goes to the system's default printer as one raw job
// (`lp -o raw`). Bytes pass unchanged.

#include <string>
#include <string_view>

namespace scrivo {

class Printer {
 public:
  // `destination` is a file or device; empty means the system's default printer through lp.
  explicit Printer(std::string destination);
  virtual ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Sends bytes; false when the destination cannot be opened or written (the printer is
  // not ready). The first write of a job opens the destination or starts the lp job.
  virtual bool Write(std::string_view bytes);
  // Ends the job: closes the destination, or finishes the lp job. False when that failed.
  virtual bool EndJob();

 private:
  std::string destination_;
  int fd_ = -1;
  int lpPid_ = -1;
};

}  // namespace scrivo
