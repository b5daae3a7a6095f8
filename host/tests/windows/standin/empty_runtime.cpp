// A runtime folder's DLL without the entry point the WebView2 loader looks
// for: the tests show that the program then ends with its own message.

#include <windows.h>

extern "C" __declspec(dllexport) int vantaroks_standin_without_entry_point() { return 0; }
