// Small pieces the dialogs share: the scale of their design pixels and the guard around a
// handler that shows what escapes it in the error box.
#pragma once

#include <functional>

namespace gravlin {

// Design pixels were laid out at 120 dpi; Qt logical pixels are 0.8 of them (halves to even).
int scaled(int designpixels);

// Runs handler; an exception that escapes it is shown in the program's error box.
void guarded(const std::function<void()>& handler);

}  // namespace gravlin
