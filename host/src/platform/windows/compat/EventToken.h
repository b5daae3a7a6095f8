#pragma once

// WebView2.h includes "EventToken.h" as the Windows SDK spells it; MinGW-w64
// ships the same header in lower case, which a case-sensitive file system
// does not find by the SDK's name.

#include <eventtoken.h>
