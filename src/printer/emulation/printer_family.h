#pragma once
// The two printer families the print command knows. Their codes mostly agree; where they
// differ (ESC A and ESC 2, ESC 4, ESC :, ESC P, ESC I ...) the family decides.

namespace scrivo {

enum class PrinterFamily { kEpson, kProprinter };

}  // namespace scrivo
