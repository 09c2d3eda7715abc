#pragma once
// The code page 437 table lives in system/, where the printer emulation uses it too.

#include "system/cp437.h"
