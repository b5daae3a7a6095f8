#pragma once

// GTK started and the display opened, tried at most once per process. After
// a gtk_init_check that failed, GTK's documentation leaves every later GTK
// call undefined, trying again included; so whoever asks after the window
// shell (a notice that the start failed) gets the first answer back.

namespace vantaroks::linux_shell {

[[nodiscard]] bool open_display();

} // namespace vantaroks::linux_shell
