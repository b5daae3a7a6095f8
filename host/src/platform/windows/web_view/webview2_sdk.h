#pragma once

// The WebView2 SDK's header, as every file of this shell includes it.

#include <windows.h>

#include <objbase.h>

#include "WebView2.h"
