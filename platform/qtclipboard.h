// The system clipboard behind the tables' clipboard-text hook.
#pragma once

namespace gravlin {

// Routes the tables' clipboard text through QClipboard. Needs a QGuiApplication.
void installqtclipboard();

}  // namespace gravlin
