// The suggester of the possible-errors list on a list of words, for bench/suggestions.py:
//
//   suggestion_bench [--weight NAME=VALUE ...] WORD-LIST [WORD-LIST ...] < words
//
// reads the word lists as the popup does, then one word a line on its input, and prints for
// each "word<TAB>first,second,..." (the first five suggestions). On standard error: the time
// the lists took to load and the time per word of the suggestions alone.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "speller/suggester.h"
#include "speller/suggestion_lexicon.h"

namespace {

using Clock = std::chrono::steady_clock;

// Clock is a steady clock, so a change of the system time during a run can't distort the result.
// The milliseconds keep their fraction, since the time of a short run would vanish in whole
// numbers.
double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Each name is mapped to a pointer into the caller's weights, so the assignment at the end changes
// them directly. For "limit=12" the sign is found at index 5, the name is the 5 characters before
// it and the number starts at index 6. A setting without "=" or with a name not in the map returns
// false and changes nothing.
bool SetWeight(scrivo::SuggestionWeights& weights, const std::string& setting) {
  std::map<std::string, int*> fields = {
      {"changedLetter", &weights.changedLetter},
      {"neighbouringKey", &weights.neighbouringKey},
      {"vowelForVowel", &weights.vowelForVowel},
      {"soundAlike", &weights.soundAlike},
      {"letterLeftOut", &weights.letterLeftOut},
      {"doubleLeftOut", &weights.doubleLeftOut},
      {"letterAdded", &weights.letterAdded},
      {"doubleAdded", &weights.doubleAdded},
      {"apostropheLeftOut", &weights.apostropheLeftOut},
      {"swappedPair", &weights.swappedPair},
      {"firstLetterChanged", &weights.firstLetterChanged},
      {"soundsDifferent", &weights.soundsDifferent},
      {"possessive", &weights.possessive},
      {"limit", &weights.limit},
      {"widerLimit", &weights.widerLimit},
      {"widenBelow", &weights.widenBelow},
  };
  std::size_t equals = setting.find('=');
  if (equals == std::string::npos) return false;
  auto field = fields.find(setting.substr(0, equals));
  if (field == fields.end()) return false;
  *field->second = std::stoi(setting.substr(equals + 1));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  scrivo::SuggestionWeights weights;
  std::vector<std::string> lists;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--weight") == 0 && i + 1 < argc) {
      // The increment takes the setting along with its option, so the loop doesn't read it again
      // as a word list.
      if (!SetWeight(weights, argv[++i])) {
        std::cerr << "unknown weight: " << argv[i] << "\n";
        return 2;
      }
    } else {
      lists.emplace_back(argv[i]);
    }
  }
  if (lists.empty()) {
    std::cerr << "usage: suggestion_bench [--weight NAME=VALUE ...] WORD-LIST ... < words\n";
    return 2;
  }

  Clock::time_point loadStart = Clock::now();
  scrivo::SuggestionLexicon lexicon;
  for (const std::string& name : lists) {
    // Binary mode hands over the bytes as stored, so the carriage return of a CR LF line is dealt
    // with below, alike on every platform.
    std::ifstream file(name, std::ios::binary);
    if (!file) {
      std::cerr << "cannot read " << name << "\n";
      return 1;
    }
    std::string line;
    while (std::getline(file, line)) {
      // The test for an empty line must come first, because back() on an empty string is
      // undefined.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lexicon.AddLine(line);
    }
  }
  // Runs once, after the last list and before the first Suggest, and its cost counts as load time.
  lexicon.Finish();
  double loadMs = MillisecondsSince(loadStart);

  std::vector<std::string> words;
  // All the input is read before the second clock starts, so a slow pipe doesn't count as
  // suggestion time.
  for (std::string word; std::getline(std::cin, word);) words.push_back(word);
  std::vector<std::vector<std::string>> answers;
  // With the room reserved, the outer vector doesn't have to grow while the clock runs.
  answers.reserve(words.size());
  Clock::time_point start = Clock::now();
  for (const std::string& word : words) {
    answers.push_back(scrivo::Suggest(lexicon, word, 5, weights));
  }
  double suggestMs = MillisecondsSince(start);

  // Printing waits until the timing is over. answers[i] belongs to words[i], and a word without
  // suggestions still gets its line, ending in the tab.
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::cout << words[i] << '\t';
    for (std::size_t k = 0; k < answers[i].size(); ++k) {
      std::cout << (k ? "," : "") << answers[i][k];
    }
    std::cout << '\n';
  }
  // No input words would mean a division by zero, so 0 is printed then. 200 words in 50 ms give
  // 0.2500.
  std::fprintf(stderr, "load_ms %.2f\nwords %zu\nms_per_word %.4f\n", loadMs, words.size(),
               words.empty() ? 0.0 : suggestMs / static_cast<double>(words.size()));
  return 0;
}
