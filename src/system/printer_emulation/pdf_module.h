#pragma once
// The entry points of the drawing module scrivo-pdf.so, which the editor loads at its first
// drawn print. The pages are read in place and the PDF is handed back in pieces through
// `sink`, so that nothing allocated on one side is freed on the other.

#include <cstddef>
#include <vector>

#include "system/printer_emulation/paper.h"
#include "system/printer_emulation/printed_page.h"

extern "C" {

using ScrivoPdfSink = void (*)(void* context, const char* bytes, std::size_t size);

// A drawing that keeps its faces between jobs; null when it cannot be made.
void* scrivo_pdf_open();
// 1 when the pages were drawn and every byte went to `sink`, 0 when the drawing failed.
int scrivo_pdf_draw(void* drawing, const std::vector<scrivo::PrintedPage>* pages,
                    const scrivo::Paper* paper, ScrivoPdfSink sink, void* context);
void scrivo_pdf_close(void* drawing);

}

namespace scrivo {

// The module's file name.
inline constexpr const char* kPdfModuleName = "scrivo-pdf.so";

}  // namespace scrivo
