/*
 * Wraps PdfRenderer in C functions around an opaque pointer: open creates the renderer, draw may
 * use it for several jobs, and close destroys it.
 */
#include "system/printer_emulation/pdf_module.h"

#include <new>

#include "system/printer_emulation/pdf_renderer.h"

#define SCRIVO_MODULE_ENTRY __attribute__((visibility("default")))

extern "C" {

SCRIVO_MODULE_ENTRY void* scrivo_pdf_open() { return new (std::nothrow) scrivo::PdfRenderer(); }

SCRIVO_MODULE_ENTRY int scrivo_pdf_draw(void* drawing,
                                        const std::vector<scrivo::PrintedPage>* pages,
                                        const scrivo::Paper* paper, ScrivoPdfSink sink,
                                        void* context) {
  try {
    std::optional<std::string> pdf = static_cast<scrivo::PdfRenderer*>(drawing)->Render(*pages, *paper);
    if (!pdf) return 0;
    // The bytes belong to the local string, so the sink must use or copy them before it returns.
    sink(context, pdf->data(), pdf->size());
    return 1;
  } catch (...) {  // an exception must not cross into the editor's own runtime
    // Also reached when the sink throws, so a 0 does not prove that the sink received nothing.
    return 0;
  }
}

SCRIVO_MODULE_ENTRY void scrivo_pdf_close(void* drawing) {
  delete static_cast<scrivo::PdfRenderer*>(drawing);
}

}
