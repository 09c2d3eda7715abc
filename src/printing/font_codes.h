#pragma once
// The two printer families' menus as constant tables: what each key sends to the printer and
// what it adds to the setting's name.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace scrivo {

// `fontType`: which type the current opening of a menu has chosen.
enum FontType : int { kNoFontType = 0, kPica = 1, kQuality = 2, kElite = 3, kTiny = 4 };

// printerCodes at the start of every print command: print, with no codes chosen.
inline constexpr std::string_view kNoCodesChosen = "\x08";
// printerCodes after Esc: send nothing at all.
inline constexpr std::string_view kDoNotPrint = "n";

enum class FontKeyRole {
  kType,      // replaces the codes and the name
  kStyle,     // appends to them, unless the chosen type refuses it
  kFormfeed,  // toggles the form feed at the end of the job
};

// A set of font types, one bit each.
constexpr unsigned FontTypes(std::initializer_list<FontType> types) {
  unsigned bits = 0;
  for (FontType type : types) bits |= 1u << type;
  return bits;
}

struct FontKey {
  char letter;  // upper case; its lower case does the same
  FontKeyRole role;
  std::string_view name;
  std::string_view bytes;  // a type's bytes follow the family's type prefix
  FontType type = kNoFontType;
  unsigned refusedWith = 0;  // FontTypes under which a style only beeps
};

inline bool RefusedUnder(const FontKey& key, int fontType) {
  return (key.refusedWith & (1u << fontType)) != 0;
}

struct FontMenuTable {
  std::string_view header;      // on the popup's top frame line
  std::string_view typesLine;
  std::string_view stylesLine;
  std::string_view typePrefix;  // the reset that every type starts from
  std::span<const FontKey> keys;
  bool hasFormfeedToggle;
};

const FontMenuTable& EpsonCodes();
const FontMenuTable& ProprinterCodes();

// The key of the menu for this keystroke (either case), or nullptr.
const FontKey* FindFontKey(const FontMenuTable& menu, std::uint8_t key);

}  // namespace scrivo
