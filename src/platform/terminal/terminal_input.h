#pragma once
// The keyboard read loop: it gathers bytes from a source, gives a sequence that is still
// arriving the short Esc wait, and hands the decoded keys out one ReadKey byte at a time
// (an extended key as 0, then its scan code). A marked paste (bracketed_paste.h) is gathered
// whole and handed out as 0 and scan::kPasted, with its text beside, to the readers that take
// pastes; the others never see it. The terminal's answers to the keyboard question come among
// the keys too, and are taken out of them here.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

#include "platform/pasted_text.h"
#include "platform/terminal/key_decoder.h"

namespace scrivo {

// Where the bytes come from: the terminal, or a script in tests.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Waits up to `timeoutMs` (negative: as long as it takes) for input and appends what has
  // arrived to `bytes`. False when nothing came in time.
  virtual bool Read(std::vector<std::uint8_t>& bytes, int timeoutMs) = 0;
  // The same while the program ends: no signal is answered, and a terminal that has gone
  // only ends the read.
  virtual bool ReadAtEnd(std::vector<std::uint8_t>& bytes, int timeoutMs) {
    return Read(bytes, timeoutMs);
  }
};

// How a paste is read.
struct PasteReading {
  // A paste whose end mark has not come ends after this long without a byte (a terminal
  // killed in the middle of a paste never sends it).
  int endWaitMs = 1000;
  PasteEncoding encoding = PasteEncoding::kUtf8;
};

class TerminalInput {
 public:
  // `escapeWaitMs` is how long a lone Esc or a started sequence waits for its next byte;
  // `bell` rings when a typed character has no code page 437 byte.
  TerminalInput(ByteSource& source, int escapeWaitMs, std::function<void()> bell,
                PasteReading pasteReading = {});

  // The next ReadKey byte; waits for a key. Unless `takePastes`, the pastes that come before
  // the key are dropped whole.
  std::uint8_t Next(bool takePastes = false);
  // True while a key or the scan code of an extended key waits (or, with `takePastes`, a
  // paste). Consumes nothing but the pastes it drops; waits at most the Esc wait (and only
  // while a sequence is still arriving).
  bool Ready(bool takePastes = false);
  // Between a paste's start mark and its end.
  bool Pasting() const { return pasting_; }
  // The text of the paste whose scan::kPasted Next gave last.
  PastedText TakePaste() { return std::move(takenPaste_); }
  // The keyboard question (keyboard_protocol.h) has been sent: `speaksProtocol` is called
  // once, while the keys are read, if the answer of the keyboard flags comes before that of
  // the device attributes. Nothing waits for either.
  void AwaitKeyboardAnswer(std::function<void()> speaksProtocol);
  // Answers still on their way when the program ends would be typed at the shell: reads
  // and drops what comes until the device attributes' answer, or until `deadline`.
  void DropAnswersStillDue(std::chrono::steady_clock::time_point deadline);

 private:
  // One wait for input: the Esc wait while a sequence is arriving, the paste's end wait
  // inside a paste, else as long as it takes.
  void Wait();
  // Reads what the source gives within `timeoutMs` and decodes it. When the read was the
  // Esc wait and nothing came, the pending bytes are decoded as they stand.
  void Gather(int timeoutMs, bool isEscapeWait);
  void DecodePending(bool stalled);
  // Takes the paste's bytes at the front of `rest`, up to the next Esc, or the Esc with the
  // sequence it starts: the end mark, or a sequence that is no key and is dropped. A key ends
  // the paste before it (0 is returned), and so does the end mark. kNeedMore: the Esc's
  // sequence has not all come yet.
  std::size_t GatherPaste(std::span<const std::uint8_t> rest, bool stalled);
  void EndPaste();
  void DropPastesAtFront();
  void TakeAnswer(KeyDecoding::Answer answer);

  static constexpr std::size_t kNeedMore = static_cast<std::size_t>(-1);

  ByteSource& source_;
  int escapeWaitMs_;
  std::function<void()> bell_;
  PasteReading pasteReading_;
  std::vector<std::uint8_t> pending_;  // bytes not yet decoded
  std::deque<std::uint8_t> keys_;      // ReadKey bytes decoded and not yet taken
  bool swallowing_ = false;            // inside an over-long sequence that has not ended
  bool scanCodeDue_ = false;           // Next gave 0: the byte after it goes with it
  bool pasting_ = false;               // between the start mark and the end of a paste
  std::string pasteBytes_;             // of the paste under way
  std::deque<PastedText> pastes_;      // one for each 0, kPasted in keys_
  PastedText takenPaste_;
  std::function<void()> speaksKeyboardProtocol_;  // until the device attributes' answer
  bool attributesAnswered_ = false;
};

}  // namespace scrivo
