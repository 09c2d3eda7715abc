/*
 * Waits for terminal input with poll while a second descriptor, the signal wake pipe, can cut each
 * wait short. The waiting loops first hand noted signals to the machine's events, then poll, and
 * after a wake drain the pipe and start over. Lost input ends in HungUp, which does not return.
 * Reading at the end stands apart: it looks at neither signals nor events.
 */
#include "platform/terminal/tty_reader.h"

#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/terminal/terminal_signals.h"

namespace scrivo {
namespace {

using Clock = std::chrono::steady_clock;

// What is left of a wait that began at `start`; negative stays "for ever".
int Remaining(int timeoutMs, Clock::time_point start) {
  // Zero stays zero too, so poll looks once without waiting.
  if (timeoutMs <= 0) return timeoutMs;
  const auto spent =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  return spent >= timeoutMs ? 0 : timeoutMs - static_cast<int>(spent);
}

}  // namespace

bool TtyReader::Read(std::vector<std::uint8_t>& bytes, int timeoutMs) {
  for (;;) {
    if (!Wait(true, timeoutMs)) return false;
    std::uint8_t buffer[256];
    const ssize_t count = read(fd_, buffer, sizeof buffer);
    if (count > 0) {
      bytes.insert(bytes.end(), buffer, buffer + count);
      return true;
    }
    if (count == 0 || (errno != EINTR && errno != EAGAIN)) events_.HungUp();
  }
}

// An interrupted poll, a timeout, end of input and a read error all give false, with no retry.
bool TtyReader::ReadAtEnd(std::vector<std::uint8_t>& bytes, int timeoutMs) {
  pollfd input{fd_, POLLIN, 0};
  if (poll(&input, 1, timeoutMs) <= 0 || !(input.revents & POLLIN)) return false;
  std::uint8_t buffer[256];
  const ssize_t count = read(fd_, buffer, sizeof buffer);
  if (count <= 0) return false;
  bytes.insert(bytes.end(), buffer, buffer + count);
  return true;
}

bool TtyReader::InputWithin(int milliseconds) {
  if (!timer_.valid()) timer_ = UniqueFd(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK));
  if (!timer_.valid()) return Wait(true, milliseconds);
  itimerspec once{};
  once.it_value.tv_sec = milliseconds / 1000;
  // A time of zero would disarm the timer and leave the poll without an end; the extra nanosecond
  // prevents that. 1500 ms becomes 1 s and 500,000,001 ns.
  once.it_value.tv_nsec = static_cast<long>(milliseconds % 1000) * 1'000'000 + 1;
  timerfd_settime(timer_.get(), 0, &once, nullptr);
  for (;;) {
    AnswerSignals();
    pollfd fds[3] = {{terminal_signals::WakeDescriptor(), POLLIN, 0}, {fd_, POLLIN, 0},
                     {timer_.get(), POLLIN, 0}};
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      events_.HungUp();
    }
    if (fds[0].revents & POLLIN) {
      // Drained before the flags are looked at again: a handler sets its flag and then writes, so
      // a later signal leaves a new byte.
      terminal_signals::DrainWake();
      continue;
    }
    // Looked at before the timer, so input that arrives together with the expiry still counts.
    if (fds[1].revents & POLLIN) break;
    if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) events_.HungUp();
    if (fds[2].revents & POLLIN) {
      std::uint64_t expired = 0;
      [[maybe_unused]] ssize_t ignored = read(timer_.get(), &expired, sizeof expired);
      return false;
    }
  }
  const itimerspec disarmed{};
  timerfd_settime(timer_.get(), 0, &disarmed, nullptr);
  return true;
}

void TtyReader::Sleep(int milliseconds) {
  // A negative time must not reach Wait, where it means for ever.
  if (milliseconds > 0) Wait(false, milliseconds);
  AnswerSignals();
}

bool TtyReader::Wait(bool forInput, int timeoutMs) {
  const Clock::time_point start = Clock::now();
  for (;;) {
    AnswerSignals();
    pollfd fds[2] = {{terminal_signals::WakeDescriptor(), POLLIN, 0}, {fd_, POLLIN, 0}};
    // The time left counts from the one start, so wakes do not lengthen the wait: 200 ms with 50
    // spent polls for 150.
    const int ready = poll(fds, forInput ? 2 : 1, Remaining(timeoutMs, start));
    if (ready < 0) {
      if (errno == EINTR) continue;
      events_.HungUp();
    }
    if (fds[0].revents & POLLIN) {
      terminal_signals::DrainWake();
      continue;
    }
    if (ready == 0) return false;
    if (fds[1].revents & POLLIN) return true;
    if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) events_.HungUp();
  }
}

void TtyReader::AnswerSignals() {
  // First, as Stopped does not return: an end takes precedence over a suspend or resize.
  if (const int stop = terminal_signals::PendingStop(); stop != 0) events_.Stopped(stop);
  if (terminal_signals::TakeSuspend()) events_.Suspended();
  if (terminal_signals::TakeContinue()) events_.Continued();
  if (terminal_signals::TakeResize()) events_.Resized();
}

}  // namespace scrivo
